// The marks of a multiple selection: painting them, wiping them with the
// repaints of the members, and gathering repaints into one paint.
#include "designer/internal/Marks.h"

#include <algorithm>

namespace {

// A control on its way out, or on a container that is: painting it would
// paint what is half gone.
bool Going(const TControl* C) {
  for (; C; C = C->Parent())
    if (C->ComponentState().Contains(csDestroying)) return true;
  return false;
}

TSquareColors MarkColors(TGrabHandleKind Kind) {
  switch (Kind) {
    case gkDelphi: return {clGray, clGray, clGray};
    case gk3D: return {clBtnFace, clBtnHighlight, clBtnShadow};
    default: return {clWhite, clBlack, clBlack};
  }
}

// The primary control's marks (planoraPrimaryMark): filled with the dark
// colour of the frame, as peers set apart the control that the others align to.
TSquareColors PrimaryColors(TGrabHandleKind Kind) {
  switch (Kind) {
    case gkDelphi: return {clBlack, clGray, clGray};
    case gk3D: return {clBtnShadow, clBtnHighlight, clBtnShadow};
    default: return {clBlack, clBlack, clBlack};
  }
}

// The 5 x 5 square that a mark of the given kind covers inside bounds B;
// the corner ones are where the marks are painted.
TRect HandleSquareRect(const TRect& B, THandleKind Kind) {
  const int HW = (B.Right - B.Left) / 2;
  const int HH = (B.Bottom - B.Top) / 2;
  int X = B.Left, Y = B.Top;
  switch (Kind) {
    case hkNW:
      X = B.Left;
      Y = B.Top;
      break;
    case hkN:
      X = B.Left + HW - 2;
      Y = B.Top;
      break;
    case hkNE:
      X = B.Right - 5;
      Y = B.Top;
      break;
    case hkE:
      X = B.Right - 5;
      Y = B.Top + HH - 1;
      break;
    case hkSE:
      X = B.Right - 5;
      Y = B.Bottom - 5;
      break;
    case hkS:
      X = B.Left + HW - 2;
      Y = B.Bottom - 5;
      break;
    case hkSW:
      X = B.Left;
      Y = B.Bottom - 5;
      break;
    case hkW:
      X = B.Left;
      Y = B.Top + HH - 1;
      break;
  }
  return Bounds(X, Y, 5, 5);
}

// Paints the corner marks of controls, keeping the device context of the
// last window drawn on for the next control with marks there.
class TMarkPainter {
 public:
  explicit TMarkPainter(const TPlanora* Designer)
      : FDesigner(Designer),
        FColors(MarkColors(Designer->GrabHandleKind)),
        FPrimaryColors(PrimaryColors(Designer->GrabHandleKind)) {}
  ~TMarkPainter() { Release(); }
  TMarkPainter(const TMarkPainter&) = delete;
  TMarkPainter& operator=(const TMarkPainter&) = delete;
  // Whether the marks went on the screen.
  bool Paint(TControl* Control);

 private:
  void Release();
  const TPlanora* FDesigner;
  const TSquareColors FColors;
  const TSquareColors FPrimaryColors;
  // Painting marks moves no window: the device contexts of many members
  // share what covers their windows.
  TSteadyWindows FSteady;
  HWND FWnd = nullptr;
  HDC FDC = nullptr;
  TCanvas FCanvas;
};

void TMarkPainter::Release() {
  if (!FDC) return;
  FCanvas.SetHandle(nullptr);
  ReleaseDC(FWnd, FDC);
  FDC = nullptr;
  FWnd = nullptr;
}

bool TMarkPainter::Paint(TControl* Control) {
  if (!Control) return false;
  HWND Wnd = nullptr;
  TRect R;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    Wnd = W->Handle();
    R = W->ClientRect();
  } else {
    // Graphic controls, and any other kind without a window, have their
    // marks at their bounds on the parent's window.
    if (!Control->Parent()) return false;
    Wnd = Control->Parent()->Handle();
    R = Control->BoundsRect();
  }
  if (Wnd != FWnd || !FDC) {
    Release();
    FDC = GetDCEx(Wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!FDC) return false;
    FWnd = Wnd;
    FCanvas.SetHandle(FDC);
  }
  const bool Hollow = FDesigner->Locked(Control);
  const bool Primary = FDesigner->Options.Contains(planoraPrimaryMark) && !FDesigner->Selection.empty() &&
                       FDesigner->Selection.front() == Control;
  const TSquareColors& Colors = Primary ? FPrimaryColors : FColors;
  PaintSquare(&FCanvas, R.Left, R.Top, Colors, Hollow);
  PaintSquare(&FCanvas, R.Right - 5, R.Top, Colors, Hollow);
  PaintSquare(&FCanvas, R.Right - 5, R.Bottom - 5, Colors, Hollow);
  PaintSquare(&FCanvas, R.Left, R.Bottom - 5, Colors, Hollow);
  return true;
}

// Counts the paints under way that are the designer's own.
struct TRepainting {
  int& Depth;
  explicit TRepainting(int& D) : Depth(D) { ++Depth; }
  ~TRepainting() { --Depth; }
  TRepainting(const TRepainting&) = delete;
  TRepainting& operator=(const TRepainting&) = delete;
};

}  // namespace

void PaintSquare(TCanvas* Canvas, int X, int Y, const TSquareColors& C, bool Hollow) {
  TRect R = Bounds(X, Y, 5, 5);
  if (!Hollow) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(C.Fill);
    Canvas->FillRect(R);
  }
  Frame3D(Canvas, R, C.First, C.Second, 1);
}

// ---------------------------------------------------------------- marks

TMarks::~TMarks() { Stop(); }

void TMarks::Stop() { CancelAfterPaint(this); }

void TMarks::PaintAll() {
  if (FDesigner->Selection.size() < 2 || FDesigner->MouseStatus != msNone) return;
  // A command's repaints would wipe marks painted now: they come after
  // those, or with the next paint.
  if (FBatch) {
    FBatch->FMarksWanted = true;
    return;
  }
  // Members in a row that carry their marks on the same window (the graphic
  // controls of one container) share one device context.
  TMarkPainter Painter(FDesigner);
  for (TControl* Member : std::vector<TControl*>(FDesigner->Selection))
    if (Painter.Paint(Member)) FOnScreen = true;
}

void TMarks::Paint(TControl* Control) {
  TMarkPainter Painter(FDesigner);
  if (Painter.Paint(Control)) FOnScreen = true;
}

void TMarks::Wipe() {
  if (!FOnScreen) return;
  {
    TRepaintBatch Batch(FDesigner);
    for (TControl* Member : std::vector<TControl*>(FDesigner->Selection)) Repaint(Member, false);
  }
  FOnScreen = false;
}

void TMarks::PaintAfterPaint() {
  if (!FDesigner->BaseControl() || FDesigner->Selection.size() < 2 || FDesigner->MouseStatus != msNone) return;
  FAfterPaint = true;
  AfterPaint(this, [this] {
    FAfterPaint = false;
    FDesigner->PaintSelection();
  });
}

void TMarks::Forget(TComponent* C) {
  if (FBatch) FBatch->Forget(C);
}

void TMarks::Repaint(TControl* Control, bool Full) {
  if (!Control || Going(Control)) return;
  // The repaint wipes marks; the paint messages it causes must not bring
  // back those of members about to leave (callers paint the marks anew).
  TRepainting Repainting(FRepainting);
  auto RepaintWindow = [this](TWinControl* W) {
    if (!FBatch) {
      SendMessage(W->Handle(), WM_PAINT, 0, 0);
      return;
    }
    FBatch->Add(W);
  };
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    if (FBatch) RepaintWindow(W);
    else W->Repaint();
    if (Full && W->Parent()) {
      HWND ParentWnd = W->Parent()->Handle();
      const TRect B = W->BoundsRect();
      InvalidateRect(ParentWnd, &B, true);
      RepaintWindow(W->Parent());
    }
    return;
  }
  // Graphic controls, and any other kind without a window of its own,
  // carry their marks on the parent's window.
  if (!Control->Parent()) return;
  HWND ParentWnd = Control->Parent()->Handle();
  const TRect B = Control->BoundsRect();
  static constexpr THandleKind Corners[] = {hkNW, hkNE, hkSE, hkSW};
  static constexpr THandleKind Sides[] = {hkN, hkE, hkS, hkW};
  for (THandleKind K : Corners) {
    const TRect Square = HandleSquareRect(B, K);
    InvalidateRect(ParentWnd, &Square, true);
  }
  if (Full)
    for (THandleKind K : Sides) {
      const TRect Square = HandleSquareRect(B, K);
      InvalidateRect(ParentWnd, &Square, true);
    }
  RepaintWindow(Control->Parent());
}

// ---------------------------------------------------------------- batch

TRepaintBatch::TRepaintBatch(TPlanora* Designer, bool Later) : FDesigner(Designer), FMarks(*Designer->FMarks) {
  // Later only where the paint hook brings the marks back.
  FLater = Later && Designer->HearsPaints();
  if (!FMarks.FBatch) FMarks.FBatch = this;
}

void TRepaintBatch::AddTo(std::vector<TWinControl*>& List, TSet& Set, TWinControl* W) {
  if (!Set.insert(W).second) return;
  List.push_back(W);
  if (W->Owner() != FDesigner->Owner() && W != FDesigner->BaseControl() &&
      std::find(FWatched.begin(), FWatched.end(), W) == FWatched.end()) {
    W->FreeNotification(FDesigner);
    FWatched.push_back(W);
  }
}

void TRepaintBatch::AddPending(TWinControl* W) {
  // An outer batch paints for this one.
  TRepaintBatch* Queue = FMarks.FBatch ? FMarks.FBatch : this;
  AddTo(Queue->FPartly, Queue->FPartlyQueued, W);
}

void TRepaintBatch::WipeMarks(TWinControl* Member, unsigned Corners) {
  // The squares as one rectangle, with the edge between them where they
  // lie on one: a window region of many small rectangles costs Qt more to
  // merge, with a thousand members, than those pixels cost to paint.
  TRect Area;
  for (THandleKind K : {hkNW, hkNE, hkSE, hkSW})
    if (Corners & 1u << K) UnionRect(Area, Area, HandleSquareRect(Member->ClientRect(), K));
  if (!IsRectEmpty(Area)) InvalidateRect(Member->Handle(), &Area, true);
  AddPending(Member);
}

void TRepaintBatch::Resize(std::vector<TControl*> Members, int DW, int DH) {
  const unsigned Moved = (DW ? 1u << hkNE : 0) | 1u << hkSE | (DH ? 1u << hkSW : 0);
  for (TControl* C : Members) {
    if (auto* W = dynamic_cast<TWinControl*>(C)) WipeMarks(W, Moved);
    else if (C->Parent()) AddPending(C->Parent());  // its new size repaints its old and new bounds
  }
  TResizeRepaintsChanges Partly;
  for (TControl* C : Members) {
    if (DW) C->SetWidth(C->Width() + DW);
    if (DH) C->SetHeight(C->Height() + DH);
  }
}

void TRepaintBatch::Forget(TComponent* C) {
  if (FQueued.erase(C)) FQueue.erase(std::find(FQueue.begin(), FQueue.end(), C));
  if (FPartlyQueued.erase(C)) FPartly.erase(std::find(FPartly.begin(), FPartly.end(), C));
  std::erase_if(FWatched, [C](TWinControl* W) { return static_cast<TComponent*>(W) == C; });
}

TRepaintBatch::~TRepaintBatch() {
  struct TUnwatch {
    TRepaintBatch& B;
    ~TUnwatch() {
      for (TWinControl* W : B.FWatched) W->RemoveFreeNotification(B.FDesigner);
    }
  } Unwatch{*this};
  if (FMarks.FBatch != this) return;
  if (FLater) {
    // The marks come with the paint of the windows that carry them.
    if (FMarksWanted)
      for (TControl* Member : FDesigner->Selection) FMarks.Repaint(Member, false);
    FMarks.FBatch = nullptr;
    for (TWinControl* W : FQueue) W->Invalidate();
    return;
  }
  FMarks.FBatch = nullptr;
  // All in one paint: a window repainted on its own is a paint and a flush
  // of its own.
  {
    TRepainting Repainting(FMarks.FRepainting);
    for (TWinControl* W : FQueue) W->Invalidate();
    for (TWinControl* W : FQueue) W->Update();
    for (TWinControl* W : FPartly) W->Update();
  }
  if (FMarksWanted) FDesigner->PaintSelection();
}
