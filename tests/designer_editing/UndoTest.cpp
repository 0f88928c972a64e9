// The undo history: its limit, and what taking a step back restores.
#include <functional>
#include <memory>

#include "EditingSupport.h"

using namespace testsupport;
using namespace editing;

namespace {

class Undo : public DesignFixture {};

TEST_F(Undo, EmptyHistory) {
  int Changes = 0;
  Planora->OnUndoChange = [&](TObject*) { ++Changes; };
  Planora->Undo();
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_EQ(Planora->GetUndoString(), "Undo ");
  Planora->AddUndo(ukSize);
  EXPECT_EQ(Planora->GetUndoString(), "Undo Size");
  EXPECT_EQ(Changes, 1);
}

TEST_F(Undo, HoldsAtMostTheLimitPlusOneEntries) {
  struct Case {
    Byte Limit;
    int Adds;
    size_t Held;
  };
  for (const Case& C : {Case{255, 256, 256}, Case{255, 257, 256}, Case{0, 1, 1}, Case{0, 5, 1}, Case{3, 9, 4}}) {
    Planora->ResetUndo();
    Planora->UndoLimit = C.Limit;
    for (int I = 0; I < C.Adds; ++I) Planora->AddUndo(I == 0 ? ukSize : ukMove);
    EXPECT_EQ(Planora->UndoList.size(), C.Held) << int(C.Limit) << " " << C.Adds;
    EXPECT_EQ(Planora->UndoList.front()->EntryKind, C.Adds > int(C.Held) ? ukMove : ukSize);
  }
  // Lowering the limit trims at the next entry, not at once.
  Planora->ResetUndo();
  Planora->UndoLimit = 255;
  for (int I = 0; I < 10; ++I) Planora->AddUndo(ukMove);
  Planora->UndoLimit = 2;
  EXPECT_EQ(Planora->UndoList.size(), 10u);
  Planora->AddUndo(ukSize);
  EXPECT_EQ(Planora->UndoList.size(), 3u);
}

TEST_F(Undo, MoveOfAControlDeletedAndRestoredGoesBack) {
  TLabel* L = Fixed(AddLabel(Base, 24, 32, 50, 16));
  L->SetCaption("Hello");
  const TRect Was = L->BoundsRect();
  Planora->AddToSelection(L);
  Planora->AddUndo(ukMove);
  L->SetBounds(100, 120, 50, 16);
  Planora->DeleteSelection();
  ASSERT_EQ(Form->FindComponent("Label1"), nullptr);

  Planora->Undo();
  auto* Back = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  ASSERT_TRUE(Back);
  EXPECT_EQ(Back->Parent(), Base);
  EXPECT_EQ(Back->BoundsRect(), Bounds(100, 120, 50, 16));
  EXPECT_EQ(Back->Caption(), "Hello");
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Back});

  Planora->Undo();
  EXPECT_EQ(Back->BoundsRect(), Was);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
}

// With the cursor away from the design its paints do not bring marks back:
// the undo repaints and paints the marks before it returns.
TEST_F(Undo, WithTheCursorAwayTheMarksAreBackAtOnce) {
  TPanel* W = AddPanel(Base, 150, 100, 120, 60);
  TLabel* G = Fixed(AddLabel(Base, 12, 7, 40, 20));
  TLabel* OnW = Fixed(AddLabel(W, 10, 10, 30, 14));
  for (TControl* C : {static_cast<TControl*>(W), static_cast<TControl*>(G), static_cast<TControl*>(OnW)})
    Planora->AddToSelection(C);
  MoveCursorOffTheDesign();
  ProcessEvents();
  Planora->PaintSelection();
  const TWindowPixels Before = Pixels();
  Planora->AddUndo(ukMove);
  for (int I = 0; I < 3; ++I) Planora->MoveRight();
  ProcessEvents();
  ASSERT_GT(Pixels().DiffCount(Before), 0);
  Planora->Undo();
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
}

TEST_F(Undo, GroupMoveGoesBackInPlaceWithItsMarksAndNoTrace) {
  TPanel* W = AddPanel(Base, 150, 100, 120, 60);
  TButton* Lower = AddButton(W, 10, 10, 40, 20);
  TButton* Upper = AddButton(W, 30, 20, 40, 20);
  TLabel* G = Fixed(AddLabel(Base, 12, 7, 40, 20));
  Planora->AddToSelection(G);
  Planora->AddToSelection(Lower);
  ProcessEvents();
  const TWindowPixels Before = Pixels();

  const TPoint From = Center(G);
  Drag(From, Point(From.X + 16, From.Y + 24));
  ProcessEvents();
  ASSERT_EQ(G->BoundsRect(), Bounds(28, 31, 40, 20));
  ASSERT_EQ(Planora->GetUndoKind(), ukMove);

  Planora->Undo();
  EXPECT_EQ(G->BoundsRect(), Bounds(12, 7, 40, 20));
  EXPECT_EQ(Lower->BoundsRect(), Bounds(10, 10, 40, 20));
  EXPECT_EQ(Lower->Parent(), W);
  // The nested control keeps its place below its sibling.
  EXPECT_EQ(W->ControlList(), (std::vector<TControl*>{Lower, Upper}));
  EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{G, Lower}));
  ProcessEvents();
  EXPECT_EQ(Pixels().DiffCount(Before), 0);
}

TEST_F(Undo, PropertiesChangedIsRestoredLikeAMove) {
  TLabel* L = Fixed(AddLabel(Base, 24, 32, 50, 16));
  L->SetCaption("Before");
  const int Width = L->Width();
  Planora->AddToSelection(L);
  Planora->AddUndo(ukPropertiesChanged);
  L->SetCaption("After");
  L->SetWidth(90);
  Planora->Undo();
  EXPECT_EQ(L->Caption(), "Before");
  EXPECT_EQ(L->Width(), Width);
}

// A deleted container comes back with everything that lay on it.
TEST_F(Undo, DeletedContainerComesBackWithWhatLayOnIt) {
  TPanel* P = AddPanel(Base, 16, 16, 200, 150);
  TLabel* A = Fixed(AddLabel(P, 8, 8, 40, 16));
  TPanel* Inner = AddPanel(P, 60, 40, 100, 80);
  TButton* B = AddButton(Inner, 4, 4, 50, 20);
  A->SetCaption("first");
  B->SetCaption("deep");
  AddLabel(Base, 250, 20, 40, 16);
  const String Before = Describe(P, Form);
  const QStringList BaseOrder = ChildNames(Base);

  Planora->AddToSelection(P);
  Planora->DeleteSelection();
  for (const char* Name : {"Panel2", "Label1", "Panel3", "Button1"})
    ASSERT_EQ(Form->FindComponent(QString::fromLatin1(Name)), nullptr) << Name;

  Planora->Undo();
  auto* Back = qobject_cast<TPanel*>(Form->FindComponent("Panel2"));
  ASSERT_TRUE(Back);
  EXPECT_EQ(Describe(Back, Form), Before);
  EXPECT_EQ(ChildNames(Back), (QStringList{"Label1", "Panel3"}));
  EXPECT_EQ(Form->FindComponent("Button1")->Owner(), Form);
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Back});
  EXPECT_EQ(ChildNames(Base).size(), BaseOrder.size());
}

// Container P and control C on it deleted together, in either order of
// selection: both come back in place; the host hears of C only when it was
// selected after P.
TEST_F(Undo, ContainerDeletedWithAControlOnItComesBackWhateverTheOrder) {
  for (bool ContainerFirst : {true, false}) {
    TPanel* P = AddPanel(Base, 16, 16, 200, 150);
    TLabel* C = Fixed(AddLabel(P, 30, 40, 40, 16));
    TLabel* Other = Fixed(AddLabel(P, 90, 40, 40, 16));
    const String PName = P->Name(), CName = C->Name(), OtherName = Other->Name();
    const TRect CWas = C->BoundsRect();
    const String Before = Describe(P, Form);
    Planora->SelectNone();
    Planora->AddToSelection(ContainerFirst ? static_cast<TControl*>(P) : C);
    Planora->AddToSelection(ContainerFirst ? static_cast<TControl*>(C) : P);
    std::vector<String> Removed;
    Planora->OnRemoveControl = [&](TObject*, TControl* X) { Removed.push_back(X->Name()); };
    Planora->DeleteSelection();
    Planora->OnRemoveControl = nullptr;
    const std::vector<String> Told = ContainerFirst ? std::vector<String>{CName, PName} : std::vector<String>{PName};
    EXPECT_EQ(Removed, Told);
    EXPECT_EQ(Form->FindComponent(PName), nullptr);

    Planora->Undo();
    auto* PBack = qobject_cast<TPanel*>(Form->FindComponent(PName));
    auto* CBack = qobject_cast<TLabel*>(Form->FindComponent(CName));
    ASSERT_TRUE(PBack && CBack);
    EXPECT_EQ(PBack->Parent(), Base);
    EXPECT_EQ(CBack->Parent(), PBack);
    EXPECT_EQ(CBack->BoundsRect(), CWas);
    ASSERT_TRUE(Form->FindComponent(OtherName));
    EXPECT_EQ(qobject_cast<TControl*>(Form->FindComponent(OtherName))->Parent(), PBack);
    EXPECT_EQ(Planora->GetControlCount(), 2);
    EXPECT_TRUE(Planora->Selected(PBack) && Planora->Selected(CBack));
    QStringList Names = ChildNames(PBack);
    Names.sort();
    EXPECT_EQ(Names, (QStringList{CName, OtherName}));
    if (ContainerFirst) {
      EXPECT_EQ(Describe(PBack, Form), Before);
    }
    Planora->SelectNone();
    delete PBack;
  }
}

// Deleted controls come back at their places among their siblings, not on
// top of them: a lone one, two apart, and one lying on a deleted container.
TEST_F(Undo, DeletedControlsComeBackInTheirStackingOrder) {
  TButton* B1 = AddButton(Base, 10, 10, 50, 20);
  TPanel* P = AddPanel(Base, 10, 40, 200, 100);
  TButton* B2 = AddButton(Base, 10, 150, 50, 20);
  TLabel* L1 = Fixed(AddLabel(Base, 100, 10, 40, 16));
  TLabel* L2 = Fixed(AddLabel(Base, 100, 150, 40, 16));
  TButton* Low = AddButton(P, 4, 4, 50, 20);
  AddButton(P, 60, 4, 50, 20);
  const std::vector<std::vector<String>> Cases = {
      {B1->Name()}, {B1->Name(), L1->Name()}, {L1->Name(), B2->Name(), L2->Name()}, {Low->Name(), P->Name()}};
  const String PName = P->Name();
  for (const std::vector<String>& Names : Cases) {
    const QStringList BaseBefore = ChildNames(Base), PanelBefore = ChildNames(P);
    Planora->SelectNone();
    for (const String& N : Names) Planora->AddToSelection(qobject_cast<TControl*>(Form->FindComponent(N)));
    Planora->DeleteSelection();
    Planora->Undo();
    EXPECT_EQ(ChildNames(Base), BaseBefore) << Names.front().toStdString();
    P = qobject_cast<TPanel*>(Form->FindComponent(PName));
    ASSERT_TRUE(P);
    EXPECT_EQ(ChildNames(P), PanelBefore) << Names.front().toStdString();
  }
}

// The entries of a history name controls of the design they were taken in:
// a load or a clear empties it (and says so), a failed load keeps it.
TEST_F(Undo, LoadingAndClearingEmptyTheHistory) {
  int Changes = 0;
  Planora->OnUndoChange = [&](TObject*) { ++Changes; };
  TControl* L = Planora->AddControl(ClassOf<TLabel>(), Base, 16, 16, String(), true);
  Planora->AddToSelection(L);
  Planora->AddUndo(ukInsert);
  TMemoryStream Saved;
  Planora->SaveBCToStream(&Saved);
  Planora->DeleteSelection();
  Planora->Undo();
  ASSERT_EQ(Planora->GetUndoKind(), ukInsert);

  Changes = 0;
  TMemoryStream Damaged;
  Damaged.WriteBuffer(Saved.Bytes().constData(), 10);
  Damaged.SetPosition(0);
  EXPECT_THROW(Planora->LoadBCFromStream(&Damaged), Exception);
  EXPECT_EQ(Planora->GetUndoKind(), ukInsert) << "a failed load changes nothing";
  EXPECT_EQ(Changes, 0);

  Saved.SetPosition(0);
  Planora->LoadBCFromStream(&Saved);
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_EQ(Changes, 1);
  Planora->Undo();  // nothing left to take back: the loaded label stays
  ASSERT_TRUE(Form->FindComponent("Label1"));
  EXPECT_EQ(ChildNames(Base), QStringList{"Label1"});

  Planora->AddToSelection(qobject_cast<TControl*>(Form->FindComponent("Label1")));
  Planora->AddUndo(ukMove);
  Changes = 0;
  Planora->ClearBaseControl();
  EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  EXPECT_EQ(Changes, 1);

  Planora->AddUndo(ukMove);
  Changes = 0;
  Planora->ResetUndo();
  EXPECT_EQ(Changes, 1);
  Planora->ResetUndo();  // nothing to empty: nothing to tell
  EXPECT_EQ(Changes, 1);
}

TEST_F(Undo, WithoutAnOwnerNothingCrashes) {
  // A base control that nobody owns: nothing is designable.
  TPanel Orphan(nullptr);
  Orphan.SetParent(Form);
  Planora->SetBaseControl(&Orphan);
  Planora->AddUndo(ukDelete);
  Planora->Undo();
  Planora->DeleteSelection();
  Planora->Undo();
  EXPECT_NO_THROW(Planora->PasteFromClipboard());
  EXPECT_THROW(Planora->SaveBCToFile("/tmp/never-written.pnl"), EInvalidOperation);
  EXPECT_THROW(Planora->LoadBCFromStream(nullptr), EInvalidOperation);
  Planora->SetBaseControl(nullptr);
  Planora->AddUndo(ukMove);
  Planora->Undo();
  Planora->ClearBaseControl();
  TMemoryStream S;
  EXPECT_THROW(Planora->SaveBCToStream(&S), EInvalidOperation);
  EXPECT_EQ(S.Size(), 0);
  EXPECT_NO_THROW(Planora->PasteFromClipboard());
  EXPECT_NO_THROW(Planora->CopyToClipboard());
}

// Reading a notebook's record back makes its page anew; a repaint that the
// undo queued for the old page (wiping the marks of a label on it) must not
// reach it once it is gone (the sanitizer build sees the freed page).
TEST_F(Undo, NotebookReadBackWhileItsPageWaitsForARepaint) {
  auto* Book = qobject_cast<TNotebook*>(Planora->AddControl(ClassOf<TNotebook>(), Base, 20, 20, String(), true));
  ASSERT_TRUE(Book);
  Book->SetBounds(20, 20, 200, 150);
  TLabel* OnPage = Fixed(AddLabel(Book->Page(0), 10, 10, 40, 16));
  MoveCursorOffTheDesign();
  ProcessEvents();
  for (const bool BookFirst : {true, false}) {
    SCOPED_TRACE(BookFirst ? "notebook first" : "label first");
    Planora->SelectNone();
    Planora->AddToSelection(BookFirst ? static_cast<TControl*>(Book) : OnPage);
    Planora->AddToSelection(BookFirst ? static_cast<TControl*>(OnPage) : Book);
    Planora->PaintSelection();
    Planora->AddUndo(ukMove);
    Book->SetLeft(60);
    OnPage->SetLeft(30);
    Planora->Undo();
    ProcessEvents();
    EXPECT_EQ(Book->Left(), 20);
    EXPECT_EQ(OnPage->Left(), 10);
    EXPECT_EQ(OnPage->Parent(), Book->Page(0));
    EXPECT_TRUE(NoTraceLeft(Base));
  }
}

// The same for a move whose control the host has replaced by one of
// another class under its name, and for the redo of such a move.
TEST_F(Undo, AMoveOfAReplacedControlFailsWholeAndIsDropped) {
  for (const bool Redoing : {false, true}) {
    SCOPED_TRACE(Redoing ? "redo" : "undo");
    Planora->ClearBaseControl();
    TLabel* L = Fixed(AddLabel(Base, 24, 32, 50, 16));
    TButton* Other = AddButton(Base, 100, 100, 60, 20);
    const String Name = L->Name();
    Planora->AddToSelection(L);
    Planora->AddToSelection(Other);
    Planora->AddUndo(ukMove);
    L->SetLeft(80);
    Other->SetLeft(150);
    if (Redoing) Planora->Undo();
    Planora->SelectNone();
    delete L;
    ASSERT_EQ(Planora->AddControl(ClassOf<TButton>(), Base, 300, 200, Name, true)->Name(), Name);
    const String Before = DescribeAll(Base, Form);
    EXPECT_THROW(Redoing ? Planora->Redo() : Planora->Undo(), EComponentError);
    EXPECT_EQ(DescribeAll(Base, Form), Before);
    EXPECT_FALSE(Planora->CanRedo());
    EXPECT_EQ(Planora->GetUndoKind(), ukNone);
  }
}

// ---------------------------------------------------------------- redo

class Redo : public DesignFixture {
 protected:
  // The design as records in child order, what lies on containers nested
  // in them: names, classes, properties, parents and stacking order.
  String State() const { return DescribeAll(Base, Form); }
  void Select(std::initializer_list<TControl*> Controls) {
    Planora->SelectNone();
    for (TControl* C : Controls) Planora->AddToSelection(C);
  }
  TControl* Named(const char* Name) const { return qobject_cast<TControl*>(Form->FindComponent(Name)); }
};

// Each kind of step, made as a user makes it: undone, the design is as
// before; redone, as after; and so back and forth.
TEST_F(Redo, PutsBackWhatEachKindOfStepChanged) {
  Planora->Options.Include(planoraUndoNudgesAndZOrder);
  struct Case {
    const char* What;
    TUndoKind Kind;
    std::function<void()> Act;
  };
  const std::vector<Case> Cases = {
      {"drag", ukMove,
       [&] {
         Select({Named("Label1"), Named("Button1")});
         const TPoint From = Center(Named("Label1"));
         MouseMove(From);
         Drag(From, Point(From.X + 16, From.Y + 24));
       }},
      {"handle", ukSize,
       [&] {
         Select({});
         MouseMove(Center(Named("Button3")));
         Click(Center(Named("Button3")));
         ProcessEvents();
         // Its outer corner: the rest lies under the button, made after the handles.
         const TPoint From = At(Planora->GrabHandles[hkSE], 4, 4);
         MouseMove(From);
         Drag(From, Point(From.X + 16, From.Y + 8));
       }},
      {"delete", ukDelete,
       [&] {
         Select({Named("Label2"), Named("Panel2")});
         KeyPress(VK_DELETE);
       }},
      {"paste", ukInsert,
       [&] {
         Select({Named("Panel2")});
         KeyPress('C', {ssCtrl});
         Select({});
         KeyPress('V', {ssCtrl});
       }},
      {"send to back", ukZOrder,
       [&] {
         Select({Named("Button2"), Named("Button1")});
         Planora->SendToBack();
       }},
      {"bring to front", ukZOrder,
       [&] {
         Select({Named("Panel2"), Named("Label1")});
         Planora->BringToFront();
       }},
      {"nudges", ukMove,
       [&] {
         Select({Named("Label2"), Named("Button1")});
         for (int I = 0; I < 3; ++I) KeyPress(VK_RIGHT, {ssCtrl});
       }},
      {"key sizes", ukSize,
       [&] {
         Select({Named("Panel2")});
         for (int I = 0; I < 2; ++I) KeyPress(VK_DOWN, {ssShift});
       }},
      {"align to grid", ukMove,
       [&] {
         Select({Named("Label2"), Named("Button2")});
         Planora->AlignToGrid();
       }},
  };
  MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Planora->ClearBaseControl();
    TPanel* P = AddPanel(Base, 150, 100, 120, 80);
    Fixed(AddLabel(P, 10, 10, 30, 14))->SetCaption("on the panel");
    AddButton(P, 20, 30, 50, 20);
    Fixed(AddLabel(Base, 13, 7, 40, 20))->SetCaption("first");
    AddButton(Base, 20, 40, 60, 25);
    AddButton(Base, 30, 230, 60, 25);
    ASSERT_TRUE(Named("Label1") && Named("Label2") && Named("Panel2") && Named("Button1") && Named("Button2"));
    ProcessEvents();
    const String Before = State();
    C.Act();
    ProcessEvents();
    ASSERT_EQ(Planora->GetUndoKind(), C.Kind);
    ASSERT_EQ(Planora->UndoList.size(), 1u) << "one step";
    const String After = State();
    ASSERT_NE(After, Before);
    for (int Round = 0; Round < 2; ++Round) {
      Planora->Undo();
      EXPECT_EQ(State(), Before);
      EXPECT_TRUE(Planora->CanRedo());
      EXPECT_EQ(Planora->GetRedoKind(), C.Kind);
      EXPECT_EQ(Planora->GetRedoString(), "Redo " + CUndoString[C.Kind]);
      EXPECT_EQ(Planora->GetUndoKind(), ukNone);
      Planora->Redo();
      EXPECT_EQ(State(), After);
      EXPECT_FALSE(Planora->CanRedo());
      EXPECT_EQ(Planora->GetUndoKind(), C.Kind);
    }
  }
}

// Controls that a step frees and its taking back makes again come back
// locked as they were: a deletion or a cut undone (with a locked control
// that lay on a deleted container), an undone paste redone; and so back and
// forth.
TEST_F(Redo, MadeAgainControlsKeepTheirLocks) {
  struct Case {
    const char* What;
    std::function<void()> Act;  // the step; what it makes gets locked after it
  };
  const std::vector<Case> Cases = {
      {"delete",
       [&] {
         Select({Named("Label1"), Named("Panel2")});
         KeyPress(VK_DELETE);
       }},
      {"cut",
       [&] {
         Select({Named("Label1"), Named("Panel2")});
         KeyPress('X', {ssCtrl});
       }},
      {"paste",
       [&] {
         Select({Named("Panel2")});
         KeyPress('C', {ssCtrl});
         Select({});
         KeyPress('V', {ssCtrl});
         auto* Pasted = qobject_cast<TPanel*>(Planora->Selection.at(0));
         ASSERT_TRUE(Pasted && Pasted != Named("Panel2"));
         for (TControl* Child : Pasted->ControlList())
           if (!TPlanora::IsGrabHandle(Child)) Planora->SetLocked(Child, true);
         Planora->SetLocked(Pasted, true);
       }},
  };
  const auto LockedNames = [&] {
    QStringList Names;
    for (TComponent* C : Form->ComponentList())
      if (auto* Control = qobject_cast<TControl*>(C); Control && Planora->Locked(Control)) Names << C->Name();
    Names.sort();
    return Names;
  };
  MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Planora->ClearBaseControl();
    TPanel* P = AddPanel(Base, 150, 100, 120, 80);
    AddButton(P, 20, 30, 50, 20);
    Fixed(AddLabel(Base, 13, 7, 40, 20));
    Fixed(AddLabel(Base, 13, 60, 40, 20));
    ASSERT_TRUE(Named("Label1") && Named("Label2") && Named("Button1"));
    // Locked on its own, and lying on a container that is not.
    Planora->SetLocked(Named("Label1"), true);
    Planora->SetLocked(Named("Button1"), true);
    ProcessEvents();
    const QStringList Before = LockedNames();
    const String BeforeState = State();
    C.Act();
    ProcessEvents();
    ASSERT_EQ(Planora->UndoList.size(), 1u) << "one step";
    const QStringList After = LockedNames();
    ASSERT_NE(After, Before);
    for (int Round = 0; Round < 2; ++Round) {
      Planora->Undo();
      EXPECT_EQ(State(), BeforeState);
      EXPECT_EQ(LockedNames(), Before);
      Planora->Redo();
      EXPECT_EQ(LockedNames(), After);
    }
  }
}

// The redo list: a new step empties it, its length keeps to the limit, and
// each change of either list is told.
TEST_F(Redo, ListFollowsTheHistory) {
  int Changes = 0;
  Planora->OnUndoChange = [&](TObject*) { ++Changes; };
  TLabel* L = Fixed(AddLabel(Base, 24, 32, 50, 16));
  Select({L});
  EXPECT_EQ(Planora->GetRedoString(), "Redo ");
  EXPECT_FALSE(Planora->CanRedo());
  Planora->Redo();  // nothing to put back: nothing to tell
  EXPECT_EQ(Changes, 0);
  for (int I = 0; I < 5; ++I) {
    Planora->AddUndo(ukMove);
    L->SetLeft(L->Left() + 10);
  }
  Changes = 0;
  Planora->UndoLimit = 2;
  for (int I = 0; I < 5; ++I) Planora->Undo();
  EXPECT_EQ(Changes, 5);
  EXPECT_EQ(L->Left(), 24);
  EXPECT_EQ(Planora->RedoList.size(), 3u) << "at most the limit plus one";
  for (int I = 0; I < 3; ++I) Planora->Redo();
  EXPECT_EQ(L->Left(), 54);
  EXPECT_EQ(Changes, 8);
  Planora->Undo();
  ASSERT_TRUE(Planora->CanRedo());
  Planora->AddUndo(ukSize);
  EXPECT_FALSE(Planora->CanRedo()) << "a new step empties the redo list";
  EXPECT_EQ(Changes, 10);
  Planora->Undo();
  Changes = 0;
  Planora->ResetUndo();
  EXPECT_FALSE(Planora->CanRedo());
  EXPECT_EQ(Changes, 1);
}

// A step that cannot be applied (its control's name taken meanwhile by the
// host, by a control of another class or by a component that is none)
// changes nothing, is reported, and leaves the steps behind it reachable.
TEST_F(Undo, AStepThatFailsChangesNothingAndIsDropped) {
  for (const bool ByAControl : {true, false}) {
    SCOPED_TRACE(ByAControl ? "a button" : "a component");
    Planora->ClearBaseControl();
    TButton* Moved = AddButton(Base, 100, 100, 60, 20);
    TLabel* L = Fixed(AddLabel(Base, 24, 32, 50, 16));
    const String Name = L->Name();
    Planora->AddToSelection(Moved);
    Planora->AddUndo(ukMove);
    Moved->SetLeft(200);
    Planora->SelectNone();
    Planora->AddToSelection(L);
    Planora->DeleteSelection();
    std::unique_ptr<TComponent> Other;
    if (ByAControl) {
      TControl* B = Planora->AddControl(ClassOf<TButton>(), Base, 300, 200, Name, true);
      ASSERT_EQ(B->Name(), Name);
    } else {
      Other = std::make_unique<TComponent>(Form);
      Other->SetName(Name);
    }
    const String Before = DescribeAll(Base, Form);
    int Changes = 0;
    Planora->OnUndoChange = [&](TObject*) { ++Changes; };
    EXPECT_THROW(Planora->Undo(), EComponentError);
    EXPECT_EQ(DescribeAll(Base, Form), Before);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Planora->GetUndoKind(), ukMove);
    EXPECT_FALSE(Planora->CanRedo());
    Planora->Undo();
    EXPECT_EQ(Moved->Left(), 100);
    Planora->OnUndoChange = nullptr;
  }
}

}  // namespace
