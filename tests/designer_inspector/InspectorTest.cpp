// The inspector: the selection's properties shown and edited through its
// editors, each edit one undo step.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>
#include <gtest/gtest.h>

#include "designer/PlanoraInspector.h"
#include "support/DesignFixture.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/core/Streaming.h"
#include "toolkit/core/TypInfo.h"
#include "toolkit/platform/KeyCodes.h"
#include "toolkit/platform/Windows.h"

inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

using namespace testsupport;

namespace {

// The value at a path of properties ("Font.Style"), as the object text
// shows it; a string list as its lines joined by line feeds.
String ReadPath(TObject* Object, const String& Path) {
  const QStringList Names = Path.split(QLatin1Char('.'));
  for (int I = 0; I < Names.size(); ++I) {
    const std::vector<TPropInfo> Props = GetPropInfos(Object);
    const TPropInfo* P = FindPropInfo(Props, Names[I]);
    if (!P) return QStringLiteral("<none>");
    if (I == Names.size() - 1) {
      if (auto* S = qobject_cast<TStrings*>(P->Kind == tkClass ? GetObjectProp(Object, *P) : nullptr))
        return S->ToStringList().join(QLatin1Char('\n'));
      return GetPropText(Object, *P);
    }
    Object = GetObjectProp(Object, *P);
  }
  return String();
}

void Type(const String& Text) {
  for (const QChar C : Text) {
    if (C == QLatin1Char('\n')) KeyPress(VK_RETURN);
    else if (C.isLetter()) KeyPress(Word(C.toUpper().unicode()), C.isUpper() ? TShiftState{ssShift} : TShiftState{});
    else KeyPress(Word(C.unicode()));
  }
}

class Inspector : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    Grid = new TPlanoraInspector(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(420, 10, 210, 460);
    Grid->SetDesigner(Planora);
    ProcessEvents();
  }
  void TearDown() override {
    SetDialogHook(nullptr);
    AnswerMessageBoxes(nullptr);
    DesignFixture::TearDown();
  }

  TPoint CellCenter(const String& Path, int Column) {
    const TRect R = Grid->CellRect(Path, Column);
    EXPECT_FALSE(IsRectEmpty(R)) << Path.toStdString() << " is not shown";
    return Grid->ClientToScreen({R.Left + R.Width() / 2, R.Top + R.Height() / 2});
  }
  void Select(TControl* Control, TShiftState Shift = {}) { Click(Center(Control), mbLeft, Shift); }
  // Unfolds the rows of a path, from the top.
  void Unfold(const String& Path) {
    String Prefix;
    for (const String& Name : Path.split(QLatin1Char('.'))) {
      Prefix = Prefix.isEmpty() ? Name : Prefix + QLatin1Char('.') + Name;
      if (!Grid->FindRow(Prefix) || Grid->FindRow(Prefix)->Rows.empty()) return;
      Click(CellCenter(Prefix, 0));
      KeyPress(VK_RIGHT);
    }
  }
  // A click on the value starts its editor; the typed text replaces it.
  void Enter(const String& Path, const String& Text, Word Last = VK_RETURN, TShiftState LastShift = {}) {
    Unfold(Path.section(QLatin1Char('.'), 0, -2));
    // Scrolled to, where the rows above take more room than there is.
    Grid->SetCurrentPath(Path);
    Click(CellCenter(Path, 1));
    ASSERT_TRUE(Grid->Editing()) << Path.toStdString();
    if (Text.contains(QLatin1Char('\n'))) KeyPress('A', {ssCtrl});
    Type(Text);
    KeyPress(Last, LastShift);
  }

  // Opens the drop-down of a value by mouse (a click on the value, then on
  // the editor's arrow) and clicks the name Pick in its list.
  void PickByMouse(const String& Path, const String& Pick) {
    Grid->SetCurrentPath(Path);
    Click(CellCenter(Path, 1));
    ASSERT_TRUE(Grid->Editing()) << Path.toStdString();
    // The editor's text has the room of its font, inside the row.
    auto* Box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QLineEdit* Line = Box ? Box->lineEdit() : qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(Line, nullptr);
    EXPECT_GE(Line->contentsRect().height(), Line->fontMetrics().height());
    const TRect R = Grid->CellRect(Path, 1);
    Click(Grid->ClientToScreen({R.Right - 6, R.Top + R.Height() / 2}));
    QWidget* Popup = QApplication::activePopupWidget();
    ASSERT_NE(Popup, nullptr) << "no list dropped down for " << Path.toStdString();
    auto* List = Popup->findChild<QAbstractItemView*>();
    ASSERT_NE(List, nullptr);
    const QModelIndexList Found =
        List->model()->match(List->model()->index(0, 0), Qt::DisplayRole, Pick, 1, Qt::MatchExactly);
    ASSERT_EQ(Found.size(), 1) << Pick.toStdString() << " is not offered";
    // Far down a long list it is scrolled to, as the wheel would.
    List->scrollTo(Found.front());
    ProcessEvents();
    const QRect Item = List->visualRect(Found.front());
    const QPoint At = List->viewport()->mapToGlobal(Item.center());
    Click({At.x(), At.y()});
    ProcessEvents();
  }

  TPlanoraInspector* Grid = nullptr;
};

TLabel* NewLabel(TWinControl* Parent, const String& Name, int Left, int Top) {
  auto* L = new TLabel(Parent->Owner() ? Parent->Owner() : Parent);
  L->SetName(Name);
  L->SetParent(Parent);
  L->SetAutoSize(false);
  L->SetBounds(Left, Top, 60, 20);
  return L;
}

TEST_F(Inspector, EditsEachKindOfPropertyAsOneUndoStep) {
  auto* Menu = new TPopupMenu(Form);
  Menu->SetName("PopupMenu1");
  struct Case {
    const char* Class;
    const char* Path;
    const char* Typed;
    const char* Stored;
  };
  const Case Cases[] = {
      {"TLabel", "Caption", "Hello", "Hello"},
      {"TShape", "Width", "77", "77"},
      {"TLabel", "ShowHint", "True", "True"},
      {"TLabel", "Alignment", "taCenter", "taCenter"},
      {"TLabel", "Color", "clRed", "clRed"},
      {"TLabel", "Font.Size", "14", "14"},
      {"TLabel", "Font.Style.fsBold", "True", "[fsBold]"},
      {"TLabel", "PopupMenu", "PopupMenu1", "PopupMenu1"},
      {"TShape", "Brush.Color", "clBlue", "clBlue"},
      {"TShape", "Shape", "stCircle", "stCircle"},
      {"TMemo", "Lines", "one\ntwo", "one\ntwo"},
  };
  int Made = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Path);
    auto* Control = qobject_cast<TControl*>(CreateComponent(FindClass(C.Class), Form));
    Control->SetName(QStringLiteral("Made%1").arg(++Made));
    Control->SetParent(Base);
    Control->SetBounds(20, 20, 80, 40);
    Planora->SelectNone();
    Select(Control);
    ASSERT_EQ(Planora->Selection, std::vector<TControl*>{Control});
    const String StoredPath = String(C.Path).endsWith("fsBold") ? String("Font.Style") : String(C.Path);
    const String Before = ReadPath(Control, StoredPath);
    const size_t Steps = Planora->UndoList.size();

    if (String(C.Path) == "Lines") Enter(C.Path, C.Typed, VK_RETURN, {ssCtrl});
    else Enter(C.Path, C.Typed);
    EXPECT_FALSE(Grid->Editing());
    EXPECT_EQ(ReadPath(Control, StoredPath), C.Stored);
    ASSERT_EQ(Planora->UndoList.size(), Steps + 1);
    EXPECT_EQ(Planora->GetUndoKind(), ukPropertiesChanged);
    ASSERT_TRUE(Grid->FindRow(C.Path));
    EXPECT_EQ(Grid->FindRow(C.Path)->Value, String(C.Path).endsWith("fsBold") ? String("True") : String(C.Stored));

    Planora->Undo();
    ProcessEvents();
    EXPECT_EQ(ReadPath(Control, StoredPath), Before);
    EXPECT_EQ(Planora->UndoList.size(), Steps);
    EXPECT_EQ(Grid->FindRow(C.Path)->Value, String(C.Path).endsWith("fsBold") ? String("False") : Before);
    Planora->Redo();
    EXPECT_EQ(ReadPath(Control, StoredPath), C.Stored);
    Planora->Undo();
    delete Control;
  }
}

// The name column is as wide as the longest name shown (within three fifths
// of the grid), on a narrow grid too; once the user sizes it by the header's
// divider (dragged through the window), the width is the user's.
TEST_F(Inspector, NameColumnFitsTheLongestNameUntilTheUserSizesIt) {
  TLabel* L = AddLabel(Base, 10, 10, 60, 20);
  Select(L);
  ProcessEvents();
  ASSERT_NE(Grid->FindRow(QStringLiteral("OnMouseDown")), nullptr);
  auto* View = qobject_cast<QTreeView*>(Grid->Widget());
  ASSERT_NE(View, nullptr);
  const auto Shown = [&](const String& Name) {
    return Grid->CellRect(Name, 0).Width() >= View->fontMetrics().horizontalAdvance(Name) + 4;
  };
  // The values take the rest, up to the view's edge and no further.
  const auto ValuesFill = [&] {
    return View->columnWidth(0) + View->columnWidth(1) == View->viewport()->width() &&
           !View->horizontalScrollBar()->isVisible();
  };
  EXPECT_TRUE(Shown(QStringLiteral("OnMouseDown")));
  EXPECT_LE(View->columnWidth(0), Grid->Width() * 3 / 5);
  EXPECT_TRUE(ValuesFill());
  Grid->SetWidth(180);
  ProcessEvents();
  EXPECT_TRUE(Shown(QStringLiteral("OnMouseDown")));
  EXPECT_TRUE(ValuesFill());

  QHeaderView* Header = View->header();
  const int Edge = View->columnWidth(0);
  const QPoint From = Header->mapToGlobal(QPoint(Edge - 1, Header->height() / 2));
  Drag(TPoint{From.x(), From.y()}, TPoint{From.x() - 30, From.y()});
  ProcessEvents();
  const int ByUser = View->columnWidth(0);
  ASSERT_LT(ByUser, Edge - 20);
  EXPECT_TRUE(ValuesFill());
  Select(AddButton(Base, 100, 10, 60, 24));
  Grid->SetWidth(200);
  ProcessEvents();
  EXPECT_EQ(View->columnWidth(0), ByUser);
  EXPECT_TRUE(ValuesFill());
}

// A value cut at its column's edge shows whole in a tip when the mouse rests
// on it, several lines as its lines; a value that fits shows none.
TEST_F(Inspector, CutValueShowsWholeInATip) {
  auto* M = new TMemo(Form);
  M->SetName("Memo1");
  M->SetParent(Base);
  M->SetBounds(20, 20, 80, 40);
  M->Lines()->SetText("one\ntwo");
  Select(M);
  Grid->SetWidth(170);
  ProcessEvents();
  auto* View = qobject_cast<QTreeView*>(Grid->Widget());
  ASSERT_NE(View, nullptr);
  // Qt asks for the tip once the mouse has rested; the answer is seen after
  // the view's viewport got the question.
  struct TTipAsked : QObject {
    bool Asked = false;
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::ToolTip) Asked = true;
      return false;
    }
  } Watch;
  View->viewport()->installEventFilter(&Watch);
  struct Case {
    const char* Path;
    const char* Tip;  // "" for none
  };
  for (const Case& C :
       {Case{"Constraints", "(TSizeConstraints)"}, Case{"Left", ""}, Case{"Lines", "one\ntwo"}, Case{"Top", ""}}) {
    SCOPED_TRACE(C.Path);
    Grid->SetCurrentPath(C.Path);
    ProcessEvents();
    Watch.Asked = false;
    MouseMove(CellCenter(C.Path, 1));
    for (int I = 0; I < 500 && !Watch.Asked; ++I) QTest::qWait(20);
    ASSERT_TRUE(Watch.Asked);
    // A tip shows at once; one no longer wanted goes after a short delay.
    for (int I = 0; I < 500 && !*C.Tip && QToolTip::isVisible(); ++I) QTest::qWait(20);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : String(), String(C.Tip));
  }
  View->viewport()->removeEventFilter(&Watch);
}

TEST_F(Inspector, RefusesAValueThatDoesNotFitAndKeepsTheOld) {
  TLabel* L = NewLabel(Base, "Label1", 20, 20);
  Select(L);
  QStringList Messages;
  AnswerMessageBoxes([&](const String& Text) {
    Messages << Text;
    return 1;
  });
  struct Case {
    const char* Path;
    const char* Typed;
    const char* Message;
  };
  for (const Case& C : {Case{"Width", "abc", "'abc' is not a valid integer value"},
                        Case{"Tag", "99999999999", "Value must be between -2147483648 and 2147483647"},
                        Case{"Alignment", "taNowhere", "'taNowhere' is not a valid value of TAlignment"},
                        Case{"Color", "clNothing", "'clNothing' is not a valid integer value"},
                        // In range of its type, refused by the control: everything back, nothing to redo.
                        Case{"Left", "99999999", "Bounds out of range: 99999999, 20, 60 x 20"}}) {
    SCOPED_TRACE(C.Path);
    const String Before = ReadPath(L, C.Path);
    Messages.clear();
    Enter(C.Path, C.Typed);
    EXPECT_EQ(Messages, QStringList{C.Message});
    EXPECT_EQ(ReadPath(L, C.Path), Before);
    EXPECT_EQ(Grid->FindRow(C.Path)->Value, Before);
    EXPECT_TRUE(Planora->UndoList.empty());
    EXPECT_TRUE(Planora->RedoList.empty());
  }
}

TEST_F(Inspector, NameMustBeAValidIdentifierNotTakenInTheOwner) {
  TLabel* L = NewLabel(Base, "Label1", 20, 20);
  NewLabel(Base, "Label2", 20, 60);
  Select(L);
  QStringList Messages;
  AnswerMessageBoxes([&](const String& Text) {
    Messages << Text;
    return 1;
  });
  struct Case {
    const char* Typed;
    const char* Message;
  };
  for (const Case& C :
       {Case{"1abc", "'1abc' is not a valid component name"}, Case{"label2", "A component named label2 already exists"},
        Case{"", "'' is not a valid component name"}}) {
    SCOPED_TRACE(C.Typed);
    Messages.clear();
    // Delete empties the editor (the designer leaves the keys to it).
    Enter("Name", C.Typed, String(C.Typed).isEmpty() ? Word(VK_DELETE) : Word(VK_RETURN));
    if (String(C.Typed).isEmpty()) KeyPress(VK_RETURN);
    EXPECT_EQ(Messages, QStringList{C.Message});
    EXPECT_EQ(L->Name(), "Label1");
    EXPECT_EQ(Grid->FindRow("Name")->Value, "Label1");
    EXPECT_TRUE(Planora->UndoList.empty());
  }
  ASSERT_EQ(Planora->Selection, std::vector<TControl*>{L});

  // A good name is taken; undo gives the old one back, and older steps
  // still find the control.
  Planora->AddUndo(ukMove);
  L->SetLeft(100);
  Messages.clear();
  Enter("Name", "Greeting");
  EXPECT_EQ(L->Name(), "Greeting");
  EXPECT_EQ(Messages, QStringList());
  Planora->Undo();
  EXPECT_EQ(L->Name(), "Label1");
  EXPECT_EQ(Form->FindComponent("Greeting"), nullptr);
  Planora->Redo();
  EXPECT_EQ(L->Name(), "Greeting");
  Planora->Undo();
  EXPECT_EQ(L->Name(), "Label1");
  Planora->Undo();
  EXPECT_EQ(L->Left(), 20);
  EXPECT_EQ(Form->FindComponent("Label1"), L);
  EXPECT_EQ(Planora->DesignedControls(Base).size(), 2u);
}

TEST_F(Inspector, MultipleSelectionShowsTheCommonValuesAndEditsAll) {
  TLabel* A = NewLabel(Base, "Label1", 20, 20);
  TLabel* B = NewLabel(Base, "Label2", 120, 60);
  auto* S = new TShape(Form);
  S->SetName("Shape1");
  S->SetParent(Base);
  S->SetBounds(200, 100, 40, 40);
  A->SetCaption("Same");
  B->SetCaption("Same");
  Select(A);
  Select(B, {ssShift});
  ProcessEvents();
  ASSERT_EQ(Planora->Selection.size(), 2u);
  EXPECT_EQ(Grid->FindRow("Name"), nullptr);
  EXPECT_EQ(Grid->FindRow("Caption")->Value, "Same");
  EXPECT_EQ(Grid->FindRow("Left")->Value, "");
  EXPECT_EQ(Grid->FindRow("Width")->Value, "60");

  Enter("Top", "40");
  EXPECT_EQ(A->Top(), 40);
  EXPECT_EQ(B->Top(), 40);
  EXPECT_EQ(Grid->FindRow("Top")->Value, "40");
  Planora->Undo();
  ProcessEvents();
  EXPECT_EQ(A->Top(), 20);
  EXPECT_EQ(B->Top(), 60);
  EXPECT_EQ(Grid->FindRow("Top")->Value, "");

  // With a shape too, only what all three have is left.
  Select(S, {ssShift});
  ProcessEvents();
  ASSERT_EQ(Planora->Selection.size(), 3u);
  EXPECT_EQ(Grid->FindRow("Caption"), nullptr);
  EXPECT_NE(Grid->FindRow("Visible"), nullptr);
  EXPECT_EQ(Grid->FindRow("Visible")->Value, "True");
}

// Every control on the base as its whole record, defaults written too, so
// that a value put back to its default is seen.
std::vector<QByteArray> Records(TPanel* Base) {
  std::vector<QByteArray> All;
  std::vector<TControl*> Open{Base};
  while (!Open.empty()) {
    auto* Container = dynamic_cast<TWinControl*>(Open.back());
    Open.pop_back();
    if (!Container) continue;
    for (TControl* C : Container->ControlList()) {
      if (TPlanora::IsGrabHandle(C)) continue;
      TMemoryStream Stream;
      {
        TWriter Writer(&Stream);
        Writer.StoreDefaults = true;
        Writer.WriteRootComponent(C);
      }
      All.push_back(QByteArray(Stream.Memory(), int(Stream.Size())));
      Open.push_back(C);
    }
  }
  return All;
}

// Every row as "path=value", nested ones included.
QStringList Shown(const std::vector<TPropertyRow>& Rows, const String& Prefix = String()) {
  QStringList All;
  for (const TPropertyRow& R : Rows) {
    const String Path = Prefix.isEmpty() ? R.Name : Prefix + QLatin1Char('.') + R.Name;
    All << Path + QLatin1Char('=') + R.Value;
    All << Shown(R.Rows, Path);
  }
  return All;
}

// An edit on several controls whose values differ (their own font and the
// parent's, a colour of their own and the parent's, pens of two colours,
// captions that size their labels), nested values among them: undo puts
// back every control exactly as it was, what the edit passed on to the
// children of a container included, and redo the edit exactly.
TEST_F(Inspector, UndoAndRedoOfAnEditOnSeveralPutBackExactlyWhatItChanged) {
  TPanel* Panel = AddPanel(Base, 200, 150, 150, 100);
  TLabel* A = NewLabel(Base, "LabelA", 20, 20);
  TLabel* B = NewLabel(Base, "LabelB", 20, 60);
  TLabel* Inner = NewLabel(Panel, "LabelC", 10, 10);
  A->Font()->SetSize(12);
  A->SetColor(clBlue);
  A->SetCaption("Short");
  B->SetAutoSize(true);
  B->SetCaption("A longer caption");
  auto* S1 = new TShape(Form);
  S1->SetName("Shape1");
  S1->SetParent(Base);
  S1->SetBounds(120, 20, 40, 40);
  S1->Pen()->SetColor(clBlue);
  auto* S2 = new TShape(Form);
  S2->SetName("Shape2");
  S2->SetParent(Base);
  S2->SetBounds(120, 80, 40, 40);
  ASSERT_TRUE(B->ParentFont() && B->ParentColor() && Inner->ParentFont());
  int UndoChanges = 0;
  Planora->OnUndoChange = [&](TObject*) { ++UndoChanges; };
  struct Case {
    std::vector<TControl*> Members;
    const char* Path;
    const char* Typed;
  };
  const Case Cases[] = {
      {{A, B}, "Font.Size", "15"},
      {{A, B, Panel}, "Font.Size", "9"},
      {{A, B}, "Font.Style.fsItalic", "True"},
      {{A, B}, "Color", "clRed"},
      {{A, B}, "ParentColor", "True"},
      {{A, B}, "Caption", "Now a much longer caption"},
      {{A, B}, "AutoSize", "True"},
      {{A, B}, "Align", "alTop"},
      {{S1, S2}, "Pen.Color", "clRed"},
      {{S1, S2}, "Brush.Style", "bsClear"},
      {{A, S1}, "Cursor", "crHandPoint"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Path);
    Planora->SelectNone();
    for (TControl* M : C.Members) Select(M, {ssShift});
    ProcessEvents();
    ASSERT_EQ(Planora->Selection, C.Members);
    const std::vector<QByteArray> Before = Records(Base);
    UndoChanges = 0;
    Enter(C.Path, C.Typed);
    const std::vector<QByteArray> Edited = Records(Base);
    ASSERT_NE(Edited, Before);
    // The rows the edit read again are those that all rows read anew show.
    const QStringList AfterEdit = Shown(Grid->Rows());
    Grid->RefreshProperties();
    EXPECT_EQ(AfterEdit, Shown(Grid->Rows()));
    ASSERT_FALSE(Planora->UndoList.empty());
    EXPECT_EQ(Planora->GetUndoKind(), ukPropertiesChanged);
    EXPECT_EQ(Planora->GetUndoString(), "Undo Properties changed");
    EXPECT_EQ(UndoChanges, 1);
    // The step keeps the edited property, not the members' whole records.
    EXPECT_FALSE(Planora->UndoList.back()->PropertyNames.empty());
    Planora->Undo();
    EXPECT_EQ(Records(Base), Before);
    EXPECT_EQ(Planora->Selection, C.Members);
    EXPECT_EQ(Planora->GetRedoString(), "Redo Properties changed");
    Planora->Redo();
    EXPECT_EQ(Records(Base), Edited);
    Planora->Undo();
    EXPECT_EQ(Records(Base), Before);
    ProcessEvents();
  }
}

// The rows of a nested object are read when it unfolds, and again each
// time it unfolds: folded, they show no values.
TEST_F(Inspector, NestedRowsAreReadWhenUnfolded) {
  TLabel* A = NewLabel(Base, "Label1", 20, 20);
  TLabel* B = NewLabel(Base, "Label2", 120, 60);
  for (TLabel* L : {A, B}) L->Font()->SetSize(12);
  Select(A);
  Select(B, {ssShift});
  ProcessEvents();
  ASSERT_NE(Grid->FindRow("Font.Size"), nullptr);
  EXPECT_EQ(Grid->FindRow("Font.Size")->Value, "");
  Click(CellCenter("Font", 0));
  KeyPress(VK_RIGHT);
  ProcessEvents();
  ASSERT_TRUE(Grid->Expanded("Font"));
  EXPECT_EQ(Grid->FindRow("Font.Size")->Value, "12");
  EXPECT_EQ(Grid->FindRow("Font.Style")->Value, "[]");

  // Changed while folded: the new value when it unfolds again.
  KeyPress(VK_LEFT);
  ProcessEvents();
  ASSERT_FALSE(Grid->Expanded("Font"));
  for (TLabel* L : {A, B}) L->Font()->SetSize(16);
  Grid->RefreshProperties();
  EXPECT_EQ(Grid->FindRow("Font.Size")->Value, "");
  KeyPress(VK_RIGHT);
  ProcessEvents();
  EXPECT_EQ(Grid->FindRow("Font.Size")->Value, "16");
  // Where the members differ, empty as ever.
  B->Font()->SetSize(9);
  Grid->RefreshProperties();
  EXPECT_EQ(Grid->FindRow("Font.Size")->Value, "");
}

// After an edit on a multiple selection the window shows what a full
// repaint with the marks shows: an edit that paints nothing keeps the marks
// as they were, one that paints or moves the members paints them again.
// The cursor is off the design, as over a host's inspector of its own:
// the paints do not bring the marks back.
TEST_F(Inspector, EditLeavesTheMarksShownAsAFullRepaint) {
  TLabel* A = NewLabel(Base, "Label1", 20, 20);
  TLabel* B = NewLabel(Base, "Label2", 120, 60);
  Select(A);
  Select(B, {ssShift});
  ProcessEvents();
  struct Case {
    const char* Path;
    const char* Typed;
  };
  for (const Case& C : {Case{"Cursor", "crHandPoint"}, Case{"Color", "clRed"}, Case{"Caption", "Other"},
                        Case{"Left", "40"}, Case{"Width", "90"}}) {
    SCOPED_TRACE(C.Path);
    Grid->SetCurrentPath(C.Path);
    Click(CellCenter(C.Path, 1));
    ASSERT_TRUE(Grid->Editing());
    MoveCursorOffTheDesign();
    Type(C.Typed);
    KeyPress(VK_RETURN);
    ProcessEvents();
    ASSERT_EQ(ReadPath(A, C.Path), C.Typed);
    ASSERT_EQ(Planora->Selection.size(), 2u);
    const TWindowPixels After = Pixels();
    EXPECT_EQ(After.DiffCount(RepaintedWithTheMarks()), 0);
  }
}

TEST_F(Inspector, FollowsTheDesignAndKeepsItsKeysFromTheDesigner) {
  TLabel* L = NewLabel(Base, "Label1", 24, 24);
  Select(L);
  EXPECT_EQ(Grid->FindRow("Left")->Value, "24");
  Drag(Center(L), {Center(L).X + 40, Center(L).Y});
  ProcessEvents();
  EXPECT_EQ(Grid->FindRow("Left")->Value, String::number(L->Left()));
  EXPECT_NE(L->Left(), 24);
  Planora->Undo();
  ProcessEvents();
  EXPECT_EQ(Grid->FindRow("Left")->Value, "24");

  // Escape leaves the value as it was; Delete typed into the editor is the
  // editor's, not the designer's.
  Click(CellCenter("Caption", 1));
  ASSERT_TRUE(Grid->Editing());
  KeyPress(VK_DELETE);
  Type("Zed");
  KeyPress(VK_ESCAPE);
  EXPECT_FALSE(Grid->Editing());
  EXPECT_EQ(Form->FindComponent("Label1"), L);
  EXPECT_EQ(L->Caption(), "Label1");
  EXPECT_TRUE(Planora->UndoList.empty());

  // Letters move to a property, F2 edits it, Enter applies.
  Type("ca");
  EXPECT_EQ(Grid->CurrentPath(), "Caption");
  KeyPress(VK_F2);
  ASSERT_TRUE(Grid->Editing());
  Type("Hi");
  KeyPress(VK_RETURN);
  EXPECT_EQ(L->Caption(), "Hi");
  Type("wi");
  EXPECT_EQ(Grid->CurrentPath(), "Width");
}

TEST_F(Inspector, FontDialogSetsTheFontOfAll) {
  TLabel* A = NewLabel(Base, "Label1", 20, 20);
  TLabel* B = NewLabel(Base, "Label2", 120, 60);
  Select(A);
  Select(B, {ssShift});
  SetDialogHook([](TCommonDialog* D) {
    auto* F = qobject_cast<TFontDialog*>(D);
    if (!F) return false;
    F->Font()->SetSize(20);
    F->Font()->SetStyle({fsItalic});
    return true;
  });
  Click(CellCenter("Font", 0));
  KeyPress(VK_F2);
  for (TLabel* L : {A, B}) {
    EXPECT_EQ(L->Font()->Size(), 20);
    EXPECT_TRUE(L->Font()->Style().Contains(fsItalic));
  }
  EXPECT_EQ(Planora->UndoList.size(), 1u);
  Planora->Undo();
  for (TLabel* L : {A, B}) EXPECT_FALSE(L->Font()->Style().Contains(fsItalic));
}

// A name picked by mouse from a value's drop-down applies at once, as one
// undo step, for each kind of property that offers names.
TEST_F(Inspector, DropDownPickByMouseAppliesTheName) {
  auto* Menu = new TPopupMenu(Form);
  Menu->SetName("PopupMenu1");
  TLabel* L = NewLabel(Base, "Label1", 20, 20);
  Select(L);
  struct Case {
    const char* Path;
    const char* Pick;
  };
  for (const Case& C : {Case{"Alignment", "taRightJustify"}, Case{"Color", "clTeal"}, Case{"ShowHint", "True"},
                        Case{"PopupMenu", "PopupMenu1"}, Case{"Cursor", "crHandPoint"}}) {
    SCOPED_TRACE(C.Path);
    const String Before = ReadPath(L, C.Path);
    ASSERT_NE(Before, C.Pick);
    const size_t Steps = Planora->UndoList.size();
    PickByMouse(C.Path, C.Pick);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(Grid->Editing());
    EXPECT_EQ(ReadPath(L, C.Path), C.Pick);
    EXPECT_EQ(Grid->FindRow(C.Path)->Value, C.Pick);
    EXPECT_EQ(Planora->UndoList.size(), Steps + 1);
    EXPECT_EQ(Planora->Selection, std::vector<TControl*>{L});
    Planora->Undo();
    ProcessEvents();
    EXPECT_EQ(ReadPath(L, C.Path), Before);
  }
}

// The drop-down's last item, "Custom...", opens the colour dialog; the
// colour chosen there is applied to every selected control as one step,
// and a cancelled dialog changes nothing.
TEST_F(Inspector, CustomColourComesFromTheColourDialog) {
  TLabel* A = NewLabel(Base, "Label1", 20, 20);
  TLabel* B = NewLabel(Base, "Label2", 120, 60);
  Select(A);
  Select(B, {ssShift});
  ProcessEvents();
  const TColor Before = A->Color();
  int Shown = 0;
  TColor Offered = clNone;
  bool Accept = false;
  SetDialogHook([&](TCommonDialog* D) {
    auto* Dialog = qobject_cast<TColorDialog*>(D);
    if (!Dialog) return false;
    ++Shown;
    Offered = Dialog->Color();
    Dialog->SetColor(TColor(0x00345678));
    return Accept;
  });
  PickByMouse("Color", "Custom...");
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Offered, Before);
  EXPECT_EQ(A->Color(), Before);
  EXPECT_TRUE(Planora->UndoList.empty());

  Accept = true;
  PickByMouse("Color", "Custom...");
  EXPECT_EQ(Shown, 2);
  for (TLabel* L : {A, B}) EXPECT_EQ(L->Color(), TColor(0x00345678));
  EXPECT_EQ(Grid->FindRow("Color")->Value, "$00345678");
  EXPECT_EQ(Planora->UndoList.size(), 1u);
  Planora->Undo();
  ProcessEvents();
  for (TLabel* L : {A, B}) EXPECT_EQ(L->Color(), Before);
  EXPECT_EQ(Grid->FindRow("Color")->Value, ColorToString(Before));
}

}  // namespace
