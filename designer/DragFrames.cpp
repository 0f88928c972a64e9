// Drag feedback: exclusive-or outlines drawn straight into the windows, and
// the geometry of sizing with a grab handle.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "designer/internal/Machinery.h"
#include "toolkit/controls/Graphics.h"

namespace {

// Device contexts for drag feedback draw over the designed child windows.
constexpr Cardinal kFeedbackDCFlags = DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE;

// Ties go to the even integer.
int Nearest(double V) { return int(std::nearbyint(V)); }

// A canvas on a window's feedback device context, released on scope exit.
class TFeedbackCanvas {
 public:
  explicit TFeedbackCanvas(HWND Window) : FWindow(Window), FDC(GetDCEx(Window, nullptr, kFeedbackDCFlags)) {
    FCanvas.SetHandle(FDC);
  }
  ~TFeedbackCanvas() {
    FCanvas.SetHandle(nullptr);
    ReleaseDC(FWindow, FDC);
  }
  TFeedbackCanvas(const TFeedbackCanvas&) = delete;
  TFeedbackCanvas& operator=(const TFeedbackCanvas&) = delete;
  TCanvas* operator->() { return &FCanvas; }
  bool Valid() const { return FDC != nullptr; }

 private:
  HWND FWindow;
  HDC FDC;
  TCanvas FCanvas;
};

void SetFramePen(TCanvas* Canvas) {
  Canvas->Pen()->SetWidth(2);
  Canvas->Pen()->SetColor(clGray);
  Canvas->Pen()->SetStyle(psInsideFrame);
  Canvas->Pen()->SetMode(pmXor);
  Canvas->Brush()->SetStyle(bsClear);
}

}  // namespace

void TPlanora::DrawFrame(HWND Window, const TRect& R) {
  if (!Window) return;
  TFeedbackCanvas Canvas(Window);
  if (!Canvas.Valid()) return;
  SetFramePen(Canvas.operator->());
  Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TPlanora::DrawMovingFrames() {
  // One device context per parent window: exclusive-or frames come out the
  // same in any order, and each context costs a flush of the window.
  std::vector<std::pair<TWinControl*, std::vector<TRect>>> Frames;
  std::unordered_map<TWinControl*, size_t> Index;
  for (TControl* Control : Selection) {
    TWinControl* Parent = Control->Parent();
    if (!Parent || Locked(Control)) continue;
    TRect R = Control->BoundsRect();
    OffsetRect(R, FDragDelta.X, FDragDelta.Y);
    const auto [It, New] = Index.try_emplace(Parent, Frames.size());
    if (New) Frames.push_back({Parent, {}});
    Frames[It->second].second.push_back(R);
  }
  for (const auto& [Parent, Rects] : Frames) {
    HWND Window = Parent->Handle();
    if (!Window) continue;
    TFeedbackCanvas Canvas(Window);
    if (!Canvas.Valid()) continue;
    SetFramePen(Canvas.operator->());
    for (const TRect& R : Rects) Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
  }
  DrawSnaplines();
}

void TPlanora::DrawSizingFrame() {
  if (Selection.empty()) return;
  TControl* Control = Selection.front();
  FSizingRect = ComputeSizingRect(Control, FDragDelta);
  if (TWinControl* Parent = Control->Parent()) DrawFrame(Parent->Handle(), FSizingRect);
  DrawSnaplines();
}

void TPlanora::DrawSelectFrame(TRect& R) {
  TWinControl* Base = BaseControl();
  if (!Base) {
    R = TRect{};
    return;
  }
  const TPoint P0 = Base->ScreenToClient(FDownPoint);
  const TPoint P1{P0.X + FDragDelta.X, P0.Y + FDragDelta.Y};
  R = Rect(P0.X, P0.Y, P0.X, P0.Y);
  if (P1.Y < P0.Y) R.Top = P1.Y;
  else R.Bottom = P1.Y;
  if (P1.X < P0.X) R.Left = P1.X;
  else R.Right = P1.X;

  TFeedbackCanvas Canvas(Base->Handle());
  if (!Canvas.Valid()) return;
  // Black dots leave the screen alone and the gaps, in the opaque white of
  // the brush, invert it: a dotted band that vanishes when drawn again.
  Canvas->Pen()->SetStyle(psDot);
  Canvas->Pen()->SetMode(pmXor);
  Canvas->Polyline({P0, Point(P1.X, P0.Y), P1});
  Canvas->Polyline({P0, Point(P0.X, P1.Y), P1});
}

double TPlanora::ControlAspect(TControl* Control) const { return double(Control->Width()) / double(Control->Height()); }

TRect TPlanora::ComputeSizingRect(TControl* Control, const TPoint& Offset) const {
  return ComputeSizingRect(Control, Offset, FSizingHandle);
}

TRect TPlanora::ComputeSizingRect(TControl* Control, const TPoint& Offset, THandleKind Handle) const {
  int L = Control->Left(), T = Control->Top(), W = Control->Width(), H = Control->Height();
  int a = Offset.X, b = Offset.Y;
  TControl* Sized = Selection.empty() ? Control : Selection.front();
  // A control without width or height has no ratio to keep: it sizes freely.
  const bool Proportional = Options.Contains(planoraProportionalSizing) && Sized->Width() != 0 && Sized->Height() != 0;
  const bool Center = Options.Contains(planoraCenterSizing);
  const double A = Proportional ? ControlAspect(Sized) : 1.0;

  switch (Handle) {
    case hkNW:
      if (Proportional) {
        if (a < b) b = Nearest(a / A);
        else a = Nearest(b * A);
      }
      if (Center) {
        L += a;
        W -= 2 * a;
        T += b;
        H -= 2 * b;
      } else {
        L += a;
        W -= a;
        T += b;
        H -= b;
      }
      break;
    case hkN:
      if (Center) {
        T += b;
        H -= 2 * b;
      } else {
        T += b;
        H -= b;
      }
      break;
    case hkNE:
      if (Proportional) {
        if (-b < a) b = -Nearest(a / A);
        else a = -Nearest(b * A);
      }
      if (Center) {
        L -= a;
        W += 2 * a;
        T += b;
        H -= 2 * b;
      } else {
        W += a;
        T += b;
        H -= b;
      }
      break;
    case hkE:
      if (Center) {
        L -= a;
        W += 2 * a;
      } else {
        W += a;
      }
      break;
    case hkSE:
      if (Proportional) {
        if (a > b) b = Nearest(a / A);
        else a = Nearest(b * A);
      }
      if (Center) {
        L -= a;
        W += 2 * a;
        T -= b;
        H += 2 * b;
      } else {
        W += a;
        H += b;
      }
      break;
    case hkS:
      if (Center) {
        T -= b;
        H += 2 * b;
      } else {
        H += b;
      }
      break;
    case hkSW:
      if (Proportional) {
        if (-a > b) b = -Nearest(a / A);
        else a = -Nearest(b * A);
      }
      if (Center) {
        L += a;
        W -= 2 * a;
        T -= b;
        H += 2 * b;
      } else {
        L += a;
        W -= a;
        H += b;
      }
      break;
    case hkW:
      if (Center) {
        L += a;
        W -= 2 * a;
      } else {
        L += a;
        W -= a;
      }
      break;
  }
  // The control's Constraints hold the size; the edge that the handle does
  // not move, or with centre sizing the centre, stays where it is.
  int CW = W, CH = H;
  Control->ConstrainSize(CW, CH);
  const bool MovesLeft = Handle == hkNW || Handle == hkW || Handle == hkSW;
  const bool MovesTop = Handle == hkNW || Handle == hkN || Handle == hkNE;
  if (CW != W) L += Center ? (W - CW) / 2 : MovesLeft ? W - CW : 0;
  if (CH != H) T += Center ? (H - CH) / 2 : MovesTop ? H - CH : 0;
  return Rect(L, T, L + CW, T + CH);
}
