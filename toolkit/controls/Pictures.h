#pragma once
// Pictures: a bitmap with its own canvas, and the picture of an image control.
// Both stream their pixels as the binary property Data.
#include <memory>

#include "toolkit/controls/Graphics.h"

class QImage;
class QPainter;

class TBitmap : public TPersistent {
  Q_OBJECT
 public:
  Q_INVOKABLE TBitmap();
  ~TBitmap() override;

  int Width() const;
  int Height() const;
  void SetWidth(int Value);
  void SetHeight(int Value);
  void SetSize(int AWidth, int AHeight);
  bool Empty() const;
  // Draws on the bitmap's pixels; a new bitmap starts white.
  TCanvas* Canvas();
  // The colour shown as transparent when the bitmap is drawn as a glyph:
  // the bottom-left pixel, as the class library picks it.
  TColor TransparentColor() const;

  void Assign(TPersistent* Source) override;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;
  void DefineProperties(TFiler* Filer) override;

  // Toolkit-internal: the pixels (the canvas is closed first).
  const QImage& Image() const;
  void SetImage(const QImage& Image);
  // The class library's bitmap data: the file size as 4 bytes, then the file.
  QByteArray SaveData() const;
  void LoadData(const QByteArray& Data);

  TNotifyEvent OnChange;

 private:
  void ClosePainter() const;
  void Changed();
  std::unique_ptr<QImage> FImage;
  int FWidth = 0, FHeight = 0;
  std::unique_ptr<TCanvas> FCanvas;
  mutable std::unique_ptr<QPainter> FPainter;
};

// What an image control shows: a graphic of any kind Qt reads (bitmaps,
// PNG, JPEG, icons), kept as a bitmap.
class TPicture : public TPersistent {
  Q_OBJECT
 public:
  Q_INVOKABLE TPicture();
  ~TPicture() override;

  TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }
  int Width() const { return FBitmap->Width(); }
  int Height() const { return FBitmap->Height(); }
  bool Empty() const { return FBitmap->Empty(); }

  void Assign(TPersistent* Source) override;
  // Raises EInvalidGraphic when the file holds no picture Qt can read.
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;
  void DefineProperties(TFiler* Filer) override;

  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TBitmap> FBitmap;
};

TK_EXCEPTION(EInvalidGraphic, Exception)
