#include "toolkit/controls/Graphics.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QStringList>
#include <QPainter>
#include <QVector>
#include <cmath>
#include <cstdlib>

#include "toolkit/core/Streaming.h"
#include "toolkit/platform/DeviceContext.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

// ---------------------------------------------------------------- graphics objects

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

TFont::TFont() = default;

void TFont::Assign(TPersistent* Source) {
  auto* f = qobject_cast<TFont*>(Source);
  if (!f) {
    TPersistent::Assign(Source);
    return;
  }
  FCharset = f->FCharset;
  FColor = f->FColor;
  FHeight = f->FHeight;
  FName = f->FName;
  FPitch = f->FPitch;
  FStyle = f->FStyle;
  Changed();
}

void TFont::SetCharset(int v) {
  if (v != FCharset) {
    FCharset = v;
    Changed();
  }
}
// The class library's names of the character sets a font may ask for. The
// fonts here are Unicode throughout, but form text names a charset and
// gets it back by name.
static const std::pair<int, const char*> kCharsets[] = {
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},        {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

static const bool kCharsetsRegistered = [] {
  RegisterIntegerConsts(
      ClassOf<TFont>(), "Charset",
      [](const String& Ident, int& Value) {
        for (const auto& [Number, Name] : kCharsets)
          if (Ident.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0) {
            Value = Number;
            return true;
          }
        return false;
      },
      [](int Value, String& Ident) {
        for (const auto& [Number, Name] : kCharsets)
          if (Number == Value) {
            Ident = QLatin1String(Name);
            return true;
          }
        return false;
      });
  return true;
}();

void TFont::SetColor(TColor v) {
  if (v != FColor) {
    FColor = v;
    Changed();
  }
}
void TFont::SetHeight(int v) {
  if (v != FHeight) {
    FHeight = v;
    Changed();
  }
}
void TFont::SetName(const String& v) {
  if (v != FName) {
    FName = v;
    Changed();
  }
}
void TFont::SetPitch(TFontPitch v) {
  if (v != FPitch) {
    FPitch = v;
    Changed();
  }
}
void TFont::SetStyle(TFontStyles v) {
  if (!(v == FStyle)) {
    FStyle = v;
    Changed();
  }
}
// Points at 96 pixels per inch, rounded as the class library rounds.
int TFont::Size() const { return -int(std::lround(FHeight * 72.0 / 96.0)); }
void TFont::SetSize(int v) { SetHeight(-int(std::lround(v * 96.0 / 72.0))); }

void TPen::Assign(TPersistent* Source) {
  auto* p = qobject_cast<TPen*>(Source);
  if (!p) {
    TPersistent::Assign(Source);
    return;
  }
  FColor = p->FColor;
  FMode = p->FMode;
  FStyle = p->FStyle;
  FWidth = p->FWidth;
  Changed();
}
void TPen::SetColor(TColor v) {
  if (v != FColor) {
    FColor = v;
    Changed();
  }
}
void TPen::SetMode(TPenMode v) {
  if (v != FMode) {
    FMode = v;
    Changed();
  }
}
void TPen::SetStyle(TPenStyle v) {
  if (v != FStyle) {
    FStyle = v;
    Changed();
  }
}
void TPen::SetWidth(int v) {
  if (v < 0) v = 0;
  if (v != FWidth) {
    FWidth = v;
    Changed();
  }
}

void TBrush::Assign(TPersistent* Source) {
  auto* b = qobject_cast<TBrush*>(Source);
  if (!b) {
    TPersistent::Assign(Source);
    return;
  }
  FColor = b->FColor;
  FStyle = b->FStyle;
  Changed();
}
void TBrush::SetColor(TColor v) {
  if (v != FColor) {
    FColor = v;
    Changed();
  }
}
void TBrush::SetStyle(TBrushStyle v) {
  if (v != FStyle) {
    FStyle = v;
    Changed();
  }
}

// ---------------------------------------------------------------- conversions

namespace tk {

namespace {
// Never destroyed itself: what waits at the end without an application to
// end is left to the process's end, not to Qt's torn-down statics.
std::vector<std::unique_ptr<QObject>>& Graveyard() {
  static auto* G = new std::vector<std::unique_ptr<QObject>>;
  return *G;
}

void FreeGraveyard() {
  // Taken out first: a destructor that frees more later starts a new round.
  std::vector<std::unique_ptr<QObject>> Dead;
  Dead.swap(Graveyard());
  Dead.clear();
  // The room stays for the next time: growing it anew reallocated it while
  // thousands of small blocks had just been freed, which is when the
  // allocator sorts them all.
  if (Graveyard().empty()) Graveyard().swap(Dead);
}
}  // namespace

void FreeLater(std::unique_ptr<QObject> Object) {
  QCoreApplication* App = QCoreApplication::instance();
  if (!Object || !App || QCoreApplication::closingDown()) return;
  auto& G = Graveyard();
  if (G.empty()) {
    // What is still waiting when the application ends goes with it.
    static QCoreApplication* Hooked = nullptr;
    if (Hooked != App) {
      qAddPostRoutine(FreeGraveyard);
      Hooked = App;
    }
    QMetaObject::invokeMethod(App, FreeGraveyard, Qt::QueuedConnection);
  }
  G.push_back(std::move(Object));
}

namespace {
struct FaceChoice {
  QFont::StyleHint Hint;
  QStringList Families;  // the family asked for, then installed look-alikes
};

// The class library's usual families, each with the style it stands for and
// the free faces nearest to it (metric-compatible ones first, so that text
// takes the room it takes there). Any other family is left to the font
// matcher, which knows the style of the families it has.
FaceChoice ChooseFace(const String& Name) {
  struct Known {
    const char* Names;  // '|' between alternatives
    QFont::StyleHint Hint;
    const char* Faces;
  };
  static const Known kKnown[] = {
      {"MS Sans Serif|Microsoft Sans Serif|MS Shell Dlg|MS Shell Dlg 2|System|Tahoma|Verdana|Segoe UI",
       QFont::SansSerif, "DejaVu Sans"},
      {"Arial|Helvetica", QFont::SansSerif, "Liberation Sans|Nimbus Sans|DejaVu Sans"},
      {"Times New Roman|Times|MS Serif", QFont::Serif, "Liberation Serif|Nimbus Roman|DejaVu Serif"},
      {"Georgia|Cambria|Book Antiqua|Palatino Linotype", QFont::Serif, "DejaVu Serif|Liberation Serif"},
      {"Courier New|Courier", QFont::TypeWriter, "Liberation Mono|Nimbus Mono PS|DejaVu Sans Mono"},
      {"Consolas|Lucida Console|Fixedsys|Terminal", QFont::TypeWriter, "DejaVu Sans Mono|Liberation Mono"},
  };
  static const QHash<QString, FaceChoice> kTable = [] {
    QHash<QString, FaceChoice> t;
    for (const Known& k : kKnown) {
      const QStringList faces = QString::fromLatin1(k.Faces).split(QLatin1Char('|'));
      for (const QString& n : QString::fromLatin1(k.Names).split(QLatin1Char('|')))
        t.insert(n.toLower(), FaceChoice{k.Hint, QStringList{n} + faces});
    }
    return t;
  }();
  const auto it = kTable.constFind(Name.trimmed().toLower());
  if (it != kTable.constEnd()) return it.value();
  return FaceChoice{QFont::AnyStyle, QStringList{Name}};
}
}  // namespace

QFont ToQFont(const TFont* f) {
  QFont q;
  if (!f) return q;
  // The controls of a design share a few fonts: the last one made is kept,
  // copying it costs a reference.
  struct TLast {
    String Name;
    int Charset = 0;
    int Height = 0;
    TFontStyles Style;
    TFontPitch Pitch = fpDefault;
    QFont Font;
  };
  static TLast* Last = nullptr;  // never freed: a font outlives no application
  if (Last && f->Height() == Last->Height && f->Charset() == Last->Charset && f->Style() == Last->Style &&
      f->Pitch() == Last->Pitch && f->Name() == Last->Name)
    return Last->Font;
  const FaceChoice face = ChooseFace(f->Name());
  q.setFamilies(face.Families);
  if (f->Height() < 0) q.setPixelSize(-f->Height());
  else if (f->Height() > 0) q.setPixelSize(std::max(1, f->Height() * 4 / 5));
  q.setBold(f->Style().Contains(fsBold));
  q.setItalic(f->Style().Contains(fsItalic));
  q.setUnderline(f->Style().Contains(fsUnderline));
  q.setStrikeOut(f->Style().Contains(fsStrikeOut));
  if (f->Pitch() == fpFixed) q.setFixedPitch(true);
  q.setStyleHint(f->Pitch() == fpFixed ? QFont::TypeWriter : face.Hint);
  if (!Last) Last = new TLast;
  *Last = {f->Name(), f->Charset(), f->Height(), f->Style(), f->Pitch(), q};
  return q;
}
}  // namespace tk

namespace {
QPainter::CompositionMode ModeOf(TPenMode m) {
  switch (m) {
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// The on/off run lengths of the pen styles for one-pixel lines.
const std::vector<int>& Pattern(TPenStyle s) {
  static const std::vector<int> solid{1}, dash{6, 2}, dot{1, 1}, dashDot{6, 2, 1, 2}, dashDotDot{6, 2, 1, 2, 1, 2};
  switch (s) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return solid;
  }
}

bool PatternOn(const std::vector<int>& pat, int pos) {
  int period = 0;
  for (int n : pat) period += n;
  int i = pos % period;
  for (size_t k = 0; k < pat.size(); ++k) {
    if (i < pat[k]) return k % 2 == 0;
    i -= pat[k];
  }
  return true;
}
}  // namespace

// ---------------------------------------------------------------- canvas

TCanvas::TCanvas()
    : FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()), FFont(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(HDC DC) { FHandle = DC; }

void TCanvas::BeginPainter(QPainter* Painter) { FPainter = Painter; }
void TCanvas::EndPainter() { FPainter = nullptr; }

QPainter* TCanvas::Painter() {
  if (FPainter) return FPainter;
  if (FHandle) return tk::DCPainter(FHandle);
  return nullptr;
}

namespace {
// One-pixel lines, pixel by pixel as the platform draws them: the end point
// is left out, the pattern runs on across the segments of a polyline, and
// the gaps take the brush colour when the brush is opaque. Every pixel is
// touched once, so exclusive-or drawing undoes itself.
struct LinePixels {
  const std::vector<int>& pat;
  int pos = 0;
  QVector<QPoint> on, off;
  void Segment(QPoint a, QPoint b) {
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
      (PatternOn(pat, pos++) ? on : off).append(QPoint(x, y));
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
};
}  // namespace

void TCanvas::MoveTo(int X, int Y) { FPenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y) {
  Polyline({FPenPos, TPoint{X, Y}});
  FPenPos = {X, Y};
}

void TCanvas::Points(const std::vector<TPoint>& Points) {
  QPainter* p = Painter();
  if (!p || Points.empty() || FPen->Style() == psClear) return;
  QVector<QPoint> pts;
  pts.reserve(int(Points.size()));
  for (const TPoint& P : Points) pts.push_back(tk::ToQPoint(P));
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setCompositionMode(ModeOf(FPen->Mode()));
  p->setPen(QPen(tk::ToQColor(FPen->Color()), 0));
  p->drawPoints(pts.constData(), int(pts.size()));
  p->restore();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  QPainter* p = Painter();
  if (!p || Points.size() < 2 || FPen->Style() == psClear) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setCompositionMode(ModeOf(FPen->Mode()));
  if (FPen->Width() <= 1) {
    LinePixels lp{Pattern(FPen->Style()), 0, {}, {}};
    for (size_t i = 0; i + 1 < Points.size(); ++i) lp.Segment(tk::ToQPoint(Points[i]), tk::ToQPoint(Points[i + 1]));
    p->setPen(QPen(tk::ToQColor(FPen->Color()), 0));
    if (!lp.on.isEmpty()) p->drawPoints(lp.on.constData(), int(lp.on.size()));
    if (!lp.off.isEmpty() && FBrush->Style() != bsClear) {
      p->setPen(QPen(tk::ToQColor(FBrush->Color()), 0));
      p->drawPoints(lp.off.constData(), int(lp.off.size()));
    }
  } else {
    QPen pen(tk::ToQColor(FPen->Color()), FPen->Width(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p->setPen(pen);
    QVector<QPoint> pts;
    for (const TPoint& t : Points) pts.append(tk::ToQPoint(t));
    p->drawPolyline(pts.constData(), int(pts.size()));
  }
  p->restore();
  FPenPos = Points.back();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  QPainter* p = Painter();
  if (!p) return;
  const QRect outer =
      QRect(QPoint(std::min(X1, X2), std::min(Y1, Y2)), QPoint(std::max(X1, X2) - 1, std::max(Y1, Y2) - 1));
  if (outer.isEmpty()) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setCompositionMode(ModeOf(FPen->Mode()));
  QRect inner = outer;
  if (FPen->Style() != psClear) {
    const int w = std::max(1, FPen->Width());
    inner = outer.adjusted(w, w, -w, -w);
    if (w == 1 && FPen->Style() != psSolid && FPen->Style() != psInsideFrame) {
      p->restore();
      const int l = outer.left(), t = outer.top(), r = outer.right(), b = outer.bottom();
      Polyline({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
      p->save();
      p->setCompositionMode(ModeOf(FPen->Mode()));
    } else {
      // The outline lies wholly inside the rectangle; its parts do not
      // overlap, so exclusive-or touches every pixel once.
      QRegion band = QRegion(outer) - QRegion(inner.isValid() ? inner : QRect());
      const QColor c = tk::ToQColor(FPen->Color());
      for (const QRect& r : band) p->fillRect(r, c);
    }
  }
  if (FBrush->Style() != bsClear && inner.isValid()) p->fillRect(inner, tk::ToQColor(FBrush->Color()));
  p->restore();
}

namespace {
// The pixels whose centres lie inside the ellipse that fills R, row by row:
// symmetric in both directions, and reaching each edge of R.
QRegion EllipseRegion(const QRect& R) {
  if (R.isEmpty()) return QRegion();
  const double a = R.width() / 2.0, b = R.height() / 2.0;
  const double cx = R.left() + a, cy = R.top() + b;
  QVector<QRect> rows;
  rows.reserve(R.height());
  for (int y = R.top(); y <= R.bottom(); ++y) {
    const double dy = (y + 0.5 - cy) / b;
    const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // Columns x with |x + 0.5 - cx| <= half.
    const int l = int(std::ceil(cx - half - 0.5)), r = int(std::floor(cx + half - 0.5));
    if (l <= r) rows.append(QRect(QPoint(l, y), QPoint(r, y)));
  }
  QRegion rgn;
  if (!rows.isEmpty()) rgn.setRects(rows.constData(), int(rows.size()));
  return rgn;
}

// A rectangle with corners rounded by ellipses of Ex by Ey pixels, as a
// region: pixel-exact, so that the outline and the inside meet without a gap
// or an overlap.
QRegion RoundedRegion(const QRect& R, int Ex, int Ey) {
  if (R.isEmpty()) return QRegion();
  Ex = std::min(Ex, R.width());
  Ey = std::min(Ey, R.height());
  if (Ex < 2 || Ey < 2) return QRegion(R);
  QRegion rgn = QRegion(R.adjusted(Ex / 2, 0, -(Ex / 2), 0)) + QRegion(R.adjusted(0, Ey / 2, 0, -(Ey / 2)));
  for (const QPoint& corner : {R.topLeft(), QPoint(R.right() - Ex + 1, R.top()), QPoint(R.left(), R.bottom() - Ey + 1),
                               QPoint(R.right() - Ex + 1, R.bottom() - Ey + 1)})
    rgn += EllipseRegion(QRect(corner, QSize(Ex, Ey)));
  return rgn;
}
}  // namespace

// Ellipses and rounded rectangles cover what the platform's figures cover:
// a one-pixel pen runs through the pixels X1 to X2 - 1 (Y1 to Y2 - 1), and a
// wider pen grows about that path, as much inwards as outwards. Both are
// filled as regions, the outline as the band between the outer and the inner
// figure, so every pixel is touched once and exclusive-or drawing undoes
// itself.
void TCanvas::Figure(int X1, int Y1, int X2, int Y2, int Ex, int Ey, bool Elliptic) {
  QPainter* p = Painter();
  if (!p) return;
  const QRect path =
      QRect(QPoint(std::min(X1, X2), std::min(Y1, Y2)), QPoint(std::max(X1, X2) - 1, std::max(Y1, Y2) - 1));
  if (path.isEmpty()) return;
  const auto shape = [&](const QRect& r, int ex, int ey) {
    return Elliptic ? EllipseRegion(r) : RoundedRegion(r, ex, ey);
  };
  const bool outlined = FPen->Style() != psClear;
  const int w = outlined ? std::max(1, FPen->Width()) : 0;
  const QRect outer = outlined ? path.adjusted(-(w / 2), -(w / 2), (w - 1) / 2, (w - 1) / 2) : path;
  const QRect inner = outer.adjusted(w, w, -w, -w);
  const int ox = std::abs(Ex) + std::max(0, w - 1), oy = std::abs(Ey) + std::max(0, w - 1);
  const QRegion outside = shape(outer, ox, oy);
  const QRegion inside = inner.isEmpty() ? QRegion() : shape(inner, std::max(0, ox - 2 * w), std::max(0, oy - 2 * w));
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setCompositionMode(ModeOf(FPen->Mode()));
  if (outlined) {
    const QColor c = tk::ToQColor(FPen->Color());
    for (const QRect& r : outside - inside) p->fillRect(r, c);
  }
  if (FBrush->Style() != bsClear) {
    const QColor c = tk::ToQColor(FBrush->Color());
    for (const QRect& r : inside) p->fillRect(r, c);
  }
  p->restore();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) { Figure(X1, Y1, X2, Y2, 0, 0, true); }

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) { Figure(X1, Y1, X2, Y2, X3, Y3, false); }

void TCanvas::FillRect(const TRect& R) {
  QPainter* p = Painter();
  if (!p || FBrush->Style() == bsClear) return;
  p->fillRect(tk::ToQRect(R).normalized(), tk::ToQColor(FBrush->Color()));
}

void TCanvas::FrameRect(const TRect& R) {
  QPainter* p = Painter();
  if (!p) return;
  const QRect outer = tk::ToQRect(R).normalized();
  if (outer.isEmpty()) return;
  QRegion band = QRegion(outer) - QRegion(outer.adjusted(1, 1, -1, -1));
  for (const QRect& r : band) p->fillRect(r, tk::ToQColor(FBrush->Color()));
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  QPainter* p = Painter();
  if (!p) return;
  const QFont f = tk::ToQFont(FFont.get());
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(Text);
  p->save();
  if (FBrush->Style() != bsClear) p->fillRect(QRect(X, Y, w, fm.height()), tk::ToQColor(FBrush->Color()));
  p->setFont(f);
  p->setPen(tk::ToQColor(FFont->Color()));
  p->drawText(QPoint(X, Y + fm.ascent()), Text);
  p->restore();
  FPenPos = {X + w, Y};
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text) {
  QPainter* p = Painter();
  if (!p) return;
  const QFont f = tk::ToQFont(FFont.get());
  const QFontMetrics fm(f);
  p->save();
  p->setClipRect(tk::ToQRect(R), Qt::IntersectClip);
  if (FBrush->Style() != bsClear) p->fillRect(tk::ToQRect(R), tk::ToQColor(FBrush->Color()));
  p->setFont(f);
  p->setPen(tk::ToQColor(FFont->Color()));
  p->drawText(QPoint(X, Y + fm.ascent()), Text);
  p->restore();
}

int TCanvas::TextWidth(const String& Text) { return QFontMetrics(tk::ToQFont(FFont.get())).horizontalAdvance(Text); }

int TCanvas::TextHeight(const String& Text) {
  Q_UNUSED(Text);
  return QFontMetrics(tk::ToQFont(FFont.get())).height();
}

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  QPainter* p = Canvas->Painter();
  // Plain fills, which leave the pen and the brush alone; only the mode is
  // changed, and put back (a restored painter state is recorded whole again
  // when drawing into a picture, a device context in a paint).
  const QPainter::CompositionMode oldMode = p ? p->compositionMode() : QPainter::CompositionMode_SourceOver;
  const QPainter::CompositionMode mode = ModeOf(Canvas->Pen()->Mode());
  const QColor top = tk::ToQColor(TopColor), bottom = tk::ToQColor(BottomColor);
  bool changed = false;
  for (int i = 0; i < Width; ++i) {
    const int l = Rect.Left, t = Rect.Top, r = Rect.Right - 1, b = Rect.Bottom - 1;
    if (p && r >= l && b >= t) {
      if (!changed && mode != oldMode) {
        p->setCompositionMode(mode);
        changed = true;
      }
      // Top row and left column, each without the far corner; then the right
      // column and the bottom row whole.
      if (r > l) p->fillRect(QRect(l, t, r - l, 1), top);
      if (b > t + 1) p->fillRect(QRect(l, t + 1, 1, b - t - 1), top);
      p->fillRect(QRect(r, t, 1, b - t + 1), bottom);
      if (r > l) p->fillRect(QRect(l, b, r - l, 1), bottom);
    }
    Rect.Left += 1;
    Rect.Top += 1;
    Rect.Right -= 1;
    Rect.Bottom -= 1;
  }
  if (changed) p->setCompositionMode(oldMode);
}
