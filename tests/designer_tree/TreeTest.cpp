// The structure view: the tree shows the design after every command, and
// its selection and the designer's stay in step both ways.
#include <functional>

#include "designer/PlanoraTree.h"
#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

// Puts the tree on the same form as the design and compares the two as text. TreeText reads the
// nodes and DesignText the controls, both in one format, so a failed comparison shows where they
// differ.
class Tree : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    View = new TPlanoraTree(Form);
    View->SetParent(Form);
    View->SetBounds(415, 10, 215, 400);
    View->SetDesigner(Planora);
    ProcessEvents();
  }

  // The tree as text, one node a line, indented by depth.
  String TreeText() const {
    String S;
    // A lambda cannot name itself, so it is passed to itself as Self to recurse.
    auto Walk = [&](auto& Self, TTreeNode* N, int Depth) -> void {
      S += String(Depth * 2, QLatin1Char(' ')) + N->Text() + QLatin1Char('\n');
      for (int I = 0; I < N->Count(); ++I) Self(Self, N->Item(I), Depth + 1);
    };
    for (int I = 0; I < View->Items()->Count(); ++I) Walk(Walk, View->Items()->Item(I), 0);
    return S;
  }
  // The design as the same text, from the designer's own account of it.
  String DesignText() const {
    String S;
    auto Walk = [&](auto& Self, TControl* C, int Depth) -> void {
      S += String(Depth * 2, QLatin1Char(' ')) + C->Name() + QStringLiteral(": ") + C->ClassName() + QLatin1Char('\n');
      if (auto* W = dynamic_cast<TWinControl*>(C))
        for (TControl* Child : Planora->DesignedControls(W)) Self(Self, Child, Depth + 1);
    };
    // The walk starts with the base control itself, so the tree has to show it as its single root.
    Walk(Walk, Base, 0);
    return S;
  }
  std::vector<TControl*> TreeSelection() const {
    std::vector<TControl*> Result;
    // The cast relies on each node's Data being the control the node stands for.
    for (TTreeNode* N : View->Selections()) Result.push_back(static_cast<TControl*>(N->Data()));
    return Result;
  }
  // Orders by address, for comparisons where only the members of a selection count and not their
  // order.
  static std::vector<TControl*> Sorted(std::vector<TControl*> V) {
    std::sort(V.begin(), V.end());
    return V;
  }
  // A click on the middle of a control's row.
  void ClickNode(TControl* Control, TShiftState Shift = {}) {
    // A failed assertion ends only this helper; the calling test goes on to its next line.
    TTreeNode* Node = View->NodeOf(Control);
    ASSERT_TRUE(Node) << Control->Name().toStdString();
    const TRect R = Node->DisplayRect();
    // An empty rectangle means that the row is not on show, as under a folded node, and there is
    // nothing to click.
    ASSERT_FALSE(IsRectEmpty(R)) << Control->Name().toStdString();
    Click(ScreenPoint(View, R.Left + R.Width() / 2, R.Top + R.Height() / 2), mbLeft, Shift);
    ProcessEvents();
  }

  TPlanoraTree* View = nullptr;
};

TEST_F(Tree, FollowsEveryCommand) {
  TLabel* A = AddLabel(Base, 10, 10, 40, 20);
  TPanel* P = AddPanel(Base, 100, 100, 150, 100);
  TLabel* B = AddLabel(P, 10, 10, 40, 20);
  // Controls made by the host's code: it says so.
  Planora->DesignChanged();
  TMemoryStream Saved;

  struct Step {
    const char* What;
    std::function<void()> Do;
  };
  // The steps run in this order on one design, each starting from what the one before left: "undo"
  // takes back the delete above it, for example. Moving or dropping a step changes what the later
  // ones test.
  const Step Steps[] = {
      {"click", [&] { Click(Center(A)); }},
      {"shift-click", [&] { Click(At(P, 140, 90), mbLeft, {ssShift}); }},
      {"select all", [&] { KeyPress('A', {ssCtrl}); }},
      {"copy, paste",
       [&] {
         KeyPress('C', {ssCtrl});
         KeyPress('V', {ssCtrl});
       }},
      {"delete", [&] { KeyPress(VK_DELETE); }},
      {"undo", [&] { KeyPress('Z', {ssCtrl}); }},
      {"redo, undo",
       [&] {
         Planora->Redo();
         Planora->Undo();
       }},
      {"insert",
       [&] {
         // The query is set for this one click and cleared after it, so that later clicks on the
         // design only select.
         Planora->OnInsertQuery = [](TObject*, TControl*, TControlClass& Class) { Class = ClassOf<TButton>(); };
         Click(At(Base, 300, 240));
         Planora->OnInsertQuery = nullptr;
       }},
      {"rename by the host",
       [&] {
         Planora->Selection.front()->SetName(QStringLiteral("Renamed"));
         Planora->DesignChanged();
       }},
      {"undo the insert", [&] { Planora->Undo(); }},
      {"redo the insert", [&] { Planora->Redo(); }},
      {"select inside a container, escape to it",
       [&] {
         Click(Center(B));
         KeyPress(VK_ESCAPE);
       }},
      {"send to back", [&] { Planora->SendToBack(); }},
      {"bring to front", [&] { Planora->BringToFront(); }},
      {"save, delete, load",
       [&] {
         Planora->SaveBCToStream(&Saved);
         Click(Center(A));
         KeyPress(VK_DELETE);
         // Saving left the stream at its end, so it is rewound for the load.
         Saved.SetPosition(0);
         Planora->LoadBCFromStream(&Saved);
       }},
      {"select none",
       [&] {
         KeyPress('A', {ssCtrl});
         KeyPress('N', {ssCtrl});
       }},
      {"clear", [&] { Planora->ClearBaseControl(); }},
  };
  for (const Step& S : Steps) {
    S.Do();
    // Pending events run before the comparison, so the tree may catch up here and need not do so
    // within the command.
    ProcessEvents();
    EXPECT_EQ(TreeText().toStdString(), DesignText().toStdString()) << "after " << S.What;
    EXPECT_EQ(Sorted(TreeSelection()), Sorted(Planora->Selection)) << "after " << S.What;
    // The primary control is the tree's current node.
    if (!Planora->Selection.empty()) {
      EXPECT_TRUE(View->NodeOf(Planora->Selection.front())->Focused()) << "after " << S.What;
    }
  }
  // After the clear only the base control's own node is left.
  EXPECT_EQ(View->Items()->TotalCount(), 1);
}

TEST_F(Tree, ShiftAndCtrlSelectSeveralInTheDesign) {
  TLabel* A = AddLabel(Base, 10, 10, 40, 20);
  TLabel* B = AddLabel(Base, 10, 40, 40, 20);
  TLabel* C = AddLabel(Base, 10, 70, 40, 20);
  TPanel* P = AddPanel(Base, 100, 100, 150, 100);
  TLabel* D = AddLabel(P, 10, 10, 40, 20);
  // Kept out of the selection by the host.
  Planora->BeforeSelectControl = [&](TObject*, TControl* Control, bool& DoSelect) { DoSelect = Control != B; };
  Planora->DesignChanged();
  ASSERT_EQ(TreeText().toStdString(), DesignText().toStdString());

  using Controls = std::vector<TControl*>;
  struct Step {
    TControl* Node;
    TShiftState Shift;
    Controls Expected;  // the designer's selection, in order
  };
  // The rows run Base, A, B, C, P, D. Ctrl adds a control at the end of the selection or takes out
  // one that is in it. Shift from P to A covers A, B, C and P: P stays first, A and C follow in
  // tree order, and the handler refuses B. D lies below P and so outside the run.
  const Step Steps[] = {
      {A, {}, {A}},          {C, {ssCtrl}, {A, C}}, {D, {ssCtrl}, {A, C, D}},
      {A, {ssCtrl}, {C, D}}, {P, {}, {P}},          {A, {ssShift}, {P, A, C}},  // the run from P up to A, less B
      {Base, {}, {}},                                                           // the base control is never selected
      {D, {}, {D}},
  };
  for (const Step& S : Steps) {
    ClickNode(S.Node, S.Shift);
    EXPECT_EQ(Planora->Selection, S.Expected) << "after a click on " << S.Node->Name().toStdString();
    // The tree has to give up what the designer refused: B after the click with Shift, and the
    // base control after its own.
    EXPECT_EQ(Sorted(TreeSelection()), Sorted(S.Expected)) << "after a click on " << S.Node->Name().toStdString();
  }
  // A single selection has its grab handles, and the tree never shows them.
  ASSERT_TRUE(Planora->HandlesCreated);
  EXPECT_EQ(TreeText().toStdString(), DesignText().toStdString());
}

TEST_F(Tree, AFoldedContainerStaysFoldedThroughCommands) {
  TPanel* P = AddPanel(Base, 100, 100, 150, 100);
  TLabel* InP = AddLabel(P, 10, 10, 40, 20);
  TPanel* Q = AddPanel(Base, 10, 10, 80, 80);
  TLabel* InQ = AddLabel(Q, 10, 10, 40, 20);
  Planora->DesignChanged();
  // Folded by the user: selected, then the Left key.
  ClickNode(P);
  KeyPress(VK_LEFT);
  ProcessEvents();
  // Without a fold that really took place, the checks at the end would prove nothing.
  ASSERT_TRUE(IsRectEmpty(View->NodeOf(InP)->DisplayRect()));
  Click(Center(InQ));
  // This changes the design and so the tree. It also empties Q, which must still count as expanded
  // afterwards.
  KeyPress(VK_DELETE);
  ProcessEvents();
  // The tree has taken in the delete, so the fold checked next has outlived an update.
  ASSERT_EQ(TreeText().toStdString(), DesignText().toStdString());
  EXPECT_FALSE(View->NodeOf(P)->Expanded());
  EXPECT_TRUE(IsRectEmpty(View->NodeOf(InP)->DisplayRect()));
  EXPECT_TRUE(View->NodeOf(Q)->Expanded());
}

}  // namespace
