// DesignedControls: the designed controls on a container, without the grab
// handles that share its control list.
#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {
using Controls = std::vector<TControl*>;

class DesignedControlsTest : public DesignFixture {};

TEST_F(DesignedControlsTest, ListsTheDesignedChildrenWithoutTheGrabHandles) {
  TButton* A = AddButton(Base, 10, 10, 80, 24);
  TPanel* P = AddPanel(Base, 120, 10, 150, 120);
  TLabel* L = AddLabel(P, 10, 10, 60, 16);
  Planora->AddToSelection(A);  // one selected control: its grab handles lie on Base
  ASSERT_GT(Base->ControlCount(), 2);

  EXPECT_EQ(Planora->DesignedControls(Base), (Controls{A, P}));
  EXPECT_EQ(Planora->DesignedControls(P), (Controls{L}));
}

TEST_F(DesignedControlsTest, LeavesOutWhatIsNotDesigned) {
  TButton* A = AddButton(Base, 10, 10, 80, 24);
  TButton* Foreign = new TButton(nullptr);  // not owned by the form: not designable
  Foreign->SetParent(Base);
  AddButton(Form, 420, 10, 60, 24);  // on the form, beside the board

  EXPECT_EQ(Planora->DesignedControls(Base), (Controls{A}));
  EXPECT_TRUE(Planora->DesignedControls(Form).empty());  // the form is outside the design
  EXPECT_TRUE(Planora->DesignedControls(nullptr).empty());
  delete Foreign;
}
}  // namespace
