// The design server: which messages reach which designer, and what the
// designed controls never see.
#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

class RoutingTest : public DesignFixture {};

// The counters are first brought to 1 with edit mode off, then must stay there with it on. Without
// that baseline, a click that missed the control would pass for one the designer had held back.
TEST_F(RoutingTest, ClickOnADesignedControlNeverReachesIt) {
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  TPanel* P = AddPanel(Base, 150, 20, 80, 60);
  int Clicks = 0, Presses = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  P->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
  // Out of edit mode the controls work: the input path itself is sound.
  Planora->SetEditMode(false);
  Click(Center(B));
  Click(Center(P));
  ASSERT_EQ(Clicks, 1);
  ASSERT_EQ(Presses, 1);
  Planora->SetEditMode(true);
  int Menus = 0;
  // Counts popup menus in place of showing them, so the right clicks below can be checked by
  // number.
  SetPopupMenuHook([&](TPopupMenu*, int, int) { ++Menus; });
  // Six gestures, three on each control. The one right click on each makes the two menus expected
  // below, while Clicks and Presses stay at 1.
  for (TControl* C : {static_cast<TControl*>(B), static_cast<TControl*>(P)}) {
    Click(Center(C));
    DoubleClick(Center(C));
    Click(Center(C), mbRight);
  }
  SetPopupMenuHook(nullptr);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Presses, 1);
  EXPECT_EQ(Menus, 2);
  // The panel comes second in the loop, so it is the control pressed last and still selected.
  EXPECT_TRUE(Planora->Selected(P));
}

// The base control is the exception to the rule of the test above: it is not designed itself, so
// its own handler still gets the press, with the position in the base's coordinates.
TEST_F(RoutingTest, PressOnTheBareBaseControlReachesIt) {
  int Presses = 0;
  Base->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    EXPECT_EQ(Button, mbLeft);
    EXPECT_EQ(Point(X, Y), Point(300, 250));
    ++Presses;
  };
  Click(At(Base, 300, 250));
  EXPECT_EQ(Presses, 1);
}

TEST_F(RoutingTest, PartOfACompositeStandsForTheComposite) {
  // A control owned by the panel it lies on is a part of that panel.
  TPanel* P = AddPanel(Base, 20, 20, 120, 80);
  auto* Part = new TLabel(P);
  Part->SetAutoSize(false);
  Part->SetBounds(10, 10, 50, 20);
  Part->SetParent(P);
  // The toolkit itself reports the label under the mouse. The step from the label up to its owning
  // panel is therefore the designer's doing, not a result of the hit test.
  MouseMove(At(Part, 5, 5));
  ASSERT_EQ(GetControlUnderMouse(), Part);
  Click(At(Part, 5, 5));
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{P});
  EXPECT_EQ(Planora->ControlUnderMouse, P);
}

TEST_F(RoutingTest, ServerOnMessageCanStopDesigning) {
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  int Seen = 0;
  // The handler claims just the button press. The release still passes, yet nothing gets selected,
  // because selection starts with the press. The handler refers to Seen and is taken off again
  // before the test ends.
  DesignServer->OnMessage = [&](TMsg& Msg, bool& Handled) {
    if (Msg.message == WM_LBUTTONDOWN) {
      ++Seen;
      Handled = true;
    }
  };
  Click(Center(B));
  DesignServer->OnMessage = nullptr;
  EXPECT_EQ(Seen, 1);
  EXPECT_TRUE(Planora->Selection.empty());
}

TEST_F(RoutingTest, NothingIsRoutedOutOfEditModeOrWithAHiddenBase) {
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  Planora->SetEditMode(false);
  Click(Center(B));
  EXPECT_TRUE(Planora->Selection.empty());
  Planora->SetEditMode(true);
  // A base control inside a hidden parent is not showing: its keys are not
  // designed either.
  TPanel* Holder = AddPanel(Form, 420, 10, 200, 200);
  TPanel* Inner = AddPanel(Holder, 10, 10, 150, 150);
  TButton* C = AddButton(Inner, 10, 10, 80, 25);
  // The base becomes Inner, but it is Holder that gets hidden. Inner's own visible flag is
  // untouched, so a check of that flag alone would still let the key through.
  Planora->SetBaseControl(Inner);
  Holder->Hide();
  ProcessEvents();
  KeyPress('A', {ssCtrl});
  EXPECT_TRUE(Planora->Selection.empty());
  Holder->Show();
  ProcessEvents();
  // The same key now selects the button, the one control on Inner, which shows that the empty
  // selection before came from the hidden parent and not from a key that never arrived.
  KeyPress('A', {ssCtrl});
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{C});
}

// Focus can be given to the edit while edit mode is off. Once it is on, a mere mouse move over the
// base, well away from the edit at 20 to 120, is enough to take the focus away.
TEST_F(RoutingTest, DesignedControlLosesTheFocusToTheForm) {
  TEdit* E = new TEdit(Form);
  E->SetBounds(20, 20, 100, 24);
  E->SetParent(Base);
  Planora->SetEditMode(false);
  E->SetFocus();
  ProcessEvents();
  ASSERT_EQ(Form->ActiveControl(), E);
  Planora->SetEditMode(true);
  MouseMove(At(Base, 300, 250));
  EXPECT_EQ(Form->ActiveControl(), nullptr);
}

TEST_F(RoutingTest, DesignerOnAnInactiveFormGetsTheFocusStep) {
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  {
    // Another form, elsewhere on the screen, takes the activation.
    TTestForm Other(200, 150);
    // Placed 20 pixels to the right of the design form, so that it takes the activation without
    // covering the button clicked below.
    Other->SetBounds(Form->Left() + Form->Width() + 20, Form->Top(), 200, 150);
    ProcessEvents();
    ASSERT_EQ(Screen->ActiveForm(), Other.Form());
    ASSERT_FALSE(Planora->GetActive());
    // One click does both steps: it activates the designer's form and selects the button. The
    // button's own OnClick still stays silent.
    Click(Center(B));
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(Planora->Selected(B));
    EXPECT_EQ(Clicks, 0);
  }
}

// The focus step is for presses on the design: a press on a control of no
// owner on another form is not one, whatever the designer's base.
TEST_F(RoutingTest, PressOnAnOwnerlessControlElsewhereLeavesTheFocus) {
  // This panel and the button on the other form both have a null owner. A test that merely
  // compared owners would take that button for part of this design and pull the activation over.
  auto* Bare = new TPanel(nullptr);
  Bare->SetBounds(420, 10, 200, 200);
  Bare->SetParent(Form);
  Planora->SetBaseControl(Bare);
  {
    TTestForm Other(200, 150);
    Other->SetBounds(Form->Left() + Form->Width() + 20, Form->Top(), 200, 150);
    auto* B = new TButton(nullptr);
    B->SetBounds(20, 20, 80, 25);
    B->SetParent(Other.Form());
    int Clicks = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    ProcessEvents();
    ASSERT_EQ(Screen->ActiveForm(), Other.Form());
    Click(Center(B));
    EXPECT_EQ(Screen->ActiveForm(), Other.Form());
    EXPECT_EQ(Clicks, 1);
    // With no owner to free it, the button is deleted by hand, while the form it lies on still
    // exists.
    delete B;
  }
  delete Bare;
}

TEST_F(RoutingTest, DeactivationAbandonsASizeDragAndFreesTheCursor) {
  TPanel* P = AddPanel(Base, 40, 40, 100, 60);
  Click(Center(P));
  ASSERT_EQ(Planora->Selection, std::vector<TControl*>{P});
  ProcessEvents();
  // Taken with the panel selected and its handles shown, after pending paints have run. The window
  // must return to exactly this picture once the drag is abandoned.
  const TWindowPixels Before = Pixels();
  const TPoint Press = Center(Planora->GrabHandles[hkSE]);
  MouseDown(Press);
  MouseMove(Point(Press.X + 30, Press.Y + 20));
  ASSERT_EQ(Planora->MouseStatus, msSizing);
  TRect Clip;
  // During a size drag the cursor is confined, and leaving it so after deactivation would trap it
  // for other programs. Hence the check that the clip is gone below.
  ASSERT_TRUE(GetClipCursor(Clip));

  // Calls the handler the design server installed, as the application does when it loses
  // activation, so no second program is needed.
  Application->OnDeactivate(Application);
  EXPECT_EQ(Planora->MouseStatus, msNone);
  EXPECT_EQ(P->BoundsRect(), Rect(40, 40, 140, 100));
  EXPECT_FALSE(GetClipCursor(Clip));
  EXPECT_EQ(Planora->CursorClipControl, nullptr);
  ProcessEvents();
  // No frame left, handles back around the panel.
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
  // The late release belongs to a drag that no longer exists and must not resize the panel: 40 +
  // 100 and 40 + 60 still give 140 and 100.
  MouseUp(Point(Press.X + 30, Press.Y + 20));
  EXPECT_EQ(P->BoundsRect(), Rect(40, 40, 140, 100));
}

// The same point over the same label is asked about twice. Idle, the designer names the owning
// panel; while a move is under way it names the label itself.
TEST_F(RoutingTest, DuringADragNothingClimbs) {
  TLabel* L = AddLabel(Base, 40, 40, 60, 20);
  TPanel* Composite = AddPanel(Base, 150, 40, 120, 80);
  auto* Part = new TLabel(Composite);
  Part->SetAutoSize(false);
  Part->SetBounds(10, 10, 50, 20);
  Part->SetParent(Composite);
  MouseMove(At(Part, 5, 5));
  EXPECT_EQ(Planora->ControlUnderMouse, Composite);
  MouseDown(Center(L));
  ASSERT_EQ(Planora->MouseStatus, msMoving);
  MouseMove(At(Part, 5, 5));
  EXPECT_EQ(Planora->ControlUnderMouse, Part);
  MouseUp(At(Part, 5, 5));
  EXPECT_EQ(Planora->MouseStatus, msNone);
}

TEST_F(RoutingTest, ActivationShowsTheSelectionAgain) {
  TLabel* A = AddLabel(Base, 40, 40, 60, 20);
  TLabel* B = AddLabel(Base, 140, 40, 60, 20);
  // Adding to the selection does not show the handles, so it is the activation that makes them
  // visible here.
  Planora->AddToSelection(A);
  Application->OnActivate(Application);
  for (TGrabHandle* H : Planora->GrabHandles) EXPECT_TRUE(H->Visible());
  // Several: the handles go, the marks stand in the corners.
  Planora->AddToSelection(B);
  ProcessEvents();
  // The marks lie inside the controls, so the far corner is the last pixel, not the edge: 40 + 60
  // - 1 = 99 and 40 + 20 - 1 = 59, and for the second label 140 + 60 - 1 = 199.
  const TPoint Corners[] = {At(Base, 40, 40), At(Base, 99, 59), At(Base, 140, 40), At(Base, 199, 59)};
  Application->OnActivate(Application);
  for (const TPoint& P : Corners) EXPECT_EQ(Pixels().PixelAt(P), 0x000000u);
  for (TGrabHandle* H : Planora->GrabHandles) EXPECT_FALSE(H->Visible());
}

TEST(DesignServerLife, HooksAreTakenAndGivenUp) {
  EnsureApplication();
  ASSERT_NE(DesignServer, nullptr);
  EXPECT_TRUE(static_cast<bool>(Application->OnMessage));
  EXPECT_TRUE(static_cast<bool>(Application->OnActivate));
  EXPECT_TRUE(static_cast<bool>(Application->OnDeactivate));
  // The server is global and shared by the tests. It may be torn down here just because no
  // designer is registered with it at this moment.
  ASSERT_TRUE(DesignServer->DesignerList.empty());
  delete DesignServer;
  DesignServer = nullptr;
  EXPECT_FALSE(static_cast<bool>(Application->OnMessage));
  EXPECT_FALSE(static_cast<bool>(Application->OnActivate));
  EXPECT_FALSE(static_cast<bool>(Application->OnDeactivate));
  // Puts a server back for the tests that follow, and shows that the constructor alone takes the
  // hooks.
  DesignServer = new TDesignServer(nullptr);
  EXPECT_TRUE(static_cast<bool>(Application->OnMessage));
}

// The server occupies the application's activation hooks, so a host listens on the server's own
// events instead. One call of each hook must arrive there exactly once.
TEST(DesignServerLife, ActivationReachesTheHostFirst) {
  EnsureApplication();
  int Activations = 0, Deactivations = 0;
  DesignServer->OnActivate = [&](TObject*) { ++Activations; };
  DesignServer->OnDeactivate = [&](TObject*) { ++Deactivations; };
  Application->OnActivate(Application);
  Application->OnDeactivate(Application);
  DesignServer->OnActivate = nullptr;
  DesignServer->OnDeactivate = nullptr;
  EXPECT_EQ(Activations, 1);
  EXPECT_EQ(Deactivations, 1);
}

}  // namespace
