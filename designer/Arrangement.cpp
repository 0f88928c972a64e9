// Arrangement of the selected controls (align to the grid, z-order, lining
// up, sizing and spacing them) and the designer's own popup menu that offers
// these commands.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "designer/internal/Machinery.h"

namespace {

struct TPopupItem {
  const char* Caption;
  const char* Name;
  const char* Method;  // the designer's click handler
};

constexpr TPopupItem kPopupItems[] = {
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

struct TAlignItem {
  const char* Caption;
  const char* Name;
  TAlignCommand Command;
};

constexpr TAlignItem kAlignItems[] = {
    {"&Lefts", "PopAlignLefts", acLefts},
    {"&Centres", "PopAlignCenters", acCenters},
    {"&Rights", "PopAlignRights", acRights},
    {"&Tops", "PopAlignTops", acTops},
    {"&Middles", "PopAlignMiddles", acMiddles},
    {"&Bottoms", "PopAlignBottoms", acBottoms},
    {"Space evenly &across", "PopSpaceAcross", acSpaceAcross},
    {"Space evenly &down", "PopSpaceDown", acSpaceDown},
    {"Centre &horizontally in parent", "PopCenterHorizontally", acCenterHorizontally},
    {"Centre &vertically in parent", "PopCenterVertically", acCenterVertically},
};

constexpr TAlignItem kSizeItems[] = {
    {"Same &width", "PopSameWidth", acSameWidth},
    {"Same &height", "PopSameHeight", acSameHeight},
    {"Same &size", "PopSameSize", acSameSize},
};

constexpr const char* kAlignMethod = "PopAlignSelection";

// Whether Item is one that AddDesignPopupItems made for Designer: one of
// the three, or a submenu of the arrangement commands.
bool IsDesignerItem(TMenuItem* Item, TPlanora* Designer) {
  const TMethod& M = Item->OnClick.Method();
  if (Item->Count() > 0 && (Item->Name() == "PopAlign" || Item->Name() == "PopSize"))
    return IsDesignerItem(Item->Items(0), Designer);
  if (M.Data != Designer) return false;
  if (M.Name == kAlignMethod) return true;
  for (const TPopupItem& P : kPopupItems)
    if (Item->Name() == String(P.Name) && M.Name == P.Method) return true;
  return false;
}

template <size_t N>
TMenuItem* NewSubmenu(TPlanora* Designer, const char* Caption, const char* Name, const TAlignItem (&Items)[N]) {
  TNotifyEvent None;
  TMenuItem* Sub = NewItem(Caption, scNone, false, true, None, 0, Name);
  for (const TAlignItem& I : Items) {
    TNotifyEvent Click;
    Click.Bind(TMethod{Designer, kAlignMethod});
    TMenuItem* Item = NewItem(I.Caption, scNone, false, Designer->CanAlignSelection(I.Command), Click, 0, I.Name);
    Item->SetTag(int(I.Command));
    Sub->Add(Item);
  }
  return Sub;
}

int FloorDiv(long long A, long long B) {
  long long Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return int(Q);
}

// How deep Control lies: parents are placed before what lies on them.
int Depth(const TControl* Control) {
  int D = 0;
  for (const TControl* C = Control->Parent(); C; C = C->Parent()) ++D;
  return D;
}

// A member's bounds in screen coordinates.
TRect ScreenBounds(TControl* C) {
  const TPoint Origin =
      C->Parent() ? C->Parent()->ClientToScreen(Point(C->Left(), C->Top())) : Point(C->Left(), C->Top());
  return Bounds(Origin.X, Origin.Y, C->Width(), C->Height());
}

bool Sizes(TAlignCommand Command) { return Command == acSameWidth || Command == acSameHeight || Command == acSameSize; }

}  // namespace

void AddDesignPopupItems(TPlanora* Designer) {
  for (const TPopupItem& P : kPopupItems) {
    TNotifyEvent Click;
    Click.Bind(TMethod{Designer, P.Method});
    Designer->DesignPopup->Items()->Add(NewItem(P.Caption, scNone, false, true, Click, 0, P.Name));
  }
  if (!Designer->Options.Contains(planoraAlignMenus)) return;
  Designer->DesignPopup->Items()->Add(NewSubmenu(Designer, "Align", "PopAlign", kAlignItems));
  Designer->DesignPopup->Items()->Add(NewSubmenu(Designer, "Size", "PopSize", kSizeItems));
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

bool TPlanora::CanAlignSelection(TAlignCommand Command) const {
  switch (Command) {
    case acSpaceAcross:
    case acSpaceDown: return Selection.size() >= 3;
    case acCenterHorizontally:
    case acCenterVertically: return !Selection.empty();
    default: return Selection.size() >= 2;
  }
}

void TPlanora::PopAlignSelection(TObject* Sender) {
  if (auto* Item = dynamic_cast<TMenuItem*>(Sender)) AlignSelection(TAlignCommand(Item->Tag()));
}

void TPlanora::AlignSelection(TAlignCommand Command) {
  if (!CanAlignSelection(Command)) return;
  const std::vector<TControl*> Members = Selection;
  // New bounds in screen coordinates, all from the bounds before the command.
  std::vector<TRect> Target;
  Target.reserve(Members.size());
  for (TControl* C : Members) Target.push_back(ScreenBounds(C));
  const TRect P = Target.front();
  const auto MoveTo = [](TRect& R, int X, int Y) { OffsetRect(R, X - R.Left, Y - R.Top); };
  switch (Command) {
    case acLefts:
    case acCenters:
    case acRights:
    case acTops:
    case acMiddles:
    case acBottoms:
      for (TRect& R : Target) {
        const int W = R.Right - R.Left, H = R.Bottom - R.Top;
        int X = R.Left, Y = R.Top;
        if (Command == acLefts) X = P.Left;
        if (Command == acCenters) X = P.Left + FloorDiv(P.Right - P.Left - W, 2);
        if (Command == acRights) X = P.Right - W;
        if (Command == acTops) Y = P.Top;
        if (Command == acMiddles) Y = P.Top + FloorDiv(P.Bottom - P.Top - H, 2);
        if (Command == acBottoms) Y = P.Bottom - H;
        MoveTo(R, X, Y);
      }
      break;
    case acSameWidth:
    case acSameHeight:
    case acSameSize:
      for (TRect& R : Target) {
        if (Command != acSameHeight) R.Right = R.Left + (P.Right - P.Left);
        if (Command != acSameWidth) R.Bottom = R.Top + (P.Bottom - P.Top);
      }
      break;
    case acSpaceAcross:
    case acSpaceDown: {
      const bool Across = Command == acSpaceAcross;
      std::vector<size_t> Order(Members.size());
      std::iota(Order.begin(), Order.end(), size_t(0));
      const auto Start = [&](size_t I) { return Across ? Target[I].Left : Target[I].Top; };
      const auto Extent = [&](size_t I) {
        return Across ? Target[I].Right - Target[I].Left : Target[I].Bottom - Target[I].Top;
      };
      std::stable_sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Start(A) < Start(B); });
      const size_t First = Order.front(), Last = Order.back();
      long long Sum = 0;
      for (size_t I : Order) Sum += Extent(I);
      const long long Gaps = (long long)Start(Last) + Extent(Last) - Start(First) - Sum;
      const long long Steps = (long long)Order.size() - 1;
      long long Before = 0;  // extents of the members placed so far
      std::vector<int> Starts(Members.size());
      for (size_t K = 0; K < Order.size(); ++K) {
        Starts[Order[K]] = int(Start(First) + Before + FloorDiv(Gaps * (long long)K, Steps));
        Before += Extent(Order[K]);
      }
      for (size_t I = 0; I < Members.size(); ++I) {
        TRect& R = Target[I];
        if (Across) MoveTo(R, Starts[I], R.Top);
        else MoveTo(R, R.Left, Starts[I]);
      }
      break;
    }
    case acCenterHorizontally:
    case acCenterVertically: {
      // The members on one parent keep their places among themselves: their
      // bounding box is centred in the parent's client area.
      const bool Horizontally = Command == acCenterHorizontally;
      std::vector<TWinControl*> Parents;
      for (TControl* C : Members)
        if (C->Parent() && std::find(Parents.begin(), Parents.end(), C->Parent()) == Parents.end())
          Parents.push_back(C->Parent());
      for (TWinControl* Parent : Parents) {
        TRect Box;
        bool Any = false;
        for (size_t I = 0; I < Members.size(); ++I)
          if (Members[I]->Parent() == Parent) {
            if (!Any) Box = Target[I];
            else UnionRect(Box, Box, Target[I]);
            Any = true;
          }
        const TPoint Origin = Parent->ClientToScreen(Point(0, 0));
        const int Shift = Horizontally
                              ? Origin.X + FloorDiv(Parent->ClientWidth() - (Box.Right - Box.Left), 2) - Box.Left
                              : Origin.Y + FloorDiv(Parent->ClientHeight() - (Box.Bottom - Box.Top), 2) - Box.Top;
        for (size_t I = 0; I < Members.size(); ++I)
          if (Members[I]->Parent() == Parent) OffsetRect(Target[I], Horizontally ? Shift : 0, Horizontally ? 0 : Shift);
      }
      break;
    }
  }

  // What changes (a locked member stays, though it may be the primary
  // one that the others follow), parents before what lies on them; the bounds in each
  // parent's coordinates once the parents have their new places.
  const bool Sizing = Sizes(Command);
  std::vector<size_t> Changing;
  for (size_t I = 0; I < Members.size(); ++I)
    if (!Locked(Members[I]) && !EqualRect(Target[I], ScreenBounds(Members[I]))) Changing.push_back(I);
  std::stable_sort(Changing.begin(), Changing.end(),
                   [&](size_t A, size_t B) { return Depth(Members[A]) < Depth(Members[B]); });
  if (Sizing) {
    // The host decides each size; a size left as it is changes nothing.
    std::vector<size_t> Allowed;
    for (size_t I : Changing) {
      TControl* C = Members[I];
      const TRect& T = Target[I];
      const TRect Asked = Bounds(C->Left(), C->Top(), T.Right - T.Left, T.Bottom - T.Top);
      bool Apply = true;
      if (OnApplySize) OnApplySize(this, C, C->BoundsRect(), Asked, Apply);
      if (Apply) Allowed.push_back(I);
    }
    Changing.swap(Allowed);
  }
  if (Changing.empty()) return;
  // The commands change bounds alone: the step keeps those, not the whole
  // records (which were most of the command's time).
  AddBoundsUndo(Sizing ? ukSize : ukMove);
  {
    // Painted as AlignToGrid paints: what the changes uncover and cover,
    // the marks at the new places after it. A new size also leaves the
    // corner marks that a windowed member carries where they were.
    TRepaintBatch Batch(this, true);
    if (TWinControl* Base = BaseControl()) Batch.AddPending(Base);
    if (Sizing)
      for (size_t I : Changing)
        if (auto* W = dynamic_cast<TWinControl*>(Members[I]))
          Batch.WipeMarks(W, 1u << hkNW | 1u << hkNE | 1u << hkSE | 1u << hkSW);
    for (size_t I : Changing) {
      TControl* C = Members[I];
      const TRect& T = Target[I];
      const TPoint Origin = C->Parent() ? C->Parent()->ClientToScreen(Point(0, 0)) : Point(0, 0);
      C->SetBounds(T.Left - Origin.X, T.Top - Origin.Y, T.Right - T.Left, T.Bottom - T.Top);
    }
    if (Sizing) {
      if (AfterSized) AfterSized(this);
    } else if (AfterMove) {
      AfterMove(this);
    }
    RefreshHandlesPos();
    PaintSelection();
  }
}
