// Arrangement of the selected controls (align to the grid, z-order) and the
// designer's own popup menu that offers these commands.
#include <cmath>

#include "designer/internal/Machinery.h"

namespace {

struct TPopupItem {
  const char* Caption;
  const char* Name;
  const char* Method;  // the designer's click handler
};

constexpr TPopupItem PopupItems[] = {
    {"&Align to grid", "PopAlignToGrid", "PopAlignToGrid"},
    {"&Bring to front", "PopBringToFront", "PopBringToFront"},
    {"&Send to back", "PopSendToBack", "PopSendToBack"},
};

// Nearest multiple of Step, a tie going to the even multiple. A step of 0
// has no grid to snap to: the coordinate stays.
int Snap(int Value, int Step) {
  if (Step == 0) return Value;
  return int(std::nearbyint(double(Value) / Step) * Step);
}

// Whether Item is one of the three that AddDesignPopupItems made for Designer.
bool IsDesignerItem(TMenuItem* Item, TPlanora* Designer) {
  const TMethod& M = Item->OnClick.Method();
  if (M.Data != Designer) return false;
  for (const TPopupItem& P : PopupItems)
    if (Item->Name() == String(P.Name) && M.Name == P.Method) return true;
  return false;
}

}  // namespace

void AddDesignPopupItems(TPlanora* Designer) {
  for (const TPopupItem& P : PopupItems) {
    TNotifyEvent Click;
    Click.Bind(TMethod{Designer, P.Method});
    Designer->DesignPopup->Items()->Add(NewItem(P.Caption, scNone, false, true, Click, 0, P.Name));
  }
}

void TPlanora::PopulateDesignPopup() {
  if (FDesignPopup) {
    TMenuItem* Root = FDesignPopup->Items();
    while (Root->Count() > 0) {
      TMenuItem* Item = Root->Items(Root->Count() - 1);
      Root->Delete(Root->Count() - 1);
      // Our own items are never used again; the host's belong to the host.
      if (IsDesignerItem(Item, this)) delete Item;
    }
    if (!Selection.empty()) AddDesignPopupItems(this);
  }
  if (!OnPopulateDesignerMenu) return;
  TPopupMenu* Before = FDesignPopup;
  OnPopulateDesignerMenu(this, FDesignPopup);
  // A menu the host handed over may be freed by its owner first.
  if (FDesignPopup && FDesignPopup != Before && FDesignPopup->Owner() != this) FDesignPopup->FreeNotification(this);
}

void TPlanora::PopAlignToGrid(TObject*) { AlignToGrid(); }
void TPlanora::PopBringToFront(TObject*) { BringToFront(); }
void TPlanora::PopSendToBack(TObject*) { SendToBack(); }

void TPlanora::AlignToGrid() {
  // Locked members stay; with none other there is nothing to align.
  const std::vector<TControl*> Members = UnlockedSelection();
  if (Members.empty() && !Selection.empty()) return;
  AddUndo(ukMove);
  // Only what the moves uncover and cover is painted: a moved window
  // repaints where it was and where it is, and so does a moved graphic
  // control; the marks of members that did not move stay right. A repaint of
  // the whole base painted the whole design for a few members that moved.
  // It comes with the next paint where the paint hook brings the marks back
  // (as with paste and undo), and at once otherwise; the marks come after it.
  TRepaintBatch Batch(this, true);
  if (TWinControl* Base = BaseControl()) Batch.AddPending(Base);
  for (TControl* C : Members) {
    const int NewLeft = Snap(C->Left(), GridX);
    const int NewTop = Snap(C->Top(), GridY);
    C->SetLeft(NewLeft);
    C->SetTop(NewTop);
  }
  if (AfterMove) AfterMove(this);
  RefreshHandlesPos();
  PaintSelection();
}

// Members end above their siblings in selection order: the last selected on top.
void TPlanora::BringToFront() {
  TDesignChange Change(this);
  if (Options.Contains(planoraUndoNudgesAndZOrder) && !Selection.empty()) AddUndo(ukZOrder);
  const std::vector<TControl*> Members = Selection;
  for (TControl* C : Members) C->BringToFront();
  // The handles stay above the control they belong to.
  if (Members.size() == 1)
    for (TGrabHandle* H : FGrabHandles)
      if (H) H->BringToFront();
  if (!Members.empty() && AfterZOrderChange) AfterZOrderChange(this);
}

// Members end below their siblings in selection order: the first selected at the bottom.
void TPlanora::SendToBack() {
  TDesignChange Change(this);
  if (Options.Contains(planoraUndoNudgesAndZOrder) && !Selection.empty()) AddUndo(ukZOrder);
  const std::vector<TControl*> Members = Selection;
  for (auto It = Members.rbegin(); It != Members.rend(); ++It) (*It)->SendToBack();
  if (!Members.empty() && AfterZOrderChange) AfterZOrderChange(this);
}
