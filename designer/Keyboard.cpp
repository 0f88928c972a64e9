// Keyboard support: the eight switchable edit commands, Escape climbing out
// of containers, and one-pixel moves and sizes with Ctrl or Shift and an
// arrow key.
#include <algorithm>
#include <limits>

#include "designer/internal/Machinery.h"

void TKeySupportObject::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TKeySupportObject*>(Source)) {
    FCopy = S->FCopy;
    FCut = S->FCut;
    FDelete = S->FDelete;
    FInsert = S->FInsert;
    FPaste = S->FPaste;
    FSelectAll = S->FSelectAll;
    FSelectNone = S->FSelectNone;
    FUndo = S->FUndo;
    FRedo = S->FRedo;
    return;
  }
  TPersistent::Assign(Source);
}

bool TKeySupportObject::IsPropertyStored(const char* Name) const {
  return qstrcmp(Name, "Y") != 0 || FRedo != ksoNotActive;
}

namespace {

// Shift and Ctrl as the keyboard reports them now, Alt from the key data.
TShiftState KeyShiftState(const TMsg& Message) {
  TShiftState Shift;
  if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (Message.lParam & KF_ALTDOWN_BIT) Shift.Include(ssAlt);
  return Shift;
}

bool GateOpen(TKeySupportOptions Option, TShiftState Shift) {
  switch (Option) {
    case ksoActive: return true;
    case ksoCtrl: return Shift.Contains(ssCtrl);
    case ksoAlt: return Shift.Contains(ssAlt);
    case ksoCtrlAlt: return Shift.Contains(ssCtrl) && Shift.Contains(ssAlt);
    case ksoNotActive: break;
  }
  return false;
}

}  // namespace

void TPlanora::HandleKeyDown(TMsg& Message, bool& Handled) {
  TSelectionCommand Command(this);
  const TShiftState Shift = KeyShiftState(Message);
  Word Key = Word(Message.wParam & 0xFFFF);
  if (OnKeyDown) OnKeyDown(this, Key, Shift);

  // A command in the middle of a drag ends the drag first: what it changes
  // (the selection, the bounds) would leave the drag's outlines on screen.
  // The gate decides whether the key is consumed; the command runs exactly then.
  auto Gate = [&](TKeySupportOptions Option) {
    Handled = GateOpen(Option, Shift);
    if (Handled) EndDrag();
    return Handled;
  };
  const bool Ctrl = Shift.Contains(ssCtrl);
  const bool ShiftHeld = Shift.Contains(ssShift);
  if (Key == VK_ESCAPE ||
      ((Ctrl || ShiftHeld) && (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN)))
    EndDrag();

  switch (Key) {
    case VK_ESCAPE:
      if (Selection.size() == 1) {
        TControl* Control = Selection.front();
        TWinControl* Parent = Control->Parent();
        if (dynamic_cast<TForm*>(Parent)) {
          SelectNone();
          return;
        }
        AddToSelection(Parent);
        RemoveFromSelection(Control);
      }
      break;
    case VK_TAB:
      if (Options.Contains(planoraKeyboardNavigation)) {
        Handled = true;
        EndDrag();
        SelectNeighbour(!ShiftHeld);
      }
      break;
    case VK_RETURN:
      if (Options.Contains(planoraKeyboardNavigation) && Selection.size() == 1)
        if (auto* Container = dynamic_cast<TWinControl*>(Selection.front())) {
          const std::vector<TControl*> Children = InTabOrder(DesignedControls(DropTarget(Container)));
          if (Children.empty()) break;
          Handled = true;
          EndDrag();
          SelectFirstOf(Children, 0, true);
        }
      break;
    case VK_LEFT:
      if (Ctrl) MoveLeft();
      else if (ShiftHeld) ResizeLeft();
      break;
    case VK_UP:
      if (Ctrl) MoveUp();
      else if (ShiftHeld) ResizeUp();
      break;
    case VK_RIGHT:
      if (Ctrl) MoveRight();
      else if (ShiftHeld) ResizeRight();
      break;
    case VK_DOWN:
      if (Ctrl) MoveDown();
      else if (ShiftHeld) ResizeDown();
      break;
    case VK_INSERT:
      if (Gate(FKeySupportOptions->FInsert))
        DoInsertEvent(Selection.size() == 1 ? Selection.front() : BaseControl(), 0, 0);
      break;
    case VK_DELETE:
      // Reported only when something went: a refusal is no deletion.
      if (Gate(FKeySupportOptions->FDelete) && DeleteSelected(false) && OnAfterDeleteControl)
        OnAfterDeleteControl(this);
      break;
    case 'A':
      if (Gate(FKeySupportOptions->FSelectAll)) SelectAll();
      break;
    case 'C':
      if (Gate(FKeySupportOptions->FCopy)) CopyToClipboard();
      break;
    case 'N':
      if (Gate(FKeySupportOptions->FSelectNone)) SelectNone();
      break;
    case 'V':
      if (Gate(FKeySupportOptions->FPaste)) PasteFromClipboard();
      break;
    case 'X':
      // A cut the host refuses leaves the clipboard as it was.
      if (Gate(FKeySupportOptions->FCut)) DeleteSelected(true);
      break;
    case 'Y':
      if (Gate(FKeySupportOptions->FRedo)) Redo();
      break;
    case 'Z':
      // With Shift, Z redoes where the redo gate lets it; else it undoes.
      if (ShiftHeld && GateOpen(FKeySupportOptions->FRedo, Shift)) {
        if (Gate(FKeySupportOptions->FRedo)) Redo();
      } else if (Gate(FKeySupportOptions->FUndo)) {
        Undo();
      }
      break;
    default: break;
  }

  Message.wParam = Key;
  // A designed control that has the focus never sees a key.
  if (auto* Form = dynamic_cast<TCustomForm*>(BaseControlParentForm()))
    if (ControlOnBaseControl(Form->ActiveControl())) Handled = true;
}

std::vector<TControl*> TPlanora::InTabOrder(std::vector<TControl*> Controls) {
  // Windowed controls by their tab order (those without one after the
  // others), then the controls that have none, each in child order.
  const auto Windowed = std::stable_partition(Controls.begin(), Controls.end(),
                                              [](TControl* C) { return dynamic_cast<TWinControl*>(C) != nullptr; });
  const auto Place = [](TControl* C) {
    const int T = static_cast<TWinControl*>(C)->TabOrder();
    return T < 0 ? std::numeric_limits<int>::max() : T;
  };
  std::stable_sort(Controls.begin(), Windowed, [&](TControl* A, TControl* B) { return Place(A) < Place(B); });
  return Controls;
}

bool TPlanora::SelectFirstOf(const std::vector<TControl*>& Order, size_t From, bool Forward) {
  // The host may refuse a control: the one after it is offered then.
  const size_t N = Order.size();
  for (size_t I = 0; I < N; ++I) {
    TControl* C = Order[Forward ? (From + I) % N : (From + N - I) % N];
    SelectNone();
    AddToSelection(C);
    if (Selected(C)) {
      ShowSelection(true);
      return true;
    }
  }
  return false;
}

void TPlanora::SelectNeighbour(bool Forward) {
  TControl* Current = Selection.empty() ? nullptr : Selection.front();
  TWinControl* Parent = Current ? Current->Parent() : BaseControl();
  if (!Parent) return;
  const std::vector<TControl*> Order = InTabOrder(DesignedControls(Parent));
  if (Order.empty()) return;
  const auto It = std::find(Order.begin(), Order.end(), Current);
  if (It == Order.end()) {
    SelectFirstOf(Order, Forward ? 0 : Order.size() - 1, Forward);
    return;
  }
  const size_t At = size_t(It - Order.begin());
  SelectFirstOf(Order, Forward ? (At + 1) % Order.size() : (At + Order.size() - 1) % Order.size(), Forward);
}

void TPlanora::HandleKeyUp(TMsg& Message) {
  const TShiftState Shift = KeyShiftState(Message);
  Word Key = Word(Message.wParam & 0xFFFF);
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
  Message.wParam = Key;
}

namespace {

// Every member by one pixel in its own parent's coordinates: no grid, no
// limits (the undo entry, if any, is RecordNudge's).
void MoveAll(const std::vector<TControl*>& Selection, int DX, int DY) {
  for (TControl* C : Selection) {
    if (DX) C->SetLeft(C->Left() + DX);
    if (DY) C->SetTop(C->Top() + DY);
  }
}

// All in one paint, and only what the sizes change (see
// TRepaintBatch::Resize). The handles follow in the same paint, and the
// marks of a multiple selection come once, after it.
void SizeAll(TPlanora* Designer, int DW, int DH) {
  TRepaintBatch Batch(Designer);
  Batch.Resize(Designer->UnlockedSelection(), DW, DH);
  Designer->RefreshHandlesPos();
}

// A selection of locked controls only: a nudge or size has nothing to act
// on, and reports nothing (an empty selection still reports, as always).
bool AllLocked(const std::vector<TControl*>& Selection, const TPlanora* Designer) {
  return !Selection.empty() &&
         std::all_of(Selection.begin(), Selection.end(), [Designer](TControl* C) { return Designer->Locked(C); });
}

// A nudge is a whole drag: it reports where the first member that moved is now.
void NudgeFeedback(TPlanora* Designer) {
  if (!Designer->OnDragFeedback) return;
  const std::vector<TControl*> Moved = Designer->UnlockedSelection();
  if (!Moved.empty()) Designer->OnDragFeedback(Designer, Moved.front(), Moved.front()->BoundsRect());
}

}  // namespace

void TPlanora::MoveLeft() {
  if (AllLocked(Selection, this)) return;  // nothing moved
  RecordNudge(ukMove);
  MoveAll(UnlockedSelection(), -1, 0);
  RefreshHandlesPos();
  NudgeFeedback(this);
  if (AfterMove) AfterMove(this);
}

void TPlanora::MoveRight() {
  if (AllLocked(Selection, this)) return;  // nothing moved
  RecordNudge(ukMove);
  MoveAll(UnlockedSelection(), 1, 0);
  RefreshHandlesPos();
  NudgeFeedback(this);
  if (AfterMove) AfterMove(this);
}

void TPlanora::MoveUp() {
  if (AllLocked(Selection, this)) return;  // nothing moved
  RecordNudge(ukMove);
  MoveAll(UnlockedSelection(), 0, -1);
  RefreshHandlesPos();
  NudgeFeedback(this);
  if (AfterMove) AfterMove(this);
}

void TPlanora::MoveDown() {
  if (AllLocked(Selection, this)) return;  // nothing moved
  RecordNudge(ukMove);
  MoveAll(UnlockedSelection(), 0, 1);
  RefreshHandlesPos();
  NudgeFeedback(this);
  if (AfterMove) AfterMove(this);
}

void TPlanora::ResizeLeft() {
  if (AllLocked(Selection, this)) return;
  RecordNudge(ukSize);
  SizeAll(this, -1, 0);
  NudgeFeedback(this);
  if (AfterSized) AfterSized(this);
}

void TPlanora::ResizeRight() {
  if (AllLocked(Selection, this)) return;
  RecordNudge(ukSize);
  SizeAll(this, 1, 0);
  NudgeFeedback(this);
  if (AfterSized) AfterSized(this);
}

void TPlanora::ResizeUp() {
  if (AllLocked(Selection, this)) return;
  RecordNudge(ukSize);
  SizeAll(this, 0, -1);
  NudgeFeedback(this);
  if (AfterSized) AfterSized(this);
}

void TPlanora::ResizeDown() {
  if (AllLocked(Selection, this)) return;
  RecordNudge(ukSize);
  SizeAll(this, 0, 1);
  NudgeFeedback(this);
  if (AfterSized) AfterSized(this);
}
