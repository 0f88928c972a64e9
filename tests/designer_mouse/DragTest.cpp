// Moving controls with the mouse: the press, the frames while the button is
// down, snapping of the offset, the release, and drags that end without
// effect.
#include <cstdlib>
#include <functional>
#include <string>

#include "MouseSupport.h"

using namespace mousetest;

namespace {

class DragTest : public MouseFixture {};

TEST_F(DragTest, RoadOfOneDrag) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  std::vector<std::string> Events;
  Planora->OnUndoChange = [&](TObject*) { Events.push_back("undo"); };
  Planora->AfterMove = [&](TObject*) { Events.push_back("aftermove"); };
  Planora->OnMouseUp = [&](TObject*, TControl* C, TMouseButton B, TShiftState, int, int) {
    EXPECT_EQ(C, Label);
    EXPECT_EQ(B, mbLeft);
    EXPECT_EQ(Planora->MouseStatus, msMoving);
    Events.push_back("mouseup");
  };
  bool LabelSawPress = false;
  Label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { LabelSawPress = true; };

  const TWindowPixels Before = Pixels();
  const TPoint Down = At(Label, 10, 10);
  MouseDown(Down);
  // The press is swallowed, the label alone is selected and the first frame
  // stands at its bounds; the cursor is kept on the panel, which has the focus.
  EXPECT_FALSE(LabelSawPress);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Label});
  EXPECT_EQ(Planora->MouseStatus, msMoving);
  EXPECT_TRUE(FrameShown(Before, Pixels(), Base, Label->BoundsRect()));
  TRect Clip;
  ASSERT_TRUE(GetClipCursor(Clip));
  EXPECT_EQ(Clip, ScreenClient(Base));
  EXPECT_EQ(GetFocus(), Base->Handle());

  // 13 and 5 pixels snap to 16 and 8; the label itself does not move yet.
  MouseMove(Offset(Down, 13, 5));
  EXPECT_EQ(Planora->DragDelta, Point(16, 8));
  const TWindowPixels Dragging = Pixels();
  EXPECT_TRUE(FrameShown(Before, Dragging, Base, Moved(Label->BoundsRect(), 16, 8)));
  EXPECT_EQ(Dragging.PixelAt(At(Base, 40, 50)), Before.PixelAt(At(Base, 40, 50))) << "old frame not erased";
  EXPECT_EQ(Label->Left(), 40);

  MouseUp(Offset(Down, 13, 5));
  EXPECT_EQ(Label->BoundsRect(), Rect(56, 48, 116, 68));
  EXPECT_EQ(Events, (std::vector<std::string>{"undo", "aftermove", "mouseup"}));
  EXPECT_EQ(Planora->GetUndoKind(), ukMove);
  EXPECT_EQ(Planora->MouseStatus, msNone);
  EXPECT_FALSE(GetClipCursor(Clip));
  EXPECT_TRUE(NoTraceLeft(Base));
  // The handles stand around the moved label.
  for (TGrabHandle* H : Planora->GrabHandles) {
    ASSERT_NE(H, nullptr);
    EXPECT_TRUE(H->Visible());
    EXPECT_EQ(H->Control, Label);
  }
  EXPECT_EQ(Planora->GrabHandles[hkNW]->BoundsRect(), Rect(54, 46, 59, 51));
  EXPECT_EQ(Planora->GrabHandles[hkSE]->BoundsRect(), Rect(113, 65, 118, 70));
  const TWindowPixels After = Pixels();
  EXPECT_EQ(After.PixelAt(At(Base, 54, 46)), 0x000000u);
  EXPECT_EQ(After.PixelAt(At(Base, 56, 48)), 0xFFFFFFu);
}

struct SnapCase {
  int Offset, Grid;
  bool Snap;
  int Moves;
};

TEST_F(DragTest, OffsetSnapsToTheGridTiesToEven) {
  const SnapCase Cases[] = {
      {3, 8, true, 0},
      {4, 8, true, 0},
      {5, 8, true, 8},
      {12, 8, true, 16},
      {-4, 8, true, 0},
      {-5, 8, true, -8},
      {20, 8, true, 16},
      {28, 8, true, 32},
      {0, 8, true, 0},
      // A grid step below 1 acts as 1.
      {5, 0, true, 5},
      {-7, -3, true, -7},
      // Without snapping the offset is taken as it is.
      {5, 8, false, 5},
  };
  TLabel* Label = AddLabel(Base, 100, 100, 60, 20);
  for (const SnapCase& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << C.Offset << ", grid " << C.Grid);
    Label->SetBounds(100, 100, 60, 20);
    Planora->RefreshHandlesPos();
    Planora->GridX = Planora->GridY = C.Grid;
    Planora->Options = C.Snap ? TPlanoraOptions{planoraSnapToGrid} : TPlanoraOptions{};
    int AfterMoves = 0;
    Planora->AfterMove = [&](TObject*) { ++AfterMoves; };
    const TPoint Down = At(Label, 20, 10);
    MouseDown(Down);
    MouseMove(Offset(Down, C.Offset, C.Offset));
    MouseUp(Offset(Down, C.Offset, C.Offset));
    EXPECT_EQ(Label->Left(), 100 + C.Moves);
    EXPECT_EQ(Label->Top(), 100 + C.Moves);
    EXPECT_EQ(AfterMoves, C.Moves != 0 ? 1 : 0);
    EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Label});
  }
  // A press and release in place records nothing for undo.
  EXPECT_EQ(Planora->UndoList.size(), size_t(8));
}

TEST_F(DragTest, GroupMovesTogether) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 60, 40, 20);
  TLabel* C = AddLabel(Base, 60, 120, 40, 20);
  TPanel* P = AddPanel(Base, 200, 100, 60, 40);
  Click(Center(A));
  Click(Center(B), mbLeft, {ssShift});
  Click(Center(C), mbLeft, {ssShift});
  Click(Center(P), mbLeft, {ssShift});
  ASSERT_EQ(Planora->Selection, (std::vector<TControl*>{A, B, C, P}));
  ProcessEvents();

  const TWindowPixels Before = Pixels();
  const TPoint Down = Center(B);
  MouseDown(Down);
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B, C, P}));
  MouseMove(Offset(Down, 24, -16));
  const TWindowPixels Dragging = Pixels();
  for (TControl* L : std::vector<TControl*>{A, B, C, P})
    EXPECT_TRUE(FrameShown(Before, Dragging, Base, Moved(L->BoundsRect(), 24, -16)));
  MouseUp(Offset(Down, 24, -16));
  EXPECT_EQ(A->BoundsRect(), Rect(44, 4, 84, 24));
  EXPECT_EQ(B->BoundsRect(), Rect(124, 44, 164, 64));
  EXPECT_EQ(C->BoundsRect(), Rect(84, 104, 124, 124));
  EXPECT_EQ(P->BoundsRect(), Rect(224, 84, 284, 124));
  EXPECT_EQ(Planora->Selection.size(), size_t(4));
  // The old places are painted over, the marks stand at the new ones.
  EXPECT_TRUE(NoTraceLeft(Base));
}

TEST_F(DragTest, ShiftPressTogglesWithoutDrag) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 20, 40, 20);
  Click(Center(A));
  // The only selected control stays selected.
  MouseDown(Center(A), mbLeft, {ssShift});
  EXPECT_EQ(Planora->MouseStatus, msNone);
  MouseMove(Offset(Center(A), 16, 16), {ssShift});
  MouseUp(Offset(Center(A), 16, 16), mbLeft, {ssShift});
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{A});
  EXPECT_EQ(A->Left(), 20);
  Click(Center(B), mbLeft, {ssShift});
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B}));
  Click(Center(A), mbLeft, {ssShift});
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{B});
}

TEST_F(DragTest, PressOnSelectedParentDropsItsChildren) {
  TPanel* P = AddPanel(Base, 40, 40, 160, 120);
  TLabel* X = AddLabel(P, 10, 10, 40, 20);
  Planora->AddToSelection(P);
  Planora->AddToSelection(X);
  const TPoint Down = At(P, 100, 100);
  MouseDown(Down);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{P});
  MouseMove(Offset(Down, 16, 8));
  MouseUp(Offset(Down, 16, 8));
  EXPECT_EQ(P->BoundsRect(), Rect(56, 48, 216, 168));
  EXPECT_EQ(X->BoundsRect(), Rect(10, 10, 50, 30));
}

TEST_F(DragTest, CursorKeptOnTheParentWithinTheBase) {
  // The panel sticks out of the base control at the right and the bottom.
  TPanel* Inner = AddPanel(Base, 20, 20, 150, 100);
  TPanel* Out = AddPanel(Base, 300, 200, 200, 200);
  TLabel* InInner = AddLabel(Inner, 10, 10, 40, 20);
  TLabel* InOut = AddLabel(Out, 10, 10, 40, 20);
  const struct {
    TLabel* Pressed;
    TRect Clip;
  } Cases[] = {{InInner, ScreenClient(Inner)},
               {InOut, Rect(At(Out, 0, 0).X, At(Out, 0, 0).Y, At(Base, 400, 0).X, At(Base, 0, 300).Y)}};
  for (const auto& C : Cases) {
    MouseDown(At(C.Pressed, 5, 5));
    TRect Clip;
    ASSERT_TRUE(GetClipCursor(Clip));
    EXPECT_EQ(Clip, C.Clip);
    EXPECT_EQ(Planora->CursorClipControl, C.Pressed);
    MouseUp(At(C.Pressed, 5, 5));
    EXPECT_FALSE(GetClipCursor(Clip));
  }
}

TEST_F(DragTest, PressOnTheBaseAsksTheHost) {
  TLabel* Label = AddLabel(Base, 20, 20, 40, 20);
  Planora->AddToSelection(Label);
  std::vector<TPoint> Reported;
  Planora->OnMouseDown = [&](TObject*, TControl* C, TMouseButton, TShiftState, int X, int Y) {
    EXPECT_EQ(C, Base);
    Reported.push_back(Point(X, Y));
  };
  Planora->OnBaseControlClick = [&](TObject*, bool& Clear, bool& Frame, TShiftState S, int X, int Y) {
    EXPECT_TRUE(Clear);
    EXPECT_TRUE(Frame);
    EXPECT_TRUE(S.Contains(ssCtrl));
    Reported.push_back(Point(X, Y));
    Clear = false;
    Frame = false;
  };
  MouseDown(At(Base, 200, 150), mbLeft, {ssCtrl});
  EXPECT_EQ(Reported, (std::vector<TPoint>{{200, 150}, {200, 150}}));
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Label});
  EXPECT_EQ(Planora->MouseStatus, msNone);
  TRect Clip;
  EXPECT_FALSE(GetClipCursor(Clip));
  MouseUp(At(Base, 200, 150), mbLeft, {ssCtrl});
}

TEST_F(DragTest, ControlsOutsideDesignableControlsKeepTheirPress) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 20, 40, 20);
  Planora->DesignableControls = {A};
  int BSaw = 0;
  B->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++BSaw; };
  Click(Center(B));
  EXPECT_EQ(BSaw, 1);
  EXPECT_TRUE(Planora->Selection.empty());
  EXPECT_EQ(Planora->MouseStatus, msNone);
  Click(Center(A));
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{A});
}

// The host refuses the pressed control: the drag has nothing to move and
// records nothing.
TEST_F(DragTest, RefusedControlMovesNothing) {
  TLabel* Label = AddLabel(Base, 20, 20, 40, 20);
  Planora->BeforeSelectControl = [](TObject*, TControl*, bool& DoSelect) { DoSelect = false; };
  int Moves = 0;
  Planora->AfterMove = [&](TObject*) { ++Moves; };
  const TPoint Down = Center(Label);
  MouseDown(Down);
  MouseMove(Offset(Down, 16, 16));
  MouseUp(Offset(Down, 16, 16));
  EXPECT_EQ(Label->Left(), 20);
  EXPECT_EQ(Moves, 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_TRUE(NoTraceLeft(Base));
}

TEST_F(DragTest, FramesCrossWindowsWithoutTrace) {
  TLabel* Label = AddLabel(Base, 20, 100, 60, 30);
  TButton* Button = AddButton(Base, 120, 90, 100, 50);
  TPanel* Panel = AddPanel(Base, 250, 80, 100, 80);
  const TPoint Down = At(Label, 5, 5);
  const TWindowPixels Before = Pixels();
  MouseDown(Down);
  // Over the button: the frame is drawn over the child window.
  MouseMove(Offset(Down, 120, 0));
  EXPECT_TRUE(FrameShown(Before, Pixels(), Base, Moved(Label->BoundsRect(), 120, 0)));
  for (int X = 128; X <= 280; X += 8) MouseMove(Offset(Down, X, 4));
  MouseUp(Offset(Down, 280, 4));
  EXPECT_EQ(Label->Left(), 300);
  EXPECT_TRUE(NoTraceLeft(Base));
  (void)Button;
  (void)Panel;
}

// On a form base with a main menu the frames stand where the controls are,
// in the client area below the menu bar, and go without a trace.
TEST_F(DragTest, FramesOnAFormWithAMenuStandOnTheControls) {
  GiveAMenu(Form);
  TLabel* Label = AddLabel(Form, 450, 100, 60, 20);
  Planora->SetBaseControl(Form);
  const TPoint Down = At(Label, 10, 10);
  const TWindowPixels Before = Pixels();
  MouseDown(Down);
  EXPECT_TRUE(FrameShown(Before, Pixels(), Form, Label->BoundsRect()));
  MouseMove(Offset(Down, 13, 5));
  EXPECT_TRUE(FrameShown(Before, Pixels(), Form, Moved(Label->BoundsRect(), 16, 8)));
  MouseUp(Offset(Down, 13, 5));
  EXPECT_EQ(Label->BoundsRect(), Rect(466, 108, 526, 128));
  EXPECT_TRUE(NoTraceLeft(Form));
}

// Paints still pending when the press comes must not land on the frames.
TEST_F(DragTest, PendingPaintsRunBeforeTheFirstFrame) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  TPanel* Panel = AddPanel(Base, 200, 40, 100, 60);
  for (TControl* Pressed : {static_cast<TControl*>(Label), static_cast<TControl*>(Panel)}) {
    Base->Invalidate();
    Pressed->Invalidate();
    const TPoint Down = At(Pressed, 10, 10);
    MouseDown(Down);
    MouseMove(Offset(Down, 40, 40));
    MouseUp(Offset(Down, 40, 40));
    EXPECT_TRUE(NoTraceLeft(Base));
  }
}

TEST_F(DragTest, RightPressAbandonsTheDrag) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  int MenuAsked = 0;
  Planora->OnGetPopupMenu = [&](TObject*, TPopupMenu*& Menu) {
    EXPECT_EQ(Menu, nullptr);
    ++MenuAsked;
  };
  const TPoint Down = At(Label, 10, 10);
  MouseDown(Down);
  // Still over the label: a right press on a selected control keeps it.
  const TPoint Right = Offset(Down, 16, 2);
  MouseMove(Right);
  MouseDown(Right, mbRight);
  EXPECT_EQ(Planora->MouseStatus, msNone);
  EXPECT_EQ(MenuAsked, 1);
  EXPECT_TRUE(NoTraceLeft(Base));
  MouseUp(Right, mbRight);
  MouseMove(Offset(Down, 32, 32));
  MouseUp(Offset(Down, 32, 32));
  EXPECT_EQ(Label->BoundsRect(), Rect(40, 40, 100, 60));
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Label});
  TRect Clip;
  EXPECT_FALSE(GetClipCursor(Clip));
  EXPECT_TRUE(NoTraceLeft(Base));
}

TEST_F(DragTest, RightPressShowsTheDesignMenuAtTheCursor) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  TLabel* Other = AddLabel(Base, 140, 40, 60, 20);
  Planora->AddToSelection(Label);
  Planora->AddToSelection(Other);
  TPopupMenu* Shown = nullptr;
  TPoint ShownAt;
  SetPopupMenuHook([&](TPopupMenu* Menu, int X, int Y) {
    Shown = Menu;
    ShownAt = Point(X, Y);
  });
  std::vector<TMouseButton> Reported;
  Planora->OnMouseDown = [&](TObject*, TControl* C, TMouseButton B, TShiftState, int X, int Y) {
    EXPECT_EQ(C, Other);
    EXPECT_EQ(Point(X, Y), Point(7, 8));
    Reported.push_back(B);
  };
  // A right press on a selected control keeps the whole selection; the
  // release reports the right button through OnMouseDown.
  Click(At(Other, 7, 8), mbRight);
  SetPopupMenuHook(nullptr);
  EXPECT_EQ(Shown, Planora->DesignPopup);
  EXPECT_EQ(ShownAt, At(Other, 7, 8));
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{Label, Other}));
  EXPECT_EQ(Reported, std::vector<TMouseButton>{mbRight});
}

// The designer's mouse events tell of the base control and the controls on
// it, not of the host's own controls beside the design (owned by the same
// form) nor of the grab handles.
TEST_F(DragTest, MouseEventsTellOnlyOfTheDesign) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  auto* Tool = new TButton(Form);
  Tool->SetBounds(440, 20, 80, 25);
  Tool->SetParent(Form);
  Click(Center(Label));
  ProcessEvents();
  TGrabHandle* Handle = Planora->GrabHandles[hkE];
  ASSERT_TRUE(Handle->Visible());
  std::vector<TControl*> Moves, Ups, RightUps;
  Planora->OnMouseMove = [&](TObject*, TControl* C, TShiftState, int, int, TPoint) { Moves.push_back(C); };
  Planora->OnMouseUp = [&](TObject*, TControl* C, TMouseButton, TShiftState, int, int) { Ups.push_back(C); };
  Planora->OnMouseDown = [&](TObject*, TControl* C, TMouseButton B, TShiftState, int, int) {
    if (B == mbRight) RightUps.push_back(C);
  };
  SetPopupMenuHook([](TPopupMenu*, int, int) {});
  struct {
    const char* What;
    TControl* Control;  // moved over, released on
    TControl* Pressed;  // where the left press was
    TControl* Told;     // nullptr: no event
    bool RightClick;    // a right click on a handle takes the handles away
  } const Cases[] = {
      // Pressed on a handle the handles hide for the sizing: the release
      // finds one when the press was elsewhere.
      {"a grab handle", Handle, Tool, nullptr, false},
      {"a control of the host beside the design", Tool, Tool, nullptr, true},
      {"a control on the base control", Label, Label, Label, true},
      {"the base control", Base, Base, Base, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.What);
    Moves.clear();
    Ups.clear();
    RightUps.clear();
    const TPoint P = Center(C.Control);
    MouseMove(P);
    MouseDown(Center(C.Pressed));
    MouseUp(P);
    if (C.RightClick) Click(P, mbRight);
    const std::vector<TControl*> Once = C.Told ? std::vector<TControl*>{C.Told} : std::vector<TControl*>{};
    EXPECT_EQ(Moves, Once);
    EXPECT_EQ(Ups, Once);
    EXPECT_EQ(RightUps, C.RightClick ? Once : std::vector<TControl*>{});
  }
  SetPopupMenuHook(nullptr);
}

// The three kinds of drag, each released with Shift held.
TEST_F(DragTest, ReleaseWithShiftChangesNothing) {
  TLabel* Label = AddLabel(Base, 60, 60, 80, 40);
  int Applied = 0;
  Planora->AfterMove = [&](TObject*) { ++Applied; };
  Planora->AfterSized = [&](TObject*) { ++Applied; };
  Planora->Options = {};

  const TPoint MovePress = At(Label, 10, 10);
  Click(MovePress);
  const TPoint SizePress = ScreenCenter(Planora->GrabHandles[hkSE]);
  const TPoint FramePress = At(Base, 250, 200);
  const struct {
    const char* Name;
    TPoint Press;
    TMouseStatus Status;
  } Cases[] = {{"move", MovePress, msMoving}, {"size", SizePress, msSizing}, {"frame", FramePress, msFraming}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Planora->SelectNone();
    Planora->AddToSelection(Label);
    Planora->ShowSelection(true);
    ProcessEvents();
    MouseDown(C.Press);
    EXPECT_EQ(Planora->MouseStatus, C.Status);
    MouseMove(Offset(C.Press, -40, -30));
    MouseUp(Offset(C.Press, -40, -30), mbLeft, {ssShift});
    EXPECT_EQ(Planora->MouseStatus, msNone);
    EXPECT_EQ(Label->BoundsRect(), Rect(60, 60, 140, 100));
    EXPECT_EQ(Planora->Selection, C.Status == msFraming ? std::vector<TControl*>{} : std::vector<TControl*>{Label});
    TRect Clip;
    EXPECT_FALSE(GetClipCursor(Clip));
    EXPECT_TRUE(NoTraceLeft(Base));
  }
  EXPECT_EQ(Applied, 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
}

TEST_F(DragTest, DoubleClickReachesTheHostNotTheControl) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  std::vector<TControl*> Clicked;
  Planora->OnDblClick = [&](TObject*, TControl* C) { Clicked.push_back(C); };
  bool LabelSaw = false;
  Label->OnDblClick = [&](TObject*) { LabelSaw = true; };
  DoubleClick(Center(Label));
  DoubleClick(At(Base, 300, 250));
  EXPECT_EQ(Clicked, std::vector<TControl*>{Label});
  EXPECT_FALSE(LabelSaw);
}

// A drag ended in its middle (by a key or by leaving edit mode) takes its
// outlines off the screen and lets the cursor go; its release then does
// nothing.
TEST_F(DragTest, DragEndedInTheMiddle) {
  struct TEnd {
    const char* Name;
    std::function<void(TPlanora*)> Run;
    bool Deletes;
  };
  const TEnd Ends[] = {
      {"Escape", [](TPlanora*) { KeyPress(VK_ESCAPE); }, false},
      {"Delete", [](TPlanora*) { KeyPress(VK_DELETE); }, true},
      {"Ctrl+Right", [](TPlanora*) { KeyPress(VK_RIGHT, {ssCtrl}); }, false},
      {"edit mode off", [](TPlanora* D) { D->SetEditMode(false); }, false},
  };
  for (const TEnd& E : Ends) {
    for (const bool Sizing : {false, true}) {
      SCOPED_TRACE(::testing::Message() << E.Name << (Sizing ? " while sizing" : " while moving"));
      TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
      Click(At(Label, 10, 10));
      const TPoint Down = Sizing ? Center(Planora->GrabHandles[hkSE]) : At(Label, 10, 10);
      MouseDown(Down);
      ASSERT_EQ(Planora->MouseStatus, Sizing ? msSizing : msMoving);
      MouseMove(Offset(Down, 24, 16));
      const TRect Before = Label->BoundsRect();
      E.Run(Planora);
      EXPECT_EQ(Planora->MouseStatus, msNone);
      EXPECT_EQ(Planora->CursorClipControl, nullptr);
      TRect Clip;
      EXPECT_FALSE(GetClipCursor(Clip));
      EXPECT_TRUE(NoTraceLeft(Base));
      const std::vector<TControl*> Selected = Planora->Selection;
      const TUndoKind Undo = Planora->GetUndoKind();
      TRect After;
      if (!E.Deletes) After = Label->BoundsRect();
      MouseMove(Offset(Down, 40, 32));
      MouseUp(Offset(Down, 40, 32));
      // The release changes nothing, and shows no handles of nothing.
      if (!E.Deletes) {
        EXPECT_EQ(Label->BoundsRect(), After);
        EXPECT_LE(std::abs(After.Left - Before.Left) + std::abs(After.Width() - Before.Width()), 1);
      }
      EXPECT_EQ(Planora->Selection, Selected);
      EXPECT_EQ(Planora->GetUndoKind(), Undo);
      for (TGrabHandle* H : Planora->GrabHandles) EXPECT_EQ(H->Visible(), Planora->GetControlCount() == 1);
      EXPECT_TRUE(NoTraceLeft(Base));
      Planora->SetEditMode(true);
      Planora->ClearBaseControl();
      Planora->ResetUndo();
    }
  }
}

// The host frees the control being dragged: the confinement keeps no
// pointer to it (an insertion lifts and restores it around the host's
// answer).
TEST_F(DragTest, ControlFreedDuringItsDrag) {
  TLabel* Label = AddLabel(Base, 40, 40, 60, 20);
  const TPoint Down = At(Label, 10, 10);
  MouseDown(Down);
  ASSERT_EQ(Planora->CursorClipControl, Label);
  delete Label;
  EXPECT_EQ(Planora->CursorClipControl, nullptr);
  MouseUp(Down);
  EXPECT_EQ(Planora->MouseStatus, msNone);
  TRect Clip;
  EXPECT_FALSE(GetClipCursor(Clip));
}

}  // namespace
