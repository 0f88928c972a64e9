// The selection: which controls the commands act on, the rules for entering
// it, and keeping the handles and marks in step with it.
#include "designer/internal/Machinery.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace {

// Keeps the selected controls in an ordered list and in a set for quick lookup, which must change
// together, and matches the display to them: grab handles for one control, painted marks for two
// or more. Commands that change the selection open a TSelectionCommand; they may nest, and the
// outermost reports one change to the listeners and then to the host's handler. TSelectBatch puts
// off painting the marks in the same way.
bool IsDestroying(const TComponent* C) { return C->ComponentState().Contains(csDestroying); }

void SelectChildren(TPlanora* Designer, TWinControl* Container) {
  // A copy: selecting may retarget the handles, which re-parents them.
  const std::vector<TControl*> Children = Container->ControlList();
  for (TControl* Child : Children) {
    if (TPlanora::IsGrabHandle(Child)) continue;
    // A refused container is still descended into, so its children can be selected without it.
    Designer->AddToSelection(Child);
    if (auto* W = dynamic_cast<TWinControl*>(Child)) SelectChildren(Designer, W);
  }
}

}  // namespace

TSelectionCommand::TSelectionCommand(TPlanora* Designer)
    : FDesigner(Designer), FExceptions(std::uncaught_exceptions()) {
  // The count rises for nested commands too, but only the outermost takes a snapshot, and only if
  // someone would hear of it. Without a snapshot the destructor reports nothing.
  if (Designer->FSelectionCommands++ > 0 || (!Designer->OnSelectionChange && Designer->FListeners.empty())) return;
  Designer->FSelectionBefore = Designer->FSelection;
  Designer->FSelectedFreed = false;
}

// Destructors are noexcept by default; without noexcept(false) an error raised by a handler would
// end the program.
TSelectionCommand::~TSelectionCommand() noexcept(false) {
  TPlanora* D = FDesigner;
  if (--D->FSelectionCommands > 0 || !D->FSelectionBefore) return;
  const bool Changed = D->FSelectedFreed || *D->FSelectionBefore != D->FSelection;
  // Cleared before anyone is told, so a handler that changes the selection starts an outermost
  // command with its own snapshot and report.
  D->FSelectionBefore.reset();
  D->FSelectedFreed = false;
  if (!Changed || IsDestroying(D) || D->DesignerState.Contains(dsDestroying)) return;
  const auto Tell = [D] {
    // A copy: a listener may come or go while the others hear.
    const std::vector<TPlanoraListener*> Listeners = D->FListeners;
    // A listener removed by an earlier one is skipped, since its pointer may no longer be valid.
    for (TPlanoraListener* L : Listeners)
      if (std::find(D->FListeners.begin(), D->FListeners.end(), L) != D->FListeners.end())
        L->PlanoraSelectionChanged(D);
    if (D->OnSelectionChange) D->OnSelectionChange(D);
  };
  // An equal count means the scope ended normally, so a handler's error may pass on. A higher one
  // means unwinding, where a second exception leaving the destructor would terminate the program.
  if (std::uncaught_exceptions() == FExceptions) {
    Tell();
    return;
  }
  // A command that fails may still have changed the selection; the
  // failure is what goes on, not an error of a handler.
  try {
    Tell();
  } catch (...) {
  }
}

void TPlanora::AddToSelection(TControl* Control) {
  TSelectionCommand Command(this);
  if (Selected(Control)) return;
  if (Control == FBaseControl) return;
  if (!ControlOnBaseControl(Control)) return;
  // An empty list sets no limit. The host is asked last, only about controls that passed the other
  // rules.
  if (!DesignableControls.empty() &&
      std::find(DesignableControls.begin(), DesignableControls.end(), Control) == DesignableControls.end())
    return;
  bool DoSelect = true;
  if (BeforeSelectControl) BeforeSelectControl(this, Control, DoSelect);
  if (!DoSelect) return;

  // The sizes are those before the addition: from none to one the handles go to Control, from one
  // to two they are hidden and the former single control is repainted. This must precede the
  // push_back.
  if (Selection.empty()) SelectNewControl(Control);
  else if (Selection.size() == 1) ShowSelection(false);
  FSelection.push_back(Control);
  FSelectedSet.insert(Control);
  if (Selection.size() >= 2) {
    if (FSelectBatch > 0) FBatchAdded = true;
    else PaintSelection();
  }
}

TSelectBatch::~TSelectBatch() {
  if (--FDesigner->FSelectBatch > 0) return;
  const bool Paint = FDesigner->FBatchAdded;
  FDesigner->FBatchAdded = false;
  // The selection may have shrunk since the addition, and marks are for two or more.
  if (Paint && FDesigner->Selection.size() >= 2) FDesigner->PaintSelection();
}

void TPlanora::RemoveFromSelection(TControl* Control) {
  TSelectionCommand Command(this);
  LeaveSelection(Control, true);
}

// Control need not be selected: the erasing is then skipped. With ShowSingle false, a single
// control left over does not get the handles here.
void TPlanora::LeaveSelection(TControl* Control, bool ShowSingle) {
  if (!IsDestroying(this)) FMarks->Wipe();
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
  TSelectionCommand Command(this);
  if (Selection.size() >= 2) FMarks->Wipe();
  FSelection.clear();
  FSelectedSet.clear();
  ShowSelection(false);
}

void TPlanora::SelectAll() {
  TSelectionCommand Command(this);
  // Declared after Command and so destroyed before it: the marks are painted once, then the
  // listeners hear.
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
  // Order counts. For a panel, a group on it and a button on the group, selected in that order,
  // the button goes first, then the group, and the panel stays. Selected in reverse, the group
  // goes first and the button stays, its parent no longer being kept.
  for (size_t I = Selection.size(); I-- > 0;) {
    TControl* Member = Selection[I];
    if (Member->Parent() && Kept.count(Member->Parent())) {
      Kept.erase(Member);
      Any = true;
    }
  }
  if (!Any) return;
  TSelectionCommand Command(this);
  if (!IsDestroying(this)) FMarks->Wipe();
  FSelection.erase(std::remove_if(FSelection.begin(), FSelection.end(), [&](TControl* M) { return !Kept.count(M); }),
                   FSelection.end());
  // Kept now holds exactly the members of the filtered list. The move must follow the filtering,
  // which still looks in it.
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

void TPlanora::RepaintControl(TControl* Control, bool Full) { FMarks->Repaint(Control, Full); }
