// The selection model: admission, order, the operations on it and the
// feedback that follows its count.
#include <algorithm>
#include <type_traits>

#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

using Controls = std::vector<TControl*>;

// HandlesVisible and HandlesHidden are not opposites: with some handles shown and some not, both
// are false. A missing handle fails HandlesVisible and HandlesOn but counts as hidden, so check
// the one you mean instead of negating the other.
class SelectionTest : public DesignFixture {
 protected:
  bool HandlesVisible() const {
    for (TGrabHandle* H : Planora->GrabHandles)
      if (!H || !H->Visible()) return false;
    return true;
  }
  bool HandlesHidden() const {
    for (TGrabHandle* H : Planora->GrabHandles)
      if (H && H->Visible()) return false;
    return true;
  }
  // Looks at the handles' target and not at their visibility. The two change separately, and null
  // asks whether the target has been cleared.
  bool HandlesOn(TControl* C) const {
    for (TGrabHandle* H : Planora->GrabHandles)
      if (!H || H->Control != C) return false;
    return true;
  }
};

// The refusals come before the BeforeSelectControl event, so Asked must stay 0. The first label is
// added before the handler is set, which keeps that accepted call out of the count.
TEST_F(SelectionTest, RefusedControlsChangeNothingAndAskNobody) {
  TLabel* Selected = AddLabel(Base, 10, 10, 40, 20);
  TLabel* Outside = AddLabel(Form, 420, 10, 40, 20);
  TTestForm Other(200, 150);
  auto* OnOtherForm = new TLabel(Other.Form());
  OnOtherForm->SetParent(Other.Form());
  Planora->AddToSelection(Selected);
  int Asked = 0;
  Planora->BeforeSelectControl = [&](TObject*, TControl*, bool&) { ++Asked; };
  const struct {
    const char* Name;
    TControl* Control;
  } Cases[] = {{"base control", Base},
               {"already selected", Selected},
               {"outside the base control", Outside},
               {"on another form", OnOtherForm},
               {"nil", nullptr}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Planora->AddToSelection(C.Control);
    EXPECT_EQ(Planora->Selection, Controls{Selected});
    EXPECT_EQ(Asked, 0);
  }
}

TEST_F(SelectionTest, DesignableControlsRestrictAdmission) {
  TLabel* P = AddLabel(Base, 10, 10, 40, 20);
  TLabel* Q = AddLabel(Base, 60, 10, 40, 20);
  TLabel* R = AddLabel(Base, 110, 10, 40, 20);
  int Asked = 0;
  Planora->BeforeSelectControl = [&](TObject*, TControl*, bool&) { ++Asked; };
  // A filled list admits just its members, and an empty one restricts nothing: once it is cleared
  // below, R can be selected.
  Planora->DesignableControls = {P, Q};
  Planora->AddToSelection(R);
  EXPECT_TRUE(Planora->Selection.empty());
  EXPECT_EQ(Asked, 0);
  Planora->AddToSelection(P);
  EXPECT_EQ(Planora->Selection, Controls{P});
  EXPECT_EQ(Asked, 1);
  // Nor can R be pressed on.
  Click(Center(R));
  EXPECT_EQ(Planora->Selection, Controls{P});
  Planora->DesignableControls.clear();
  Planora->AddToSelection(R);
  // New members go to the end, so the order tells which was selected first.
  EXPECT_EQ(Planora->Selection, (Controls{P, R}));
}

TEST_F(SelectionTest, BeforeSelectControlCanRefuse) {
  TPanel* A = AddPanel(Base, 10, 10, 60, 40);
  TPanel* B = AddPanel(Base, 100, 10, 60, 40);
  Planora->AddToSelection(A);
  Planora->ShowSelection(true);
  ProcessEvents();
  const TWindowPixels Before = Pixels();
  // DoSelect arrives as true, so a handler that leaves it alone accepts the control. Setting it to
  // false must leave no trace: the selection, the handles and the pixels stay as they were.
  Planora->BeforeSelectControl = [&](TObject* Sender, TControl* C, bool& DoSelect) {
    EXPECT_EQ(Sender, Planora);
    EXPECT_EQ(C, B);
    EXPECT_TRUE(DoSelect);
    DoSelect = false;
  };
  Planora->AddToSelection(B);
  EXPECT_EQ(Planora->Selection, Controls{A});
  EXPECT_TRUE(HandlesVisible());
  ProcessEvents();
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
}

// One continuous sequence, in which each step starts from the state left by the one before. Steps
// can't be moved or dropped alone.
TEST_F(SelectionTest, HandlesFollowTheCount) {
  TLabel* A = AddLabel(Base, 10, 10, 40, 20);
  TLabel* B = AddLabel(Base, 100, 10, 40, 20);
  Planora->AddToSelection(A);
  EXPECT_TRUE(HandlesOn(A));
  EXPECT_TRUE(HandlesHidden()) << "selecting alone does not show the handles";
  Planora->ShowSelection(true);
  EXPECT_TRUE(HandlesVisible());
  Planora->AddToSelection(B);
  EXPECT_TRUE(HandlesHidden()) << "a second control hides the handles";
  // Removing one of two shows the handles around the other.
  Planora->RemoveFromSelection(A);
  EXPECT_EQ(Planora->Selection, Controls{B});
  EXPECT_TRUE(HandlesOn(B));
  EXPECT_TRUE(HandlesVisible());
  // Removing the last hides them and clears their target.
  Planora->RemoveFromSelection(B);
  EXPECT_TRUE(Planora->Selection.empty());
  EXPECT_TRUE(HandlesHidden());
  // Here the target is cleared along with the last member. SelectNone, at the end, leaves it in
  // place.
  EXPECT_TRUE(HandlesOn(nullptr));
  // Removing a control that is not selected still brings the state in step.
  Planora->AddToSelection(A);
  Planora->RemoveFromSelection(B);
  EXPECT_TRUE(HandlesVisible());
  // SelectNone hides the handles and keeps their target.
  Planora->SelectNone();
  EXPECT_TRUE(Planora->Selection.empty());
  EXPECT_TRUE(HandlesHidden());
  EXPECT_TRUE(HandlesOn(A));
}

TEST_F(SelectionTest, SelectAllIsPreOrderAndSkipsHandles) {
  TPanel* P = AddPanel(Base, 10, 10, 200, 150);
  TLabel* A = AddLabel(P, 10, 10, 40, 20);
  TLabel* B = AddLabel(P, 60, 10, 40, 20);
  TButton* C = AddButton(Base, 250, 10, 80, 25);
  // The handles stand in P, around A, while the walk goes.
  Planora->AddToSelection(A);
  Planora->ShowSelection(true);
  Planora->SelectAll();
  // A was selected already and keeps its first place. The walk P, A, B, C then appends the others
  // and passes over A, giving A, P, B, C.
  EXPECT_EQ(Planora->Selection, (Controls{A, P, B, C}));
  Planora->SelectNone();
  Planora->SelectAll();
  EXPECT_EQ(Planora->Selection, (Controls{P, A, B, C}));
  // A and B lie on P, which is selected, so they go. C lies directly on the base, which is never a
  // member, so it stays.
  Planora->RemoveUnnecceceryControlsFromSelection();
  EXPECT_EQ(Planora->Selection, (Controls{P, C}));
}

// Each member is judged by its direct parent, against the selection as it stands at that moment,
// and the results match a walk from the last member to the first. With P, A, X, first X goes
// because of A, then A because of P. With X, A, P, A goes first, so X no longer finds its parent
// selected and stays. With P, X, the parent A was never selected.
TEST_F(SelectionTest, RemoveUnnecceceryLooksAtDirectParentsOnly) {
  TPanel* P = AddPanel(Base, 10, 10, 250, 200);
  TPanel* A = AddPanel(P, 10, 10, 200, 150);
  TLabel* X = AddLabel(A, 10, 10, 40, 20);
  const struct {
    const char* Name;
    Controls Order, Left;
  } Cases[] = {{"P, a, x", {P, A, X}, {P}}, {"x, a, P", {X, A, P}, {X, P}}, {"P, x", {P, X}, {P, X}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Planora->SelectNone();
    for (TControl* K : C.Order) Planora->AddToSelection(K);
    // The outcome depends on the order, so the order is confirmed before the operation runs.
    ASSERT_EQ(Planora->Selection, C.Order);
    Planora->RemoveUnnecceceryControlsFromSelection();
    EXPECT_EQ(Planora->Selection, C.Left);
  }
}

TEST_F(SelectionTest, GetControlOutOfRangeAnswersNothing) {
  TLabel* A = AddLabel(Base, 10, 10, 40, 20);
  Planora->AddToSelection(A);
  EXPECT_EQ(Planora->GetControlCount(), 1);
  EXPECT_EQ(Planora->GetControl(0), A);
  EXPECT_EQ(Planora->GetControl(-1), nullptr);
  // With one control selected the count is 1, so this asks for index 1, the first one past the
  // end.
  EXPECT_EQ(Planora->GetControl(Planora->GetControlCount()), nullptr);
}

// Hosts read the selection but cannot change it behind the designer's
// back: only its operations change it, and Selected() agrees with it after
// each, also when one member takes another's place.
TEST_F(SelectionTest, HostsReadTheSelectionOnly) {
  // decltype of a plain member access gives the member's declared type. With the reference
  // stripped, the vector itself must be const, so a host that tries to change it does not compile.
  EXPECT_TRUE((std::is_const_v<std::remove_reference_t<decltype(Planora->Selection)>>));
  TPanel* P = AddPanel(Base, 10, 10, 150, 100);
  TLabel* A = AddLabel(P, 10, 10, 40, 20);
  TLabel* B = AddLabel(Base, 200, 10, 40, 20);
  const Controls All{P, A, B};
  // Compares Selected() with a plain search of the list for each of the three controls, members or
  // not, so a stale yes is caught as well as a missing one.
  auto Agrees = [&] {
    for (TControl* C : All)
      if (Planora->Selected(C) !=
          (std::find(Planora->Selection.begin(), Planora->Selection.end(), C) != Planora->Selection.end()))
        return false;
    return true;
  };
  Planora->AddToSelection(A);
  EXPECT_TRUE(Agrees());
  MouseMove(At(Base, 390, 290));  // keys reach the designer over its base
  KeyPress(VK_ESCAPE);            // the label's container takes its place
  // The panel replaces the label instead of joining it. The membership kept for the label must go
  // in the same step, which Agrees checks next.
  ASSERT_EQ(Planora->Selection, Controls{P});
  EXPECT_TRUE(Agrees());
  Planora->SelectAll();
  EXPECT_TRUE(Agrees());
  Planora->RemoveUnnecceceryControlsFromSelection();
  // SelectAll had made the list P, A, B. A goes because its parent P is selected, while B lies on
  // the base.
  EXPECT_EQ(Planora->Selection, (Controls{P, B}));
  EXPECT_TRUE(Agrees());
  Planora->RemoveFromSelection(P);
  EXPECT_TRUE(Agrees());
  Planora->SelectNone();
  EXPECT_TRUE(Agrees());
}

}  // namespace
