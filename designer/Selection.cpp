// The selection: which controls the commands act on, the rules for entering
// it, and keeping the handles and marks in step with it.
#include "designer/internal/Machinery.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool IsDestroying(const TComponent* C) { return C->ComponentState().Contains(csDestroying); }

// A control on its way out, or on a container that is: painting it would
// paint what is half gone.
bool Going(const TControl* C) {
  for (; C; C = C->Parent())
    if (IsDestroying(C)) return true;
  return false;
}

// The 5 x 5 square that a mark of the given kind covers inside bounds B;
// the corner ones are where PaintHandlesOnCanvas paints.
TRect HandleSquareRect(const TRect& B, THandleKind Kind) {
  const int HW = (B.Right - B.Left) / 2;
  const int HH = (B.Bottom - B.Top) / 2;
  int X = B.Left, Y = B.Top;
  switch (Kind) {
    case hkNW: X = B.Left; Y = B.Top; break;
    case hkN: X = B.Left + HW - 2; Y = B.Top; break;
    case hkNE: X = B.Right - 5; Y = B.Top; break;
    case hkE: X = B.Right - 5; Y = B.Top + HH - 1; break;
    case hkSE: X = B.Right - 5; Y = B.Bottom - 5; break;
    case hkS: X = B.Left + HW - 2; Y = B.Bottom - 5; break;
    case hkSW: X = B.Left; Y = B.Bottom - 5; break;
    case hkW: X = B.Left; Y = B.Top + HH - 1; break;
  }
  return Bounds(X, Y, 5, 5);
}

void SelectChildren(TPlanora* Designer, TWinControl* Container) {
  // A copy: selecting may retarget the handles, which re-parents them.
  const std::vector<TControl*> Children = Container->ControlList();
  for (TControl* Child : Children) {
    if (TPlanora::IsGrabHandle(Child)) continue;
    Designer->AddToSelection(Child);
    if (auto* W = dynamic_cast<TWinControl*>(Child)) SelectChildren(Designer, W);
  }
}

}  // namespace

TRepaintBatch::TRepaintBatch(TPlanora* Designer, bool Later) : FDesigner(Designer) {
  // Later only where the paint hook brings the marks back.
  FLater = Later && Designer->HearsPaints();
  if (!Designer->FRepaintQueue) Designer->FRepaintQueue = this;
}

void TRepaintBatch::AddPending(TWinControl* W) {
  // An outer batch paints for this one.
  TRepaintBatch* Queue = FDesigner->FRepaintQueue ? FDesigner->FRepaintQueue : this;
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

void TRepaintBatch::Forget(TComponent* C) {
  if (FQueued.erase(C)) FQueue.erase(std::find(FQueue.begin(), FQueue.end(), C));
  if (FPartlyQueued.erase(C)) FPartly.erase(std::find(FPartly.begin(), FPartly.end(), C));
}

TRepaintBatch::~TRepaintBatch() {
  if (FDesigner->FRepaintQueue != this) return;
  if (FLater) {
    // The marks come with the paint of the windows that carry them.
    if (FMarksWanted)
      for (TControl* Member : FDesigner->Selection) FDesigner->RepaintControl(Member, false);
    FDesigner->FRepaintQueue = nullptr;
    for (TWinControl* W : FQueue) W->Invalidate();
    return;
  }
  FDesigner->FRepaintQueue = nullptr;
  // All in one paint: a window repainted on its own is a paint and a flush
  // of its own.
  ++FDesigner->FRepainting;
  for (TWinControl* W : FQueue) W->Invalidate();
  for (TWinControl* W : FQueue) W->Update();
  for (TWinControl* W : FPartly) W->Update();
  --FDesigner->FRepainting;
  if (FMarksWanted) FDesigner->PaintSelection();
}

void TPlanora::AddToSelection(TControl* Control) {
  if (Selected(Control)) return;
  if (Control == FBaseControl) return;
  if (!ControlOnBaseControl(Control)) return;
  if (!DesignableControls.empty() &&
      std::find(DesignableControls.begin(), DesignableControls.end(), Control) == DesignableControls.end())
    return;
  bool DoSelect = true;
  if (BeforeSelectControl) BeforeSelectControl(this, Control, DoSelect);
  if (!DoSelect) return;

  if (Selection.empty())
    SelectNewControl(Control);
  else if (Selection.size() == 1)
    ShowSelection(false);
  FSelection.push_back(Control);
  FSelectedSet.insert(Control);
  if (Selection.size() >= 2) {
    if (FSelectBatch > 0)
      FBatchAdded = true;
    else
      PaintSelection();
  }
}

TSelectBatch::~TSelectBatch() {
  if (--FDesigner->FSelectBatch > 0) return;
  const bool Paint = FDesigner->FBatchAdded;
  FDesigner->FBatchAdded = false;
  if (Paint && FDesigner->Selection.size() >= 2) FDesigner->PaintSelection();
}

void TPlanora::RemoveFromSelection(TControl* Control) { LeaveSelection(Control, true); }

void TPlanora::LeaveSelection(TControl* Control, bool ShowSingle) {
  if (!IsDestroying(this) && FMarksOnScreen) WipeMarks();
  auto It = std::find(FSelection.begin(), FSelection.end(), Control);
  if (It != FSelection.end()) {
    FSelection.erase(It);
    FSelectedSet.erase(Control);
  }
  if (Selection.size() == 1) {
    if (!ShowSingle) return;
    SelectNewControl(Selection.front());
    ShowSelection(true);
  } else if (Selection.empty()) {
    SelectNewControl(nullptr);
    ShowSelection(false);
  }
}

void TPlanora::SelectNone() {
  if (Selection.size() >= 2 && FMarksOnScreen) WipeMarks();
  FSelection.clear();
  FSelectedSet.clear();
  ShowSelection(false);
}

void TPlanora::WipeMarks() {
  {
    TRepaintBatch Batch(this);
    for (TControl* Member : std::vector<TControl*>(Selection)) RepaintControl(Member, false);
  }
  FMarksOnScreen = false;
}

void TPlanora::SelectAll() {
  TSelectBatch Batch(this);
  if (FBaseControl) SelectChildren(this, FBaseControl);
}

void TPlanora::SelectNewControl(TControl* Control) {
  if (IsDestroying(this)) return;
  if (!FHandlesCreated) CreateHandles();
  for (TGrabHandle* H : FGrabHandles) {
    if (!H) continue;
    H->SetControl(Control);
    H->BringToFront();
  }
}

bool TPlanora::Selected(TControl* Control) const { return FSelectedSet.count(Control) > 0; }

void TPlanora::RemoveUnnecceceryControlsFromSelection() {
  // Removing the members one by one from the end, each whose parent is
  // still selected at its turn goes. Done at once: every member is repainted
  // once instead of once per removal, and the list is filtered in one pass.
  std::unordered_set<TControl*> Kept(Selection.begin(), Selection.end());
  bool Any = false;
  for (size_t I = Selection.size(); I-- > 0;) {
    TControl* Member = Selection[I];
    if (Member->Parent() && Kept.count(Member->Parent())) {
      Kept.erase(Member);
      Any = true;
    }
  }
  if (!Any) return;
  if (!IsDestroying(this) && FMarksOnScreen) WipeMarks();
  FSelection.erase(std::remove_if(FSelection.begin(), FSelection.end(), [&](TControl* M) { return !Kept.count(M); }),
                   FSelection.end());
  FSelectedSet = std::move(Kept);
  if (Selection.size() == 1) {
    SelectNewControl(Selection.front());
    ShowSelection(true);
  }
}

TControl* TPlanora::GetControl(int Index) const {
  if (Index < 0 || Index >= int(Selection.size())) return nullptr;
  return Selection[size_t(Index)];
}

int TPlanora::GetControlCount() const { return int(Selection.size()); }

void TPlanora::UpdateSelection() {
  if (!FHandlesCreated) return;
  for (TGrabHandle* H : FGrabHandles)
    if (H) H->SetPosition();
}

void TPlanora::ShowSelection(bool Show) {
  if (IsDestroying(this) || !FHandlesCreated) return;
  if (Selection.size() >= 2 && Show) PaintSelection();
  for (TGrabHandle* H : FGrabHandles)
    if (H) H->SetVisible(Show);
  if (Selection.size() == 1) RepaintControl(Selection.front(), false);
}

void TPlanora::RepaintControl(TControl* Control, bool Full) {
  if (!Control || Going(Control)) return;
  // The repaint wipes marks; the paint messages it causes must not bring
  // back those of members about to leave (callers paint the marks anew).
  struct TRepainting {
    int& Depth;
    explicit TRepainting(int& D) : Depth(D) { ++Depth; }
    ~TRepainting() { --Depth; }
  } Repainting(FRepainting);
  auto Repaint = [this](TWinControl* W) {
    if (!FRepaintQueue) {
      SendMessage(W->Handle(), WM_PAINT, 0, 0);
      return;
    }
    FRepaintQueue->Add(W);
  };
  if (auto* W = dynamic_cast<TWinControl*>(Control)) {
    if (FRepaintQueue)
      Repaint(W);
    else
      W->Repaint();
    if (Full && W->Parent()) {
      HWND ParentWnd = W->Parent()->Handle();
      const TRect B = W->BoundsRect();
      InvalidateRect(ParentWnd, &B, true);
      Repaint(W->Parent());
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
  Repaint(Control->Parent());
}
