// Device contexts: drawing straight into a window's pixels, over its child
// windows, under siblings that cover it, wiped by the next repaint.
#include <algorithm>
#include <optional>

#include "Probes.h"
#include "toolkit/controls/Menus.h"

using namespace testsupport;
using namespace probes;

namespace {

class DeviceContext : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TTestForm>(400, 300);
    Form->Form()->SetColor(clWhite);
    Target = new TProbe(Form->Form(), 20, 20, 200, 150, clWhite);
    Child = new TProbe(Target, 40, 40, 60, 40, clBlue);
    Cover = new TProbe(Form->Form(), 150, 100, 100, 100, clRed);  // a sibling above Target
    ProcessEvents();
  }
  void TearDown() override { Form.reset(); }

  // The frame of the designer's drag: width 2, gray, inside frame, xor.
  static void XorFrame(TWinControl* On, const TRect& R, TPenStyle Style = psInsideFrame, int Width = 2) {
    HDC dc = GetDCEx(On->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    TCanvas c;
    c.SetHandle(dc);
    c.Pen()->SetWidth(Width);
    c.Pen()->SetColor(clGray);
    c.Pen()->SetStyle(Style);
    c.Pen()->SetMode(pmXor);
    c.Brush()->SetStyle(bsClear);
    c.Rectangle(R);
    c.SetHandle(nullptr);
    ReleaseDC(On->Handle(), dc);
  }
  // The designer's rubber band: canvas defaults but a dotted xor pen.
  static void RubberBand(TWinControl* On, TPoint P0, TPoint P1) {
    HDC dc = GetDCEx(On->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    TCanvas c;
    c.SetHandle(dc);
    c.Pen()->SetStyle(psDot);
    c.Pen()->SetMode(pmXor);
    c.Polyline({P0, {P1.X, P0.Y}, P1});
    c.Polyline({P0, {P0.X, P1.Y}, P1});
    c.SetHandle(nullptr);
    ReleaseDC(On->Handle(), dc);
  }
  TPoint At(TControl* C, int X, int Y) const { return ScreenPoint(C, X, Y); }

  std::unique_ptr<TTestForm> Form;
  TProbe* Target = nullptr;
  TProbe* Child = nullptr;
  TProbe* Cover = nullptr;
};

TEST_F(DeviceContext, XorFrameTwiceRestoresEveryPixel) {
  const TWindowPixels before(Form->Form());
  const TRect r = Rect(30, 30, 180, 140);  // crosses Child and runs under Cover
  XorFrame(Target, r);
  const TWindowPixels once(Form->Form());
  EXPECT_GT(once.DiffCount(before), 0);
  XorFrame(Target, r);
  EXPECT_EQ(TWindowPixels(Form->Form()).DiffCount(before), 0);
}

// The same with the windows declared steady, when device contexts share
// what covers their windows.
TEST_F(DeviceContext, DrawsOverChildWindowsButNotOverCoveringSiblings) {
  for (const bool Steady : {false, true}) {
    SCOPED_TRACE(Steady ? "steady windows" : "plain");
    Target->Repaint();
    ProcessEvents();
    std::optional<TSteadyWindows> Scope;
    if (Steady) Scope.emplace();
    const TWindowPixels before(Form->Form());
    XorFrame(Target, Rect(30, 30, 180, 140));
    const TWindowPixels after(Form->Form());
    XorFrame(Target, Rect(50, 50, 90, 70));  // wholly over the child window
    const TWindowPixels overChild(Form->Form());
    EXPECT_NE(overChild.PixelAt(At(Child, 10, 10)), after.PixelAt(At(Child, 10, 10)));
    // Cover starts at Target's (130, 80); the frame's right edge at x 178..179
    // and bottom edge at y 138..139 run beneath it.
    EXPECT_EQ(after.PixelAt(At(Target, 178, 120)), before.PixelAt(At(Target, 178, 120)));
    EXPECT_EQ(after.PixelAt(At(Target, 160, 138)), before.PixelAt(At(Target, 160, 138)));
    // Outside the cover the same edges are drawn.
    EXPECT_NE(after.PixelAt(At(Target, 178, 60)), before.PixelAt(At(Target, 178, 60)));
    EXPECT_NE(after.PixelAt(At(Target, 100, 138)), before.PixelAt(At(Target, 100, 138)));
  }
}

TEST_F(DeviceContext, InsideFrameLiesWithinTheRectangle) {
  const TWindowPixels before(Form->Form());
  XorFrame(Target, Rect(10, 10, 30, 25));
  const TWindowPixels after(Form->Form());
  auto changed = [&](int x, int y) { return after.PixelAt(At(Target, x, y)) != before.PixelAt(At(Target, x, y)); };
  for (int y : {10, 11, 23, 24}) EXPECT_TRUE(changed(15, y)) << y;
  for (int x : {10, 11, 28, 29}) EXPECT_TRUE(changed(x, 17)) << x;
  for (auto [x, y] : {std::pair{9, 17}, {30, 17}, {15, 9}, {15, 25}, {12, 12}, {27, 22}})
    EXPECT_FALSE(changed(x, y)) << x << "," << y;
  // Gray over white gives the same colour at every pixel of the outline.
  EXPECT_EQ(after.PixelAt(At(Target, 10, 10)), 0x7F7F7Fu);
}

// A 3D frame, ring by ring from the outside: the top row and the left
// column in the first colour, the right column and the bottom row in the
// second, each pixel drawn once; the rectangle comes back inset by the
// width. In exclusive-or mode a second frame restores every pixel.
TEST_F(DeviceContext, Frame3DDrawsEachRingOnceAndInsetsTheRectangle) {
  const TRect Outer = Rect(10, 10, 30, 25);
  auto Draw = [&](int Width, TPenMode Mode) {
    HDC dc = GetDCEx(Target->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    TCanvas c;
    c.SetHandle(dc);
    c.Pen()->SetMode(Mode);
    TRect R = Outer;
    Frame3D(&c, R, clRed, clBlue, Width);
    c.SetHandle(nullptr);
    ReleaseDC(Target->Handle(), dc);
    return R;
  };
  for (const int Width : {1, 2, 3}) {
    SCOPED_TRACE(Width);
    Target->Repaint();
    ProcessEvents();
    EXPECT_EQ(Draw(Width, pmCopy), Rect(10 + Width, 10 + Width, 30 - Width, 25 - Width));
    const TWindowPixels After(Form->Form());
    for (int Y = Outer.Top; Y < Outer.Bottom; ++Y)
      for (int X = Outer.Left; X < Outer.Right; ++X) {
        const int Ring = std::min({X - Outer.Left, Y - Outer.Top, Outer.Right - 1 - X, Outer.Bottom - 1 - Y});
        const bool Second = X == Outer.Right - 1 - Ring || Y == Outer.Bottom - 1 - Ring;
        const unsigned Want = Ring >= Width ? 0xFFFFFFu : Second ? 0x0000FFu : 0xFF0000u;
        ASSERT_EQ(After.PixelAt(At(Target, X, Y)), Want) << X << "," << Y;
      }
    const TWindowPixels Before(Form->Form());
    Draw(Width, pmXor);
    EXPECT_GT(TWindowPixels(Form->Form()).DiffCount(Before), 0);
    Draw(Width, pmXor);
    EXPECT_EQ(TWindowPixels(Form->Form()).DiffCount(Before), 0);
  }
}

TEST_F(DeviceContext, DottedXorOutlineShowsOnAnyBackgroundAndVanishes) {
  for (TColor background : {clWhite, clBlack, clGray}) {
    Target->SetColor(background);
    Target->Repaint();
    const TWindowPixels before(Form->Form());
    const TPoint p0{5, 5}, p1{35, 25};  // clear of the child window
    RubberBand(Target, p0, p1);
    const TWindowPixels drawn(Form->Form());
    int top = 0, left = 0;
    for (int x = p0.X; x < p1.X; ++x) top += drawn.PixelAt(At(Target, x, p0.Y)) != before.PixelAt(At(Target, x, p0.Y));
    for (int y = p0.Y; y < p1.Y; ++y) left += drawn.PixelAt(At(Target, p0.X, y)) != before.PixelAt(At(Target, p0.X, y));
    EXPECT_GE(top, (p1.X - p0.X) / 3) << std::hex << background;
    EXPECT_GE(left, (p1.Y - p0.Y) / 3) << std::hex << background;
    RubberBand(Target, p0, p1);
    EXPECT_EQ(TWindowPixels(Form->Form()).DiffCount(before), 0) << std::hex << background;
  }
}

TEST_F(DeviceContext, RepaintWipesWhatWasDrawn) {
  const TWindowPixels before(Form->Form());
  XorFrame(Target, Rect(10, 10, 120, 120));
  ASSERT_GT(TWindowPixels(Form->Form()).DiffCount(before), 0);
  Target->Invalidate();
  ProcessEvents();
  EXPECT_EQ(TWindowPixels(Form->Form()).DiffCount(before), 0);
}

// A form that shows a main menu has its client area below the menu bar: its
// device contexts and its invalidation count from there, as its controls do.
TEST_F(DeviceContext, AFormWithAMenuDrawsAndInvalidatesInClientCoordinates) {
  TForm* F = Form->Form();
  auto* Menu = new TMainMenu(F);
  Menu->Items()->Add(NewItem(QStringLiteral("File"), 0, false, true, nullptr, 0, QStringLiteral("File1")));
  F->SetMenu(Menu);
  ProcessEvents();
  const TRect R = Bounds(300, 200, 20, 20);
  HDC dc = GetDCEx(F->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
  TCanvas c;
  c.SetHandle(dc);
  c.Brush()->SetColor(clBlack);
  c.FillRect(R);
  c.SetHandle(nullptr);
  ReleaseDC(F->Handle(), dc);
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 301, 201)), 0x000000u);
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 318, 218)), 0x000000u);
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 310, 198)), 0xFFFFFFu);
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 310, 221)), 0xFFFFFFu);
  InvalidateRect(F->Handle(), &R, true);
  ProcessEvents();
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 301, 201)), 0xFFFFFFu);
  EXPECT_EQ(TWindowPixels(F).PixelAt(At(F, 318, 218)), 0xFFFFFFu);
}

// What the hook draws while a window is about to paint is laid over the
// finished paint, not painted over.
TEST_F(DeviceContext, DrawingFromThePaintHookSurvivesThePaint) {
  THookRecorder hook;
  hook.Swallow = [&](const TMsg& m) {
    if (m.message == WM_PAINT && m.hwnd == Target->Handle()) {
      HDC dc = GetDCEx(Target->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
      TCanvas c;
      c.SetHandle(dc);
      c.Brush()->SetColor(clBlack);
      c.FillRect(Bounds(0, 0, 5, 5));
      ReleaseDC(Target->Handle(), dc);
    }
    return false;
  };
  Target->Invalidate();
  ProcessEvents();
  EXPECT_EQ(TWindowPixels(Form->Form()).PixelAt(At(Target, 2, 2)), 0x000000u);
  EXPECT_EQ(TWindowPixels(Form->Form()).PixelAt(At(Target, 6, 6)), 0xFFFFFFu);
}

}  // namespace
