// Selection feedback: the eight handle windows of a single selection and
// the corner marks painted straight onto the screen for several.
#include "designer/internal/Machinery.h"

namespace {

struct TSquareColors {
  TColor Fill, First, Second;
};

TSquareColors HandleColors(TGrabHandleKind Kind) {
  switch (Kind) {
    case gkDelphi: return {clBlack, clBlack, clBlack};
    case gk3D: return {clBtnFace, clBtnHighlight, clBtnShadow};
    default: return {clWhite, clBlack, clBlack};
  }
}

TSquareColors MarkColors(TGrabHandleKind Kind) {
  switch (Kind) {
    case gkDelphi: return {clGray, clGray, clGray};
    case gk3D: return {clBtnFace, clBtnHighlight, clBtnShadow};
    default: return {clWhite, clBlack, clBlack};
  }
}

// A 5 x 5 square: filled, then a one-pixel two-colour frame on its border.
// A locked control's squares are hollow: the frame alone.
void PaintSquare(TCanvas* Canvas, int X, int Y, const TSquareColors& C, bool Hollow = false) {
  TRect R = Bounds(X, Y, 5, 5);
  if (!Hollow) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(C.Fill);
    Canvas->FillRect(R);
  }
  Frame3D(Canvas, R, C.First, C.Second, 1);
}

TCursor HandleCursor(THandleKind Kind) {
  switch (Kind) {
    case hkNW:
    case hkSE: return crSizeNWSE;
    case hkN:
    case hkS: return crSizeNS;
    case hkNE:
    case hkSW: return crSizeNESW;
    default: return crSizeWE;
  }
}

}  // namespace

// ---------------------------------------------------------------- handle window

TGrabHandle::TGrabHandle(TPlanora* ADesigner, TWinControl* AParent, TControl* AControl, THandleKind AKind)
    : TCustomControl(ADesigner), Designer(ADesigner) {
  SetVisible(false);
  SetBounds(0, 0, 5, 5);
  SetParent(AParent);
  Control = AControl;
  SetKind(AKind);
}

void TGrabHandle::SetKind(THandleKind AKind) {
  Kind = AKind;
  SetCursor(HandleCursor(AKind));
}

void TGrabHandle::SetControl(TControl* AControl) {
  Control = AControl;
  if (Control && Control->Parent()) SetParent(Control->Parent());
  SetPosition();
}

void TGrabHandle::SetPosition() {
  if (!Control || (Designer && Designer->ComponentState().Contains(csDestroying))) return;
  const int L = Control->Left(), T = Control->Top(), W = Control->Width(), H = Control->Height();
  int X = L - 2, Y = T - 2;
  switch (Kind) {
    case hkNW: X = L - 2; Y = T - 2; break;
    case hkN: X = L + (W - 5) / 2; Y = T - 2; break;
    case hkNE: X = L + W - 3; Y = T - 2; break;
    case hkE: X = L + W - 3; Y = T + (H - 5) / 2; break;
    case hkSE: X = L + W - 3; Y = T + H - 3; break;
    case hkS: X = L + (W - 5) / 2; Y = T + H - 3; break;
    case hkSW: X = L - 2; Y = T + H - 3; break;
    case hkW: X = L - 2; Y = T + (H - 5) / 2; break;
  }
  SetLeft(X);
  SetTop(Y);
  Repaint();
}

void TGrabHandle::Paint() {
  const TSquareColors C = HandleColors(Designer ? Designer->GrabHandleKind : gkHighContrast);
  if (Designer && Designer->Locked(Control)) {
    // Hollow: the inside in the colour of what the handle lies on.
    TColor Under = clBtnFace;
    if (Parent()) Under = Parent()->Color();
    PaintSquare(Canvas(), 0, 0, {Under, C.First, C.Second});
    return;
  }
  PaintSquare(Canvas(), 0, 0, C);
}

// ---------------------------------------------------------------- designer side

void TPlanora::CreateHandles() {
  // Survivors of a set of which some were freed elsewhere go first.
  DestroyHandles();
  for (int K = hkNW; K <= hkW; ++K) FGrabHandles[size_t(K)] = new TGrabHandle(this, FBaseControl, nullptr, THandleKind(K));
  FHandlesCreated = true;
}

void TPlanora::DestroyHandles() {
  for (TGrabHandle*& H : FGrabHandles) {
    TGrabHandle* Gone = H;
    H = nullptr;
    delete Gone;
  }
  FHandlesCreated = false;
}

void TPlanora::RefreshHandlesPos() {
  if (Selection.size() >= 2) PaintSelection();
  if (!FHandlesCreated) return;
  for (TGrabHandle* H : FGrabHandles)
    if (H) H->SetPosition();
}

void TPlanora::PaintSelection() {
  if (Selection.size() < 2 || FMouseStatus != msNone) return;
  // A command's repaints would wipe marks painted now: they come after
  // those, or with the next paint.
  if (FRepaintQueue) {
    FRepaintQueue->WantMarks();
    return;
  }
  // Members in a row that carry their marks on the same window (the graphic
  // controls of one container) share one device context.
  TMarkPainter Painter(this);
  for (TControl* Member : std::vector<TControl*>(Selection)) Painter.Paint(Member);
}

void TPlanora::PaintHandlesOnCanvas(TControl* Control) {
  TMarkPainter Painter(this);
  Painter.Paint(Control);
}

TMarkPainter::~TMarkPainter() { Release(); }

void TMarkPainter::Release() {
  if (!FDC) return;
  FCanvas.SetHandle(nullptr);
  ReleaseDC(FWnd, FDC);
  FDC = nullptr;
  FWnd = nullptr;
}

void TMarkPainter::Paint(TControl* Control) {
  if (!Control) return;
  HWND Wnd = nullptr;
  TRect R;
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    Wnd = W->Handle();
    R = W->ClientRect();
  } else {
    // Graphic controls, and any other kind without a window, have their
    // marks at their bounds on the parent's window.
    if (!Control->Parent()) return;
    Wnd = Control->Parent()->Handle();
    R = Control->BoundsRect();
  }
  if (Wnd != FWnd || !FDC) {
    Release();
    FDC = GetDCEx(Wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!FDC) return;
    FWnd = Wnd;
    FCanvas.SetHandle(FDC);
  }
  FDesigner->FMarksOnScreen = true;
  const TSquareColors C = MarkColors(FDesigner->GrabHandleKind);
  const bool Hollow = FDesigner->Locked(Control);
  PaintSquare(&FCanvas, R.Left, R.Top, C, Hollow);
  PaintSquare(&FCanvas, R.Right - 5, R.Top, C, Hollow);
  PaintSquare(&FCanvas, R.Right - 5, R.Bottom - 5, C, Hollow);
  PaintSquare(&FCanvas, R.Left, R.Bottom - 5, C, Hollow);
}

// Asked for every control in many walks: the meta-object's chain is much
// cheaper than a dynamic_cast across libraries, which compares type names.
bool TPlanora::IsGrabHandle(TControl* Control) { return qobject_cast<TGrabHandle*>(Control) != nullptr; }
