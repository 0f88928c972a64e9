// Copy, paste and delete through the clipboard's object text.
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "EditingSupport.h"

using namespace testsupport;
using namespace editing;

namespace {

class Clipboard : public DesignFixture {
 protected:
  template <class T>
  T* Find(const char* Name) const {
    return qobject_cast<T*>(Form->FindComponent(QString::fromLatin1(Name)));
  }
  std::vector<TControl*> Selection() const { return Planora->Selection; }
};

TEST_F(Clipboard, CopyAndPasteOnTheSameFormRenamesAndShiftsOneGridStep) {
  TPanel* P = AddPanel(Base, 16, 16, 120, 80);         // Panel2 (the base is Panel1)
  TButton* B = AddButton(P, 8, 8, 60, 24);             // Button1
  TLabel* L = Fixed(AddLabel(Base, 200, 40, 50, 16));  // Label1
  Planora->GridX = 8;
  Planora->GridY = 6;
  for (TControl* C : {static_cast<TControl*>(P), static_cast<TControl*>(B), static_cast<TControl*>(L)})
    Planora->AddToSelection(C);
  const QStringList Order = ChildNames(Base);
  Planora->CopyToClipboard();
  EXPECT_EQ(Selection(), (std::vector<TControl*>{P, L})) << "the button goes with its panel";

  const String Text = ClipboardText();
  EXPECT_TRUE(Text.startsWith("object Panel2: TPanel\r\n")) << Text.toStdString();
  EXPECT_TRUE(Text.contains("\r\n  object Button1: TButton\r\n"));
  EXPECT_TRUE(Text.contains("\r\nobject Label1: TLabel\r\n"));
  EXPECT_TRUE(Text.endsWith("\r\nend\r\n"));
  EXPECT_EQ(Text.count("\n"), Text.count("\r\n"));

  MouseMove(At(Base, 390, 290));
  Planora->PasteFromClipboard();
  auto* P2 = Find<TPanel>("Panel3");
  auto* B2 = Find<TButton>("Button2");
  auto* L2 = Find<TLabel>("Label2");
  ASSERT_TRUE(P2 && B2 && L2);
  EXPECT_EQ(P2->Parent(), Base);
  EXPECT_EQ(B2->Parent(), P2);
  EXPECT_EQ(L2->Parent(), Base);
  EXPECT_EQ(P2->BoundsRect(), Bounds(P->Left() + 8, P->Top() + 6, P->Width(), P->Height()));
  EXPECT_EQ(B2->BoundsRect(), Bounds(B->Left() + 8, B->Top() + 6, B->Width(), B->Height()));
  EXPECT_EQ(L2->BoundsRect(), Bounds(L->Left() + 8, L->Top() + 6, L->Width(), L->Height()));
  EXPECT_EQ(L2->Caption(), L->Caption());
  EXPECT_EQ(Selection(), (std::vector<TControl*>{P2, L2}));
  ASSERT_EQ(Planora->GetUndoKind(), ukInsert);
  // Once the paints have run, the window shows the marks of the pasted
  // controls and none of those selected before: painting the marks now
  // changes nothing. (With the cursor over the design, the paints bring
  // them.)
  ProcessEvents();
  const TWindowPixels Shown = Pixels();
  Planora->PaintSelection();
  EXPECT_EQ(Pixels().DiffCount(Shown), 0);
  Planora->SelectNone();
  EXPECT_GT(Pixels().DiffCount(Shown), 0);
  Planora->AddToSelection(P2);
  Planora->AddToSelection(L2);

  const int Count = Form->ComponentCount();
  Planora->Undo();
  EXPECT_EQ(Form->ComponentCount(), Count - 3);
  EXPECT_FALSE(Find<TPanel>("Panel3") || Find<TButton>("Button2") || Find<TLabel>("Label2"));
  EXPECT_EQ(ChildNames(Base), Order);
  EXPECT_EQ(ChildNames(P), QStringList{"Button1"});
}

TEST_F(Clipboard, PasteWithTheCursorAwayShowsTheMarksAtOnce) {
  // The form's paints then do not reach the designer: the marks are
  // painted when the paste is done, over windows repainted already.
  TLabel* A = Fixed(AddLabel(Base, 20, 20, 40, 16));
  TLabel* B = Fixed(AddLabel(Base, 80, 20, 40, 16));
  Planora->AddToSelection(A);
  Planora->AddToSelection(B);
  Planora->CopyToClipboard();
  MouseMove(At(Base, -5, -5));
  Planora->PasteFromClipboard();
  ASSERT_EQ(Planora->GetControlCount(), 2);
  EXPECT_NE(Planora->GetControl(0), A);
  const TWindowPixels Shown = Pixels();
  Planora->PaintSelection();
  EXPECT_EQ(Pixels().DiffCount(Shown), 0);
  // ... and none of the copied ones are left: the screen is a full repaint
  // with the new marks.
  EXPECT_EQ(RepaintedWithTheMarks().DiffCount(Shown), 0);
}

TEST_F(Clipboard, PastedNamesTakeTheLowestFreeNumbers) {
  AddLabel(Base, 10, 10, 40, 16);  // Label1
  AddLabel(Base, 10, 30, 40, 16)->SetName("Label3");
  SetClipboardText(
      "object Label1: TLabel\r\nend\r\nobject Label3: TLabel\r\nend\r\nobject OkLabel: TLabel\r\nend\r\n"
      "object Label2: TLabel\r\nend\r\n");
  Planora->PasteFromClipboard();
  QStringList Names;
  for (TControl* C : Selection()) Names << C->Name();
  EXPECT_EQ(Names, (QStringList{"Label2", "Label4", "OkLabel", "Label5"}));
}

TEST_F(Clipboard, PastesIntoTheOneSelectedContainerElseIntoTheBase) {
  TPanel* P = AddPanel(Base, 16, 16, 160, 120);
  TButton* B = AddButton(Base, 200, 16, 60, 24);
  TLabel* L = Fixed(AddLabel(Base, 200, 80, 50, 16));
  Planora->AddToSelection(L);
  Planora->CopyToClipboard();
  struct Case {
    std::vector<TControl*> Selected;
    TWinControl* Target;
  };
  for (const Case& C : {Case{{P}, P}, Case{{B}, Base}, Case{{P, B}, Base}}) {
    Planora->SelectNone();
    for (TControl* S : C.Selected) Planora->AddToSelection(S);
    Planora->PasteFromClipboard();
    ASSERT_EQ(Planora->GetControlCount(), 1);
    TControl* Pasted = Planora->GetControl(0);
    EXPECT_NE(Pasted, L);
    EXPECT_EQ(Pasted->Parent(), C.Target) << C.Target->Name().toStdString();
    EXPECT_EQ(Pasted->Left(), L->Left() + Planora->GridX);
  }
}

// Text from other programs may break its lines otherwise, or end without
// a break.
TEST_F(Clipboard, PastesObjectTextWhateverItsLineBreaks) {
  for (const char* Break : {"\r\n", "\n", "\r"}) {
    for (const char* End : {Break, ""}) {
      Planora->SelectNone();
      const QString B = QString::fromLatin1(Break);
      SetClipboardText("object Label1: TLabel" + B + "  Left = 24" + B + "  Caption = 'a b'" + B + "end" + B +
                       "object Shape1: TShape" + B + "end" + QString::fromLatin1(End));
      Planora->PasteFromClipboard();
      ASSERT_EQ(Planora->GetControlCount(), 2) << Break << "|" << End;
      auto* L = dynamic_cast<TLabel*>(Planora->GetControl(0));
      ASSERT_NE(L, nullptr);
      EXPECT_EQ(L->Name(), "Label1");
      EXPECT_EQ(L->Left(), 24);
      EXPECT_EQ(L->Caption(), "a b");
      EXPECT_NE(dynamic_cast<TShape*>(Planora->GetControl(1)), nullptr);
      Planora->DeleteSelection();
    }
  }
}

TEST_F(Clipboard, TextThatIsNotObjectBlocksChangesNothing) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  Planora->AddToSelection(L);
  const int Components = Form->ComponentCount();
  for (const char* Text : {"hello", "\r\n", "   ", "object Label5: TLabel\r\nend\r\nx",
                           "object Label5: TLabel\r\n  Left = \r\nend\r\n", "object Label5: TLabel\r\n"}) {
    SetClipboardText(QString::fromLatin1(Text));
    EXPECT_THROW(Planora->PasteFromClipboard(), EParserError) << Text;
    EXPECT_EQ(Selection(), std::vector<TControl*>{L}) << Text;
    EXPECT_EQ(Form->ComponentCount(), Components) << Text;
    EXPECT_EQ(Planora->UndoList.size(), 0u) << Text;
  }
}

// A paste's error names the line of the whole clipboard text; a text that
// does not fit the paste buffer is refused as such, not somewhere inside.
TEST_F(Clipboard, PasteErrorsNameTheLineOfTheWholeText) {
  const struct {
    const char* Text;
    const char* Line;
  } Cases[] = {
      {"object Label5: TLabel\r\n  Left = 1\r\nend\r\nobject Label6: TLabel\r\n  Left = =\r\nend\r\n", "on line 5"},
      {"object Label5: TLabel\nend\n\n\nobject Label6: TLabel\n  Caption = 'open\nend\n", "on line 6"},
      {"object Label5: TLabel\r\nend\r\nobject Label6: TLabel\r\nend\r\nx", "on line 5"},
  };
  for (const auto& C : Cases) {
    SetClipboardText(QString::fromLatin1(C.Text));
    try {
      Planora->PasteFromClipboard();
      ADD_FAILURE() << "pasted " << C.Text;
    } catch (const EParserError& E) {
      EXPECT_TRUE(E.Message().endsWith(QLatin1String(C.Line))) << E.Message().toStdString() << " / " << C.Text;
    }
  }
  const int Components = Form->ComponentCount();
  QByteArray Long = "object Label5: TLabel\r\n  Caption = '";
  Long += QByteArray(10 * 1024 * 1024, 'x') + "'\r\nend\r\n";
  SetClipboardText(QString::fromLatin1(Long));
  try {
    Planora->PasteFromClipboard();
    ADD_FAILURE() << "pasted a text longer than the paste buffer";
  } catch (const EParserError& E) {
    EXPECT_TRUE(E.Message().contains("too long")) << E.Message().toStdString();
  }
  EXPECT_EQ(Form->ComponentCount(), Components);
  EXPECT_TRUE(Planora->UndoList.empty());
}

// Positions no window can take are refused where they come in: from pasted
// text, from the shift a paste adds, from a grid step set as a property.
TEST_F(Clipboard, AbsurdPositionsAndGridStepsAreRefused) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  Planora->AddToSelection(L);
  const int Components = Form->ComponentCount();
  for (const char* Text : {"object Label5: TLabel\r\n  Left = 2147483647\r\nend\r\n",
                           "object Label5: TLabel\r\n  Width = -2147483648\r\nend\r\n",
                           "object Label1: TLabel\r\n  Left = 16777215\r\nend\r\n"}) {
    SetClipboardText(QString::fromLatin1(Text));
    EXPECT_THROW(Planora->PasteFromClipboard(), Exception) << Text;
    EXPECT_EQ(Form->ComponentCount(), Components) << Text;
    EXPECT_EQ(Selection(), std::vector<TControl*>{L}) << Text;
  }
  Planora->GridX = 2147483647;  // a field: the host's own business
  SetClipboardText("object Label1: TLabel\r\n  Left = 2000\r\nend\r\n");
  EXPECT_THROW(Planora->PasteFromClipboard(), EInvalidOperation);
  EXPECT_EQ(Form->ComponentCount(), Components);
  Planora->GridX = 8;
  for (const char* Property : {"GridX", "GridY"}) {
    EXPECT_THROW(Planora->setProperty(Property, 2147483600), EInvalidOperation) << Property;
    EXPECT_THROW(Planora->setProperty(Property, -2147483600), EInvalidOperation) << Property;
    EXPECT_EQ(Planora->property(Property).toInt(), 8) << Property;
    Planora->setProperty(Property, 12);
    EXPECT_EQ(Planora->property(Property).toInt(), 12) << Property;
  }
}

TEST_F(Clipboard, EmptyClipboardPastesNothingAndRecordsAnEmptyInsert) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  Planora->AddToSelection(L);
  SetClipboardText(String());
  Planora->PasteFromClipboard();
  EXPECT_EQ(Planora->GetControlCount(), 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukInsert);
  EXPECT_EQ(Planora->UndoList.back()->ControlNames->Count(), 0);
}

// A class the registry does not know, at the top or nested: what the paste
// created goes again and the previous selection comes back.
TEST_F(Clipboard, PasteThatFailsPartWayLeavesNothingBehind) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  TButton* B = AddButton(Base, 100, 20, 60, 24);
  const char* Texts[] = {
      "object Label7: TLabel\r\nend\r\nobject Thing1: TNoSuchThing\r\nend\r\n",
      "object Label7: TLabel\r\nend\r\nobject Panel7: TPanel\r\n  object Label8: TLabel\r\n  end\r\n"
      "  object Thing1: TNoSuchThing\r\n  end\r\nend\r\nobject Label9: TLabel\r\nend\r\n",
  };
  for (const char* Text : Texts) {
    Planora->SelectNone();
    Planora->AddToSelection(L);
    Planora->AddToSelection(B);
    const int Components = Form->ComponentCount();
    const QStringList Children = ChildNames(Base);
    SetClipboardText(QString::fromLatin1(Text));
    EXPECT_THROW(Planora->PasteFromClipboard(), EClassNotFound);
    EXPECT_EQ(Form->ComponentCount(), Components);
    EXPECT_EQ(ChildNames(Base), Children);
    for (const char* Name : {"Label7", "Panel7", "Label8", "Label9", "Thing1"})
      EXPECT_EQ(Form->FindComponent(QString::fromLatin1(Name)), nullptr) << Name;
    EXPECT_EQ(Selection(), (std::vector<TControl*>{L, B}));
    EXPECT_TRUE(Planora->UndoList.empty());
  }
}

TEST_F(Clipboard, CopyWithNothingSelectedLeavesTheClipboard) {
  SetClipboardText("keep me");
  Planora->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), "keep me");
}

// With a multiple selection deleted, no mark is left where its members
// were: not over the panel's place, not at the label's corners.
TEST_F(Clipboard, DeletedMembersLeaveNoMarks) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  TPanel* P = AddPanel(Base, 100, 20, 60, 40);
  Planora->AddToSelection(L);
  Planora->AddToSelection(P);
  Planora->PaintSelection();
  ProcessEvents();
  const TPoint Corners[] = {At(Base, 20, 20), At(Base, 69, 35), At(Base, 100, 20), At(Base, 159, 59)};
  for (const TPoint& C : Corners) ASSERT_EQ(Pixels().PixelAt(C), 0x000000u);
  Planora->DeleteSelection();
  ProcessEvents();
  const TWindowPixels After = Pixels();
  for (const TPoint& C : Corners) EXPECT_NE(After.PixelAt(C), 0x000000u) << C.X << "," << C.Y;
  Base->Repaint();
  ProcessEvents();
  EXPECT_EQ(After.DiffCount(Pixels()), 0);
}

// Deleting several members paints nothing before the command is done: the
// last one left is not shown as the single selection on its way out (its
// handles would flash on screen). A handler that stops the deletion leaves
// what is left selected, and shown so.
TEST_F(Clipboard, DeletingSeveralShowsNoHandlesOnTheWay) {
  struct TPaintCount : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* E) override {
      Paints += E->type() == QEvent::Paint;
      return false;
    }
  } Count;
  auto HandlesShown = [this] {
    return std::any_of(Planora->GrabHandles.begin(), Planora->GrabHandles.end(),
                       [](TGrabHandle* H) { return H && H->Visible(); });
  };
  for (const bool Stop : {false, true}) {
    SCOPED_TRACE(Stop ? "a handler stops it" : "all go");
    TPanel* P = AddPanel(Base, 100, 20, 60, 40);
    TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
    TPanel* Q = AddPanel(Base, 200, 20, 60, 40);
    for (TControl* C : std::initializer_list<TControl*>{P, L, Q}) Planora->AddToSelection(C);
    ProcessEvents();
    std::vector<bool> Shown;
    Planora->OnRemoveControl = [&](TObject*, TControl*) {
      Shown.push_back(HandlesShown());
      if (Stop && Shown.size() == 2) throw EInvalidOperation("stop");
    };
    QCoreApplication::instance()->installEventFilter(&Count);
    Count.Paints = 0;
    if (Stop) EXPECT_THROW(Planora->DeleteSelection(), EInvalidOperation);
    else Planora->DeleteSelection();
    QCoreApplication::instance()->removeEventFilter(&Count);
    Planora->OnRemoveControl = nullptr;
    EXPECT_EQ(Shown, std::vector<bool>(Stop ? 2 : 3, false));
    if (Stop) {
      // The panel on top went; the label's event stopped it: the first
      // panel is the single selection now, with its handles.
      EXPECT_EQ(Selection(), std::vector<TControl*>{P});
      EXPECT_TRUE(HandlesShown());
      EXPECT_EQ(Planora->GrabHandles[hkNW]->Parent(), Base);
      EXPECT_NE(Form->FindComponent(L->Name()), nullptr);
      Planora->SelectNone();
      delete P;
      delete L;
    } else {
      EXPECT_EQ(Count.Paints, 0);
      EXPECT_TRUE(Selection().empty());
      EXPECT_FALSE(HandlesShown());
    }
    ProcessEvents();
    EXPECT_TRUE(NoTraceLeft(Base));
  }
}

// A control on a selected container stays selected until it is freed with
// the container: the host, told of the container, still sees it. So too
// for a designer that does not share the controls' owner and so hears
// nothing of their end.
TEST_F(Clipboard, ControlOnADeletedContainerStaysSelectedUntilItIsFreed) {
  TComponent Elsewhere(nullptr);
  auto* Apart = new TPlanora(&Elsewhere);
  Apart->SetBaseControl(Base);
  for (TPlanora* D : {Planora, Apart}) {
    SCOPED_TRACE(D == Planora ? "designer on the form" : "designer elsewhere");
    TLabel* Q = Fixed(AddLabel(Base, 20, 20, 50, 16));
    TPanel* P = AddPanel(Base, 100, 20, 120, 80);
    TLabel* L = Fixed(AddLabel(P, 10, 10, 50, 16));
    for (TControl* C : std::initializer_list<TControl*>{Q, L, P}) D->AddToSelection(C);
    ASSERT_EQ(D->Selection, (std::vector<TControl*>{Q, L, P}));
    std::vector<TControl*> Removed;
    std::vector<std::vector<TControl*>> Seen;
    D->OnRemoveControl = [&](TObject*, TControl* C) {
      Removed.push_back(C);
      Seen.push_back(D->Selection);
      EXPECT_EQ(D->Selected(L), C == P);
    };
    D->DeleteSelection();
    D->OnRemoveControl = nullptr;
    EXPECT_EQ(Removed, (std::vector<TControl*>{P, Q}));
    EXPECT_EQ(Seen, (std::vector<std::vector<TControl*>>{{Q, L}, {}}));
    EXPECT_TRUE(D->Selection.empty());
    EXPECT_EQ(ChildNames(Base), QStringList{});
  }
}

TEST_F(Clipboard, DeleteAsksTheHostAndTellsOfEachControl) {
  TLabel* L = Fixed(AddLabel(Base, 20, 20, 50, 16));
  Planora->AddToSelection(L);
  bool Allow = false;
  std::vector<String> Removed;
  int UndoChanges = 0;
  Planora->OnDeleteQuery = [&](TObject*, bool& DoDelete) { DoDelete = Allow; };
  Planora->OnRemoveControl = [&](TObject*, TControl* C) { Removed.push_back(C->Name()); };
  Planora->OnUndoChange = [&](TObject*) { ++UndoChanges; };

  Planora->DeleteSelection();
  EXPECT_EQ(Form->FindComponent("Label1"), L);
  EXPECT_TRUE(Planora->UndoList.empty());
  EXPECT_EQ(UndoChanges, 0);

  Allow = true;
  Planora->DeleteSelection();
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
  EXPECT_EQ(Removed, std::vector<String>{"Label1"});
  EXPECT_EQ(Planora->GetUndoKind(), ukDelete);

  Planora->DeleteSelection();  // nothing selected: still an entry
  EXPECT_EQ(Planora->UndoList.size(), 2u);
  EXPECT_EQ(UndoChanges, 2);
}

// A notebook's pages are parts of it, as streams write and read them: owned
// by the notebook, nameless, never design objects. Pasted, loaded, saved
// again, and what lies on its pages taken back by undo, it stays the same.
TEST_F(Clipboard, ANotebooksPagesBelongToItThroughPasteLoadAndUndo) {
  SetClipboardText(
      "object Notebook1: TNotebook\r\n  Left = 20\r\n  Top = 20\r\n  Width = 200\r\n  Height = 150\r\n"
      "  PageIndex = 1\r\n"
      "  object TPage\r\n    Caption = 'One'\r\n  end\r\n"
      "  object TPage\r\n    Caption = 'Two'\r\n"
      "    object Button1: TButton\r\n      Left = 8\r\n      Top = 8\r\n      Width = 60\r\n      Height = 24\r\n     "
      " Caption = 'Go'\r\n"
      "    end\r\n  end\r\nend\r\n");
  Planora->PasteFromClipboard();
  auto Check = [this](const char* When) -> TNotebook* {
    SCOPED_TRACE(When);
    auto* Book = qobject_cast<TNotebook*>(Form->FindComponent("Notebook1"));
    auto* Button = qobject_cast<TButton*>(Form->FindComponent("Button1"));
    if (!Book || !Button) {
      ADD_FAILURE() << "the notebook or its button is gone";
      return nullptr;
    }
    EXPECT_EQ(Book->PageCount(), 2);
    for (int I = 0; I < Book->PageCount(); ++I) {
      EXPECT_EQ(Book->Page(I)->Owner(), Book);
      EXPECT_TRUE(Book->Page(I)->Name().isEmpty());
      EXPECT_FALSE(Planora->ControlOnBaseControl(Book->Page(I)));
    }
    EXPECT_EQ(Book->Pages()->ToStringList(), (QStringList{"One", "Two"}));
    EXPECT_EQ(Button->Parent(), Book->Page(1));
    EXPECT_EQ(Button->Owner(), Form);
    return Book;
  };
  TNotebook* Book = Check("pasted");
  ASSERT_TRUE(Book);

  // A click on the page selects the notebook.
  Planora->SelectNone();
  Click(At(Book, 150, 100));
  ProcessEvents();
  EXPECT_EQ(Planora->Selection, std::vector<TControl*>{Book});

  TMemoryStream First;
  Planora->SaveBCToStream(&First);
  First.SetPosition(0);
  Planora->LoadBCFromStream(&First);
  Book = Check("loaded");
  ASSERT_TRUE(Book);
  TMemoryStream Second;
  Planora->SaveBCToStream(&Second);
  EXPECT_EQ(Second.Bytes(), First.Bytes()) << "save, load, save";
  const String Design = DescribeAll(Base, Form);

  // Deleted from its page and taken back, the button is on its page again.
  auto* Button = qobject_cast<TButton*>(Form->FindComponent("Button1"));
  Planora->AddToSelection(Button);
  Planora->DeleteSelection();
  Planora->Undo();
  Check("button deleted and undone");
  // So is the notebook moved and taken back, its pages and their controls
  // kept; and deleted with the button on it and taken back.
  Planora->SelectNone();
  Planora->AddToSelection(Book);
  Planora->AddUndo(ukMove);
  Book->SetLeft(60);
  Planora->Undo();
  Book = Check("notebook moved and undone");
  ASSERT_TRUE(Book);
  EXPECT_EQ(Book->Left(), 20);
  Planora->DeleteSelection();
  Planora->Undo();
  Book = Check("notebook deleted and undone");
  TMemoryStream Third;
  Planora->SaveBCToStream(&Third);
  EXPECT_EQ(DescribeAll(Base, Form), Design);

  // What is inserted on or pasted into a notebook lies on its shown page.
  ASSERT_TRUE(Book);
  Planora->OnInsertQuery = [](TObject*, TControl*, TControlClass& C) { C = ClassOf<TLabel>(); };
  ASSERT_TRUE(Planora->DoInsertEvent(Book, 30, 40));
  auto* Label = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  ASSERT_TRUE(Label);
  EXPECT_EQ(Label->Parent(), Book->Page(1));
  EXPECT_EQ(Label->BoundsRect().TopLeft(), Point(30, 40));
  Planora->SelectNone();
  Planora->AddToSelection(Book);
  SetClipboardText("object Edit1: TEdit\r\nend\r\n");
  Planora->PasteFromClipboard();
  ASSERT_TRUE(Form->FindComponent("Edit1"));
  EXPECT_EQ(qobject_cast<TControl*>(Form->FindComponent("Edit1"))->Parent(), Book->Page(1));
}

}  // namespace
