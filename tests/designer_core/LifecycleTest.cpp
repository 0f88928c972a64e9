// The designer component: defaults, the one-designer rule, the base control
// and edit mode, designability and the control under the cursor.
#include <algorithm>
#include <functional>

#include <QEvent>
#include <QWidget>

#include "support/DesignFixture.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/core/ObjectText.h"

using namespace testsupport;

namespace {

int Registered(TPlanora* D) {
  return int(std::count(DesignServer->DesignerList.begin(), DesignServer->DesignerList.end(), D));
}

int DesignersOwnedBy(TComponent* Owner) {
  int N = 0;
  for (TComponent* C : Owner->ComponentList())
    if (dynamic_cast<TPlanora*>(C)) ++N;
  return N;
}

TEST(PlanoraDefaults, FreshDesigner) {
  EnsureApplication();
  TTestForm F;
  auto* D = new TPlanora(F.Form());
  EXPECT_EQ(D->GridX, 8);
  EXPECT_EQ(D->GridY, 8);
  EXPECT_EQ(D->UndoLimit, 255);
  EXPECT_EQ(D->Options.Bits(), 9u);
  EXPECT_FALSE(D->EditMode());
  EXPECT_EQ(D->GrabHandleKind, gkHighContrast);
  EXPECT_TRUE(D->Selection.empty());
  EXPECT_EQ(D->MouseStatus, msNone);
  EXPECT_EQ(D->BaseControl(), nullptr);
  EXPECT_FALSE(D->HandlesCreated);
  EXPECT_EQ(D->OwnerForm, F.Form());
  EXPECT_TRUE(D->DesignerState.Empty());
  EXPECT_EQ(Registered(D), 1);
  EXPECT_EQ(D->DesignPopup->Items()->Count(), 3);
  // Version reads the same whatever is written, through the property too.
  EXPECT_EQ(D->GetVer(), QStringLiteral("2.0.10.26"));
  D->setProperty("Version", QStringLiteral("9.9"));
  EXPECT_EQ(D->property("Version").toString(), QStringLiteral("2.0.10.26"));
  delete D;
  EXPECT_EQ(Registered(D), 0);
}

// A host form stores the handlers of the events in the order they are
// published; other programs that read such forms expect that order.
TEST(PlanoraDefaults, EventsAreStoredInTheirPublishedOrder) {
  EnsureApplication();
  const char* const Events[] = {"AfterBaseControlClear",
                                "OnAfterDeleteControl",
                                "AfterInsert",
                                "AfterMove",
                                "AfterSized",
                                "OnApplySize",
                                "OnDeleteQuery",
                                "BeforeSelectControl",
                                "OnBaseControlClick",
                                "OnDblClick",
                                "OnEditModeChange",
                                "OnGetPopupMenu",
                                "OnInsertQuery",
                                "OnKeyDown",
                                "OnKeyUp",
                                "OnMouseDown",
                                "OnMouseMove",
                                "OnMouseUp",
                                "OnPopulateDesignerMenu",
                                "OnRemoveControl",
                                "OnUndoChange"};
  TComponent Owner(nullptr);
  auto* D = new TPlanora(&Owner);
  D->SetName("Planora1");
  for (const char* E : Events)
    ASSERT_TRUE(D->setProperty(E, QVariant::fromValue(TMethod{&Owner, QByteArray("Planora1") + E}))) << E;
  TMemoryStream Binary;
  {
    TWriter Writer(&Binary);
    Writer.SetRoot(&Owner);
    Writer.WriteSignature();
    Writer.WriteComponent(D);
  }
  const QByteArray Text = ObjectBinaryToText(Binary.Bytes());
  qsizetype Last = -1;
  for (const char* E : Events) {
    const QByteArray Line = QByteArray("  ") + E + " = Planora1" + E + "\r\n";
    const qsizetype At = Text.indexOf(Line);
    EXPECT_GT(At, Last) << E << " missing or out of order in\n" << Text.constData();
    Last = At;
  }
}

class LifecycleTest : public DesignFixture {};

TEST_F(LifecycleTest, SecondDesignerOnAFormIsRefused) {
  const size_t Before = DesignServer->DesignerList.size();
  try {
    new TPlanora(Form);
    FAIL() << "a second designer was made";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("There should only be one Planora on a form!"));
  }
  EXPECT_EQ(DesignServer->DesignerList.size(), Before);
  EXPECT_EQ(Registered(Planora), 1);
  EXPECT_EQ(DesignersOwnedBy(Form), 1);
  // The first one goes on designing.
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  Click(Center(B));
  EXPECT_TRUE(Planora->Selected(B));
}

TEST_F(LifecycleTest, EditModeChangeFiresOnEveryAssignment) {
  int Fired = 0;
  Planora->OnEditModeChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Planora);
    ++Fired;
  };
  Planora->SetEditMode(true);
  Planora->SetEditMode(true);
  EXPECT_EQ(Fired, 2);
  TLabel* L = AddLabel(Base, 10, 10, 40, 20);
  Planora->AddToSelection(L);
  Planora->SetEditMode(false);
  EXPECT_EQ(Fired, 3);
  EXPECT_TRUE(Planora->Selection.empty());
}

TEST_F(LifecycleTest, DestroyedBaseControlOfTheSameOwnerIsForgotten) {
  TPanel* Other = AddPanel(Form, 420, 10, 100, 100);
  Planora->SetBaseControl(Other);
  delete Other;
  EXPECT_EQ(Planora->BaseControl(), nullptr);
}

TEST_F(LifecycleTest, DestroyedBaseControlOfAnotherOwnerIsForgotten) {
  // Owned by nobody the designer hears from: only the free notification
  // tells of its end.
  auto* Foreign = new TPanel(nullptr);
  Foreign->SetBounds(420, 10, 100, 100);
  Foreign->SetParent(Form);
  Planora->SetBaseControl(Foreign);
  TLabel* L = AddLabel(Foreign, 5, 5, 20, 20);
  (void)L;
  Planora->SelectAll();  // assumed owner is nil: nothing is designable
  EXPECT_TRUE(Planora->Selection.empty());
  delete Foreign;
  EXPECT_EQ(Planora->BaseControl(), nullptr);
  // No stale pointer: setting a new base control and designing works.
  Planora->SetBaseControl(Base);
  TButton* B = AddButton(Base, 20, 20, 80, 25);
  Click(Center(B));
  EXPECT_TRUE(Planora->Selected(B));
}

TEST_F(LifecycleTest, DestroyedSelectedControlLeavesTheSelection) {
  TLabel* A = AddLabel(Base, 10, 10, 40, 20);
  TPanel* P = AddPanel(Base, 100, 10, 60, 60);
  TLabel* C = AddLabel(Base, 200, 10, 40, 20);
  Planora->AddToSelection(A);
  Planora->AddToSelection(P);
  Planora->AddToSelection(C);
  delete P;
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A, C}));
  delete C;
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{A}));
  for (TGrabHandle* H : Planora->GrabHandles) {
    EXPECT_EQ(H->Control, A);
    EXPECT_TRUE(H->Visible());
  }
}

TEST_F(LifecycleTest, DestroyingAContainerWithTheHandlesOnIt) {
  // The handles of a control in a panel are children of that panel.
  TPanel* P = AddPanel(Base, 100, 10, 100, 100);
  TLabel* L = AddLabel(P, 10, 10, 40, 20);
  Planora->AddToSelection(L);
  Planora->ShowSelection(true);
  delete P;
  EXPECT_TRUE(Planora->Selection.empty());
  TLabel* M = AddLabel(Base, 10, 10, 40, 20);
  Planora->AddToSelection(M);
  Planora->ShowSelection(true);
  for (TGrabHandle* H : Planora->GrabHandles) {
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->Parent(), Base);
  }
}

// Whatever took a control away, no grab handle keeps it: the commands that
// place the handles afterwards (nudges, aligning) would read a freed control.
TEST_F(LifecycleTest, HandlesForgetFreedControls) {
  const struct {
    const char* Name;
    std::function<void(TLabel* A, TLabel* B, TLabel* C)> Free;
  } Cases[] = {
      {"base control cleared after a single selection",
       [this](TLabel* A, TLabel*, TLabel*) {
         Click(Center(A));
         Planora->ClearBaseControl();
       }},
      {"freed by the host once deselected",
       [this](TLabel* A, TLabel* B, TLabel* C) {
         Click(Center(A));
         Click(Center(B), mbLeft, {ssShift});
         Click(Center(C), mbLeft, {ssShift});
         Click(Center(A), mbLeft, {ssShift});
         delete A;
       }},
      {"freed by the host after select none",
       [this](TLabel* A, TLabel*, TLabel*) {
         Click(Center(A));
         Planora->SelectNone();
         delete A;
       }},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TLabel* A = AddLabel(Base, 10, 10, 40, 20);
    TLabel* B = AddLabel(Base, 80, 10, 40, 20);
    TLabel* L = AddLabel(Base, 150, 10, 40, 20);
    C.Free(A, B, L);
    const std::vector<TComponent*> Live = Form->ComponentList();
    for (TGrabHandle* H : Planora->GrabHandles) {
      ASSERT_NE(H, nullptr);
      EXPECT_TRUE(!H->Control || std::find(Live.begin(), Live.end(), H->Control) != Live.end());
    }
    // The commands that place the handles anew.
    KeyPress(VK_RIGHT, {ssCtrl});
    Planora->AlignToGrid();
    for (TGrabHandle* H : Planora->GrabHandles) EXPECT_EQ(H->Visible(), Planora->GetControlCount() == 1);
    Planora->ClearBaseControl();
  }
}

// Counts the paints that reach a widget.
class TPaintCounter : public QObject {
 public:
  int Count = 0;
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Count;
    return false;
  }
};

// Selected controls freed with their container: they go one by one while
// the rest is still selected, and none of them may be painted on its way
// (a draw grid's cells would be painted by a grid already half gone).
TEST_F(LifecycleTest, NothingPaintsWhatIsBeingFreed) {
  const struct {
    const char* Name;
    bool FreeTheForm;
  } Cases[] = {{"the container freed by the host", false}, {"the form freed", true}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!Board) SetUp();
    auto* Group = new TGroupBox(Form);
    Group->SetName(QStringLiteral("GroupBox1"));
    Group->SetBounds(10, 50, 200, 120);
    Group->SetParent(Base);
    auto* Grid = new TDrawGrid(Form);
    Grid->SetName(QStringLiteral("DrawGrid1"));
    Grid->SetBounds(10, 20, 150, 80);
    Grid->SetParent(Group);
    // Freed before the group box, it leaves the box and its grid selected.
    AddButton(Base, 220, 10, 80, 25);
    ProcessEvents();
    Planora->SelectAll();
    ASSERT_EQ(Planora->GetControlCount(), 3);
    MouseMove(Center(Base));
    TPaintCounter Paints;
    Grid->Widget()->installEventFilter(&Paints);
    if (C.FreeTheForm) {
      Board.reset();
      Form = nullptr;
      Base = nullptr;
      Planora = nullptr;
    } else {
      delete Group;
    }
    EXPECT_EQ(Paints.Count, 0);
    ProcessEvents();
    if (Board) Planora->ClearBaseControl();
  }
}

TEST_F(LifecycleTest, DesignerFreedBeforeItsForm) {
  TLabel* L = AddLabel(Base, 10, 10, 40, 20);
  TLabel* M = AddLabel(Base, 80, 10, 40, 20);
  Planora->AddToSelection(L);
  Planora->AddToSelection(M);
  TPlanora* D = Planora;
  Planora = nullptr;
  delete D;
  EXPECT_EQ(Registered(D), 0);
  EXPECT_EQ(DesignersOwnedBy(Form), 0);
  // A new designer may now be placed on the form.
  auto* Again = new TPlanora(Form);
  Again->SetBaseControl(Base);
  EXPECT_EQ(Registered(Again), 1);
}

TEST_F(LifecycleTest, BaseControlChangeResetsTheUndoHistory) {
  TLabel* L = AddLabel(Base, 10, 10, 40, 20);
  Planora->AddToSelection(L);
  Planora->AddUndo(ukMove);
  ASSERT_EQ(Planora->UndoList.size(), 1u);
  Planora->SetBaseControl(Base);
  EXPECT_EQ(Planora->UndoList.size(), 1u);
  TPanel* Other = AddPanel(Form, 420, 10, 100, 100);
  Planora->SetBaseControl(Other);
  EXPECT_TRUE(Planora->UndoList.empty());
}

TEST_F(LifecycleTest, ControlOnBaseControl) {
  TPanel* P = AddPanel(Base, 10, 10, 200, 200);
  TLabel* Deep = AddLabel(P, 10, 10, 40, 20);
  TPanel* Outside = AddPanel(Form, 420, 10, 100, 100);
  TComponent Stranger(nullptr);
  auto* Foreign = new TLabel(&Stranger);
  Foreign->SetParent(P);
  auto* Loose = new TLabel(Form);  // owned by the form, but on no parent
  EXPECT_FALSE(Planora->ControlOnBaseControl(Base));
  EXPECT_TRUE(Planora->ControlOnBaseControl(P));
  EXPECT_TRUE(Planora->ControlOnBaseControl(Deep));
  EXPECT_FALSE(Planora->ControlOnBaseControl(Outside));
  EXPECT_FALSE(Planora->ControlOnBaseControl(Foreign));
  EXPECT_FALSE(Planora->ControlOnBaseControl(Loose));
  EXPECT_FALSE(Planora->ControlOnBaseControl(nullptr));
  EXPECT_EQ(Planora->AssumedOwner(), Form);
  EXPECT_EQ(Planora->BaseControlParentForm(), Form);
  EXPECT_TRUE(Planora->GetActive());
  Planora->SetBaseControl(nullptr);
  EXPECT_FALSE(Planora->ControlOnBaseControl(Deep));
  EXPECT_EQ(Planora->AssumedOwner(), nullptr);
  EXPECT_FALSE(Planora->GetActive());
  delete Foreign;
}

// A base control of no owner has no assumed owner: nothing on it is
// designable, the controls of no owner on it least of all. They go on
// working, and the commands find nothing to act on.
TEST_F(LifecycleTest, WithoutAnAssumedOwnerNothingIsDesignable) {
  auto* Bare = new TPanel(nullptr);
  Bare->SetBounds(420, 10, 200, 200);
  Bare->SetParent(Form);
  auto* B = new TButton(nullptr);
  B->SetBounds(20, 20, 80, 25);
  B->SetParent(Bare);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  Planora->SetBaseControl(Bare);
  ProcessEvents();
  ASSERT_EQ(Planora->AssumedOwner(), nullptr);
  EXPECT_FALSE(Planora->ControlOnBaseControl(B));
  Click(Center(B));
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Planora->Selection.empty());
  MouseMove(At(Bare, 150, 150));
  KeyPress('A', {ssCtrl});
  EXPECT_TRUE(Planora->Selection.empty());
  Planora->SelectAll();
  EXPECT_TRUE(Planora->Selection.empty());
  KeyPress(VK_DELETE);
  EXPECT_NO_THROW(Planora->Undo());
  EXPECT_EQ(B->Parent(), Bare);
  delete Bare;
}

TEST_F(LifecycleTest, ControlUnderMouseFindsHiddenAndDisabledOnTop) {
  TPanel* P = AddPanel(Base, 10, 10, 200, 200);
  TLabel* Hidden = AddLabel(P, 20, 20, 60, 30);
  Hidden->Hide();
  MouseMove(At(P, 25, 25));
  EXPECT_EQ(GetControlUnderMouse(), Hidden);
  // A disabled control on top of a sibling.
  TLabel* Below = AddLabel(P, 20, 100, 60, 30);
  TLabel* Disabled = AddLabel(P, 20, 100, 60, 30);
  Disabled->SetEnabled(false);
  MouseMove(At(Below, 5, 5));
  EXPECT_EQ(GetControlUnderMouse(), Disabled);
  // Outside the labels, inside the panel: the panel itself.
  MouseMove(At(P, 150, 150));
  EXPECT_EQ(GetControlUnderMouse(), P);
  // Right and bottom edges lie outside.
  MouseMove(At(P, 80, 25));
  EXPECT_EQ(GetControlUnderMouse(), P);
  MouseMove(At(P, 79, 49));
  EXPECT_EQ(GetControlUnderMouse(), Hidden);
}

}  // namespace
