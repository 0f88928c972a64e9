// Selection feedback of a single selection: the eight handle windows (the
// marks of several are in Marks.cpp).
#include "designer/internal/Machinery.h"

namespace {

TSquareColors HandleColors(TGrabHandleKind Kind) {
  switch (Kind) {
    case gkDelphi: return {clBlack, clBlack, clBlack};
    case gk3D: return {clBtnFace, clBtnHighlight, clBtnShadow};
    default: return {clWhite, clBlack, clBlack};
  }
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
    case hkNW:
      X = L - 2;
      Y = T - 2;
      break;
    case hkN:
      X = L + (W - 5) / 2;
      Y = T - 2;
      break;
    case hkNE:
      X = L + W - 3;
      Y = T - 2;
      break;
    case hkE:
      X = L + W - 3;
      Y = T + (H - 5) / 2;
      break;
    case hkSE:
      X = L + W - 3;
      Y = T + H - 3;
      break;
    case hkS:
      X = L + (W - 5) / 2;
      Y = T + H - 3;
      break;
    case hkSW:
      X = L - 2;
      Y = T + H - 3;
      break;
    case hkW:
      X = L - 2;
      Y = T + (H - 5) / 2;
      break;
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
  for (int K = hkNW; K <= hkW; ++K)
    FGrabHandles[size_t(K)] = new TGrabHandle(this, FBaseControl, nullptr, THandleKind(K));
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

void TPlanora::PaintSelection() { FMarks->PaintAll(); }

void TPlanora::PaintHandlesOnCanvas(TControl* Control) { FMarks->Paint(Control); }

// Asked for every control in many walks: only the designer makes handles,
// of this one class, so its meta-object tells them, without the search of a
// cast through every base class.
bool TPlanora::IsGrabHandle(TControl* Control) {
  return Control && Control->metaObject() == &TGrabHandle::staticMetaObject;
}
