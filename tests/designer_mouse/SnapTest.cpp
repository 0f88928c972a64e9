// Snapping of drags: to grid points, to the snaplines of the siblings and
// the parent's edges, Alt suspending it, the snaplines on screen, and the
// feedback a host hears while a drag goes on.
#include <string>

#include "MouseSupport.h"
#include "toolkit/core/ObjectText.h"

using namespace mousetest;

namespace {

// This rounds the distance dragged, not the place reached: a drag of 30 from a left edge of 13
// becomes 32 and ends at 45.
const TPlanoraOptions Offsets{planoraSnapToGrid};
// This rounds the place reached: the same drag comes to 43 and lands on 40, the nearest multiple
// of 8.
const TPlanoraOptions Points{planoraSnapToGridPoints};
const TPlanoraOptions Lines{planoraSnaplines};
const TPlanoraOptions LinesAndPoints{planoraSnaplines, planoraSnapToGridPoints};
const TPlanoraOptions LinesAndOffsets{planoraSnaplines, planoraSnapToGrid};

class SnapTest : public MouseFixture {
 protected:
  void SetUp() override {
    MouseFixture::SetUp();
    // A skip in the base SetUp ends only that call, so this one has to return by itself before it
    // adds controls.
    if (IsSkipped()) return;
    // A lies off the grid; B is the sibling whose lines A meets.
    A = AddLabel(Base, 13, 21, 60, 20);
    // B's lines are at 150, 175 and 200 across and at 100, 115 and 130 down; the expected bounds
    // below follow from these.
    B = AddLabel(Base, 150, 100, 50, 30);
  }
  // Drags from a point of Control by (DX, DY) in steps, with Shift held
  // during the moves; Release false keeps the button down.
  void DragBy(const TPoint& From, int DX, int DY, TShiftState Shift = {}, bool Release = true) {
    MouseDown(From);
    // Multiplying before dividing makes the third step exactly (DX, DY); only the steps between
    // are rounded. A DX of 125 gives 41, 83 and 125.
    for (int I = 1; I <= 3; ++I) MouseMove(Offset(From, DX * I / 3, DY * I / 3), Shift + TShiftState{ssLeft});
    // The release carries no modifiers, because Shift at that moment would drop the drag. The
    // cases with Alt therefore also check that the release keeps what the last move arrived at.
    if (Release) MouseUp(Offset(From, DX, DY), mbLeft);
    ProcessEvents();
  }
  // The SE handle's point of A's bottom-right corner.
  TPoint Corner() const { return A->ClientToScreen(Point(A->Width(), A->Height())); }
  TLabel* A = nullptr;
  TLabel* B = nullptr;
};

struct SnapCase {
  const char* Name;
  TPlanoraOptions Options;
  bool Size;  // with the SE handle, else a move
  bool Alt;
  TPoint Drag;
  // Left, top, right and bottom of A, which starts each case at 13, 21, 73, 41.
  TRect Expected;
};

TEST_F(SnapTest, MovesAndSizesSnapByTheOptions) {
  const int W = Base->ClientWidth();
  // Each axis snaps on its own. A drag by 135, 60 brings A to 148, 81: the left edge is 2 from B's
  // 150 and takes it, while 81 has no matching line near and stays, goes to 80 with grid points,
  // or to 85 when the offset 60 becomes 64. A drag by 134 leaves the left edge 3 away but the
  // centre, 177, only 2 from B's 175, so the centre wins and A starts at 145.
  const SnapCase Cases[] = {
      {"offset snaps, as always", Offsets, false, false, {30, 5}, {45, 29, 105, 49}},
      {"offset snaps, Alt changes nothing", Offsets, false, true, {30, 5}, {45, 29, 105, 49}},
      {"no snapping", {}, false, false, {30, 5}, {43, 26, 103, 46}},
      {"top-left to the grid point", Points, false, false, {30, 5}, {40, 24, 100, 44}},
      {"Alt suspends the grid points", Points, false, true, {30, 5}, {43, 26, 103, 46}},
      {"left edge to the sibling's", Lines, false, false, {135, 60}, {150, 81, 210, 101}},
      {"snapline beats the grid", LinesAndPoints, false, false, {135, 60}, {150, 80, 210, 100}},
      {"snapline beats the grid offset", LinesAndOffsets, false, false, {135, 60}, {150, 85, 210, 105}},
      {"grid beyond the distance", LinesAndPoints, false, false, {147, 60}, {160, 80, 220, 100}},
      {"Alt suspends the snaplines", LinesAndPoints, false, true, {135, 60}, {148, 81, 208, 101}},
      {"the nearer line wins: centres", Lines, false, false, {134, 60}, {145, 81, 205, 101}},
      {"bottom edge to the sibling's", Lines, false, false, {-3, 92}, {10, 110, 70, 130}},
      {"right edge to the parent's", Lines, false, false, {W - 76, 0}, {W - 60, 21, W, 41}},
      {"left edge to the parent's", Lines, false, false, {-10, 0}, {0, 21, 60, 41}},
      {"size: right edge to the sibling's", Lines, true, false, {125, 10}, {13, 21, 200, 51}},
      {"size: bottom edge to the sibling's top is no line", Lines, true, false, {0, 58}, {13, 21, 73, 99}},
      {"size: edges to the grid", Points, true, false, {30, 5}, {13, 21, 104, 48}},
      {"size: offset snaps, as always", Offsets, true, false, {30, 5}, {13, 21, 105, 49}},
  };
  const TRect Start = A->BoundsRect();
  for (const SnapCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    A->SetBoundsRect(Start);
    Planora->SelectNone();
    Planora->Options = C.Options;
    ProcessEvents();
    if (C.Size) {
      // The corner sizes A only while A is selected and its handles are shown.
      Planora->AddToSelection(A);
      Planora->ShowSelection(true);
      ProcessEvents();
      DragBy(Corner(), C.Drag.X, C.Drag.Y, C.Alt ? TShiftState{ssAlt} : TShiftState{});
    } else {
      DragBy(At(A, 5, 5), C.Drag.X, C.Drag.Y, C.Alt ? TShiftState{ssAlt} : TShiftState{});
    }
    EXPECT_EQ(A->BoundsRect(), C.Expected);
    // Some cases drop A over B, so this catches a drag that moved both or took the wrong control.
    EXPECT_EQ(B->BoundsRect(), Rect(150, 100, 200, 130));
  }
}

TEST_F(SnapTest, AGroupSnapsByItsOuterEdges) {
  TLabel* C = AddLabel(Base, 40, 50, 30, 10);  // the group reaches from 13 to 73, 21 to 60
  Planora->Options = Lines;
  Planora->AddToSelection(A);
  Planora->AddToSelection(C);
  ProcessEvents();
  // The group's bottom (60 + 68) comes within 2 of B's bottom.
  DragBy(At(A, 5, 5), 100, 68);
  // The whole group goes down 70 instead of 68. Across it keeps to 100: its right edge, 173, is 2
  // from B's centre at 175, but an edge does not snap to a centre.
  EXPECT_EQ(A->BoundsRect(), Rect(113, 91, 173, 111));
  EXPECT_EQ(C->BoundsRect(), Rect(140, 120, 170, 130));
}

TEST_F(SnapTest, SnaplinesShowAcrossBothControlsAndLeaveNoTrace) {
  Planora->Options = Lines;
  MoveCursorOffTheDesign();
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  // A's left edge meets B's at 150, above it; the line runs from A's top
  // to B's bottom.
  DragBy(At(A, 5, 5), 135, 30, {}, false);
  const TWindowPixels During = Pixels();
  // The line inverts what lies under it, so it is found by comparison with the earlier picture:
  // white 0xFFFFFF XOR 0xFFFF00 gives 0x0000FF.
  const auto Blue = [&](int Y) {
    const TPoint P = Base->ClientToScreen(Point(150, Y));
    return During.PixelAt(P) == (Before.PixelAt(P) ^ 0xFFFF00u);
  };
  // A now reaches down to 71 and B starts at 100, so 85 lies on neither.
  EXPECT_TRUE(Blue(85)) << "between the two";
  EXPECT_TRUE(Blue(125)) << "along the sibling";
  EXPECT_FALSE(Blue(140)) << "past the sibling";
  // Released with Shift, the drag ends without effect and nothing stays.
  MouseUp(At(B, 0, 0), mbLeft, {ssShift});
  ProcessEvents();
  EXPECT_EQ(A->BoundsRect(), Rect(13, 21, 73, 41));
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
  // Drags that move and size leave only what a repaint shows.
  DragBy(At(A, 5, 5), 135, 60);
  EXPECT_EQ(A->Left(), 150);
  EXPECT_EQ(Pixels().DiffCount(RepaintedWithTheMarks()), 0);
  DragBy(Corner(), -8, 20);
  // The right edge comes to 202 and snaps to B's 200; the bottom reaches 121, 9 short of B's 130,
  // and stays.
  EXPECT_EQ(A->BoundsRect(), Rect(150, 81, 200, 121));
  EXPECT_EQ(Pixels().DiffCount(RepaintedWithTheMarks()), 0);
  // Ended by Escape in the middle, with the line shown.
  Planora->SelectNone();
  // The drags above changed A, so its first bounds are set again for the next drag to meet the
  // line at 150.
  A->SetBounds(13, 21, 60, 20);
  MoveCursorOffTheDesign();
  ProcessEvents();
  const TWindowPixels Again = Pixels();
  DragBy(At(A, 5, 5), 135, 30, {}, false);
  KeyPress(VK_ESCAPE);
  // The button is still down after Escape. This release has no Shift, so it would apply the move
  // if Escape had not ended the drag.
  MouseUp(At(B, 0, 0), mbLeft);
  MoveCursorOffTheDesign();
  ProcessEvents();
  Planora->SelectNone();
  ProcessEvents();
  EXPECT_EQ(A->BoundsRect(), Rect(13, 21, 73, 41));
  EXPECT_EQ(Pixels().DiffCount(RepaintedWithTheMarks()), 0);
  (void)Again;
}

TEST_F(SnapTest, InsertedControlsLandOnTheGridPoint) {
  Planora->OnInsertQuery = [](TObject*, TControl*, TControlClass& Class) { Class = ClassOf<TPanel>(); };
  for (bool On : {false, true}) {
    SCOPED_TRACE(On ? "grid points" : "as always");
    Planora->Options = On ? Points : Offsets;
    // The point lies below A, whose bottom is 41, so the click meets the bare base. Its nearest
    // multiples of 8 are 48 and 64.
    Click(At(Base, 45, 61));
    ASSERT_EQ(Planora->GetControlCount(), 1);
    TControl* New = Planora->Selection.front();
    EXPECT_EQ(Point(New->Left(), New->Top()), On ? Point(48, 64) : Point(45, 61));
    // The control leaves the selection before it is deleted, and it must be gone before the second
    // pass clicks the same point.
    Planora->SelectNone();
    delete New;
  }
}

TEST_F(SnapTest, DragFeedbackTellsWhereTheControlGoes) {
  std::vector<TRect> Seen;
  std::vector<TControl*> Of;
  Planora->OnDragFeedback = [&](TObject* Sender, TControl* C, TRect R) {
    EXPECT_EQ(Sender, Planora);
    Of.push_back(C);
    Seen.push_back(R);
  };
  Planora->Options = Points;
  DragBy(At(A, 5, 5), 30, 5);
  // A report per move and one at the end, with the bounds the move applied.
  ASSERT_EQ(Seen.size(), 4u);
  EXPECT_EQ(Seen[2], Rect(40, 24, 100, 44));
  EXPECT_EQ(Seen[3], A->BoundsRect());
  EXPECT_EQ(Of, std::vector<TControl*>(4, A));
  Seen.clear();
  DragBy(Corner(), 9, 9);
  ASSERT_EQ(Seen.size(), 4u);
  // The corner goes from 100, 44 to 109, 53 and each edge on to its nearest multiple of 8; the top
  // left stays.
  EXPECT_EQ(Seen[3], Rect(40, 24, 112, 56));
  EXPECT_EQ(Seen[3], A->BoundsRect());
  // A size the host refuses ends where the control is.
  Seen.clear();
  Planora->OnApplySize = [](TObject*, TControl*, TRect, TRect, bool& Apply) { Apply = false; };
  DragBy(Corner(), 16, 16);
  ASSERT_EQ(Seen.size(), 4u);
  // While moving, the reports give the size aimed at; the refusal shows only in the last one,
  // which has the old bounds.
  EXPECT_EQ(Seen[2], Rect(40, 24, 128, 72));
  EXPECT_EQ(Seen[3], Rect(40, 24, 112, 56));
  // Each nudge reports.
  Seen.clear();
  MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
  // Ctrl moves by one pixel and Shift sizes by one. Neither goes to the grid, although grid points
  // are on: 41 is no multiple of 8.
  KeyPress(VK_RIGHT, {ssCtrl});
  KeyPress(VK_DOWN, {ssShift});
  EXPECT_EQ(Seen, (std::vector<TRect>{Rect(41, 24, 113, 56), Rect(41, 24, 113, 57)}));
}

TEST_F(SnapTest, NewPropertiesAreStoredOnlyAwayFromTheirDefaults) {
  const auto Text = [&] {
    TMemoryStream Binary, Out;
    // The writer is a temporary, destroyed at the end of this statement and so before the stream
    // is rewound and read.
    TWriter(&Binary, 4096).WriteRootComponent(Planora);
    Binary.SetPosition(0);
    ObjectBinaryToText(&Binary, &Out);
    return String::fromUtf8(Out.Bytes());
  };
  const String Plain = Text();
  EXPECT_FALSE(Plain.contains("SnapDistance"));
  EXPECT_FALSE(Plain.contains("LockControls"));
  EXPECT_FALSE(Plain.contains("ShowGrid"));
  Planora->SnapDistance = 6;
  Planora->SetLockControls(true);
  Planora->SetShowGrid(true);
  const String Changed = Text();
  EXPECT_TRUE(Changed.contains("SnapDistance = 6"));
  EXPECT_TRUE(Changed.contains("LockControls = True"));
  EXPECT_TRUE(Changed.contains("ShowGrid = True"));
}

TEST_F(SnapTest, TheGridShowsUnderTheControlsInEditModeAndStaysOutOfTheDesign) {
  TPanel* P = AddPanel(Base, 100, 150, 80, 60);
  P->SetBevelOuter(bvNone);
  auto* S = new TShape(Form);
  S->SetBounds(16, 80, 40, 40);
  S->Brush()->SetColor(clRed);
  S->SetParent(Base);
  MoveCursorOffTheDesign();
  ProcessEvents();
  const QByteArray Design = [&] {
    TMemoryStream M;
    Planora->SaveBCToStream(&M);
    return M.Bytes();
  }();
  const auto Pixel = [&](TControl* C, int X, int Y) {
    ProcessEvents();
    return Pixels().PixelAt(C->ClientToScreen(Point(X, Y)));
  };
  struct Case {
    const char* Name;
    bool Show, Edit;
    unsigned OnBase, OnPanel, UnderShape;
  };
  const Case Cases[] = {
      {"off", false, true, 0xFFFFFF, 0xF0F0F0, 0xFF0000},
      {"on", true, true, 0x000000, 0x000000, 0xFF0000},
      {"on, out of edit mode", true, false, 0xFFFFFF, 0xF0F0F0, 0xFF0000},
  };
  // The panel's face is measured at a point off the dots; 0xF0F0F0 in the table only marks the
  // cases that expect it.
  const unsigned PanelFace = Pixel(P, 3, 3);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Planora->SetShowGrid(C.Show);
    Planora->SetEditMode(C.Edit);
    EXPECT_EQ(Pixel(Base, 96, 8), C.OnBase);
    EXPECT_EQ(Pixel(Base, 97, 8), 0xFFFFFFu) << "between the dots";
    // Dots count from each container's own corner: 16, 8 in P is 116, 158 in the base, which is no
    // grid point there.
    EXPECT_EQ(Pixel(P, 16, 8), C.OnPanel == 0xF0F0F0 ? PanelFace : C.OnPanel);
    // This is 24, 88 in the base, where a dot would show if the shape did not cover it.
    EXPECT_EQ(Pixel(S, 8, 8), C.UnderShape);
    TMemoryStream M;
    Planora->SaveBCToStream(&M);
    EXPECT_EQ(M.Bytes(), Design);
  }
}

TEST_F(SnapTest, DragsOverTheGridLeaveNoTrace) {
  Planora->Options = LinesAndPoints;
  Planora->SetShowGrid(true);
  MoveCursorOffTheDesign();
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  for (TShiftState Shift : {TShiftState{}, TShiftState{ssAlt}}) {
    DragBy(At(A, 5, 5), 135, 30, Shift, false);
    MouseUp(At(B, 0, 0), mbLeft, {ssShift});
    MoveCursorOffTheDesign();
    Planora->SelectNone();
    ProcessEvents();
    EXPECT_EQ(Pixels().DiffCount(Before), 0);
  }
  DragBy(At(A, 5, 5), 135, 30);
  // The left edge, at 148, takes B's line at 150; the top, at 51, has no line near and goes to the
  // grid at 48.
  EXPECT_EQ(A->BoundsRect(), Rect(150, 48, 210, 68));
  EXPECT_EQ(Pixels().DiffCount(RepaintedWithTheMarks()), 0);
}

}  // namespace
