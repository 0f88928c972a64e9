#pragma once
// Helpers shared by the mouse tests: checks of the exclusive-or outlines in
// a window's pixels, and of a screen without feedback left on it.
#include <vector>

#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"

namespace mousetest {

using namespace testsupport;

// What the grey frame pen makes of a pixel.
inline unsigned Xored(unsigned Rgb) { return Rgb ^ 0x808080u; }

// The middle of each side of R (client coordinates of Parent), on both rows
// of the 2-pixel frame pen, in screen coordinates.
inline std::vector<TPoint> FramePoints(TControl* Parent, const TRect& R) {
  const int MX = R.Left + R.Width() / 2, MY = R.Top + R.Height() / 2;
  const std::vector<TPoint> Client = {{MX, R.Top},  {MX, R.Top + 1},  {MX, R.Bottom - 1}, {MX, R.Bottom - 2},
                                      {R.Left, MY}, {R.Left + 1, MY}, {R.Right - 1, MY},  {R.Right - 2, MY}};
  std::vector<TPoint> Screen;
  for (const TPoint& P : Client) Screen.push_back(Parent->ClientToScreen(P));
  return Screen;
}

// The moving or sizing frame at R on Parent is on screen: Now shows Before
// through the grey exclusive-or pen along its sides.
inline ::testing::AssertionResult FrameShown(const TWindowPixels& Before, const TWindowPixels& Now, TControl* Parent,
                                             const TRect& R) {
  for (const TPoint& P : FramePoints(Parent, R)) {
    if (Now.PixelAt(P) != Xored(Before.PixelAt(P)))
      return ::testing::AssertionFailure() << "no frame pixel at screen (" << P.X << ", " << P.Y << "): before 0x"
                                           << std::hex << Before.PixelAt(P) << ", now 0x" << Now.PixelAt(P);
  }
  return ::testing::AssertionSuccess();
}

// A control's client area in screen coordinates.
inline TRect ScreenClient(TControl* Control) {
  const TPoint O = Control->ClientToScreen(Point(0, 0));
  return Rect(O.X, O.Y, O.X + Control->ClientWidth(), O.Y + Control->ClientHeight());
}

inline TPoint Offset(const TPoint& P, int DX, int DY) { return Point(P.X + DX, P.Y + DY); }

// Gives a form a main menu, so that its client area lies below a menu bar.
inline void GiveAMenu(TForm* Form) {
  auto* Menu = new TMainMenu(Form);
  Menu->Items()->Add(NewItem(QStringLiteral("File"), 0, false, true, nullptr, 0, QStringLiteral("File1")));
  Form->SetMenu(Menu);
  ProcessEvents();
}

inline TRect Moved(TRect R, int DX, int DY) {
  OffsetRect(R, DX, DY);
  return R;
}

// The board, with labels that keep the bounds they are given.
class MouseFixture : public DesignFixture {
 protected:
  TLabel* AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    TLabel* Label = DesignFixture::AddLabel(Parent, Left, Top, Width, Height);
    Label->SetAutoSize(false);
    Label->SetBounds(Left, Top, Width, Height);
    ProcessEvents();
    return Label;
  }
};

}  // namespace mousetest
