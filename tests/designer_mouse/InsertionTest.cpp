// Inserting controls of a class the host arms, at the pressed point.
#include "MouseSupport.h"

using namespace mousetest;

namespace {

class InsertionTest : public MouseFixture {
 protected:
  // Arms the host with a class; records the containers it was asked about.
  void Arm(TControlClass Class) {
    Planora->OnInsertQuery = [this, Class](TObject*, TControl* Target, TControlClass& AClass) {
      EXPECT_EQ(AClass, nullptr);
      Asked.push_back(Target);
      AClass = Class;
    };
    Planora->AfterInsert = [this](TObject*, TControl* Control) { Inserted.push_back(Control); };
  }
  std::vector<TControl*> Asked;
  std::vector<TControl*> Inserted;
};

TEST_F(InsertionTest, LandsInTheRightContainerAtThePressedPoint) {
  TPanel* Panel = AddPanel(Base, 150, 40, 200, 150);
  TLabel* Label = AddLabel(Base, 20, 200, 80, 30);
  TEdit* Edit = new TEdit(Form);
  Edit->SetName(QStringLiteral("Edit1"));
  Edit->SetBounds(20, 90, 100, 24);
  Edit->SetParent(Panel);
  ProcessEvents();
  Arm(ClassOf<TLabel>());
  const struct {
    const char* Name;
    TControl* Pressed;
    TPoint At;
    TWinControl* Container;
  } Cases[] = {
      {"panel", Panel, {10, 12}, Panel},
      {"label", Label, {3, 4}, Base},
      {"edit box", Edit, {5, 6}, Panel},
      {"base control", Base, {300, 250}, Base},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Asked.clear();
    Inserted.clear();
    const TPoint Press = At(C.Pressed, C.At.X, C.At.Y);
    MouseDown(Press);
    ASSERT_EQ(Inserted.size(), size_t(1));
    TControl* New = Inserted.front();
    EXPECT_EQ(Asked, std::vector<TControl*>{C.Container});
    EXPECT_EQ(New->Parent(), C.Container);
    EXPECT_EQ(New->Owner(), Form);
    EXPECT_EQ(New->ClientToScreen(Point(0, 0)), Press);
    EXPECT_EQ(Planora->Selection, std::vector<TControl*>{New});
    EXPECT_TRUE(Planora->GrabHandles[hkNW]->Visible());
    EXPECT_EQ(Planora->GrabHandles[hkNW]->Control, New);
    EXPECT_EQ(Planora->GetUndoKind(), ukInsert);
    // The press that inserted does not go on into a move or a frame.
    EXPECT_EQ(Planora->MouseStatus, msNone);
    MouseUp(Press);
    EXPECT_EQ(New->ClientToScreen(Point(0, 0)), Press);
  }
}

// A form as the base control is a container like any other: a press on it
// inserts there, at the pressed point of its client area.
TEST_F(InsertionTest, AFormBaseTakesInsertedControls) {
  GiveAMenu(Form);
  Planora->SetBaseControl(Form);
  Arm(ClassOf<TLabel>());
  const TPoint Press = At(Form, 450, 120);
  MouseDown(Press);
  ASSERT_EQ(Inserted.size(), size_t(1));
  EXPECT_EQ(Asked, std::vector<TControl*>{Form});
  EXPECT_EQ(Inserted.front()->Parent(), Form);
  EXPECT_EQ(Inserted.front()->ClientToScreen(Point(0, 0)), Press);
  MouseUp(Press);
}

TEST_F(InsertionTest, NamesFillGaps) {
  // The board names its own labels Label1 and Label2.
  AddLabel(Base, 20, 20, 40, 20);
  TLabel* Second = AddLabel(Base, 80, 20, 40, 20);
  Arm(ClassOf<TLabel>());
  std::vector<String> Names;
  for (int I = 0; I < 2; ++I) {
    ASSERT_TRUE(Planora->DoInsertEvent(Base, 20 + 60 * I, 100));
    Names.push_back(Inserted.back()->Name());
  }
  delete Second;
  ASSERT_TRUE(Planora->DoInsertEvent(Base, 20, 160));
  Names.push_back(Inserted.back()->Name());
  EXPECT_EQ(Names, (std::vector<String>{QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("Label2")}));
  EXPECT_EQ(Planora->GenerateControlName(ClassOf<TPanel>()), QStringLiteral("Panel2"));  // the base is Panel1
}

TEST_F(InsertionTest, NoAnswerInsertsNothing) {
  TLabel* Label = AddLabel(Base, 20, 20, 40, 20);
  Planora->AddToSelection(Label);
  const int Before = Form->ComponentCount();
  EXPECT_FALSE(Planora->DoInsertEvent(Base, 5, 5));  // no handler
  Planora->OnInsertQuery = [](TObject*, TControl*, TControlClass&) {};
  EXPECT_FALSE(Planora->DoInsertEvent(Base, 5, 5));
  EXPECT_EQ(Form->ComponentCount(), Before);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Label});
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  // A press then goes on as a selection press.
  MouseDown(Center(Label));
  EXPECT_EQ(Planora->MouseStatus, msMoving);
  MouseUp(Center(Label));
}

TEST_F(InsertionTest, ConfinementIsLiftedWhileTheHostAnswers) {
  Planora->LimitCursorTo(Base);
  bool FreeWhileAsked = false;
  Planora->OnInsertQuery = [&](TObject*, TControl*, TControlClass&) {
    TRect R;
    FreeWhileAsked = !GetClipCursor(R);
  };
  EXPECT_FALSE(Planora->DoInsertEvent(Base, 5, 5));
  EXPECT_TRUE(FreeWhileAsked);
  TRect R;
  ASSERT_TRUE(GetClipCursor(R));
  EXPECT_EQ(R, ScreenClient(Base));
  EXPECT_EQ(Planora->CursorClipControl, Base);
  Planora->LimitCursorTo(nullptr);
}

TEST_F(InsertionTest, AddControlPlacesOnlyTheGivenAxes) {
  const TLabel Plain(nullptr);
  TControl* New = Planora->AddControl(ClassOf<TLabel>(), Base, -1, 30, String(), true);
  EXPECT_EQ(New->Left(), Plain.Left());
  EXPECT_EQ(New->Top(), 30);
  EXPECT_EQ(New->Parent(), Base);
  EXPECT_TRUE(New->Visible());
  // A refused name leaves no control behind.
  const int Count = Form->ComponentCount();
  EXPECT_THROW(Planora->AddControl(ClassOf<TLabel>(), Base, 0, 0, New->Name(), true), EComponentError);
  EXPECT_EQ(Form->ComponentCount(), Count);
  EXPECT_THROW(Planora->AddControl(ClassOf<TComponent>(), Base, 0, 0, String(), true), EInvalidOperation);
  EXPECT_EQ(Form->ComponentCount(), Count);
}

}  // namespace
