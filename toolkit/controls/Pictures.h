#pragma once
// Pictures: a bitmap with its own canvas, and the picture of an image control.
// Both stream their pixels as the binary property Data.
#include <memory>

#include "toolkit/controls/Graphics.h"

class QImage;
class QPainter;

/// A bitmap in memory: pixels of a size, drawn on through Canvas, streamed as the property Data.
class TBitmap : public TPersistent {
  Q_OBJECT
 public:
  /// Makes an empty bitmap, 0 by 0.
  Q_INVOKABLE TBitmap();
  /// Frees the pixels.
  ~TBitmap() override;

  /// The width in pixels.
  int Width() const;
  /// The height in pixels.
  int Height() const;
  /// Sets the width in pixels, as SetSize does.
  void SetWidth(int Value);
  /// Sets the height in pixels, as SetSize does.
  void SetHeight(int Value);
  /// Sets the size in pixels: the pixels there were stay at the top left, new ones are white; fires OnChange.
  void SetSize(int AWidth, int AHeight);
  /// Whether the bitmap has no pixels (a side of 0).
  bool Empty() const;
  /// Draws on the bitmap's pixels; a new bitmap starts white.
  TCanvas* Canvas();
  /// The colour shown as transparent when the bitmap is drawn as a glyph:
  /// the bottom-left pixel, as the class library picks it.
  TColor TransparentColor() const;

  /// Copies the pixels of another bitmap; nullptr empties it.
  void Assign(TPersistent* Source) override;
  /// Loads an image file of any format Qt reads; raises EInvalidGraphic when it cannot.
  void LoadFromFile(const String& FileName);
  /// Saves the pixels as a BMP file; raises EFCreateError when the file cannot be written.
  void SaveToFile(const String& FileName) const;
  /// Streams the pixels as the binary property Data.
  void DefineProperties(TFiler* Filer) override;

  /// Toolkit-internal: the pixels (the canvas is closed first).
  const QImage& Image() const;
  /// Replaces the pixels by Image's (toolkit-internal); fires OnChange.
  void SetImage(const QImage& Image);
  /// The class library's bitmap data: the file size as 4 bytes, then the file.
  QByteArray SaveData() const;
  /// Reads the pixels from the class library's bitmap data, or from plain image data.
  void LoadData(const QByteArray& Data);

  /// Fires when the pixels or the size changed.
  TNotifyEvent OnChange;

 private:
  void ClosePainter() const;
  void Changed();
  std::unique_ptr<QImage> FImage;
  int FWidth = 0, FHeight = 0;
  std::unique_ptr<TCanvas> FCanvas;
  mutable std::unique_ptr<QPainter> FPainter;
};

/// What an image control shows: a graphic of any kind Qt reads (bitmaps,
/// PNG, JPEG, icons), kept as a bitmap.
class TPicture : public TPersistent {
  Q_OBJECT
 public:
  /// Makes an empty picture.
  Q_INVOKABLE TPicture();
  /// Frees the picture.
  ~TPicture() override;

  /// The picture as a bitmap; never nullptr.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  /// Copies Value's pixels into the picture.
  void SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }
  /// The width in pixels.
  int Width() const { return FBitmap->Width(); }
  /// The height in pixels.
  int Height() const { return FBitmap->Height(); }
  /// Whether the picture holds no pixels.
  bool Empty() const { return FBitmap->Empty(); }

  /// Copies a picture or a bitmap; nullptr empties it.
  void Assign(TPersistent* Source) override;
  /// Raises EInvalidGraphic when the file holds no picture Qt can read.
  void LoadFromFile(const String& FileName);
  /// Saves the picture in the format its file name's extension names; raises EFCreateError when it cannot.
  void SaveToFile(const String& FileName) const;
  /// Streams the graphic's class name and data as the binary property Data.
  void DefineProperties(TFiler* Filer) override;

  /// Fires when the picture changed.
  TNotifyEvent OnChange;

 private:
  std::unique_ptr<TBitmap> FBitmap;
};

/// A file or stream holds no picture that can be read.
TK_EXCEPTION(EInvalidGraphic, Exception)
