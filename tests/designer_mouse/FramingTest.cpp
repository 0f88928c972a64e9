// Selecting with a rubber band drawn on the bare base control.
#include "MouseSupport.h"

using namespace mousetest;

namespace {

class FramingTest : public MouseFixture {
 protected:
  // Draws a frame between two client points of the base control.
  void Frame(const TPoint& From, const TPoint& To, TShiftState Shift = {}) {
    const TPoint Down = At(Base, From.X, From.Y);
    MouseDown(Down, mbLeft, Shift);
    MouseMove(At(Base, (From.X + To.X) / 2, (From.Y + To.Y) / 2), Shift);
    MouseMove(At(Base, To.X, To.Y), Shift);
    MouseUp(At(Base, To.X, To.Y), mbLeft, Shift);
  }
};

TEST_F(FramingTest, SelectsWhatItOverlapsInAnyDirection) {
  TLabel* A = AddLabel(Base, 100, 100, 40, 20);
  TLabel* B = AddLabel(Base, 160, 100, 40, 20);
  TLabel* Outside = AddLabel(Base, 300, 200, 40, 20);
  // A control without width or height is still reached by a frame.
  TLabel* Empty = AddLabel(Base, 120, 140, 0, 0);
  (void)Outside;
  const struct {
    TPoint From, To;
  } Directions[] = {{{90, 90}, {170, 150}}, {{170, 150}, {90, 90}}, {{170, 90}, {90, 150}}, {{90, 150}, {170, 90}}};
  for (const auto& D : Directions) {
    SCOPED_TRACE(::testing::Message() << "from (" << D.From.X << ", " << D.From.Y << ") to (" << D.To.X << ", "
                                      << D.To.Y << ")");
    Frame(D.From, D.To);
    EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B, Empty}));
  }
}

TEST_F(FramingTest, TouchingAnEdgeSelectsNothing) {
  TLabel* A = AddLabel(Base, 100, 100, 40, 20);
  const struct {
    TPoint From, To;
    bool Selects;
  } Cases[] = {
      {{60, 60}, {100, 110}, false},                                   // ends on the left edge
      {{60, 60}, {101, 110}, true},   {{140, 60}, {180, 110}, false},  // starts on the right edge
      {{139, 60}, {180, 110}, true},  {{60, 120}, {120, 180}, false},  // starts on the bottom edge
      {{110, 60}, {120, 100}, false},                                  // ends on the top edge
      {{110, 60}, {120, 101}, true},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "from (" << C.From.X << ", " << C.From.Y << ") to (" << C.To.X << ", "
                                      << C.To.Y << ")");
    Frame(C.From, C.To);
    EXPECT_EQ(Planora->Selection, C.Selects ? std::vector<TControl*>{A} : std::vector<TControl*>{});
  }
}

TEST_F(FramingTest, CtrlReachesIntoContainers) {
  TPanel* P = AddPanel(Base, 200, 100, 150, 100);
  TLabel* X = AddLabel(P, 10, 10, 40, 20);
  TLabel* Y = AddLabel(P, 100, 60, 40, 20);
  (void)Y;
  // The frame covers the panel's corner and the label in it.
  Frame({180, 80}, {230, 125});
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{P});
  Frame({180, 80}, {230, 125}, {ssCtrl});
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{P, X}));
}

TEST_F(FramingTest, RubberBandShowsWhileDrawnAndLeavesNoTrace) {
  AddLabel(Base, 300, 200, 40, 20);
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  // Framing an empty area, up and to the left: the band stands between the
  // press point and the cursor, never snapped to the grid.
  const TPoint Down = At(Base, 150, 150);
  MouseDown(Down);
  EXPECT_EQ(Planora->MouseStatus, msFraming);
  TRect Clip;
  ASSERT_TRUE(GetClipCursor(Clip));
  EXPECT_EQ(Clip, ScreenClient(Base));
  EXPECT_EQ(Pixels().DiffCount(Before), 0) << "nothing is drawn before the first move";
  MouseMove(Offset(Down, -37, -21));
  EXPECT_EQ(Planora->DragDelta, Point(-37, -21));
  TRect R;
  Planora->DrawSelectFrame(R);  // erase, to look at what it spans
  EXPECT_EQ(R, Rect(113, 129, 150, 150));
  EXPECT_EQ(Pixels().DiffCount(Before), 0) << "drawing the band twice restores the pixels";
  Planora->DrawSelectFrame(R);
  const TWindowPixels During = Pixels();
  EXPECT_GT(During.DiffCount(Before), 20) << "the band is visible";
  // Only the outline changes: the inside stays as it was.
  EXPECT_EQ(During.PixelAt(At(Base, 130, 140)), Before.PixelAt(At(Base, 130, 140)));
  MouseMove(Offset(Down, -60, -40));
  MouseUp(Offset(Down, -60, -40));
  EXPECT_TRUE(Planora->Selection.empty());
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
  EXPECT_FALSE(GetClipCursor(Clip));
}

}  // namespace

// After the selection is cleared the handles are hidden but keep their place:
// a press where one stood frames on the base control instead of sizing.
TEST_F(DesignFixture, PressWhereAHiddenHandleStoodFrames) {
  TLabel* L = AddLabel(Base, 60, 60, 80, 20);
  Click(Center(L));
  ASSERT_EQ(Planora->GetControlCount(), 1);
  Planora->SelectNone();
  const TPoint NW = At(Base, 60 - 1, 60 - 1);  // inside the former hkNW square
  MouseDown(NW);
  EXPECT_EQ(Planora->MouseStatus, msFraming);
  MouseMove(At(Base, 200, 200));
  MouseUp(At(Base, 200, 200));
  EXPECT_EQ(L->BoundsRect(), Bounds(60, 60, 80, 20));
  EXPECT_TRUE(Planora->Selected(L));
}
