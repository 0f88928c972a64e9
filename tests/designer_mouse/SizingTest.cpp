// Sizing the single selected control with its grab handles.
#include "MouseSupport.h"

using namespace mousetest;

namespace {

// Exercises sizing of the selected control at two levels. The table test calls ComputeSizingRect
// directly, so the arithmetic of ratio and centre sizing is checked without a mouse. The other
// tests drive a real press, move and release on a grab handle: the press enters msSizing and hides
// the handles, moves update SizingRect and its exclusive-or frame, and the release offers the old
// and new bounds to OnApplySize before AfterSized is reported. A handle can be pressed only once
// its control is selected, so these tests first click the control or add it to the selection.
class SizingTest : public MouseFixture {};

// One call of ComputeSizingRect. Offset is how far the handle travels, while Start and Expected
// hold edges, not sizes: {10, 20, 140, 85} is 130 wide and 65 high.
struct SizeCase {
  const char* Name;
  THandleKind Handle;
  TPlanoraOptions Options;
  TRect Start;
  TPoint Offset;
  TRect Expected;
};

// Several tests compare a label created with AddLabel(Base, 10, 20, 100, 50) against this
// rectangle, so the two must be changed together.
constexpr TRect Box{10, 20, 110, 70};  // 100 x 50: aspect 2
const TPlanoraOptions Prop{planoraProportionalSizing};
const TPlanoraOptions Free{};
const TPlanoraOptions Centre{planoraCenterSizing};
const TPlanoraOptions PropCentre{planoraProportionalSizing, planoraCenterSizing};

// With a kept ratio one axis leads and the other follows. SE by {30, 5} makes the width 130, so
// the height becomes 130 / 2 = 65 and the bottom 85; by {10, 20} the height 70 leads and the width
// becomes 140. Halves round to the even number: 105 / 2 = 52.5 gives 52, 107 / 2 = 53.5 gives 54.
// Centre sizing applies the travel to both sides, so {30, 5} there gives 100 + 60 = 160 by 80
// around the same centre.
TEST_F(SizingTest, ComputeSizingRectTable) {
  const SizeCase Cases[] = {
      {"SE, x leads", hkSE, Prop, Box, {30, 5}, {10, 20, 140, 85}},
      {"SE, y leads", hkSE, Prop, Box, {10, 20}, {10, 20, 150, 90}},
      {"SE, tie to even down", hkSE, Prop, Box, {5, 0}, {10, 20, 115, 72}},
      {"SE, tie to even up", hkSE, Prop, Box, {7, 0}, {10, 20, 117, 74}},
      {"NW, the smaller leads", hkNW, Prop, Box, {-30, -5}, {-20, 5, 110, 70}},
      {"NW past the edge, free", hkNW, Free, Box, {150, 0}, {160, 20, 110, 70}},
      {"NW past the edge, proportional: 0 leads", hkNW, Prop, Box, {150, 0}, Box},
      {"NE, enlarging x leads", hkNE, Prop, Box, {30, -5}, {10, 5, 140, 70}},
      {"NE, enlarging y leads", hkNE, Prop, Box, {5, -20}, {10, 0, 150, 70}},
      {"SW, enlarging x leads", hkSW, Prop, Box, {-30, 5}, {-20, 20, 110, 85}},
      {"SW, enlarging y leads", hkSW, Prop, Box, {-5, 20}, {-30, 20, 110, 90}},
      {"edges ignore the ratio", hkE, Prop, Box, {10, 7}, {10, 20, 120, 70}},
      {"N", hkN, Free, Box, {3, -10}, {10, 10, 110, 70}},
      {"S", hkS, Free, Box, {3, 10}, {10, 20, 110, 80}},
      {"W", hkW, Free, Box, {-10, 3}, {0, 20, 110, 70}},
      {"centre E widens both ways", hkE, Centre, Box, {10, 0}, {0, 20, 120, 70}},
      {"centre N", hkN, Centre, Box, {0, -5}, {10, 15, 110, 75}},
      {"centre SE proportional", hkSE, PropCentre, Box, {30, 5}, {-20, 5, 140, 85}},
      {"centre SW", hkSW, Centre, Box, {-10, 10}, {0, 10, 120, 80}},
      {"centre NE", hkNE, Centre, Box, {10, -10}, {0, 10, 120, 80}},
      {"centre NW", hkNW, Centre, Box, {-10, -10}, {0, 10, 120, 80}},
      {"centre W", hkW, Centre, Box, {-10, 0}, {0, 20, 120, 70}},
      {"centre S", hkS, Centre, Box, {0, 10}, {10, 10, 110, 80}},
      // Without height or width there is no ratio to keep: sized freely.
      {"no height", hkSE, Prop, {10, 20, 110, 20}, {10, 5}, {10, 20, 120, 25}},
      {"no width", hkSE, Prop, {10, 20, 10, 70}, {10, 5}, {10, 20, 20, 75}},
      {"no size", hkNW, Prop, {10, 20, 10, 20}, {-4, -6}, {6, 14, 10, 20}},
  };
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  Planora->AddToSelection(Label);
  for (const SizeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The computation starts from the control's current bounds, so each case puts its own start in
    // place. This relies on the fixture's labels having auto-size off; otherwise the label could
    // fall back to its caption's size.
    Label->SetBoundsRect(C.Start);
    Planora->Options = C.Options;
    // The raw result may be inside out: NW by {150, 0} without a ratio has its left edge at 160
    // and its right at 110. Keeping a width from going below 0 is a matter for the whole drag,
    // tested further down.
    EXPECT_EQ(Planora->ComputeSizingRect(Label, C.Offset, C.Handle), C.Expected);
  }
}

// A drag from the shared start rectangle. Expected is what the control ends with after the
// release, not the raw result of the computation.
struct DragCase {
  const char* Name;
  THandleKind Handle;
  TPoint Offset;
  TRect Expected;
};

TEST_F(SizingTest, HandleDragSizesTheControl) {
  const DragCase Cases[] = {
      {"south-east, proportional", hkSE, {30, 5}, {10, 20, 140, 85}},
      // Past the opposite edge the width ends at 0, never below.
      {"west past the east edge", hkW, {130, 0}, {140, 20, 140, 70}},
  };
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  for (const DragCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Label->SetBoundsRect(Box);
    // Both cases run with the ratio option on; the west handle ignores it, since an edge handle
    // changes one axis only.
    Planora->Options = Prop;
    // The bounds were just reset from code, so the click selects the label again and brings the
    // handles to its present edges before one is pressed.
    Click(At(Label, 50, 25));
    ProcessEvents();
    std::vector<TRect> Offered;
    int Sized = 0;
    // Apply arrives as true, so a host that leaves it alone accepts the size. The two rectangles
    // are kept to check both the order of the events and what was offered.
    Planora->OnApplySize = [&](TObject*, TControl* Control, TRect Old, TRect New, bool& Apply) {
      EXPECT_EQ(Control, Label);
      EXPECT_TRUE(Apply);
      Offered = {Old, New};
    };
    Planora->AfterSized = [&](TObject*) {
      EXPECT_EQ(Offered.size(), size_t(2)) << "OnApplySize comes first";
      ++Sized;
    };
    TGrabHandle* Handle = Planora->GrabHandles[C.Handle];
    const TPoint Down = Center(Handle);
    MouseDown(Down);
    EXPECT_EQ(Planora->MouseStatus, msSizing);
    EXPECT_EQ(Planora->SizingHandle, C.Handle);
    MouseMove(Offset(Down, C.Offset.X, C.Offset.Y));
    // The handles are gone while the frame is up.
    EXPECT_FALSE(Handle->Visible());
    MouseUp(Offset(Down, C.Offset.X, C.Offset.Y));
    EXPECT_EQ(Label->BoundsRect(), C.Expected);
    // The host is offered the very rectangle that the drag tracked in SizingRect.
    EXPECT_EQ(Offered, (std::vector<TRect>{Box, Planora->SizingRect}));
    EXPECT_EQ(Sized, 1);
    EXPECT_EQ(Planora->GetUndoKind(), ukSize);
    EXPECT_TRUE(Handle->Visible());
    // The handles follow the new bounds: after the west case the left edge is 140, so the
    // north-west handle starts at 138.
    EXPECT_EQ(Planora->GrabHandles[hkNW]->Left(), C.Expected.Left - 2);
    EXPECT_TRUE(NoTraceLeft(Base));
  }
}

// A handle drag cannot take a control past its Constraints: the frame and
// the new bounds stop at the limit, and the edge the handle does not move
// (with centre sizing, the centre) stays where it was.
TEST_F(SizingTest, HandleDragStopsAtTheConstraints) {
  struct Case {
    const char* Name;
    THandleKind Handle;
    TPlanoraOptions Options;
    TPoint Offset;
    TRect Expected;
  };
  // Widths are held to 60..150 and heights to 30..60. West by 130 asks for 100 - 130 = -30, which
  // is raised to 60; the right edge stays at 110, so the left stops at 50. Centre east by 40 asks
  // for 180, which is cut to 150 and laid around the centre 60, giving -15 to 135.
  const Case Cases[] = {
      {"west past the east edge", hkW, Free, {130, 0}, {50, 20, 110, 70}},
      {"east, wide", hkE, Free, {100, 0}, {10, 20, 160, 70}},
      {"north-west, small", hkNW, Free, {50, 30}, {50, 40, 110, 70}},
      {"north, tall", hkN, Free, {0, -15}, {10, 10, 110, 70}},
      {"south-east, large", hkSE, Free, {90, 90}, {10, 20, 160, 80}},
      {"within the limits", hkSE, Free, {-20, 10}, {10, 20, 90, 80}},
      {"centre east, wide", hkE, Centre, {40, 0}, {-15, 20, 135, 70}},
      {"centre south, short", hkS, Centre, {0, -20}, {10, 30, 110, 60}},
  };
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  // The 100 x 50 start lies within all four limits, so resetting the label to it in each round is
  // not itself altered by them.
  Label->Constraints()->SetMinWidth(60);
  Label->Constraints()->SetMaxWidth(150);
  Label->Constraints()->SetMinHeight(30);
  Label->Constraints()->SetMaxHeight(60);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Label->SetBoundsRect(Box);
    Planora->Options = C.Options;
    Click(At(Label, 50, 25));
    ProcessEvents();
    const TPoint Down = Center(Planora->GrabHandles[C.Handle]);
    MouseDown(Down);
    MouseMove(Offset(Down, C.Offset.X, C.Offset.Y));
    // Checked before the release, because the frame itself has to stop at the limit, not just the
    // bounds applied afterwards.
    EXPECT_EQ(Planora->SizingRect, C.Expected);
    MouseUp(Offset(Down, C.Offset.X, C.Offset.Y));
    EXPECT_EQ(Label->BoundsRect(), C.Expected);
    EXPECT_TRUE(NoTraceLeft(Base));
  }
}

// An auto-sized label keeps its caption's size through a handle drag, so
// that the screen, the file and the reloaded design agree.
TEST_F(SizingTest, AnAutoSizedLabelShowsWhatASaveKeeps) {
  // The base fixture's AddLabel is named explicitly, as the one in MouseFixture turns auto-size
  // off.
  TLabel* Label = DesignFixture::AddLabel(Base, 40, 40, 10, 10);
  Label->SetAutoSize(true);
  Label->SetCaption("Label1");
  const TRect Fitted = Label->BoundsRect();
  Planora->Options = Free;
  Click(At(Label, 3, 3));
  ProcessEvents();
  const TPoint Down = Center(Planora->GrabHandles[hkSE]);
  MouseDown(Down);
  MouseMove(Offset(Down, 96, 34));
  MouseUp(Offset(Down, 96, 34));
  EXPECT_EQ(Label->BoundsRect(), Fitted);
  EXPECT_TRUE(NoTraceLeft(Base));

  // The bounds are copied before loading, and the label is then looked up by name, so the old
  // pointer is not needed once the design has been read back.
  const TRect Shown = Label->BoundsRect();
  TMemoryStream Saved;
  Planora->SaveBCToStream(&Saved);
  // Saving leaves the stream at its end; loading has to start from the beginning.
  Saved.SetPosition(0);
  Planora->LoadBCFromStream(&Saved);
  auto* Back = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  ASSERT_TRUE(Back);
  EXPECT_EQ(Back->BoundsRect(), Shown);
}

TEST_F(SizingTest, FrameShowsTheNewBoundsWhileDragging) {
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  Planora->Options = Prop;
  Click(At(Label, 50, 25));
  const TPoint Down = Center(Planora->GrabHandles[hkSE]);
  MouseDown(Down);
  // The handles have left the screen before the first frame was drawn, so
  // nothing repaints under it later.
  const TWindowPixels Pressed = Pixels();
  ProcessEvents();
  EXPECT_EQ(Pixels().DiffCount(Pressed), 0);
  // The press has already drawn the frame. Drawing it again with the exclusive-or pen erases it,
  // which gives a picture without the frame to compare with; the second call puts it back, so that
  // the next move erases a frame that is really there.
  Planora->DrawSizingFrame();
  const TWindowPixels Plain = Pixels();
  Planora->DrawSizingFrame();
  EXPECT_TRUE(FrameShown(Plain, Pixels(), Base, Box));
  MouseMove(Offset(Down, 30, 5));
  EXPECT_TRUE(FrameShown(Plain, Pixels(), Base, Rect(10, 20, 140, 85)));
  MouseUp(Offset(Down, 30, 5));
  EXPECT_TRUE(NoTraceLeft(Base));
}

// A host that clears Apply cancels the whole change: bounds stay, AfterSized is not reported and
// nothing can be undone, yet the handles come back around the old bounds.
TEST_F(SizingTest, RefusedSizeChangesNothing) {
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  Planora->Options = Free;
  Click(At(Label, 50, 25));
  int Sized = 0;
  Planora->OnApplySize = [&](TObject*, TControl*, TRect, TRect, bool& Apply) { Apply = false; };
  Planora->AfterSized = [&](TObject*) { ++Sized; };
  const TPoint Down = Center(Planora->GrabHandles[hkE]);
  MouseDown(Down);
  MouseMove(Offset(Down, 40, 0));
  MouseUp(Offset(Down, 40, 0));
  EXPECT_EQ(Label->BoundsRect(), Box);
  EXPECT_EQ(Sized, 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_TRUE(Planora->GrabHandles[hkE]->Visible());
  EXPECT_EQ(Planora->GrabHandles[hkE]->Left(), 107);
  EXPECT_TRUE(NoTraceLeft(Base));
}

// AfterSized tells that a sizing ended, not that the size changed: a press and release without a
// move reports it once but records no undo step.
TEST_F(SizingTest, ReleaseInPlaceStillReportsSized) {
  TLabel* Label = AddLabel(Base, 10, 20, 100, 50);
  Click(At(Label, 50, 25));
  int Sized = 0;
  Planora->AfterSized = [&](TObject*) { ++Sized; };
  Click(Center(Planora->GrabHandles[hkS]));
  EXPECT_EQ(Sized, 1);
  EXPECT_EQ(Label->BoundsRect(), Box);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
}

}  // namespace

namespace {
// A windowed control repaints only itself when its handles go: the rest of
// the handles' area must not be painted over the first frame later.
TEST_F(SizingTest, WindowedControlSizesWithoutTrace) {
  TPanel* Panel = AddPanel(Base, 40, 40, 120, 80);
  Planora->Options = {};
  Click(At(Panel, 60, 40));
  ProcessEvents();
  // The bounds are not reset between the two drags, so they add up. South-east by {16, 8} moves
  // the right edge from 160 to 176 and the bottom from 120 to 128; north then moves only the top,
  // from 40 to 48.
  for (THandleKind Kind : {hkSE, hkN}) {
    const TPoint Down = Center(Planora->GrabHandles[Kind]);
    MouseDown(Down);
    // Taken before pending events run, so that a late repaint over the frame shows up as a
    // difference.
    const TWindowPixels Pressed = Pixels();
    ProcessEvents();
    EXPECT_EQ(Pixels().DiffCount(Pressed), 0);
    MouseMove(Offset(Down, 16, 8));
    MouseUp(Offset(Down, 16, 8));
    EXPECT_TRUE(NoTraceLeft(Base));
  }
  EXPECT_EQ(Panel->BoundsRect(), Rect(40, 48, 176, 128));
}
}  // namespace

namespace {
// A press on a handle is the designer's, whatever control the hidden handle
// uncovers: no widget below may take it (a combo box would open its list,
// and the release would never come back), so every drag ends on release.
TEST_F(SizingTest, EveryControlClassEndsTheSizingOnRelease) {
  const char* const Names[] = {"TLabel",         "TEdit",           "TMemo",        "TButton",
                               "TCheckBox",      "TRadioButton",    "TListBox",     "TComboBox",
                               "TScrollBar",     "TGroupBox",       "TRadioGroup",  "TPanel",
                               "TBitBtn",        "TSpeedButton",    "TTabSet",      "TNotebook",
                               "TMaskEdit",      "TOutline",        "TStringGrid",  "TDrawGrid",
                               "TImage",         "TShape",          "TBevel",       "THeader",
                               "TScrollBox",     "TPaintBox",       "TFileListBox", "TDirectoryListBox",
                               "TDriveComboBox", "TFilterComboBox", "TMediaPlayer"};
  for (const char* Name : Names) {
    SCOPED_TRACE(Name);
    // Classes are found by their registered names, so a name that is not registered ends the test
    // here.
    TPersistentClass Class = GetClass(QString::fromLatin1(Name));
    ASSERT_NE(Class, nullptr);
    auto* Control = dynamic_cast<TControl*>(CreateComponent(Class, Form));
    ASSERT_NE(Control, nullptr);
    // The same name serves every round, which works because the control is deleted at the end of
    // each one.
    Control->SetName(QStringLiteral("Probe1"));
    Control->SetBounds(60, 60, 120, 60);
    Control->SetParent(Base);
    ProcessEvents();
    // Selected from code rather than by a click, so that only the presses on the handles are under
    // test.
    Planora->AddToSelection(Control);
    Planora->ShowSelection(true);
    for (THandleKind Kind : {hkW, hkN, hkSE}) {
      SCOPED_TRACE(::testing::Message() << "handle " << int(Kind));
      Click(Center(Planora->GrabHandles[Kind]));
      EXPECT_EQ(Planora->MouseStatus, msNone);
      EXPECT_EQ(Planora->CursorClipControl, nullptr);
      EXPECT_TRUE(Planora->GrabHandles[Kind]->Visible());
    }
    // Nothing is left pointing at it once it is gone.
    delete Control;
    Click(At(Base, 350, 250));
    EXPECT_EQ(Planora->MouseStatus, msNone);
    EXPECT_EQ(Planora->CursorClipControl, nullptr);
  }
}
}  // namespace
