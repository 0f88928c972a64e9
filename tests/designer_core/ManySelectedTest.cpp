// Selections of many controls: marks go when the controls leave the
// selection wherever the cursor is, they are painted once all are in, and
// pruning the members that lie on other members keeps the outermost ones.
#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

class ManySelectedTest : public DesignFixture {};

// The cursor over the design makes every paint reach the designer; the
// repaints that wipe the marks must not paint them again.
TEST_F(ManySelectedTest, MarksGoWithTheSelectionWhileTheCursorIsOverTheDesign) {
  TLabel* L[3] = {AddLabel(Base, 20, 20, 40, 20), AddLabel(Base, 100, 20, 40, 20), AddLabel(Base, 180, 20, 40, 20)};
  TPanel* P = AddPanel(Base, 20, 100, 80, 40);
  const struct {
    const char* Name;
    TPoint Cursor;
  } Cursors[] = {{"cursor away", Point(2000, 2000)}, {"cursor over the base", At(Base, 300, 250)}};
  for (const auto& C : Cursors) {
    SCOPED_TRACE(C.Name);
    MouseMove(C.Cursor);
    ProcessEvents();
    const TWindowPixels Before = Pixels();
    for (TControl* K : {(TControl*)L[0], (TControl*)L[1], (TControl*)L[2], (TControl*)P}) Planora->AddToSelection(K);
    EXPECT_NE(Pixels().DiffCount(Before), 0);
    Planora->SelectNone();
    EXPECT_EQ(Pixels().DiffCount(Before), 0);
    ProcessEvents();
    EXPECT_EQ(Pixels().DiffCount(Before), 0);

    // One of several leaves: every mark is wiped.
    for (TLabel* K : L) Planora->AddToSelection(K);
    Planora->RemoveFromSelection(L[2]);
    EXPECT_EQ(Pixels().DiffCount(Before), 0);
    Planora->SelectNone();
  }
}

TEST_F(ManySelectedTest, SelectAllAndAFrameMarkEveryMember) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 20, 40, 20);
  TPanel* P = AddPanel(Base, 20, 100, 80, 40);
  TLabel* Inner = AddLabel(P, 30, 10, 30, 16);
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  Planora->SelectAll();
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B, P, Inner}));
  const TWindowPixels All = Pixels();
  for (TControl* K : {(TControl*)A, (TControl*)B}) EXPECT_NE(All.PixelAt(At(K, 0, 0)), Before.PixelAt(At(K, 0, 0)));
  EXPECT_NE(All.PixelAt(At(P, 0, 0)), Before.PixelAt(At(P, 0, 0)));
  EXPECT_NE(All.PixelAt(At(Inner, 0, 0)), Before.PixelAt(At(Inner, 0, 0)));
  Planora->SelectNone();
  EXPECT_EQ(Pixels().DiffCount(Before), 0);

  // A frame over the two labels, from the free corner of the base.
  Drag(At(Base, 390, 10), At(Base, 10, 60));
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, B}));
  const TWindowPixels Framed = Pixels();
  EXPECT_NE(Framed.PixelAt(At(A, 0, 0)), Before.PixelAt(At(A, 0, 0)));
  EXPECT_NE(Framed.PixelAt(At(B, 0, 0)), Before.PixelAt(At(B, 0, 0)));
}

// A paint brings back the marks over its window; a paint the designer did
// not see (the cursor away from the design) leaves the next one to bring
// back every mark.
TEST_F(ManySelectedTest, PaintsBringBackEveryWipedMark) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 20, 40, 20);
  // A window inside a window: its repaint reaches no further than its parent.
  TPanel* P = AddPanel(Base, 200, 150, 150, 100);
  TPanel* Inner = AddPanel(P, 20, 20, 60, 40);
  const TPoint Over = At(Base, 100, 250);
  MouseMove(Over);
  ProcessEvents();
  for (TControl* K : {(TControl*)A, (TControl*)B, (TControl*)Inner}) Planora->AddToSelection(K);
  const TWindowPixels Marked = Pixels();
  Inner->Repaint();
  EXPECT_EQ(Pixels().DiffCount(Marked), 0);
  Base->Repaint();
  EXPECT_EQ(Pixels().DiffCount(Marked), 0);

  MouseMove(Point(2000, 2000));
  Base->Repaint();
  EXPECT_NE(Pixels().DiffCount(Marked), 0);
  MouseMove(Over);
  Inner->Repaint();
  EXPECT_EQ(Pixels().DiffCount(Marked), 0);
}

// Members are dropped from the end: one whose parent is still selected at
// its turn goes, so the order of the selection decides.
TEST_F(ManySelectedTest, PruningKeepsTheOutermostMembersInSelectionOrder) {
  TPanel* Outer = AddPanel(Base, 10, 10, 200, 150);
  TPanel* Middle = AddPanel(Outer, 10, 10, 150, 100);
  TLabel* Inner = AddLabel(Middle, 10, 10, 40, 20);
  TLabel* Other = AddLabel(Base, 300, 10, 40, 20);
  using V = std::vector<TControl*>;
  const struct {
    const char* Name;
    V Selected, Kept;
  } Cases[] = {
      {"outermost first", {Outer, Middle, Inner, Other}, {Outer, Other}},
      {"innermost first", {Inner, Middle, Outer}, {Inner, Outer}},
      {"nothing nested", {Other, Middle}, {Other, Middle}},
      {"one left", {Middle, Inner}, {Middle}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Planora->SelectNone();
    for (TControl* K : C.Selected) Planora->AddToSelection(K);
    Planora->RemoveUnnecceceryControlsFromSelection();
    EXPECT_EQ(Planora->Selection, C.Kept);
    for (TControl* K : C.Selected) EXPECT_EQ(Planora->Selected(K), std::count(C.Kept.begin(), C.Kept.end(), K) > 0);
    if (C.Kept.size() == 1) {
      EXPECT_EQ(Planora->GrabHandles[hkNW]->Control, C.Kept.front());
      EXPECT_TRUE(Planora->GrabHandles[hkNW]->Visible());
    }
  }
}

}  // namespace
