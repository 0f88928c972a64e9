// The tree view: selection by the user's clicks (Ctrl and Shift for
// several) and by the program, and nodes made anew in one update.
#include "toolkit/controls/TreeView.h"

#include "support/TestSupport.h"
#include "toolkit/platform/Windows.h"

using namespace testsupport;

namespace {

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TTestForm>(400, 300);
    Tree = new TTreeView(Form->Form());
    Tree->SetParent(Form->Form());
    Tree->SetBounds(10, 10, 200, 250);
    Tree->SetMultiSelect(true);
    Tree->OnChange = [this](TObject*) { ++Changes; };
    ProcessEvents();
  }
  void TearDown() override { Form.reset(); }
  // A click on the middle of a node's row.
  void ClickNode(TTreeNode* Node, TShiftState Shift = {}) {
    const TRect R = Node->DisplayRect();
    ASSERT_FALSE(IsRectEmpty(R)) << Node->Text().toStdString();
    Click(ScreenPoint(Tree, R.Left + R.Width() / 2, R.Top + R.Height() / 2), mbLeft, Shift);
    ProcessEvents();
  }
  std::unique_ptr<TTestForm> Form;
  TTreeView* Tree = nullptr;
  int Changes = 0;
};

TEST_F(TreeView, UserClicksSelectAndTellTheProgramSelectionDoesNot) {
  TTreeNodes* Items = Tree->Items();
  TTreeNode* A = Items->AddChild(nullptr, QStringLiteral("A"));
  TTreeNode* A1 = Items->AddChild(A, QStringLiteral("A1"));
  TTreeNode* A2 = Items->AddChild(A, QStringLiteral("A2"));
  TTreeNode* B = Items->AddChild(nullptr, QStringLiteral("B"));
  TTreeNode* C = Items->AddChild(nullptr, QStringLiteral("C"));
  ProcessEvents();
  using Nodes = std::vector<TTreeNode*>;
  struct Step {
    TTreeNode* Node;
    TShiftState Shift;
    Nodes Expected;  // in the order of the tree
  };
  const Step Steps[] = {
      {A1, {}, {A1}},         {B, {ssCtrl}, {A1, B}}, {A, {ssCtrl}, {A, A1, B}},
      {A1, {ssCtrl}, {A, B}}, {A2, {}, {A2}},         {C, {ssShift}, {A2, B, C}},
      {A, {}, {A}},
  };
  int Expected = 0;
  for (const Step& S : Steps) {
    ClickNode(S.Node, S.Shift);
    EXPECT_EQ(Tree->Selections(), S.Expected) << "after a click on " << S.Node->Text().toStdString();
    EXPECT_EQ(Changes, ++Expected) << "after a click on " << S.Node->Text().toStdString();
    EXPECT_TRUE(S.Node->Selected() == (std::find(S.Expected.begin(), S.Expected.end(), S.Node) != S.Expected.end()));
  }

  // The program's selection, in any order, is reported in the tree's order;
  // the first given becomes the current node, from which Shift runs.
  Tree->Select({C, A1});
  EXPECT_EQ(Tree->Selections(), (Nodes{A1, C}));
  EXPECT_EQ(Changes, Expected);
  ClickNode(A2, {ssShift});
  EXPECT_EQ(Tree->Selections(), (Nodes{A2, B, C}));
  Tree->Select({});
  EXPECT_EQ(Tree->SelectionCount(), 0);
}

TEST_F(TreeView, NodesMadeAnewInOneUpdateKeepTheirFoldedStateAndShow) {
  TTreeNodes* Items = Tree->Items();
  Items->AddChild(nullptr, QStringLiteral("old"));
  Tree->Select({Items->Item(0)});
  Items->BeginUpdate();
  Items->Clear();
  TTreeNode* Top = Items->AddChild(nullptr, QStringLiteral("Top"));
  TTreeNode* Folded = Items->AddChild(Top, QStringLiteral("Folded"));
  TTreeNode* Hidden = Items->AddChild(Folded, QStringLiteral("Hidden"));
  TTreeNode* Open = Items->AddChild(Top, QStringLiteral("Open"));
  TTreeNode* Inner = Items->AddChild(Open, QStringLiteral("Inner"));
  Folded->SetExpanded(false);
  Items->EndUpdate();
  ProcessEvents();
  EXPECT_EQ(Items->TotalCount(), 5);
  EXPECT_EQ(Tree->SelectionCount(), 0);
  for (TTreeNode* Shown : {Top, Folded, Open, Inner})
    EXPECT_FALSE(IsRectEmpty(Shown->DisplayRect())) << Shown->Text().toStdString();
  EXPECT_TRUE(IsRectEmpty(Hidden->DisplayRect()));
  // Unfolded by the user, it says so.
  ClickNode(Folded);
  KeyPress(VK_RIGHT);
  ProcessEvents();
  EXPECT_TRUE(Folded->Expanded());
  EXPECT_FALSE(IsRectEmpty(Hidden->DisplayRect()));
  Inner->SetText(QStringLiteral("Renamed"));
  EXPECT_EQ(Inner->Text(), QStringLiteral("Renamed"));
}

}  // namespace
