#pragma once
// Fonts, pens, brushes and the canvas that draws on a control or on a device
// context.
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/core/Colors.h"
#include "toolkit/platform/Handles.h"

class QFont;
class QPainter;

namespace TkGraphics {
Q_NAMESPACE
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
Q_ENUM_NS(TPenMode)
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
Q_ENUM_NS(TBrushStyle)
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
Q_ENUM_NS(TFontStyle)
enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)
}  // namespace TkGraphics
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkGraphics::bsBDiagonal;
using TkGraphics::bsClear;
using TkGraphics::bsCross;
using TkGraphics::bsDiagCross;
using TkGraphics::bsFDiagonal;
using TkGraphics::bsHorizontal;
using TkGraphics::bsSolid;
using TkGraphics::bsVertical;
using TkGraphics::fpDefault;
using TkGraphics::fpFixed;
using TkGraphics::fpVariable;
using TkGraphics::fsBold;
using TkGraphics::fsItalic;
using TkGraphics::fsStrikeOut;
using TkGraphics::fsUnderline;
using TkGraphics::pmBlack;
using TkGraphics::pmCopy;
using TkGraphics::pmMask;
using TkGraphics::pmMaskNotPen;
using TkGraphics::pmMaskPenNot;
using TkGraphics::pmMerge;
using TkGraphics::pmMergeNotPen;
using TkGraphics::pmMergePenNot;
using TkGraphics::pmNop;
using TkGraphics::pmNot;
using TkGraphics::pmNotCopy;
using TkGraphics::pmNotMask;
using TkGraphics::pmNotMerge;
using TkGraphics::pmNotXor;
using TkGraphics::pmWhite;
using TkGraphics::pmXor;
using TkGraphics::psClear;
using TkGraphics::psDash;
using TkGraphics::psDashDot;
using TkGraphics::psDashDotDot;
using TkGraphics::psDot;
using TkGraphics::psInsideFrame;
using TkGraphics::psSolid;
using TkGraphics::TBrushStyle;
using TkGraphics::TFontPitch;
using TkGraphics::TFontStyle;
using TkGraphics::TPenMode;
using TkGraphics::TPenStyle;
using TFontStyles = TSet<TFontStyle>;
TK_DECLARE_SET(TFontStyles)

// Base of fonts, pens and brushes: reports every change through OnChange.
class TGraphicsObject : public TPersistent {
  Q_OBJECT
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed();
};

class TFont : public TGraphicsObject {
  Q_OBJECT
  Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(String Name READ Name WRITE SetName)
  Q_PROPERTY(TkGraphics::TFontPitch Pitch READ Pitch WRITE SetPitch)
  Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
  Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
 public:
  TFont();
  void Assign(TPersistent* Source) override;
  int Charset() const { return FCharset; }
  void SetCharset(int v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  // Negative: character height in pixels; positive: cell height.
  int Height() const { return FHeight; }
  void SetHeight(int v);
  String Name() const { return FName; }
  void SetName(const String& v);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch v);
  int Size() const;
  void SetSize(int v);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);

 private:
  int FCharset = 1;
  TColor FColor = clWindowText;
  int FHeight = -11;
  String FName = QStringLiteral("MS Sans Serif");
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
};

class TPen : public TGraphicsObject {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TkGraphics::TPenMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(TkGraphics::TPenStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
 public:
  TPen() = default;
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode v);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v);
  int Width() const { return FWidth; }
  void SetWidth(int v);

 private:
  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
};

class TBrush : public TGraphicsObject {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TkGraphics::TBrushStyle Style READ Style WRITE SetStyle)
 public:
  TBrush() = default;
  void Assign(TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v);

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// Draws with its pen, brush and font, either on a control during its paint
// or straight into a window through a device context (Handle).
class TCanvas : public TPersistent {
  Q_OBJECT
 public:
  TCanvas();
  ~TCanvas() override;

  TPen* Pen() const { return FPen.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  TFont* Font() const { return FFont.get(); }

  HDC Handle() const { return FHandle; }
  // Draw through a device context from GetDCEx; nullptr detaches.
  void SetHandle(HDC DC);

  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  // Toolkit extension: single pixels in the pen's colour and mode.
  void Points(const std::vector<TPoint>& Points);
  // Outline with the pen, filled with the brush; right and bottom exclusive.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void TextOut(int X, int Y, const String& Text);
  void TextRect(const TRect& R, int X, int Y, const String& Text);
  int TextWidth(const String& Text);
  int TextHeight(const String& Text);

  // Toolkit-internal: the painter that a control's paint opened.
  void BeginPainter(QPainter* Painter);
  void EndPainter();
  QPainter* Painter();

 private:
  // An ellipse, or a rectangle with corners rounded by Ex by Ey ellipses.
  void Figure(int X1, int Y1, int X2, int Y2, int Ex, int Ey, bool Elliptic);

  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  HDC FHandle = nullptr;
  QPainter* FPainter = nullptr;
  TPoint FPenPos;
};

// A one-pixel-per-Width three-dimensional frame just inside Rect: top and left
// edges in TopColor, right and bottom in BottomColor; Rect shrinks by Width.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

namespace tk {
// Toolkit-internal: the Qt font of a font (Qt's default for nullptr).
QFont ToQFont(const TFont* Font);
}  // namespace tk
