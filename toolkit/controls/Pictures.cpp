/*
 * Keeps pixels in a QImage and lends them to a canvas for drawing. Canvas opens a painter on the
 * image and leaves it open; whatever reads or replaces the pixels closes it first through
 * ClosePainter. Loading, assigning and streaming in all end in SetImage, which stores one pixel
 * format and fires OnChange. TPicture wraps one bitmap for its whole life and passes that bitmap's
 * changes on as its own.
 */
#include "toolkit/controls/Pictures.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstring>

#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/core/Streaming.h"

// ---------------------------------------------------------------- bitmap

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}

// Member order destroys the painter before the canvas, so the canvas has to let go of it here.
TBitmap::~TBitmap() { ClosePainter(); }

// The order matters: the canvas gives the painter up, then the painter ends, then it is freed. It
// is const, with FPainter mutable, so that Image can call it while reading.
void TBitmap::ClosePainter() const {
  if (!FPainter) return;
  if (FCanvas) FCanvas->EndPainter();
  FPainter->end();
  FPainter.reset();
}

// An empty bitmap still remembers a width or height set on its own, so that
// SetWidth followed by SetHeight makes the image.
int TBitmap::Width() const { return FImage->isNull() ? FWidth : FImage->width(); }
int TBitmap::Height() const { return FImage->isNull() ? FHeight : FImage->height(); }
bool TBitmap::Empty() const { return FImage->isNull(); }

void TBitmap::SetWidth(int Value) { SetSize(Value, Height()); }
void TBitmap::SetHeight(int Value) { SetSize(Width(), Value); }

// On a new bitmap SetWidth(40) arrives as (40, 0): the width is remembered and the image stays
// null. SetHeight(30) then arrives as (40, 30) and makes the pixels. Negative sides count as 0,
// and an unchanged size returns without firing OnChange.
void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  if (AWidth == Width() && AHeight == Height()) return;
  FWidth = AWidth;
  FHeight = AHeight;
  ClosePainter();
  QImage Next;
  if (AWidth > 0 && AHeight > 0) {
    Next = QImage(AWidth, AHeight, QImage::Format_RGB32);
    Next.fill(Qt::white);
    if (!FImage->isNull()) {
      // P lives in this block only, so it has finished with Next before Next is handed over.
      // Pixels beyond a smaller size are cut off.
      QPainter P(&Next);
      P.drawImage(0, 0, *FImage);
    }
  }
  *FImage = Next;
  Changed();
}

// The painter opens on demand and stays open between calls. Image, SetImage and a change of size
// close it, so call Canvas again before drawing on. An empty bitmap gives a canvas without a
// painter.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  if (!FPainter && !FImage->isNull()) {
    FPainter = std::make_unique<QPainter>(FImage.get());
    FCanvas->BeginPainter(FPainter.get());
  }
  return FCanvas.get();
}

TColor TBitmap::TransparentColor() const {
  // An empty bitmap has no bottom row to read a pixel from.
  if (Empty()) return clNone;
  const QRgb P = Image().pixel(0, Height() - 1);
  return RGBToColor(qRed(P), qGreen(P), qBlue(P));
}

const QImage& TBitmap::Image() const {
  ClosePainter();
  return *FImage;
}

// The 32-bit RGB format has no alpha channel, so transparency in Image is not kept. A null Image
// also resets a remembered width and height to 0.
void TBitmap::SetImage(const QImage& Image) {
  ClosePainter();
  *FImage = Image.isNull() ? QImage() : Image.convertToFormat(QImage::Format_RGB32);
  FWidth = FImage->width();
  FHeight = FImage->height();
  Changed();
}

void TBitmap::Changed() { OnChange(this); }

void TBitmap::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (auto* B = qobject_cast<TBitmap*>(Source)) {
    SetImage(B->Image());
    return;
  }
  if (auto* P = qobject_cast<TPicture*>(Source)) {
    SetImage(P->Bitmap()->Image());
    return;
  }
  if (Source == nullptr) {
    SetImage(QImage());
    return;
  }
  TPersistent::Assign(Source);
}

void TBitmap::LoadFromFile(const String& FileName) {
  QImage I;
  if (!I.load(FileName)) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  SetImage(I);
}

void TBitmap::SaveToFile(const String& FileName) const {
  if (!Image().save(FileName, "BMP")) throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(FileName));
}

QByteArray TBitmap::SaveData() const {
  QByteArray File;
  QBuffer Buffer(&File);
  Buffer.open(QIODevice::WriteOnly);
  Image().save(&Buffer, "BMP");
  // The prefix is the file's size without its own 4 bytes: a 58-byte file gives 62 bytes of data,
  // beginning with 58.
  QByteArray Data(4, '\0');
  const std::uint32_t Size = std::uint32_t(File.size());
  std::memcpy(Data.data(), &Size, 4);
  return Data + File;
}

void TBitmap::LoadData(const QByteArray& Data) {
  QImage I;
  // The size prefix first; plain image data (as other graphics store it) too.
  if (Data.size() > 4) {
    std::uint32_t Size = 0;
    std::memcpy(&Size, Data.constData(), 4);
    // The prefix counts only when it matches the rest exactly, such as 58 in 62 bytes. Otherwise,
    // or when the rest cannot be read, all the bytes are tried as an image. Empty data empties the
    // bitmap.
    if (Size == std::uint32_t(Data.size() - 4)) I.loadFromData(Data.mid(4));
  }
  if (I.isNull()) I.loadFromData(Data);
  if (I.isNull() && !Data.isEmpty()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
  SetImage(I);
}

void TBitmap::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"),
      [this](TStream* S) {
        // The pixels take everything up to the stream's end, so nothing else may follow them.
        QByteArray D(int(S->Size() - S->Position()), Qt::Uninitialized);
        S->ReadBuffer(D.data(), D.size());
        LoadData(D);
      },
      [this](TStream* S) {
        const QByteArray D = SaveData();
        S->WriteBuffer(D.constData(), D.size());
      },
      !Empty());
}

// ---------------------------------------------------------------- picture

TPicture::TPicture() : FBitmap(std::make_unique<TBitmap>()) {
  // Changes made directly through Bitmap() are reported too, with the picture as the sender.
  FBitmap->OnChange = [this](TObject*) { OnChange(this); };
}

TPicture::~TPicture() = default;

// Only the contents of FBitmap are replaced, so a pointer got from Bitmap() stays valid.
void TPicture::Assign(TPersistent* Source) {
  if (Source == this) return;
  if (auto* P = qobject_cast<TPicture*>(Source)) FBitmap->Assign(P->Bitmap());
  else if (auto* B = qobject_cast<TBitmap*>(Source)) FBitmap->Assign(B);
  else if (Source == nullptr) FBitmap->SetImage(QImage());
  else TPersistent::Assign(Source);
}

void TPicture::LoadFromFile(const String& FileName) {
  // Loading into a local image first leaves the old picture in place when the file cannot be read.
  QImage I;
  if (!I.load(FileName))
    throw EInvalidGraphic(
        QStringLiteral("Unknown picture file extension (.%1)").arg(FileName.section(QLatin1Char('.'), -1)));
  FBitmap->SetImage(I);
}

void TPicture::SaveToFile(const String& FileName) const {
  if (!FBitmap->Image().save(FileName)) throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(FileName));
}

void TPicture::DefineProperties(TFiler* Filer) {
  // The class name of the graphic as a short string, then its data.
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"),
      [this](TStream* S) {
        // The name is read only to get past it; LoadData finds the image format from the data
        // itself.
        std::uint8_t Len = 0;
        S->ReadBuffer(&Len, 1);
        QByteArray ClassName(Len, Qt::Uninitialized);
        S->ReadBuffer(ClassName.data(), Len);
        QByteArray D(int(S->Size() - S->Position()), Qt::Uninitialized);
        S->ReadBuffer(D.data(), D.size());
        FBitmap->LoadData(D);
      },
      [this](TStream* S) {
        // The graphic is kept as a bitmap whatever it was loaded from, so this name is fixed. The
        // stream gets the byte 7, the 7 letters, then SaveData's size prefix and file.
        const QByteArray ClassName("TBitmap");
        const std::uint8_t Len = std::uint8_t(ClassName.size());
        S->WriteBuffer(&Len, 1);
        S->WriteBuffer(ClassName.constData(), Len);
        const QByteArray D = FBitmap->SaveData();
        S->WriteBuffer(D.constData(), D.size());
      },
      !Empty());
}
