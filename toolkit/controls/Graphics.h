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
/// How a pen draws its lines.
enum TPenStyle {
  psSolid,       ///< A solid line.
  psDash,        ///< Dashes.
  psDot,         ///< Dots.
  psDashDot,     ///< Dashes and dots in turn.
  psDashDotDot,  ///< A dash, then two dots, in turn.
  psClear,       ///< No line.
  psInsideFrame  ///< A solid line inside the figure's bounds.
};
Q_ENUM_NS(TPenStyle)
/// How a pen's colour combines with the pixels it draws on (screen and pen).
enum TPenMode {
  pmBlack,        ///< Black.
  pmWhite,        ///< White.
  pmNop,          ///< The screen, unchanged.
  pmNot,          ///< The screen inverted.
  pmCopy,         ///< The pen's colour.
  pmNotCopy,      ///< The pen's colour inverted.
  pmMergePenNot,  ///< Pen or inverted screen.
  pmMaskPenNot,   ///< Pen and inverted screen.
  pmMergeNotPen,  ///< Inverted pen or screen.
  pmMaskNotPen,   ///< Inverted pen and screen.
  pmMerge,        ///< Pen or screen.
  pmNotMerge,     ///< Pen or screen, inverted.
  pmMask,         ///< Pen and screen.
  pmNotMask,      ///< Pen and screen, inverted.
  pmXor,          ///< Pen xor screen: drawing twice restores the screen.
  pmNotXor        ///< Pen xor screen, inverted.
};
Q_ENUM_NS(TPenMode)
/// How a brush fills.
enum TBrushStyle {
  bsSolid,       ///< Solid colour.
  bsClear,       ///< Nothing: what lies under shows.
  bsHorizontal,  ///< Horizontal lines.
  bsVertical,    ///< Vertical lines.
  bsFDiagonal,   ///< Lines down to the right.
  bsBDiagonal,   ///< Lines up to the right.
  bsCross,       ///< A grid of horizontal and vertical lines.
  bsDiagCross    ///< A grid of diagonal lines.
};
Q_ENUM_NS(TBrushStyle)
/// A style of a font (TFontStyles holds several).
enum TFontStyle {
  fsBold,       ///< Bold.
  fsItalic,     ///< Italic.
  fsUnderline,  ///< Underlined.
  fsStrikeOut   ///< Struck out.
};
Q_ENUM_NS(TFontStyle)
/// The widths of a font's characters.
enum TFontPitch {
  fpDefault,   ///< As the typeface has them.
  fpVariable,  ///< Variable widths.
  fpFixed      ///< One width for all.
};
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
/// A set of TFontStyle.
using TFontStyles = TSet<TFontStyle>;
TK_DECLARE_SET(TFontStyles)

/// Base of fonts, pens and brushes: reports every change through OnChange.
class TGraphicsObject : public TPersistent {
  Q_OBJECT
 public:
  /// After any property of the object changed (the owner repaints).
  TNotifyEvent OnChange;

 protected:
  /// Fires OnChange.
  void Changed();
};

/// The typeface, size, style and colour of text drawn by a control or a canvas.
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
  /// 8-point "MS Sans Serif" in the window-text colour.
  TFont();
  /// Copies all properties of another font.
  void Assign(TPersistent* Source) override;
  /// Published: the character set number, as stored (1: the default set).
  int Charset() const { return FCharset; }
  void SetCharset(int v);  ///< Sets Charset.
  /// Published: the colour of the text.
  TColor Color() const { return FColor; }
  void SetColor(TColor v);  ///< Sets Color.
  /// Published, in pixels. Negative: character height in pixels; positive: cell height.
  int Height() const { return FHeight; }
  void SetHeight(int v);  ///< Sets Height; Size follows.
  /// Published: the typeface's family name.
  String Name() const { return FName; }
  void SetName(const String& v);  ///< Sets Name.
  /// Published: fixed or variable character widths, or the typeface's own.
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch v);  ///< Sets Pitch.
  /// Published, not stored: the size in points at 96 pixels per inch, worked out from Height.
  int Size() const;
  void SetSize(int v);  ///< Sets Size: Height becomes the matching negative pixel height.
  /// Published: bold, italic, underline, strike-out.
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);  ///< Sets Style.

 private:
  int FCharset = 1;
  TColor FColor = clWindowText;
  int FHeight = -11;
  String FName = QStringLiteral("MS Sans Serif");
  TFontPitch FPitch = fpDefault;
  TFontStyles FStyle;
};

/// How a canvas draws lines and outlines.
class TPen : public TGraphicsObject {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TkGraphics::TPenMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(TkGraphics::TPenStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
 public:
  /// A solid black pen one pixel wide, copying its colour.
  TPen() = default;
  /// Copies all properties of another pen.
  void Assign(TPersistent* Source) override;
  /// Published: the colour of the lines.
  TColor Color() const { return FColor; }
  void SetColor(TColor v);  ///< Sets Color.
  /// Published: how the pen's colour combines with the pixels under it (pmXor inverts and undoes itself).
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode v);  ///< Sets Mode.
  /// Published: solid, dashed, dotted or clear (no lines).
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v);  ///< Sets Style.
  /// Published: the line width in pixels.
  int Width() const { return FWidth; }
  void SetWidth(int v);  ///< Sets Width.

 private:
  TColor FColor = clBlack;
  TPenMode FMode = pmCopy;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
};

/// How a canvas fills the inside of shapes and the background of text.
class TBrush : public TGraphicsObject {
  Q_OBJECT
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TkGraphics::TBrushStyle Style READ Style WRITE SetStyle)
 public:
  /// A solid white brush.
  TBrush() = default;
  /// Copies all properties of another brush.
  void Assign(TPersistent* Source) override;
  /// Published: the fill colour.
  TColor Color() const { return FColor; }
  void SetColor(TColor v);  ///< Sets Color.
  /// Published: solid, a hatch pattern, or bsClear (nothing filled).
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle v);  ///< Sets Style.

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

/// Draws with its pen, brush and font, either on a control during its paint
/// or straight into a window through a device context (Handle). Coordinates
/// are pixels of the surface it draws on.
class TCanvas : public TPersistent {
  Q_OBJECT
 public:
  /// A canvas that draws nowhere until a paint or a device context gives it a surface.
  TCanvas();
  ~TCanvas() override;

  /// The pen for lines and outlines.
  TPen* Pen() const { return FPen.get(); }
  /// The brush for fills and text backgrounds.
  TBrush* Brush() const { return FBrush.get(); }
  /// The font for text.
  TFont* Font() const { return FFont.get(); }

  /// The device context the canvas draws through; nullptr when none.
  HDC Handle() const { return FHandle; }
  /// Draw through a device context from GetDCEx; nullptr detaches.
  void SetHandle(HDC DC);

  /// Moves the pen position without drawing.
  void MoveTo(int X, int Y);
  /// A line from the pen position to (X, Y) with the pen; the pen position moves there.
  void LineTo(int X, int Y);
  /// Lines through the points in turn, with the pen.
  void Polyline(const std::vector<TPoint>& Points);
  /// Toolkit extension: single pixels in the pen's colour and mode.
  void Points(const std::vector<TPoint>& Points);
  /// Outline with the pen, filled with the brush; right and bottom exclusive.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  /// Rectangle of a TRect.
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  /// The ellipse inside the rectangle, outlined with the pen and filled with the brush.
  void Ellipse(int X1, int Y1, int X2, int Y2);
  /// Rectangle with its corners rounded by ellipses X3 wide and Y3 high.
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  /// Fills the rectangle with the brush, no outline; nothing with bsClear.
  void FillRect(const TRect& R);
  /// A one-pixel frame just inside the rectangle, in the brush's colour.
  void FrameRect(const TRect& R);
  /// Text with its top-left at (X, Y), over the brush's colour unless bsClear.
  void TextOut(int X, int Y, const String& Text);
  /// TextOut at (X, Y) clipped to R, which is filled with the brush first unless bsClear.
  void TextRect(const TRect& R, int X, int Y, const String& Text);
  /// The width of Text in the font, pixels.
  int TextWidth(const String& Text);
  /// The height of a line of Text in the font, pixels.
  int TextHeight(const String& Text);

  /// Toolkit-internal: the painter that a control's paint opened.
  void BeginPainter(QPainter* Painter);
  /// Toolkit-internal: the control's paint is over; the painter goes.
  void EndPainter();
  /// Toolkit-internal: the painter drawing now (the paint's or the device context's); nullptr when none.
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

/// A one-pixel-per-Width three-dimensional frame just inside Rect: top and left
/// edges in TopColor, right and bottom in BottomColor; Rect shrinks by Width.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

namespace tk {
/// Toolkit-internal: frees Object after the events already queued, as a
/// destroyed control's window is; at once without a running application. A
/// destroyed control's font, pen, brush and canvas go this way: freeing
/// them with thousands of others held up the command that destroyed them.
void FreeLater(std::unique_ptr<QObject> Object);
/// Toolkit-internal: the Qt font of a font (Qt's default for nullptr).
QFont ToQFont(const TFont* Font);
}  // namespace tk
