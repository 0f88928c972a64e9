// Designing without a mouse: Tab and Shift+Tab through the controls of one
// parent in tab order, Enter into a container, Escape out of it.
#include <string>

#include "support/DesignFixture.h"
#include "HookProbe.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

class NavigationTest : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    if (IsSkipped()) return;
    Probe = std::make_unique<THookProbe>();
    P = AddPanel(Base, 150, 20, 200, 150);
    B = AddButton(Base, 10, 20, 80, 24);
    L = AddLabel(Base, 10, 200, 60, 20);
    Inner1 = AddButton(P, 10, 10, 60, 24);
    Inner2 = AddButton(P, 10, 60, 60, 24);
    B->SetTabOrder(0);  // before the panel, which came first
    Inner2->SetTabOrder(0);
    // Keys reach the designer only while the cursor is over its base control.
    MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
  }
  void TearDown() override {
    Probe.reset();
    DesignFixture::TearDown();
  }
  // Presses and releases a key; answers whether the hook consumed the press.
  bool Press(Word Key, TShiftState Shift = {}) {
    Probe->Clear();
    KeyDown(Key, Shift);
    KeyUp(Key, Shift);
    ProcessEvents();
    const auto Seen = Probe->Find(WM_KEYDOWN, Key);
    return !Seen.empty() && Seen.back().Handled;
  }
  std::unique_ptr<THookProbe> Probe;
  TPanel* P = nullptr;
  TButton* B = nullptr;
  TLabel* L = nullptr;
  TButton* Inner1 = nullptr;
  TButton* Inner2 = nullptr;
};

TEST_F(NavigationTest, TabEnterAndEscapeWalkTheDesign) {
  Planora->Options.Include(planoraKeyboardNavigation);
  struct Step {
    Word Key;
    TShiftState Shift;
    TControl* Selected;
  };
  const Step Steps[] = {
      {VK_TAB, {}, B},                                  // from nothing: the first on the base control
      {VK_TAB, {}, P},                                  // windowed ones by tab order
      {VK_TAB, {}, L},                                  // then the others
      {VK_TAB, {}, B},                                  // round again
      {VK_TAB, {ssShift}, L},                           // and backwards
      {VK_TAB, {ssShift}, P}, {VK_RETURN, {}, Inner2},  // into the panel: its first in tab order
      {VK_TAB, {}, Inner1},                             // among the panel's own
      {VK_TAB, {}, Inner2},
  };
  int I = 0;
  for (const Step& S : Steps) {
    SCOPED_TRACE("step " + std::to_string(I++));
    EXPECT_TRUE(Press(S.Key, S.Shift));
    EXPECT_EQ(Planora->Selection, std::vector<TControl*>{S.Selected});
  }
  // Escape climbs out again, as it always did.
  Press(VK_ESCAPE);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{P});
  // Enter on a control that holds none passes on.
  Planora->SelectNone();
  Planora->AddToSelection(B);
  EXPECT_FALSE(Press(VK_RETURN));
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{B});
  // A control the host refuses is passed over.
  Planora->BeforeSelectControl = [&](TObject*, TControl* C, bool& DoSelect) { DoSelect = C != P; };
  EXPECT_TRUE(Press(VK_TAB));
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{L});
}

TEST_F(NavigationTest, WithoutTheOptionTabAndEnterAreNotTheDesigners) {
  Planora->AddToSelection(P);
  for (Word Key : {Word(VK_TAB), Word(VK_RETURN)}) {
    EXPECT_FALSE(Press(Key)) << Key;
    EXPECT_EQ(Planora->Selection, std::vector<TControl*>{P});
  }
}

}  // namespace
