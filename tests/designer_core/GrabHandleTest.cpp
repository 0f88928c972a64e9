// Grab handles of a single selection and corner marks of several, checked
// in the window's pixels.
#include <functional>

#include "support/DesignFixture.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

// Drives the designer through selections and compares window snapshots with expected colours and
// positions. One selected control gets eight handle windows straddling its edges; several get
// marks painted inside their corners while the handle windows stay hidden. SquareIs samples both
// kinds of square from a snapshot. A snapshot is a copy taken at one moment, so the order counts:
// ProcessEvents runs first where queued paints should be included, and is left out where marks
// must appear or vanish at once.
constexpr unsigned Black = 0x000000, White = 0xFFFFFF, Grey = 0x808080;

// A system colour as the pixels show it (0x00RRGGBB).
unsigned SysRgb(int Index) {
  // A Windows colour value keeps red in its lowest byte, the pixels keep it in the highest, so red
  // and blue trade places: 0x00C8D0D4 becomes 0xD4D0C8.
  const std::int32_t C = GetSysColor(Index);
  return unsigned(GetRValue(C) << 16 | GetGValue(C) << 8 | GetBValue(C));
}

// The colours a 5 x 5 square shows: top-left frame pixel, centre,
// bottom-right frame pixel.
struct Look {
  // A bevelled look has different First and Second colours, light at the top left and dark at the
  // bottom right; a flat frame repeats one colour.
  unsigned First, Fill, Second;
};

class GrabHandleTest : public DesignFixture {
 protected:
  // What the pixels show of the 5 x 5 square at (X, Y) of Control's client
  // area matches Expected.
  ::testing::AssertionResult SquareIs(const TWindowPixels& Px, TControl* Control, int X, int Y, const Look& L) {
    // The samples run down the diagonal at offsets 0, 2 and 4 of the square's 0 to 4, so the other
    // two corners go unchecked.
    const unsigned First = Px.PixelAt(At(Control, X, Y));
    const unsigned Fill = Px.PixelAt(At(Control, X + 2, Y + 2));
    const unsigned Second = Px.PixelAt(At(Control, X + 4, Y + 4));
    if (First == L.First && Fill == L.Fill && Second == L.Second) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "square at (" << std::dec << X << ", " << Y << ")" << std::hex
                                         << " shows " << First << "/" << Fill << "/" << Second << ", expected "
                                         << L.First << "/" << L.Fill << "/" << L.Second;
  }
};

TEST_F(GrabHandleTest, HandlesStandAroundTheControl) {
  TPanel* P = AddPanel(Base, 10, 20, 100, 40);
  Planora->AddToSelection(P);
  Planora->ShowSelection(true);
  // Clockwise from the top left, indexed by handle kind. The panel ends at x = 110 and y = 60, so
  // a handle starts 2 pixels before a left or top edge (10 - 2 = 8) and 3 before a right or bottom
  // one (110 - 3 = 107). The middle is 10 + (100 - 5) / 2 = 57, rounded down.
  const TPoint Expected[8] = {{8, 18}, {57, 18}, {107, 18}, {107, 37}, {107, 57}, {57, 57}, {8, 57}, {8, 37}};
  // Opposite handles, four places apart, share a cursor.
  const TCursor Cursors[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};
  const struct {
    TGrabHandleKind Kind;
    Look Square;
  } Looks[] = {{gkHighContrast, {Black, White, Black}},
               {gkDelphi, {Black, Black, Black}},
               {gk3D, {SysRgb(COLOR_BTNHIGHLIGHT), SysRgb(COLOR_BTNFACE), SysRgb(COLOR_BTNSHADOW)}}};
  for (const auto& L : Looks) {
    SCOPED_TRACE(::testing::Message() << "look " << int(L.Kind));
    Planora->GrabHandleKind = L.Kind;
    // Invalidate merely queues a paint; the ProcessEvents below runs it, so the snapshot shows the
    // new look.
    for (TGrabHandle* H : Planora->GrabHandles) H->Invalidate();
    ProcessEvents();
    const TWindowPixels Px = Pixels();
    for (int K = hkNW; K <= hkW; ++K) {
      SCOPED_TRACE(::testing::Message() << "handle " << K);
      TGrabHandle* H = Planora->GrabHandles[size_t(K)];
      EXPECT_EQ(H->Kind, THandleKind(K));
      EXPECT_EQ(H->Designer, Planora);
      EXPECT_EQ(H->Parent(), Base);
      EXPECT_EQ(H->Cursor(), Cursors[K]);
      EXPECT_EQ(H->BoundsRect(), Bounds(Expected[K].X, Expected[K].Y, 5, 5));
      EXPECT_TRUE(SquareIs(Px, Base, Expected[K].X, Expected[K].Y, L.Square));
    }
  }
  // Hidden again, the panel and the base show where the handles stood.
  Planora->SelectNone();
  // Pixel (9, 19) lay under the top left handle but outside the panel, so it must match the bare
  // base at (9, 15).
  ProcessEvents();
  const TWindowPixels Px = Pixels();
  EXPECT_EQ(Px.PixelAt(At(Base, 9, 19)), Px.PixelAt(At(Base, 9, 15)));
}

TEST_F(GrabHandleTest, NarrowControlsPutTheEdgeHandlesLeft) {
  TLabel* L = AddLabel(Base, 50, 60, 4, 30);
  Planora->AddToSelection(L);
  // The values follow 50 + (Width - 5) / 2, with the division truncating towards zero: width 4
  // gives -1 / 2 = 0 and stays at 50, width 1 gives -4 / 2 = -2 and lands on 48.
  const struct { int Width, NLeft; } Cases[] = {{4, 50}, {1, 48}, {5, 50}, {7, 51}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(::testing::Message() << "width " << C.Width);
    L->SetWidth(C.Width);
    Planora->UpdateSelection();
    EXPECT_EQ(Planora->GrabHandles[hkN]->Left(), C.NLeft);
    EXPECT_EQ(Planora->GrabHandles[hkS]->Left(), C.NLeft);
    // Three rows of the bottom handle, 87 to 89, overlap the label; the last two hang below it.
    EXPECT_EQ(Planora->GrabHandles[hkS]->Top(), 60 + 30 - 3);
  }
}

TEST_F(GrabHandleTest, MarksInTheCornersOfSeveralControls) {
  // A window with a client area of 80 x 30 (with a button in its corner,
  // which the marks cover) and a graphic control at (12, 7) of 40 x 20.
  TPanel* W = AddPanel(Base, 150, 100, 80, 30);
  // Without a bevel the client area fills the whole panel, which the mark positions below rely on.
  W->SetBevelOuter(bvNone);
  AddButton(W, 0, 0, 20, 12);
  TLabel* G = AddLabel(Base, 12, 7, 40, 20);
  ASSERT_EQ(W->ClientRect(), Rect(0, 0, 80, 30));
  // Paints still pending from the new controls must be in the baseline, or they would count as
  // differences later.
  ProcessEvents();
  const TWindowPixels Before = Pixels();

  // The same looks as for handles, except that gkDelphi marks are grey where its handles are
  // black.
  const struct {
    TGrabHandleKind Kind;
    Look Mark;
  } Looks[] = {{gkHighContrast, {Black, White, Black}},
               {gkDelphi, {Grey, Grey, Grey}},
               {gk3D, {SysRgb(COLOR_BTNHIGHLIGHT), SysRgb(COLOR_BTNFACE), SysRgb(COLOR_BTNSHADOW)}}};
  for (const auto& L : Looks) {
    SCOPED_TRACE(::testing::Message() << "look " << int(L.Kind));
    Planora->GrabHandleKind = L.Kind;
    Planora->AddToSelection(W);
    Planora->AddToSelection(G);
    const TWindowPixels Px = Pixels();
    // Marks lie wholly inside the control: 80 - 5 = 75 and 30 - 5 = 25. The loop variable hides
    // the fixture's At helper here, but not inside SquareIs.
    for (const TPoint& At : {TPoint{0, 0}, TPoint{75, 0}, TPoint{75, 25}, TPoint{0, 25}})
      EXPECT_TRUE(SquareIs(Px, W, At.X, At.Y, L.Mark));
    // The label has no window of its own, so its marks are looked up on Base: 12 + 40 - 5 = 47 and
    // 7 + 20 - 5 = 22.
    for (const TPoint& At : {TPoint{12, 7}, TPoint{47, 7}, TPoint{47, 22}, TPoint{12, 22}})
      EXPECT_TRUE(SquareIs(Px, Base, At.X, At.Y, L.Mark));
    // The handle windows stay hidden.
    for (TGrabHandle* H : Planora->GrabHandles) EXPECT_FALSE(H->Visible());
    // Deselected, the marks are gone at once.
    Planora->SelectNone();
    EXPECT_EQ(Pixels().DiffCount(Before), 0);
    // And they stay away once pending paints have run.
    ProcessEvents();
    EXPECT_EQ(Pixels().DiffCount(Before), 0);
  }
}

TEST_F(GrabHandleTest, MarksWipedWhenOneOfSeveralLeaves) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 20);
  TLabel* B = AddLabel(Base, 100, 20, 40, 20);
  TLabel* C = AddLabel(Base, 180, 20, 40, 20);
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  Planora->AddToSelection(A);
  Planora->AddToSelection(B);
  Planora->AddToSelection(C);
  EXPECT_NE(Pixels().DiffCount(Before), 0);
  // Two remain: every mark is wiped until the next paint of the selection.
  Planora->RemoveFromSelection(C);
  // A and B are still selected, yet their marks are gone too until PaintSelection below draws them
  // again.
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
  Planora->PaintSelection();
  const TWindowPixels Px = Pixels();
  EXPECT_TRUE(SquareIs(Px, Base, 20, 20, {Black, White, Black}));
  EXPECT_TRUE(SquareIs(Px, Base, 100, 20, {Black, White, Black}));
  // (182, 22) is the centre of the square a mark would fill in C's top left corner; C has left, so
  // it stays unmarked.
  EXPECT_EQ(Px.PixelAt(At(Base, 182, 22)), Before.PixelAt(At(Base, 182, 22)));
}

TEST_F(GrabHandleTest, HandlesOfAnotherDesignerAreHandlesToo) {
  // A form takes one designer, so a second one needs its own form. That form owns everything
  // created below, and the test deletes none of it.
  TTestForm Other(200, 150);
  auto* OtherBase = new TPanel(Other.Form());
  OtherBase->SetBounds(10, 10, 150, 100);
  OtherBase->SetParent(Other.Form());
  auto* OtherLabel = new TLabel(Other.Form());
  OtherLabel->SetBounds(10, 10, 40, 20);
  OtherLabel->SetParent(OtherBase);
  auto* OtherDesigner = new TPlanora(Other.Form());
  OtherDesigner->SetBaseControl(OtherBase);
  OtherDesigner->AddToSelection(OtherLabel);
  TGrabHandle* H = OtherDesigner->GrabHandles[hkNW];
  ASSERT_NE(H, nullptr);
  // The check is static and goes by the object alone, whichever designer the handle belongs to.
  EXPECT_TRUE(TPlanora::IsGrabHandle(H));
  EXPECT_NE(H->Designer, Planora);
  EXPECT_FALSE(TPlanora::IsGrabHandle(OtherLabel));
  EXPECT_FALSE(TPlanora::IsGrabHandle(nullptr));
}

TEST_F(GrabHandleTest, NewBaseControlRecreatesTheHandlesOnIt) {
  TLabel* L = AddLabel(Base, 20, 20, 40, 20);
  // Selecting L first ties the handles to a control on the old base, so the checks below prove
  // that this tie is dropped.
  Planora->AddToSelection(L);
  TPanel* Other = AddPanel(Form, 420, 10, 150, 150);
  Planora->SetBaseControl(Other);
  ASSERT_TRUE(Planora->HandlesCreated);
  for (TGrabHandle* H : Planora->GrabHandles) {
    EXPECT_EQ(H->Parent(), Other);
    EXPECT_EQ(H->Control, nullptr);
    EXPECT_FALSE(H->Visible());
  }
}

// Whatever put the control where it is, its handles lie above it: a panel's
// own window must not cover the inner half of each handle.
TEST_F(GrabHandleTest, HandlesLieAboveTheirControl) {
  const struct {
    const char* Name;
    std::function<TControl*()> Select;
  } Cases[] = {
      {"pasted",
       [this] {
         Clipboard()->SetTextBuf(
             QStringLiteral("object Panel1: TPanel\r\n  Left = 40\r\n  Top = 40\r\n"
                            "  Width = 120\r\n  Height = 80\r\nend\r\n"));
         MouseMove(At(Base, 300, 250));
         KeyPress('V', {ssCtrl});
         // The designer created this control itself, so the selection is the way to reach it.
         return Planora->GetControl(0);
       }},
      {"brought to the front",
       [this] {
         TPanel* P = AddPanel(Base, 40, 40, 120, 80);
         Click(Center(P));
         // The handles are siblings of the panel on Base, so raising the panel could put it above
         // them.
         Planora->BringToFront();
         return P;
       }},
      {"restored by undo",
       [this] {
         TPanel* P = AddPanel(Base, 40, 40, 120, 80);
         Click(Center(P));
         KeyPress(VK_DELETE);
         KeyPress('Z', {ssCtrl});
         // P went with the delete command, so the restored control is fetched from the selection
         // instead.
         return Planora->GetControl(0);
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TControl* P = C.Select();
    ASSERT_NE(P, nullptr);
    // With any other count there would be marks or nothing, and no visible handles to test.
    ASSERT_EQ(Planora->GetControlCount(), 1);
    ProcessEvents();
    const TWindowPixels Px = Pixels();
    for (TGrabHandle* H : Planora->GrabHandles) {
      SCOPED_TRACE(::testing::Message() << "handle " << int(H->Kind));
      EXPECT_TRUE(H->Visible());
      // Positions come from the handles, so it doesn't matter where a paste lands. For a panel at
      // (40, 40) the top left handle starts at (38, 38): its centre (40, 40) and last pixel (42,
      // 42) lie over the panel and would show the panel's colours if it covered them.
      EXPECT_TRUE(SquareIs(Px, Base, H->Left(), H->Top(), {Black, White, Black}));
    }
    // Empties the design, so the next case again ends with a single control.
    Planora->ClearBaseControl();
  }
}

}  // namespace
