// Align to grid, z-order, and the design popup menu shown by a right press.
#include <algorithm>
#include <functional>
#include <memory>

#include "support/DesignFixture.h"
#include "HookProbe.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

class ArrangementTest : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    if (IsSkipped()) return;
    SetPopupMenuHook([this](TPopupMenu* Menu, int X, int Y) {
      Shown.push_back({Menu, X, Y, {}, {}});
      for (int I = 0; I < Menu->Items()->Count(); ++I) {
        Shown.back().Captions.push_back(Menu->Items()->Items(I)->Caption());
        Shown.back().Names.push_back(Menu->Items()->Items(I)->Name());
      }
      if (ClickIndex >= 0) Menu->Items()->Items(ClickIndex)->Click();
    });
  }
  void TearDown() override {
    SetPopupMenuHook(nullptr);
    DesignFixture::TearDown();
  }

  // Labels keep the size given here: no fitting to the caption.
  TLabel* AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    TLabel* L = DesignFixture::AddLabel(Parent, Left, Top, Width, Height);
    L->SetAutoSize(false);
    L->SetBounds(Left, Top, Width, Height);
    return L;
  }
  void Select(std::initializer_list<TControl*> Controls) {
    Planora->SelectNone();
    for (TControl* C : Controls) Planora->AddToSelection(C);
    ASSERT_EQ(Planora->GetControlCount(), int(Controls.size()));
  }
  // A right click at a screen point; answers whether the press was consumed.
  bool RightClick(const TPoint& P) {
    THookProbe Probe;
    Click(P, mbRight);
    const auto Seen = Probe.Find(WM_RBUTTONDOWN);
    EXPECT_EQ(Seen.size(), 1u) << "the right press did not pass the hook once";
    return !Seen.empty() && Seen.back().Handled;
  }
  // The children of a container from bottom to top, grab handles left out.
  static std::vector<TControl*> ZOrder(TWinControl* Parent) {
    std::vector<TControl*> Result;
    for (TControl* C : Parent->ControlList())
      if (!TPlanora::IsGrabHandle(C)) Result.push_back(C);
    return Result;
  }

  struct TShown {
    TPopupMenu* Menu;
    int X, Y;
    std::vector<String> Captions, Names;
  };
  std::vector<TShown> Shown;
  int ClickIndex = -1;  // the item the "user" clicks, -1 for none
};

const std::vector<String> kDesignItems = {"&Align to grid", "&Bring to front", "&Send to back"};

// ---------------------------------------------------------------- align to grid

// Nearest grid line, ties to the even multiple, in the parent's coordinates.
TEST_F(ArrangementTest, AlignToGridRoundsTiesToEven) {
  struct {
    int Left, Top, NewLeft, NewTop;
  } const Cases[] = {
      {4, 5, 0, 0}, {12, 15, 16, 20}, {13, 25, 16, 20}, {20, -5, 16, 0}, {-4, -15, 0, -20}, {-12, 35, -16, 40},
  };
  Planora->GridX = 8;
  Planora->GridY = 10;
  std::vector<TLabel*> Labels;
  Planora->SelectNone();
  for (const auto& Case : Cases) {
    Labels.push_back(AddLabel(Base, Case.Left, Case.Top, 30, 13));
    Planora->AddToSelection(Labels.back());
  }
  int Moves = 0;
  Planora->AfterMove = [&](TObject* S) {
    EXPECT_EQ(S, Planora);
    ++Moves;
  };
  Planora->AlignToGrid();
  for (size_t I = 0; I < Labels.size(); ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(Labels[I]->Left(), Cases[I].NewLeft);
    EXPECT_EQ(Labels[I]->Top(), Cases[I].NewTop);
    EXPECT_EQ(Labels[I]->Width(), 30);
    EXPECT_EQ(Labels[I]->Height(), 13);
  }
  EXPECT_EQ(Moves, 1);
}

TEST_F(ArrangementTest, AlignToGridWorksInEachMembersParent) {
  TPanel* P = AddPanel(Base, 21, 30, 200, 150);
  TLabel* L = AddLabel(P, 13, 5, 40, 16);
  Select({P, L});
  Planora->AlignToGrid();
  EXPECT_EQ(P->BoundsRect(), Bounds(24, 32, 200, 150));
  EXPECT_EQ(L->BoundsRect(), Bounds(16, 8, 40, 16));
}

// A grid step of 0 gives no grid line to go to on that axis.
TEST_F(ArrangementTest, AlignToGridLeavesAnAxisWithoutGridAlone) {
  TLabel* L = AddLabel(Base, 13, 13, 40, 16);
  Select({L});
  Planora->GridX = 0;
  Planora->AlignToGrid();
  EXPECT_EQ(L->Left(), 13);
  EXPECT_EQ(L->Top(), 16);
}

// The undo entry is recorded first and always: with nothing selected, and
// with nothing that moves.
TEST_F(ArrangementTest, AlignToGridAlwaysRecordsAMove) {
  int Moves = 0;
  std::vector<TUndoKind> KindAtMove;
  Planora->AfterMove = [&](TObject*) {
    ++Moves;
    KindAtMove.push_back(Planora->GetUndoKind());
  };
  Planora->AlignToGrid();
  EXPECT_EQ(Moves, 1);
  ASSERT_EQ(Planora->UndoList.size(), 1u);
  EXPECT_EQ(Planora->UndoList.back()->ControlNames->Count(), 0);

  TLabel* L = AddLabel(Base, 16, 24, 40, 16);
  Select({L});
  Planora->AlignToGrid();
  ASSERT_EQ(Planora->UndoList.size(), 2u);
  EXPECT_EQ(Planora->UndoList.back()->EntryKind, ukMove);
  EXPECT_EQ(KindAtMove, (std::vector<TUndoKind>{ukMove, ukMove}));
}

TEST_F(ArrangementTest, UndoPutsAlignedControlsBack) {
  TLabel* A = AddLabel(Base, 13, 29, 40, 16);
  TLabel* B = AddLabel(Base, 59, 3, 40, 16);
  Select({A, B});
  Planora->AlignToGrid();
  EXPECT_EQ(A->BoundsRect().TopLeft(), Point(16, 32));
  Planora->Undo();
  auto* A2 = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  auto* B2 = qobject_cast<TLabel*>(Form->FindComponent("Label2"));
  ASSERT_TRUE(A2 && B2);
  EXPECT_EQ(A2->BoundsRect(), Bounds(13, 29, 40, 16));
  EXPECT_EQ(B2->BoundsRect(), Bounds(59, 3, 40, 16));
}

// What moved is repainted and the marks of a multiple selection come back at
// the new places, none left at the old ones: the screen is what a full
// repaint and the marks paint. With the cursor off the design that holds at
// once; with it over the design, where the paint hook brings the marks back,
// after the next paint.
TEST_F(ArrangementTest, AlignToGridRepaintsAndMarksTheNewPlaces) {
  for (const bool OverTheDesign : {false, true}) {
    SCOPED_TRACE(OverTheDesign ? "cursor over the design" : "cursor off the design");
    TLabel* A = AddLabel(Base, 13, 29, 40, 16);
    TLabel* B = AddLabel(Base, 59, 83, 40, 16);
    TPanel* P = AddPanel(Base, 121, 43, 60, 40);
    TLabel* OnP = AddLabel(P, 5, 5, 20, 12);
    TPanel* Stays = AddPanel(Base, 200, 40, 50, 40);
    Select({A, B, P, OnP, Stays});
    if (OverTheDesign) MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
    else MoveCursorOffTheDesign();
    ProcessEvents();
    Planora->PaintSelection();
    const unsigned Black = 0x000000;
    EXPECT_EQ(Pixels().PixelAt(At(Base, 13, 29)), Black);
    Planora->AlignToGrid();
    if (OverTheDesign) ProcessEvents();
    const TWindowPixels After = Pixels();
    EXPECT_EQ(After.PixelAt(At(Base, 13, 29)), 0xFFFFFFu);
    EXPECT_EQ(After.PixelAt(At(Base, 59, 83)), 0xFFFFFFu);
    EXPECT_EQ(After.PixelAt(At(Base, 16, 32)), Black);
    EXPECT_EQ(After.PixelAt(At(Base, 56, 80)), Black);
    EXPECT_EQ(P->BoundsRect().TopLeft(), Point(120, 40));
    const int Diff = After.DiffCount(RepaintedWithTheMarks());
    EXPECT_EQ(Diff, 0) << "pixels differ from a full repaint with the marks";
    if (Diff) After.Save(QStringLiteral("align-after.png"));
    Planora->SelectNone();
    for (TControl* C : {static_cast<TControl*>(A), static_cast<TControl*>(B), static_cast<TControl*>(Stays)}) delete C;
    delete P;
  }
}

// ---------------------------------------------------------------- z-order

TEST_F(ArrangementTest, ZOrderFollowsTheSelectionOrder) {
  TPanel* A = AddPanel(Base, 10, 10, 50, 50);
  TPanel* B = AddPanel(Base, 20, 20, 50, 50);
  TPanel* C = AddPanel(Base, 30, 30, 50, 50);
  TPanel* D = AddPanel(Base, 40, 40, 50, 50);
  const std::vector<TPanel*> Panels{A, B, C, D};
  const TColor Colors[] = {clRed, clLime, clBlue, clYellow};
  const unsigned Pixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (size_t I = 0; I < Panels.size(); ++I) {
    Panels[I]->SetColor(Colors[I]);
    Panels[I]->SetCaption(String());
  }
  auto ColorOf = [&](TControl* X) { return Pixels[std::find(Panels.begin(), Panels.end(), X) - Panels.begin()]; };
  using V = std::vector<TControl*>;
  struct {
    const char* Name;
    V Selected;
    bool ToFront;
    V Order;
  } const Cases[] = {
      {"A, C to front", {A, C}, true, {B, D, A, C}},
      {"C, A to front", {C, A}, true, {B, D, C, A}},
      {"A, C to back", {A, C}, false, {A, C, B, D}},
      {"C, A to back", {C, A}, false, {C, A, B, D}},
  };
  int Moves = 0;
  Planora->AfterMove = [&](TObject*) { ++Moves; };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    for (TControl* X : {A, B, C, D}) X->BringToFront();  // back to A, B, C, D
    Planora->SelectNone();
    for (TControl* X : Case.Selected) Planora->AddToSelection(X);
    const size_t Undos = Planora->UndoList.size();
    if (Case.ToFront) Planora->BringToFront();
    else Planora->SendToBack();
    EXPECT_EQ(ZOrder(Base), Case.Order);
    EXPECT_EQ(Planora->UndoList.size(), Undos);
    // The windows stack as the list says: at each point on the diagonal the
    // last of the panels there shows.
    ProcessEvents();
    const TWindowPixels Px = this->Pixels();
    for (int P = 15; P < 90; P += 10) {
      TControl* Top = nullptr;
      for (TControl* X : Case.Order)
        if (P >= X->Left() && P < X->Left() + X->Width()) Top = X;
      EXPECT_EQ(Px.PixelAt(At(Base, P, P)), ColorOf(Top)) << P;
    }
  }
  EXPECT_EQ(Moves, 0);
}

TEST_F(ArrangementTest, ZOrderActsWithinEachParent) {
  TPanel* P = AddPanel(Base, 10, 10, 200, 200);
  TPanel* X = AddPanel(P, 10, 10, 50, 50);
  TPanel* Y = AddPanel(P, 20, 20, 50, 50);
  TPanel* Q = AddPanel(Base, 250, 10, 50, 50);
  Select({X, P});
  Planora->BringToFront();
  EXPECT_EQ(ZOrder(P), (std::vector<TControl*>{Y, X}));
  EXPECT_EQ(ZOrder(Base), (std::vector<TControl*>{Q, P}));
  Select({Y});
  Planora->SendToBack();
  EXPECT_EQ(ZOrder(P), (std::vector<TControl*>{Y, X}));
}

// The host learns of a change in the stacking order, which takes no undo
// entry and fires no move: once per command that had something to reorder.
TEST_F(ArrangementTest, ZOrderCommandsReportTheChange) {
  TPanel* A = AddPanel(Base, 10, 10, 50, 50);
  AddPanel(Base, 20, 20, 50, 50);
  int Changes = 0, Moves = 0;
  Planora->AfterZOrderChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Planora);
    ++Changes;
  };
  Planora->AfterMove = [&](TObject*) { ++Moves; };
  Planora->BringToFront();  // nothing selected: nothing to reorder
  Planora->SendToBack();
  EXPECT_EQ(Changes, 0);
  Select({A});
  Planora->BringToFront();
  EXPECT_EQ(Changes, 1);
  Planora->SendToBack();
  EXPECT_EQ(Changes, 2);
  Planora->AlignToGrid();
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Moves, 1);
}

// Brought to the front, a single windowed control rises above its siblings
// and its handles stay above it.
TEST_F(ArrangementTest, BringToFrontKeepsTheHandlesOnTop) {
  TPanel* A = AddPanel(Base, 30, 30, 80, 60);
  TPanel* B = AddPanel(Base, 60, 60, 80, 60);
  Select({A});
  Planora->ShowSelection(true);
  Planora->BringToFront();
  ASSERT_TRUE(Planora->HandlesCreated);
  EXPECT_EQ(ZOrder(Base), (std::vector<TControl*>{B, A}));
  const std::vector<TControl*>& List = Base->ControlList();
  const auto AAt = std::find(List.begin(), List.end(), A);
  for (TGrabHandle* H : Planora->GrabHandles) EXPECT_GT(std::find(List.begin(), List.end(), H), AAt);
}

// ---------------------------------------------------------------- the popup menu

TEST_F(ArrangementTest, FreshMenuHoldsTheThreeItems) {
  TMenuItem* Root = Planora->DesignPopup->Items();
  ASSERT_EQ(Root->Count(), 3);
  const char* Names[] = {"PopAlignToGrid", "PopBringToFront", "PopSendToBack"};
  for (int I = 0; I < 3; ++I) {
    TMenuItem* Item = Root->Items(I);
    EXPECT_EQ(Item->Caption(), kDesignItems[size_t(I)]);
    EXPECT_EQ(Item->Name(), Names[I]);
    EXPECT_EQ(Item->ShortCut(), scNone);
    EXPECT_FALSE(Item->Checked());
    EXPECT_TRUE(Item->Enabled());
    EXPECT_EQ(Item->HelpContext(), 0);
    EXPECT_EQ(Item->Owner(), nullptr);
  }
  EXPECT_EQ(Planora->DesignPopup->Owner(), Planora);
}

TEST_F(ArrangementTest, RightPressOnAControlShowsTheDesignItems) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  const TPoint P = Center(L);
  EXPECT_TRUE(RightClick(P));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Menu, Planora->DesignPopup);
  EXPECT_EQ(Shown[0].Captions, kDesignItems);
  EXPECT_EQ(Shown[0].X, P.X);
  EXPECT_EQ(Shown[0].Y, P.Y);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{L});
}

TEST_F(ArrangementTest, RightPressOnTheBaseShowsAnEmptyMenu) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  Select({L});
  EXPECT_TRUE(RightClick(At(Base, 300, 250)));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_TRUE(Shown[0].Captions.empty());
  EXPECT_EQ(Planora->GetControlCount(), 0);
}

// The host's items come after the designer's and are gone at the next
// rebuild, so the handler adds them every time.
TEST_F(ArrangementTest, PopulateHandlerExtendsEachRebuild) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  std::vector<std::unique_ptr<TMenuItem>> HostItems;
  int Populates = 0;
  Planora->OnPopulateDesignerMenu = [&](TObject* S, TPopupMenu*& Menu) {
    EXPECT_EQ(S, Planora);
    EXPECT_EQ(&Menu, &Planora->DesignPopup);
    ++Populates;
    HostItems.emplace_back(NewItem("Host", scNone, false, true, nullptr, 0, ""));
    Menu->Items()->Add(HostItems.back().get());
  };
  RightClick(Center(L));
  RightClick(Center(L));
  RightClick(At(Base, 300, 250));
  ASSERT_EQ(Shown.size(), 3u);
  const std::vector<String> WithHost = {"&Align to grid", "&Bring to front", "&Send to back", "Host"};
  EXPECT_EQ(Shown[0].Captions, WithHost);
  EXPECT_EQ(Shown[1].Captions, WithHost);
  EXPECT_EQ(Shown[2].Captions, std::vector<String>{"Host"});
  EXPECT_EQ(Populates, 3);
  // The host's items were detached, not freed.
  for (auto& Item : HostItems)
    EXPECT_EQ(Item->ParentItem(), Item == HostItems.back() ? Planora->DesignPopup->Items() : nullptr);
}

// A menu stored into the reference becomes the designer's menu from then on.
TEST_F(ArrangementTest, PopulateHandlerCanReplaceTheMenu) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  // Without an owner: the designer destroys the menu it was given.
  auto* Mine = new TPopupMenu(nullptr);
  Planora->OnPopulateDesignerMenu = [&](TObject*, TPopupMenu*& Menu) { Menu = Mine; };
  RightClick(Center(L));
  EXPECT_EQ(Planora->DesignPopup, Mine);
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Menu, Mine);
  EXPECT_TRUE(Shown[0].Captions.empty());
  // Rebuilt next time like the designer's own.
  RightClick(Center(L));
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1].Menu, Mine);
  EXPECT_EQ(Shown[1].Captions, kDesignItems);
}

// A handed-over menu that its owner frees first leaves the designer without
// a menu, not with a dangling one; the next right press shows nothing.
TEST_F(ArrangementTest, HandedOverMenuFreedByItsOwnerIsForgotten) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  auto* Mine = new TPopupMenu(Form);
  bool Give = true;
  Planora->OnPopulateDesignerMenu = [&](TObject*, TPopupMenu*& Menu) {
    if (Give) Menu = Mine;
  };
  RightClick(Center(L));
  ASSERT_EQ(Planora->DesignPopup, Mine);
  Give = false;
  delete Mine;
  EXPECT_EQ(Planora->DesignPopup, nullptr);
  EXPECT_TRUE(RightClick(Center(L)));
}

TEST_F(ArrangementTest, GetPopupMenuHandlerDecidesTheMenu) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  auto* Mine = new TPopupMenu(Form);
  Mine->Items()->Add(NewItem("Mine", scNone, false, true, nullptr, 0, ""));
  TPopupMenu* Give = nullptr;
  int Populates = 0;
  Planora->OnPopulateDesignerMenu = [&](TObject*, TPopupMenu*&) { ++Populates; };
  Planora->OnGetPopupMenu = [&](TObject* S, TPopupMenu*& Menu) {
    EXPECT_EQ(S, Planora);
    EXPECT_EQ(Menu, nullptr);
    Menu = Give;
  };
  // Left empty: no menu at all, and the press is still consumed.
  EXPECT_TRUE(RightClick(Center(L)));
  EXPECT_TRUE(Shown.empty());
  Give = Mine;
  EXPECT_TRUE(RightClick(Center(L)));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Menu, Mine);
  EXPECT_EQ(Shown[0].Captions, std::vector<String>{"Mine"});
  EXPECT_EQ(Populates, 0);
  EXPECT_EQ(Planora->DesignPopup->Items()->Count(), 3);
}

// A descendant builds the menu its own way: the right press calls the
// rebuild virtually.
TEST_F(ArrangementTest, DescendantReplacesTheMenuBuilding) {
  struct TOwnMenuPlanora : TPlanora {
    using TPlanora::TPlanora;
    int Builds = 0;
    void PopulateDesignPopup() override {
      ++Builds;
      DesignPopup->Items()->Clear();
      DesignPopup->Items()->Add(NewItem("Own", scNone, false, true, nullptr, 0, ""));
    }
  };
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  delete Planora;  // one designer per form
  Planora = nullptr;
  auto* Own = new TOwnMenuPlanora(Form);
  Own->SetBaseControl(Base);
  Own->SetEditMode(true);
  RightClick(Center(L));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Captions, std::vector<String>{"Own"});
  EXPECT_EQ(Own->Builds, 1);
}

// Each item runs its command on the selection, as the user picks it.
TEST_F(ArrangementTest, MenuItemsRunTheirCommands) {
  TPanel* A = AddPanel(Base, 13, 13, 50, 50);
  TPanel* B = AddPanel(Base, 101, 21, 50, 50);
  using V = std::vector<TControl*>;
  struct {
    int Item;
    TPoint A;  // left, top of A afterwards
    V Order;
  } const Cases[] = {
      {1, {13, 13}, {B, A}},
      {2, {13, 13}, {A, B}},
      {0, {16, 16}, {A, B}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Item);
    ClickIndex = Case.Item;
    RightClick(At(A, 5, 5));
    EXPECT_EQ(Planora->Selection, V{A});
    EXPECT_EQ(A->Left(), Case.A.X);
    EXPECT_EQ(A->Top(), Case.A.Y);
    EXPECT_EQ(ZOrder(Base), Case.Order);
  }
}

// ---------------------------------------------------------------- align, size, space, centre

// Primary A (a label on the base), B (a button on the base) and C (a label
// on an unselected panel, aligned by its screen position); bounds of B and
// C afterwards, C's in the panel's coordinates.
TEST_F(ArrangementTest, AlignCommandsGeometry) {
  struct Case {
    TAlignCommand Command;
    TRect A, B, C;
  };
  const Case Cases[] = {
      {acLefts, Bounds(40, 40, 60, 20), Bounds(40, 90, 40, 30), Bounds(-160, 20, 30, 10)},
      {acCenters, Bounds(40, 40, 60, 20), Bounds(50, 90, 40, 30), Bounds(-145, 20, 30, 10)},
      {acRights, Bounds(40, 40, 60, 20), Bounds(60, 90, 40, 30), Bounds(-130, 20, 30, 10)},
      {acTops, Bounds(40, 40, 60, 20), Bounds(100, 40, 40, 30), Bounds(10, -110, 30, 10)},
      {acMiddles, Bounds(40, 40, 60, 20), Bounds(100, 35, 40, 30), Bounds(10, -105, 30, 10)},
      {acBottoms, Bounds(40, 40, 60, 20), Bounds(100, 30, 40, 30), Bounds(10, -100, 30, 10)},
      {acSameWidth, Bounds(40, 40, 60, 20), Bounds(100, 90, 60, 30), Bounds(10, 20, 60, 10)},
      {acSameHeight, Bounds(40, 40, 60, 20), Bounds(100, 90, 40, 20), Bounds(10, 20, 30, 20)},
      {acSameSize, Bounds(40, 40, 60, 20), Bounds(100, 90, 60, 20), Bounds(10, 20, 60, 20)},
      {acSpaceAcross, Bounds(40, 40, 60, 20), Bounds(135, 90, 40, 30), Bounds(10, 20, 30, 10)},
      {acSpaceDown, Bounds(40, 40, 60, 20), Bounds(100, 100, 40, 30), Bounds(10, 20, 30, 10)},
      {acCenterHorizontally, Bounds(150, 40, 60, 20), Bounds(210, 90, 40, 30), Bounds(60, 20, 30, 10)},
      {acCenterVertically, Bounds(40, 110, 60, 20), Bounds(100, 160, 40, 30), Bounds(10, 45, 30, 10)},
  };
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TButton* B = AddButton(Base, 100, 90, 40, 30);
  TPanel* P = AddPanel(Base, 200, 150, 150, 100);
  TLabel* C = AddLabel(P, 10, 20, 30, 10);
  ASSERT_EQ(P->ClientToScreen(Point(0, 0)), Base->ClientToScreen(Point(200, 150)));
  ASSERT_EQ(Base->ClientRect(), Rect(0, 0, 400, 300));
  int Moves = 0, Sizes = 0;
  Planora->AfterMove = [&](TObject*) { ++Moves; };
  Planora->AfterSized = [&](TObject*) { ++Sizes; };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << "command " << int(K.Command));
    Select({A, B, C});
    Planora->ResetUndo();
    Moves = Sizes = 0;
    ASSERT_TRUE(Planora->CanAlignSelection(K.Command));
    Planora->AlignSelection(K.Command);
    EXPECT_EQ(A->BoundsRect(), K.A);
    EXPECT_EQ(B->BoundsRect(), K.B);
    EXPECT_EQ(C->BoundsRect(), K.C);
    const bool Sizing = K.Command == acSameWidth || K.Command == acSameHeight || K.Command == acSameSize;
    EXPECT_EQ(Planora->UndoList.size(), 1u);
    EXPECT_EQ(Planora->GetUndoKind(), Sizing ? ukSize : ukMove);
    EXPECT_EQ(Moves, Sizing ? 0 : 1);
    EXPECT_EQ(Sizes, Sizing ? 1 : 0);
    EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B, C}));
    Planora->Undo();
    EXPECT_EQ(A->BoundsRect(), Bounds(40, 40, 60, 20));
    EXPECT_EQ(B->BoundsRect(), Bounds(100, 90, 40, 30));
    EXPECT_EQ(C->BoundsRect(), Bounds(10, 20, 30, 10));
    EXPECT_EQ(C->Parent(), P);
  }
}

// A selected container moves what lies on it: its selected child still
// lands where the command puts it on the screen.
TEST_F(ArrangementTest, AlignPlacesAChildOfAMovedContainer) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TPanel* P = AddPanel(Base, 200, 150, 150, 100);
  TLabel* C = AddLabel(P, 10, 20, 30, 10);
  Select({A, C, P});
  Planora->AlignSelection(acLefts);
  EXPECT_EQ(P->Left(), 40);
  EXPECT_EQ(C->Left(), 0);
}

// Undo and redo put a container back before its anchored child, which then
// lands at its own place whatever the selection order.
TEST_F(ArrangementTest, UndoAndRedoOfAlignKeepAnchoredChildrenInPlace) {
  TLabel* A = AddLabel(Base, 40, 40, 200, 20);
  TPanel* P = AddPanel(Base, 200, 150, 100, 100);
  TLabel* C = AddLabel(P, 10, 20, 50, 10);
  C->SetAnchors(TAnchors{akLeft, akTop, akRight});
  Select({A, C, P});
  Planora->AlignSelection(acSameWidth);
  const TRect Aligned = C->BoundsRect();
  ASSERT_EQ(P->Width(), 200);
  Planora->Undo();
  EXPECT_EQ(P->Width(), 100);
  EXPECT_EQ(C->BoundsRect(), (TRect{10, 20, 60, 30}));
  Planora->Redo();
  EXPECT_EQ(P->Width(), 200);
  EXPECT_EQ(C->BoundsRect(), Aligned);
}

// Too few members, nothing that would change, every size refused: no step,
// no event. OnApplySize sees each size; one it refuses stays.
TEST_F(ArrangementTest, AlignChangesNothingWithoutAChangeAndAsksForSizes) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TLabel* B = AddLabel(Base, 40, 90, 40, 30);
  TLabel* C = AddLabel(Base, 140, 90, 30, 10);
  int Events = 0;
  Planora->AfterMove = [&](TObject*) { ++Events; };
  Planora->AfterSized = [&](TObject*) { ++Events; };
  Select({A});
  EXPECT_FALSE(Planora->CanAlignSelection(acLefts));
  EXPECT_TRUE(Planora->CanAlignSelection(acCenterVertically));
  Planora->AlignSelection(acLefts);
  Select({A, B});
  EXPECT_FALSE(Planora->CanAlignSelection(acSpaceAcross));
  Planora->AlignSelection(acLefts);  // already lined up
  std::vector<std::pair<TRect, TRect>> Asked;
  Planora->OnApplySize = [&](TObject*, TControl* Control, TRect Now, TRect Wanted, bool& Apply) {
    Asked.emplace_back(Now, Wanted);
    Apply = Control != C;
  };
  Select({A, C});
  Planora->AlignSelection(acSameSize);
  EXPECT_EQ(C->BoundsRect(), Bounds(140, 90, 30, 10));
  EXPECT_EQ(Events, 0);
  EXPECT_EQ(Planora->UndoList.size(), 0u);
  Select({A, B, C});
  Planora->AlignSelection(acSameWidth);
  EXPECT_EQ(B->BoundsRect(), Bounds(40, 90, 60, 30));
  EXPECT_EQ(C->BoundsRect(), Bounds(140, 90, 30, 10));
  EXPECT_EQ(Asked, (std::vector<std::pair<TRect, TRect>>{{Bounds(140, 90, 30, 10), Bounds(140, 90, 60, 20)},
                                                         {Bounds(40, 90, 40, 30), Bounds(40, 90, 60, 30)},
                                                         {Bounds(140, 90, 30, 10), Bounds(140, 90, 60, 10)}}));
  EXPECT_EQ(Events, 1);
  EXPECT_EQ(Planora->UndoList.size(), 1u);
}

// As with AlignToGrid: the screen is what a full repaint and the marks
// paint, with windowed and graphic members, moved and sized.
TEST_F(ArrangementTest, AlignRepaintsAndMarksTheNewPlaces) {
  for (const bool OverTheDesign : {false, true}) {
    for (const TAlignCommand Command : {acLefts, acSameSize, acCenterVertically}) {
      SCOPED_TRACE(testing::Message() << (OverTheDesign ? "over" : "off") << " command " << int(Command));
      TLabel* A = AddLabel(Base, 13, 29, 40, 16);
      TPanel* P = AddPanel(Base, 121, 43, 60, 40);
      TLabel* OnP = AddLabel(P, 5, 5, 20, 12);
      TPanel* Q = AddPanel(Base, 200, 140, 50, 70);
      Select({A, P, OnP, Q});
      if (OverTheDesign) MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
      else MoveCursorOffTheDesign();
      ProcessEvents();
      Planora->PaintSelection();
      Planora->AlignSelection(Command);
      if (OverTheDesign) ProcessEvents();
      const TWindowPixels After = Pixels();
      const int Diff = After.DiffCount(RepaintedWithTheMarks());
      EXPECT_EQ(Diff, 0) << "pixels differ from a full repaint with the marks";
      if (Diff) After.Save(QStringLiteral("align-commands-after.png"));
      Planora->SelectNone();
      delete A;
      delete P;
      delete Q;
    }
  }
}

// With the option, the design popup ends with the Align and Size submenus,
// each item enabled when its command can run; an item runs its command.
TEST_F(ArrangementTest, AlignMenusOfferTheCommands) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TLabel* B = AddLabel(Base, 100, 90, 40, 30);
  Planora->Options.Include(planoraAlignMenus);
  std::vector<String> AlignEnabled;
  std::function<void(TPopupMenu*)> Act;
  SetPopupMenuHook([&](TPopupMenu* Menu, int, int) {
    Shown.push_back({Menu, 0, 0, {}, {}});
    for (int I = 0; I < Menu->Items()->Count(); ++I)
      Shown.back().Captions.push_back(Menu->Items()->Items(I)->Caption());
    if (Act) Act(Menu);
  });
  Select({A});
  Act = [&](TPopupMenu* Menu) {
    TMenuItem* Align = Menu->Items()->Items(3);
    for (int I = 0; I < Align->Count(); ++I)
      if (Align->Items(I)->Enabled()) AlignEnabled.push_back(Align->Items(I)->Name());
  };
  RightClick(Center(A));
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Captions,
            (std::vector<String>{"&Align to grid", "&Bring to front", "&Send to back", "Align", "Size"}));
  EXPECT_EQ(AlignEnabled, (std::vector<String>{"PopCenterHorizontally", "PopCenterVertically"}));

  Planora->AddToSelection(B);
  Act = [&](TPopupMenu* Menu) {
    TMenuItem* Size = Menu->Items()->Items(4);
    ASSERT_EQ(Size->Items(2)->Name(), "PopSameSize");
    Size->Items(2)->Click();
  };
  RightClick(Center(A));
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B}));
  EXPECT_EQ(B->BoundsRect(), Bounds(100, 90, 60, 20));
  EXPECT_EQ(Planora->GetUndoKind(), ukSize);
  // A rebuild replaces the submenus rather than adding to them.
  ASSERT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Planora->DesignPopup->Items()->Count(), 5);
}

// Locked members stay where they are and keep their size; a locked primary
// control still leads the others.
TEST_F(ArrangementTest, AlignLeavesLockedControlsAlone) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TLabel* B = AddLabel(Base, 100, 90, 40, 30);
  TLabel* C = AddLabel(Base, 150, 130, 30, 10);
  Planora->SetLocked(A, true);
  Planora->SetLocked(C, true);
  for (const TAlignCommand Command : {acLefts, acSameSize, acSpaceDown, acCenterHorizontally}) {
    SCOPED_TRACE(int(Command));
    Select({A, B, C});
    Planora->AlignSelection(Command);
    EXPECT_EQ(A->BoundsRect(), Bounds(40, 40, 60, 20));
    EXPECT_EQ(C->BoundsRect(), Bounds(150, 130, 30, 10));
    EXPECT_NE(B->BoundsRect(), Bounds(100, 90, 40, 30));
    Planora->Undo();
    EXPECT_EQ(B->BoundsRect(), Bounds(100, 90, 40, 30));
  }
}

// With planoraPrimaryMark the marks of Selection[0] are filled dark, the
// others' stay white inside; once it leaves, the next member is primary.
TEST_F(ArrangementTest, PrimaryMarkSetsTheFirstSelectedApart) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TLabel* B = AddLabel(Base, 140, 40, 60, 20);
  TLabel* C = AddLabel(Base, 240, 40, 60, 20);
  MoveCursorOffTheDesign();
  ProcessEvents();
  const unsigned Bare = Pixels().PixelAt(At(Base, 42, 42));
  const unsigned White = 0xFFFFFF, Black = 0x000000;
  for (const bool On : {false, true}) {
    SCOPED_TRACE(On ? "on" : "off");
    Planora->Options = On ? TPlanoraOptions{planoraSnapToGrid, planoraPrimaryMark} : TPlanoraOptions{planoraSnapToGrid};
    Select({A, B, C});
    ProcessEvents();
    Planora->PaintSelection();
    TWindowPixels P = Pixels();
    // The middle of each control's top-left and bottom-right marks.
    EXPECT_EQ(P.PixelAt(At(Base, 42, 42)), On ? Black : White);
    EXPECT_EQ(P.PixelAt(At(Base, 97, 57)), On ? Black : White);
    EXPECT_EQ(P.PixelAt(At(Base, 142, 42)), White);
    EXPECT_EQ(P.PixelAt(At(Base, 242, 42)), White);
    Planora->RemoveFromSelection(A);
    ProcessEvents();
    Planora->PaintSelection();
    P = Pixels();
    EXPECT_EQ(P.PixelAt(At(Base, 42, 42)), Bare) << "no mark left";
    EXPECT_EQ(P.PixelAt(At(Base, 142, 42)), On ? Black : White);
    EXPECT_EQ(P.PixelAt(At(Base, 242, 42)), White);
  }
}

}  // namespace
