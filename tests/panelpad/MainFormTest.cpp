// panelpad's main window: what its stored description builds, the component
// bar's answer to the designer, and the file commands with their questions.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWidget>

#include "support/TestSupport.h"
#include "demo/MainUnit.h"
#include "toolkit/controls/Clipbrd.h"
#include "designer/PlanoraReg.h"
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/Registry.h"
#include "toolkit/platform/QtBridge.h"

using namespace testsupport;

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(Dir.isValid());
    TRegIniFile(String(PanelpadSettingsKey)).EraseSection(String(PanelpadRecentSection));
    Form = new TMainForm(Application);
    Form->SetWindowState(wsNormal);
    Form->Show();
    // The designer works only on the active form.
    for (int I = 0; I < 50 && Screen->ActiveForm() != Form; ++I) {
      Form->Widget()->activateWindow();
      ProcessEvents();
    }
    ASSERT_EQ(Screen->ActiveForm(), Form);
  }
  void TearDown() override {
    SetDialogHook(nullptr);
    SetMessageBoxHook(nullptr);
    SetPopupMenuHook(nullptr);
    delete Form;
  }
  String Path(const char* Name) const { return Dir.filePath(QLatin1String(Name)); }
  // Dialogs answer with this name (an empty one cancels); each use is counted.
  void AnswerDialogs(const String& Name) {
    SetDialogHook([this, Name](TCommonDialog* D) {
      ++DialogCount;
      if (Name.isEmpty()) return false;
      static_cast<TOpenDialog*>(D)->SetFileName(Name);
      return true;
    });
  }
  TControl* Insert(TSpeedButton* Tool, int X, int Y) {
    Click(ScreenCenter(Tool));
    Click(ScreenPoint(Form->BasePanel, X, Y));
    ProcessEvents();
    return Form->BasePanel->ControlCount() ? Form->Planora1->GetControl(0) : nullptr;
  }
  std::vector<String> Design() const {
    std::vector<String> Names;
    for (TControl* C : Form->BasePanel->ControlList())
      if (!TPlanora::IsGrabHandle(C))
        Names.push_back(QStringLiteral("%1:%2@%3,%4").arg(C->Name(), C->ClassName()).arg(C->Left()).arg(C->Top()));
    return Names;
  }

  QTemporaryDir Dir;
  TMainForm* Form = nullptr;
  int DialogCount = 0;
};

TEST_F(MainFormTest, StoredDescriptionBuildsTheWindow) {
  EXPECT_EQ(Form->Caption(), "Untitled - Panelpad");
  EXPECT_EQ(Form->Menu(), Form->MainMenu2);
  EXPECT_EQ(Form->Color(), clAppWorkSpace);
  EXPECT_EQ(Form->FormStyle(), fsNormal);

  struct Item {
    TMenuItem* Item;
    const char* Caption;
    const char* ShortCut;
    bool Enabled, Checked;
    const char* Handler;
  };
  const Item Items[] = {
      {Form->File1, "&File", "", true, false, ""},
      {Form->New1, "&New", "Ctrl+N", true, false, "New1Click"},
      {Form->Open1, "&Open...", "Ctrl+O", true, false, "Open1Click"},
      {Form->Save1, "&Save", "Ctrl+S", true, false, "Save1Click"},
      {Form->SaveAs1, "Save &As...", "Shift+Ctrl+S", true, false, "Save1Click"},
      {Form->Exportpicture1, "Export &picture...", "", true, false, "Exportpicture1Click"},
      {Form->N2, "-", "", true, false, ""},
      {Form->N5, "-", "", true, false, ""},
      {Form->Exit1, "E&xit", "", true, false, "Exit1Click"},
      {Form->Edit1, "&Edit", "", true, false, ""},
      {Form->Undo1, "&Undo", "Ctrl+Z", false, false, "Undo1Click"},
      {Form->Redo1, "&Redo", "Ctrl+Y", false, false, "Redo1Click"},
      {Form->N4, "-", "", true, false, ""},
      {Form->Cut1, "Cu&t", "Ctrl+X", false, false, "Cut1Click"},
      {Form->Copy1, "&Copy", "Ctrl+C", false, false, "Copy1Click"},
      {Form->Paste1, "&Paste", "Ctrl+V", true, false, "Paste1Click"},
      {Form->Delete1, "&Delete", "Del", false, false, "Delete1Click"},
      {Form->Selectall1, "Select &all", "Ctrl+A", false, false, "Selectall1Click"},
      {Form->Selectnone1, "Select &none", "", false, false, "Selectnone1Click"},
      {Form->Format1, "F&ormat", "", true, false, ""},
      {Form->Lockcontrols1, "&Lock controls", "", true, false, "Lockcontrols1Click"},
      {Form->View1, "&View", "", true, false, ""},
      {Form->Showgrid1, "Show &grid", "", true, false, "ViewOptionClick"},
      {Form->Snaptogridpoints1, "Snap to grid &points", "", true, false, "ViewOptionClick"},
      {Form->Snaplines1, "Snap&lines", "", true, false, "ViewOptionClick"},
      {Form->Inspector1, "&Inspector", "F11", true, false, "Inspector1Click"},
      {Form->N1, "-", "", true, false, ""},
      {Form->Aligntogrid1, "Align to &grid", "", false, false, "Aligntogrid1Click"},
      {Form->Sendtoback1, "&Send to back", "", false, false, "Sendtoback1Click"},
      {Form->BringtoFront1, "&Bring to Front", "", false, false, "BringtoFront1Click"},
      {Form->N3, "-", "", true, false, ""},
      {Form->Editmode1, "&Edit mode", "", true, true, "Editmode1Click"},
  };
  for (const Item& I : Items) {
    SCOPED_TRACE(I.Item->Name().toStdString());
    EXPECT_EQ(I.Item->Caption(), I.Caption);
    EXPECT_EQ(ShortCutToText(I.Item->ShortCut()), I.ShortCut);
    EXPECT_EQ(I.Item->Enabled(), I.Enabled);
    EXPECT_EQ(I.Item->Checked(), I.Checked);
    EXPECT_EQ(I.Item->OnClick.Method().Name, QByteArray(I.Handler));
  }
  // Six places for recent files, hidden while unused, as the line below them.
  EXPECT_EQ(Form->File1->Count(), 14);
  EXPECT_FALSE(Form->N5->Visible());
  EXPECT_TRUE(Form->RecentItems().empty());
  EXPECT_EQ(Form->Edit1->Count(), 11);
  EXPECT_EQ(Form->Format1->Count(), 10);
  EXPECT_EQ(Form->View1->Count(), 5);
  for (TMenuItem* Item : Form->AlignItems) {
    EXPECT_EQ(Item->OnClick.Method().Name, "AlignClick");
    EXPECT_FALSE(Item->Enabled());  // nothing selected
  }
  EXPECT_EQ(Form->StatusBar->Align(), alBottom);
  EXPECT_EQ(Form->StatusBar->Caption(), "");

  struct Button {
    TSpeedButton* Button;
    int Left, Top, Width, Height, Group;
    bool Down;
    const char* Handler;
    const char* Hint;
  };
  const Button Buttons[] = {
      {Form->BNone, 4, 4, 28, 28, 1, true, "", "Select (no control to place)"},
      {Form->NewTB, 8, 4, 23, 22, 0, false, "New1Click", "New (Ctrl+N)"},
      {Form->OpenTB, 32, 4, 23, 22, 0, false, "Open1Click", "Open (Ctrl+O)"},
      {Form->SaveTB, 56, 4, 23, 22, 0, false, "Save1Click", "Save (Ctrl+S)"},
      {Form->CutTB, 84, 4, 23, 22, 0, false, "Cut1Click", "Cut (Ctrl+X)"},
      {Form->CopyTB, 108, 4, 23, 22, 0, false, "Copy1Click", "Copy (Ctrl+C)"},
      {Form->PasteTB, 132, 4, 23, 22, 0, false, "Paste1Click", "Paste (Ctrl+V)"},
  };
  for (const Button& B : Buttons) {
    SCOPED_TRACE(B.Button->Name().toStdString());
    EXPECT_EQ(B.Button->BoundsRect(), Bounds(B.Left, B.Top, B.Width, B.Height));
    EXPECT_EQ(B.Button->GroupIndex(), B.Group);
    EXPECT_EQ(B.Button->Down(), B.Down);
    EXPECT_EQ(B.Button->OnClick.Method().Name, QByteArray(B.Handler));
    EXPECT_EQ(B.Button->Hint(), B.Hint);
    EXPECT_TRUE(B.Button->ShowHint());
    // Drawn glyphs on olive, the colour shown as transparent.
    ASSERT_FALSE(B.Button->Glyph()->Empty());
    EXPECT_EQ(B.Button->Glyph()->TransparentColor(), clOlive);
  }

  EXPECT_EQ(Form->ComponentBar->Align(), alLeft);
  EXPECT_EQ(Form->ComponentBar->Width(), 96);
  EXPECT_EQ(Form->Toolbar->Align(), alTop);
  EXPECT_EQ(Form->Toolbar->Height(), 29);
  // The panel at the top left of the board, which scrolls it.
  EXPECT_EQ(Form->Board->Align(), alClient);
  EXPECT_EQ(Form->Board->Left(), 96);
  EXPECT_EQ(Form->Board->Top(), 29);
  EXPECT_EQ(Form->BasePanel->Parent(), Form->Board);
  EXPECT_EQ(Form->BasePanel->BoundsRect(), Bounds(0, 0, 340, 252));
  EXPECT_EQ(Form->BasePanel->Color(), clWhite);
  EXPECT_EQ(Form->BasePanel->BevelOuter(), bvNone);
  EXPECT_EQ(Form->BasePanel->Font()->Name(), "Times New Roman");
  EXPECT_FALSE(Form->BasePanel->ParentFont());

  for (TOpenDialog* D : {static_cast<TOpenDialog*>(Form->OpenDialog), static_cast<TOpenDialog*>(Form->SaveDialog)})
    EXPECT_EQ(D->DefaultExt(), "pnl");
  EXPECT_EQ(Form->OpenDialog->Filter(),
            "Panels and panel text (*.pnl, *.txt)|*.pnl;*.txt|Panels (*.pnl)|*.pnl|Panel text (*.txt)|*.txt|"
            "All files (*)|*");
  EXPECT_EQ(Form->SaveDialog->Filter(), "Panels (*.pnl)|*.pnl|Panel text (*.txt)|*.txt");
  EXPECT_EQ(Form->ExportDialog->DefaultExt(), "png");
  EXPECT_EQ(Form->ExportDialog->Filter(), "PNG pictures (*.png)|*.png");
  EXPECT_FALSE(Form->OpenDialog->Options().Contains(ofOverwritePrompt));
  EXPECT_TRUE(Form->SaveDialog->Options().Contains(ofOverwritePrompt));
  EXPECT_TRUE(Form->ExportDialog->Options().Contains(ofOverwritePrompt));
  // Ctrl+N is New here; the designer's Select none stays in the Edit menu.
  EXPECT_EQ(Form->Planora1->KeySupportOptions->property("N").toInt(), int(ksoNotActive));

  TPlanora* P = Form->Planora1;
  EXPECT_EQ(P->BaseControl(), Form->BasePanel);
  EXPECT_TRUE(P->EditMode());
  EXPECT_EQ(P->GridX, 8);
  EXPECT_EQ(P->GridY, 8);
  EXPECT_EQ(P->UndoLimit, 255);
  EXPECT_EQ(P->Options, (TPlanoraOptions{planoraProportionalSizing, planoraSnapToGrid, planoraUndoNudgesAndZOrder,
                                         planoraAlignMenus, planoraPrimaryMark}));
  EXPECT_EQ(P->KeySupportOptions->property("Y").toInt(), int(ksoCtrl));
  EXPECT_EQ(P->OnSelectionChange.Method().Name, "Planora1SelectionChange");
  EXPECT_EQ(P->OnDragFeedback.Method().Name, "Planora1DragFeedback");
  EXPECT_EQ(P->OnInsertQuery.Method().Name, "Planora1InsertQuery");
  EXPECT_EQ(P->OnUndoChange.Method().Name, "Planora1UndoChange");
  EXPECT_EQ(P->OnPopulateDesignerMenu.Method().Name, "Planora1PopulateDesignerMenu");
  EXPECT_FALSE(Form->Modified());
}

// A tool serves one insertion; a press on a control still inserts beside it.
// The window first shows about 1000 x 700, no larger than the screen's work
// area, centred on it; maximized, it goes back to that place and size.
TEST_F(MainFormTest, WindowFirstShowsCentredAndFittingTheScreen) {
  const TRect Work = Screen->WorkAreaRect();
  ASSERT_FALSE(IsRectEmpty(Work));
  for (const TWindowState State : {wsNormal, wsMaximized}) {
    SCOPED_TRACE(int(State));
    delete Form;
    Form = new TMainForm(Application);
    Form->SetWindowState(State);
    Form->Show();
    ProcessEvents();
    const QRect Normal = State == wsNormal ? Form->Widget()->frameGeometry() : Form->Widget()->normalGeometry();
    EXPECT_GE(Normal.width(), std::min(1000, Work.Width() - 48));
    EXPECT_GE(Normal.height(), std::min(700, Work.Height() - 48));
    EXPECT_TRUE(tk::ToQRect(Work).contains(Normal)) << Normal.x() << "," << Normal.y();
    // Within what the frame adds on one side.
    EXPECT_LE(std::abs(Normal.center().x() - (Work.Left + Work.Width() / 2)), 4);
    EXPECT_LE(std::abs(Normal.center().y() - (Work.Top + Work.Height() / 2)), 4);
  }
  Form->SetWindowState(wsNormal);
}

TEST_F(MainFormTest, ComponentBarChoosesTheClassOfOneInsertion) {
  TControl* Label = Insert(Form->BLabel, 50, 40);
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->ClassName(), "TLabel");
  EXPECT_EQ(Label->BoundsRect().TopLeft(), Point(50, 40));
  EXPECT_TRUE(Form->BNone->Down());
  EXPECT_FALSE(Form->BLabel->Down());
  EXPECT_EQ(Form->Undo1->Caption(), "Undo Insert");
  EXPECT_TRUE(Form->Undo1->Enabled());
  EXPECT_TRUE(Form->Modified());

  Click(ScreenPoint(Form->BasePanel, 200, 150));  // no tool: nothing new
  ProcessEvents();
  EXPECT_EQ(Design().size(), 1u);

  Click(ScreenCenter(Form->BShape));
  Click(ScreenPoint(Label, 1, 1));
  ProcessEvents();
  ASSERT_EQ(Design().size(), 2u);
  EXPECT_EQ(Design()[1], "Shape1:TShape@51,41");

  // Undo through the menu item, which names what it takes back.
  Form->Undo1->Click();
  EXPECT_EQ(Design().size(), 1u);
  Form->Undo1->Click();
  EXPECT_TRUE(Design().empty());
  EXPECT_EQ(Form->Undo1->Caption(), "Undo ");
  EXPECT_FALSE(Form->Undo1->Enabled());
}

TEST_F(MainFormTest, EditModeCheckMarkFollowsTheMode) {
  Form->Editmode1->Click();
  EXPECT_FALSE(Form->Planora1->EditMode());
  EXPECT_FALSE(Form->Editmode1->Checked());
  Form->Editmode1->Click();
  EXPECT_TRUE(Form->Planora1->EditMode());
  EXPECT_TRUE(Form->Editmode1->Checked());
}

TEST_F(MainFormTest, SaveRemembersTheNameAndNewForgetsIt) {
  Insert(Form->BLabel, 24, 24);
  AnswerDialogs(Path("a.pnl"));
  Form->SaveTB->Click();  // nothing remembered: asks
  EXPECT_EQ(DialogCount, 1);
  EXPECT_EQ(Form->FileName(), Path("a.pnl"));
  EXPECT_TRUE(QFile::exists(Path("a.pnl")));
  EXPECT_FALSE(Form->Modified());

  Form->Save1->Click();  // remembered: writes without asking
  EXPECT_EQ(DialogCount, 1);

  AnswerDialogs(QString());  // Save As always asks; cancelled, it keeps the name
  Form->SaveAs1->Click();
  EXPECT_EQ(DialogCount, 2);
  EXPECT_EQ(Form->FileName(), Path("a.pnl"));

  Form->New1->Click();
  EXPECT_TRUE(Design().empty());
  EXPECT_TRUE(Form->FileName().isEmpty());
  AnswerDialogs(QString());
  Form->Save1->Click();  // after New, Save asks again instead of overwriting a.pnl
  EXPECT_EQ(DialogCount, 3);
}

TEST_F(MainFormTest, FailedOpenKeepsTheDesignAndTheName) {
  Insert(Form->BLabel, 32, 32);
  AnswerDialogs(Path("good.pnl"));
  Form->Save1->Click();
  const auto Before = Design();

  // The message says which file and what went wrong, not only "Stream read error".
  struct Case {
    const char* Name;
    QByteArray Content;  // empty: no such file
    const char* Says;    // after the file's name
  };
  QByteArray Good;
  {
    QFile F(Path("good.pnl"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    Good = F.readAll();
  }
  const Case Cases[] = {
      {"missing.pnl", {}, "\". No such file or directory"},
      {"text.pnl", "not a panel", "\": the file is damaged or is not a panel file ("},
      {"short.pnl", Good.left(30), "\": the file is damaged or is not a panel file (Stream read error)."},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!C.Content.isEmpty()) {
      QFile F(Path(C.Name));
      ASSERT_TRUE(F.open(QIODevice::WriteOnly));
      F.write(C.Content);
    }
    AnswerDialogs(Path(C.Name));
    String Message;
    try {
      Form->Open1->Click();
    } catch (const Exception& E) {
      Message = E.Message();
    }
    EXPECT_TRUE(Message.startsWith(QStringLiteral("Cannot open ")) && Message.contains(Path(C.Name) + C.Says))
        << Message.toStdString();
    EXPECT_EQ(Design(), Before);
    EXPECT_EQ(Form->FileName(), Path("good.pnl"));
    EXPECT_EQ(Form->BasePanel->Name(), "BasePanel");
  }

  AnswerDialogs(QString());  // cancelled: nothing changes
  Form->Open1->Click();
  EXPECT_EQ(Design(), Before);

  Form->New1->Click();
  AnswerDialogs(Path("good.pnl"));
  Form->Open1->Click();
  EXPECT_EQ(Design(), Before);
  EXPECT_EQ(Form->FileName(), Path("good.pnl"));
  EXPECT_FALSE(Form->Modified());
}

// A file with parts panelpad does not know asks the paste's question; No
// keeps the design, its name and its modified flag, Yes opens the rest.
TEST_F(MainFormTest, OpenOfForeignFileAsksOnceAndYesOpensTheRest) {
  Insert(Form->BLabel, 24, 24);
  Insert(Form->BShape, 80, 64);
  AnswerDialogs(Path("p.txt"));
  Form->Save1->Click();
  QFile Saved(Path("p.txt"));
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  QByteArray Text = Saved.readAll();
  ASSERT_TRUE(Text.contains("object Label1: TLabel\r\n"));
  Text.replace("object Label1: TLabel\r\n", "object Label1: TLabem\r\n");
  Text.replace("object Shape1: TShape\r\n", "object Shape1: TShape\r\n  ExplicitWidth = 65\r\n");
  {
    QFile F(Path("foreign.txt"));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Text);
  }
  Insert(Form->BLabel, 160, 120);
  const auto Before = Design();
  ASSERT_TRUE(Form->Modified());

  struct Case {
    int Answer;
    bool Opens;
  };
  for (const Case C : {Case{IDNO, false}, Case{IDYES, true}}) {
    SCOPED_TRACE(C.Answer);
    std::vector<String> Asked;
    SetMessageBoxHook([&](const String& Q) {
      // The unsaved changes are not saved.
      if (Q == "Save changes?") return IDNO;
      Asked.push_back(Q);
      return C.Answer;
    });
    AnswerDialogs(Path("foreign.txt"));
    Form->Open1->Click();
    ProcessEvents();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0],
              "This design uses 1 property and 1 class that panelpad does not know "
              "(ExplicitWidth, TLabem). Open without them?");
    if (!C.Opens) {
      EXPECT_EQ(Design(), Before);
      EXPECT_EQ(Form->FileName(), Path("p.txt"));
      EXPECT_TRUE(Form->Modified());
    } else {
      EXPECT_EQ(Design(), std::vector<String>{"Shape1:TShape@80,64"});
      EXPECT_EQ(Form->FileName(), Path("foreign.txt"));
      EXPECT_FALSE(Form->Modified());
    }
  }
}

// New and Open start with an empty history: the old entries would act on
// controls of the new design.
TEST_F(MainFormTest, NewAndOpenStartWithAnEmptyHistory) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  auto HistoryIsEmpty = [this] {
    EXPECT_EQ(Form->Planora1->GetUndoKind(), ukNone);
    EXPECT_FALSE(Form->Undo1->Enabled());
    EXPECT_EQ(Form->Undo1->Caption(), "Undo ");
  };
  Insert(Form->BLabel, 24, 24);
  AnswerDialogs(Path("one.pnl"));
  Form->Save1->Click();
  ASSERT_TRUE(Form->Undo1->Enabled());
  Form->New1->Click();
  HistoryIsEmpty();

  Insert(Form->BShape, 80, 80);
  ASSERT_TRUE(Form->Undo1->Enabled());
  AnswerDialogs(Path("one.pnl"));
  Form->Open1->Click();
  HistoryIsEmpty();
  Form->Undo1->Click();
  EXPECT_EQ(Design(), std::vector<String>{"Label1:TLabel@24,24"});
}

// "Save changes?" before New, Open and closing, only when something changed.
TEST_F(MainFormTest, UnsavedChangesAreNotLostWithoutAQuestion) {
  int Questions = 0;
  int Answer = IDCANCEL;
  SetMessageBoxHook([&](const String& Text) {
    EXPECT_EQ(Text, "Save changes?");
    ++Questions;
    return Answer;
  });
  Form->New1->Click();  // nothing changed yet
  EXPECT_EQ(Questions, 0);

  Insert(Form->BLabel, 16, 16);
  Answer = IDCANCEL;
  Form->New1->Click();
  EXPECT_EQ(Questions, 1);
  EXPECT_EQ(Design().size(), 1u);

  bool CanClose = true;
  Form->OnCloseQuery(Form, CanClose);
  EXPECT_EQ(Questions, 2);
  EXPECT_FALSE(CanClose);

  Answer = IDYES;  // saves (asking for a name), then clears
  AnswerDialogs(Path("kept.pnl"));
  Form->New1->Click();
  EXPECT_EQ(Questions, 3);
  EXPECT_TRUE(QFile::exists(Path("kept.pnl")));
  EXPECT_TRUE(Design().empty());

  Insert(Form->BShape, 100, 100);  // elsewhere: a press where the last one was is a double click
  Answer = IDYES;                  // the save dialog cancelled: New does not go on
  AnswerDialogs(QString());
  Form->New1->Click();
  EXPECT_EQ(Design().size(), 1u);

  Answer = IDNO;
  AnswerDialogs(Path("kept.pnl"));
  Form->Open1->Click();
  EXPECT_EQ(Questions, 5);
  EXPECT_EQ(Design(), std::vector<String>{"Label1:TLabel@16,16"});
  EXPECT_FALSE(Form->Modified());
  Form->OnCloseQuery(Form, CanClose);
  EXPECT_EQ(Questions, 5);
  EXPECT_TRUE(CanClose);
}

}  // namespace

namespace {

// Out of edit mode the Edit menu's shortcuts are the focused control's: an
// edit box undoes, copies and pastes its own text, and the design is left
// alone. Back in edit mode they are the design's again.
TEST_F(MainFormTest, OutOfEditModeTheEditKeysBelongToTheFocusedControl) {
  int Boxes = 0;
  SetMessageBoxHook([&](const String&) {
    ++Boxes;
    return IDOK;
  });
  Insert(Form->BLabel, 24, 24);
  auto* Entry = new TEdit(Form);  // owned as the design's controls are
  Entry->SetName(QStringLiteral("Entry"));
  Entry->SetParent(Form->BasePanel);
  Entry->SetBounds(100, 100, 120, 24);
  Entry->SetText(String());
  const auto Before = Design();

  Form->Editmode1->Click();
  for (TMenuItem* Item :
       {Form->Undo1, Form->Cut1, Form->Copy1, Form->Paste1, Form->Aligntogrid1, Form->Sendtoback1, Form->BringtoFront1})
    EXPECT_FALSE(Item->Enabled()) << Item->Name().toStdString();
  for (TSpeedButton* Button : {Form->CutTB, Form->CopyTB, Form->PasteTB}) EXPECT_FALSE(Button->Enabled());
  Click(ScreenCenter(Entry));
  ASSERT_TRUE(Entry->Focused());
  for (Word Key : {'A', 'B', 'C'}) KeyPress(Key);
  ASSERT_EQ(Entry->Text(), "abc");

  Clipboard()->SetAsText(QStringLiteral("before"));
  KeyPress('A', {ssCtrl});
  KeyPress('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "abc");
  KeyPress(VK_END);
  KeyPress('V', {ssCtrl});
  EXPECT_EQ(Entry->Text(), "abcabc");
  KeyPress('Z', {ssCtrl});
  EXPECT_EQ(Entry->Text(), "abc");
  KeyPress('A', {ssCtrl});
  KeyPress('X', {ssCtrl});
  EXPECT_EQ(Entry->Text(), "");
  EXPECT_EQ(Design(), Before);
  EXPECT_EQ(Boxes, 0);

  Form->Editmode1->Click();
  // The commands on a selection want one.
  Form->Planora1->AddToSelection(Form->Planora1->FindControlByName(QStringLiteral("Label1")));
  for (TMenuItem* Item :
       {Form->Undo1, Form->Cut1, Form->Copy1, Form->Paste1, Form->Aligntogrid1, Form->Sendtoback1, Form->BringtoFront1})
    EXPECT_TRUE(Item->Enabled()) << Item->Name().toStdString();
  for (TSpeedButton* Button : {Form->CutTB, Form->CopyTB, Form->PasteTB}) EXPECT_TRUE(Button->Enabled());
  EXPECT_EQ(Form->Undo1->Caption(), "Undo Insert");
  KeyPress('Z', {ssCtrl});  // the design's undo: the label goes
  EXPECT_EQ(Design(), std::vector<String>{"Entry:TEdit@100,100"});
  EXPECT_FALSE(Form->Undo1->Enabled());
  EXPECT_EQ(Boxes, 0);
}

// The Edit menu's z-order items do what the design menu's do.
TEST_F(MainFormTest, EditMenuBringsToFrontAndSendsToBack) {
  TControl* Label = Insert(Form->BLabel, 16, 16);
  TControl* Shape = Insert(Form->BShape, 24, 24);
  auto Order = [this] {
    std::vector<String> Names;
    for (TControl* C : Form->BasePanel->ControlList())
      if (!TPlanora::IsGrabHandle(C)) Names.push_back(C->Name());
    return Names;
  };
  ASSERT_EQ(Order(), (std::vector<String>{"Label1", "Shape1"}));
  Form->Planora1->SelectNone();
  Form->Planora1->AddToSelection(Shape);
  Form->Sendtoback1->Click();
  EXPECT_EQ(Order(), (std::vector<String>{"Shape1", "Label1"}));
  Form->BringtoFront1->Click();
  EXPECT_EQ(Order(), (std::vector<String>{"Label1", "Shape1"}));
  Form->Planora1->SelectNone();
  Form->Planora1->AddToSelection(Label);
  Form->BringtoFront1->Click();
  EXPECT_EQ(Order(), (std::vector<String>{"Shape1", "Label1"}));
}

// Every kind of change to a saved design marks it modified, so that New
// asks before it is lost, and the title shows the mark.
TEST_F(MainFormTest, EveryChangeMarksTheDesignModified) {
  TControl* Label = Insert(Form->BLabel, 16, 16);
  Insert(Form->BShape, 40, 40);
  const char* ClickItem = nullptr;
  SetPopupMenuHook([&](TPopupMenu* Menu, int, int) {
    for (int I = 0; I < Menu->Items()->Count(); ++I)
      if (Menu->Items()->Items(I)->Name() == QLatin1String(ClickItem)) Menu->Items()->Items(I)->Click();
  });
  auto PopupCommand = [&](const char* Name) {
    ClickItem = Name;
    Click(ScreenPoint(Label, 2, 2), mbRight);
  };
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const Case Cases[] = {
      {"Edit, Bring to Front", [&] { Form->BringtoFront1->Click(); }},
      {"Edit, Send to back", [&] { Form->Sendtoback1->Click(); }},
      {"design menu, Bring to front", [&] { PopupCommand("PopBringToFront"); }},
      {"design menu, Send to back", [&] { PopupCommand("PopSendToBack"); }},
      {"design menu, Align to grid", [&] { PopupCommand("PopAlignToGrid"); }},
      {"Edit, Align to grid", [&] { Form->Aligntogrid1->Click(); }},
      {"Ctrl+Right", [&] { KeyPress(VK_RIGHT, {ssCtrl}); }},
      {"Shift+Down", [&] { KeyPress(VK_DOWN, {ssShift}); }},
  };
  int Questions = 0;
  SetMessageBoxHook([&](const String& Text) {
    EXPECT_EQ(Text, "Save changes?");
    ++Questions;
    return IDCANCEL;
  });
  AnswerDialogs(Path("z.pnl"));
  Form->Save1->Click();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Form->Save1->Click();
    ASSERT_FALSE(Form->Modified());
    Form->Planora1->SelectNone();
    Form->Planora1->AddToSelection(Label);
    C.Change();
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->Caption(), "z.pnl* - Panelpad");
    const int Asked = Questions;
    Form->New1->Click();
    ASSERT_EQ(Questions, Asked + 1);  // else the design is gone
    EXPECT_EQ(Design().size(), 2u);
  }
}

// The title names the open file (or "Untitled") and marks unsaved changes.
TEST_F(MainFormTest, TitleNamesTheFileAndMarksChanges) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  EXPECT_EQ(Form->Caption(), "Untitled - Panelpad");
  Insert(Form->BLabel, 16, 16);
  EXPECT_EQ(Form->Caption(), "Untitled* - Panelpad");
  AnswerDialogs(Path("panel.pnl"));
  Form->Save1->Click();
  EXPECT_EQ(Form->Caption(), "panel.pnl - Panelpad");
  Insert(Form->BShape, 60, 60);
  EXPECT_EQ(Form->Caption(), "panel.pnl* - Panelpad");
  Form->New1->Click();
  EXPECT_EQ(Form->Caption(), "Untitled - Panelpad");
  Form->Open1->Click();
  EXPECT_EQ(Form->Caption(), "panel.pnl - Panelpad");
  AnswerDialogs(Path("missing.pnl"));
  EXPECT_THROW(Form->Open1->Click(), Exception);
  EXPECT_EQ(Form->Caption(), "panel.pnl - Panelpad");
}

// A save that fails says which file and keeps the remembered name.
TEST_F(MainFormTest, FailedSaveNamesTheFile) {
  Insert(Form->BLabel, 16, 16);
  AnswerDialogs(Path("kept.pnl"));
  Form->Save1->Click();
  Insert(Form->BShape, 60, 60);
  const String Unwritable = Path("no/such/folder/x.pnl");
  AnswerDialogs(Unwritable);
  String Message;
  try {
    Form->SaveAs1->Click();
  } catch (const Exception& E) {
    Message = E.Message();
  }
  EXPECT_TRUE(Message.contains(Unwritable)) << Message.toStdString();
  EXPECT_EQ(Form->FileName(), Path("kept.pnl"));
  EXPECT_TRUE(Form->Modified());
  EXPECT_EQ(Form->Caption(), "kept.pnl* - Panelpad");
}

}  // namespace

namespace {

// Form text from the class library's IDE, with LF line ends.
const char kForeignText[] =
    "object Panel7: TPanel\n"
    "  Left = 8\n  Top = 16\n  Width = 185\n  Height = 41\n"
    "  Anchors = [akLeft, akTop, akRight]\n"
    "  ExplicitWidth = 185\n"
    "  object Button7: TButton\n"
    "    Left = 4\n    Top = 5\n    Caption = 'Go'\n"
    "    OnClick = Button7Click\n"
    "    ExplicitWidth = 75\n"
    "  end\n"
    "  object Mine1: TMyButton\n"
    "  end\n"
    "  object Edit7: TEdit\n"
    "    Left = 90\n    TextHint = 'x'\n    ExplicitHeight = 21\n"
    "  end\n"
    "end\n";

TEST_F(MainFormTest, PasteOfForeignTextAsksOnceAndYesPastesTheRest) {
  struct Case {
    int Answer;
    std::vector<String> Design;
  };
  const Case Cases[] = {
      {IDNO, {}},
      {IDYES, {"Panel7:TPanel@8,16"}},
  };
  for (const Case& C : Cases) {
    std::vector<String> Asked;
    SetMessageBoxHook([&](const String& Text) {
      Asked.push_back(Text);
      return C.Answer;
    });
    Clipboard()->SetTextBuf(String::fromLatin1(kForeignText));
    Form->Paste1->Click();
    ProcessEvents();
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0],
              "This design uses 3 properties and 1 class that panelpad does not know "
              "(ExplicitWidth, TextHint, ExplicitHeight, ...). Paste without them?");
    EXPECT_EQ(Design(), C.Design);
    if (C.Answer == IDYES) {
      auto* Button = qobject_cast<TButton*>(Form->FindComponent(QStringLiteral("Button7")));
      ASSERT_NE(Button, nullptr);
      EXPECT_EQ(Button->Parent()->Name(), "Panel7");
      EXPECT_EQ(Button->Caption(), "Go");
      EXPECT_FALSE(static_cast<bool>(Button->OnClick));
      EXPECT_NE(Form->FindComponent(QStringLiteral("Edit7")), nullptr);
      EXPECT_EQ(Form->FindComponent(QStringLiteral("Mine1")), nullptr);
    }
  }
  // Text panelpad knows throughout pastes without a question.
  int Boxes = 0;
  SetMessageBoxHook([&](const String&) { return ++Boxes, IDNO; });
  Clipboard()->SetTextBuf(QStringLiteral("object Label9: TLabel\n  Left = 40\n  Top = 48\nend\n"));
  Form->Paste1->Click();
  EXPECT_EQ(Boxes, 0);
  EXPECT_NE(Form->FindComponent(QStringLiteral("Label9")), nullptr);
}

}  // namespace

namespace {

QByteArray FileBytes(const String& Name) {
  QFile F(Name);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Every registered control class has a button, in the registration's groups
// and order, with a drawn glyph and the class's name as its tip; each places
// a control of its class.
TEST_F(MainFormTest, ComponentBarOffersEveryRegisteredControlClass) {
  std::vector<String> Expected;
  for (const TRegisteredGroup& Group : RegisteredGroups())
    for (TPersistentClass Class : Group.Classes)
      if (InheritsFrom(Class, ClassOf<TControl>())) Expected.push_back(ClassNameOf(Class));
  ASSERT_EQ(Expected.size(), 31u);
  std::vector<String> Offered;
  for (TSpeedButton* B : Form->ToolButtons()) {
    Offered.push_back(B->Hint());
    EXPECT_EQ(B->Name(), "B" + B->Hint().mid(1));
    EXPECT_EQ(ClassNameOf(Form->ToolClass(B)), B->Hint());
    EXPECT_TRUE(B->ShowHint());
    EXPECT_EQ(B->GroupIndex(), Form->BNone->GroupIndex());
    ASSERT_FALSE(B->Glyph()->Empty());
    EXPECT_EQ(B->Glyph()->TransparentColor(), clOlive);
    EXPECT_LE(B->BoundsRect().Right, Form->ComponentBar->Width());
  }
  EXPECT_EQ(Offered, Expected);
  std::vector<String> Headings;
  for (TControl* C : Form->ComponentBar->ControlList())
    if (auto* L = qobject_cast<TLabel*>(C)) Headings.push_back(L->Caption());
  EXPECT_EQ(Headings, (std::vector<String>{"Standard", "Additional", "System"}));

  SetMessageBoxHook([](const String&) { return IDNO; });
  for (TSpeedButton* B : Form->ToolButtons()) {
    SCOPED_TRACE(B->Hint().toStdString());
    Form->New1->Click();
    Click(ScreenCenter(B));
    EXPECT_TRUE(B->Down());
    Click(ScreenPoint(Form->BasePanel, 40, 32));
    ProcessEvents();
    const auto Placed = Design();
    ASSERT_EQ(Placed.size(), 1u);
    // Named after the class, with the first number free (the form has an Edit1).
    EXPECT_TRUE(Placed[0].startsWith(B->Hint().mid(1))) << Placed[0].toStdString();
    EXPECT_EQ(Placed[0].section(QLatin1Char(':'), 1), B->Hint() + "@40,32");
    EXPECT_TRUE(Form->BNone->Down());
  }
}

// Shift held on a tool keeps it for several placements until another tool
// (or the arrow) is chosen.
TEST_F(MainFormTest, ShiftClickKeepsTheToolForSeveralPlacements) {
  Click(ScreenCenter(Form->BShape), mbLeft, {ssShift});
  for (const TPoint P : {Point(16, 16), Point(120, 40), Point(200, 150)}) Click(ScreenPoint(Form->BasePanel, P.X, P.Y));
  ProcessEvents();
  EXPECT_EQ(Design(), (std::vector<String>{"Shape1:TShape@16,16", "Shape2:TShape@120,40", "Shape3:TShape@200,150"}));
  EXPECT_TRUE(Form->BShape->Down());
  Click(ScreenCenter(Form->BNone));
  Click(ScreenPoint(Form->BasePanel, 300, 220));
  EXPECT_EQ(Design().size(), 3u);

  Click(ScreenCenter(Form->BLabel));  // without Shift: one placement
  Click(ScreenPoint(Form->BasePanel, 300, 20));
  Click(ScreenPoint(Form->BasePanel, 300, 100));
  ProcessEvents();
  EXPECT_EQ(Design().size(), 4u);
  EXPECT_TRUE(Form->BNone->Down());
}

// The tip over a button of either bar is its hint.
TEST_F(MainFormTest, BarsShowTheirButtonsHintsAsTips) {
  for (TSpeedButton* B : {Form->BNone, Form->BLabel, Form->ToolButtons().back(), Form->SaveTB, Form->PasteTB}) {
    SCOPED_TRACE(B->Name().toStdString());
    QWidget* Surface = B->Parent()->Widget();
    const QPoint Local(B->Left() + B->Width() / 2, B->Top() + B->Height() / 2);
    QHelpEvent Help(QEvent::ToolTip, Local, Surface->mapToGlobal(Local));
    QApplication::sendEvent(Surface, &Help);
    EXPECT_EQ(QToolTip::text(), B->Hint());
  }
  QToolTip::hideText();
}

// Object text and the binary form: the name chosen decides how a design is
// saved, the content how a file is read; a file keeps its form on Save.
TEST_F(MainFormTest, DesignsAreSavedAndOpenedAsTextOrBinary) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  Insert(Form->BLabel, 24, 24);
  // Its lock goes with the design in either form.
  Form->Planora1->SetLocked(Insert(Form->BShape, 80, 64), true);
  Form->BasePanel->SetBounds(Form->BasePanel->Left(), Form->BasePanel->Top(), 300, 200);
  const auto Before = Design();

  AnswerDialogs(Path("p.txt"));
  Form->Save1->Click();
  const QByteArray Text = FileBytes(Path("p.txt"));
  EXPECT_TRUE(Text.startsWith("object BasePanel: TPanel\r\n")) << Text.left(40).toStdString();
  EXPECT_TRUE(Text.contains("\r\nobject Shape1: TShape\r\n"));
  EXPECT_TRUE(Text.endsWith("\r\nobject TPlanoraLocks\r\n  Names = (\r\n    'Shape1')\r\nend\r\n"));
  EXPECT_TRUE(Form->FileIsText());
  AnswerDialogs(Path("p.pnl"));
  Form->SaveAs1->Click();
  EXPECT_TRUE(FileBytes(Path("p.pnl")).startsWith("TPF0"));
  EXPECT_FALSE(Form->FileIsText());

  QFile::copy(Path("p.txt"), Path("text.pnl"));
  QFile::copy(Path("p.pnl"), Path("binary.txt"));
  struct Case {
    const char* Name;
    bool Text;
  };
  for (const Case C : {Case{"p.txt", true}, Case{"p.pnl", false}, Case{"text.pnl", true}, Case{"binary.txt", false}}) {
    SCOPED_TRACE(C.Name);
    Form->New1->Click();
    Form->BasePanel->SetBounds(Form->BasePanel->Left(), Form->BasePanel->Top(), 340, 252);
    AnswerDialogs(Path(C.Name));
    Form->Open1->Click();
    EXPECT_EQ(Design(), Before);
    EXPECT_TRUE(Form->Planora1->Locked(Form->Planora1->FindControlByName(QStringLiteral("Shape1"))));
    EXPECT_FALSE(Form->Planora1->Locked(Form->Planora1->FindControlByName(QStringLiteral("Label1"))));
    EXPECT_EQ(Form->BasePanel->Width(), 300);
    EXPECT_EQ(Form->BasePanel->Height(), 200);
    EXPECT_EQ(Form->FileIsText(), C.Text);
    // Saved again under its name, in its own form, byte for byte.
    const QByteArray Was = FileBytes(Path(C.Name));
    QFile::remove(Path(C.Name));
    Form->Save1->Click();
    EXPECT_EQ(FileBytes(Path(C.Name)), Was);
  }
}

// The File menu lists the files last opened or saved, newest first, also
// after a restart; choosing one opens it as File, Open does.
TEST_F(MainFormTest, FileMenuListsRecentFilesNewestFirst) {
  int Questions = 0;
  SetMessageBoxHook([&](const String&) { return ++Questions, IDNO; });
  Insert(Form->BLabel, 24, 24);
  for (const char* Name : {"a.pnl", "b.txt"}) {
    AnswerDialogs(Path(Name));
    Form->SaveAs1->Click();
  }
  AnswerDialogs(Path("a.pnl"));
  Form->Open1->Click();
  const std::vector<String> Listed{Path("a.pnl"), Path("b.txt")};
  EXPECT_EQ(Form->RecentFiles(), Listed);
  auto Captions = [](TMainForm* F) {
    std::vector<String> C;
    for (TMenuItem* Item : F->RecentItems()) C.push_back(Item->Caption());
    return C;
  };
  const std::vector<String> Shown{"&1 " + Path("a.pnl"), "&2 " + Path("b.txt")};
  EXPECT_EQ(Captions(Form), Shown);
  EXPECT_TRUE(Form->N5->Visible());

  Insert(Form->BShape, 120, 80);  // unsaved: the question comes first
  const int Asked = Questions;
  Form->RecentItems()[1]->Click();
  EXPECT_EQ(Questions, Asked + 1);
  EXPECT_EQ(Form->FileName(), Path("b.txt"));
  EXPECT_EQ(Design(), std::vector<String>{"Label1:TLabel@24,24"});
  EXPECT_EQ(Form->RecentFiles(), (std::vector<String>{Path("b.txt"), Path("a.pnl")}));

  for (int I = 0; I < 7; ++I) {
    AnswerDialogs(Path(QStringLiteral("n%1.pnl").arg(I).toLatin1().constData()));
    Form->SaveAs1->Click();
  }
  EXPECT_EQ(Form->RecentItems().size(), 6u);
  EXPECT_EQ(Form->RecentFiles().front(), Path("n6.pnl"));
  EXPECT_EQ(Form->RecentFiles().back(), Path("n1.pnl"));

  const std::vector<String> Kept = Captions(Form);  // a new start lists the same
  delete Form;
  Form = new TMainForm(Application);
  EXPECT_EQ(Captions(Form), Kept);
}

// Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Shift+S are the file commands, also while
// the pointer is over the design; Ctrl+N no longer clears the selection.
TEST_F(MainFormTest, StandardShortcutsRunTheFileCommands) {
  TControl* Label = Insert(Form->BLabel, 24, 24);
  ASSERT_TRUE(Form->Planora1->Selected(Label));
  MouseMove(ScreenPoint(Form->BasePanel, 200, 200));
  int Questions = 0;
  SetMessageBoxHook([&](const String&) { return ++Questions, IDCANCEL; });
  KeyPress('N', {ssCtrl});
  EXPECT_EQ(Questions, 1);
  EXPECT_TRUE(Form->Planora1->Selected(Label));
  AnswerDialogs(Path("k.pnl"));
  KeyPress('S', {ssCtrl});
  EXPECT_EQ(DialogCount, 1);
  EXPECT_EQ(Form->FileName(), Path("k.pnl"));
  KeyPress('S', {ssCtrl});  // the name is known
  EXPECT_EQ(DialogCount, 1);
  AnswerDialogs(QString());
  KeyPress('S', {ssCtrl, ssShift});
  EXPECT_EQ(DialogCount, 2);
  KeyPress('O', {ssCtrl});
  EXPECT_EQ(DialogCount, 3);
  Form->Selectnone1->Click();
  EXPECT_EQ(Form->Planora1->GetControlCount(), 0);
  Form->Selectall1->Click();
  EXPECT_EQ(Form->Planora1->GetControlCount(), 1);
  Form->Delete1->Click();
  EXPECT_TRUE(Design().empty());
}

// The exported picture is the panel as designed: the same whether or not
// anything is selected, the selection kept on screen.
TEST_F(MainFormTest, ExportPictureWritesThePanelWithoutMarks) {
  TControl* Shape = Insert(Form->BShape, 40, 40);
  ASSERT_TRUE(Form->Planora1->Selected(Shape));
  AnswerDialogs(Path("marked.png"));
  Form->Exportpicture1->Click();
  EXPECT_TRUE(Form->Planora1->Selected(Shape));
  EXPECT_TRUE(Form->Planora1->GrabHandles[0]->Visible());
  Form->Planora1->SelectNone();
  AnswerDialogs(Path("plain.png"));
  Form->Exportpicture1->Click();

  const QImage Marked(Path("marked.png")), Plain(Path("plain.png"));
  ASSERT_FALSE(Marked.isNull());
  EXPECT_EQ(Marked.size(), QSize(Form->BasePanel->Width(), Form->BasePanel->Height()));
  EXPECT_EQ(Marked, Plain);
  // Nor do the grid's dots show in it; they stay on screen.
  Form->Planora1->SetShowGrid(true);
  AnswerDialogs(Path("grid.png"));
  Form->Exportpicture1->Click();
  EXPECT_EQ(QImage(Path("grid.png")), Plain);
  EXPECT_TRUE(Form->Planora1->GetShowGrid());
  Form->Planora1->SetShowGrid(false);
  EXPECT_TRUE(FileBytes(Path("plain.png")).startsWith("\x89PNG"));
  EXPECT_EQ(Plain.pixel(40, 60) & 0xFFFFFF, 0u);         // the shape's outline
  EXPECT_EQ(Plain.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);  // the white panel

  AnswerDialogs(Path("no/such/folder/x.png"));
  String Message;
  try {
    Form->Exportpicture1->Click();
  } catch (const Exception& E) {
    Message = E.Message();
  }
  EXPECT_TRUE(Message.startsWith("Cannot ") && Message.contains(Path("no/such/folder/x.png"))) << Message.toStdString();
}

}  // namespace

namespace {

// The Format menu's commands act on the selection by the primary control,
// each enabled only where it can run; undo and redo take them back and put
// them back.
TEST_F(MainFormTest, FormatMenuArrangesTheSelection) {
  TControl* A = Insert(Form->BShape, 16, 16);
  A->SetBounds(16, 16, 40, 30);
  TControl* B = Insert(Form->BShape, 100, 60);
  B->SetBounds(100, 60, 60, 20);
  TControl* C = Insert(Form->BShape, 200, 120);
  C->SetBounds(200, 120, 20, 50);
  TPlanora* P = Form->Planora1;
  auto Select = [&](std::vector<TControl*> Controls) {
    P->SelectNone();
    for (TControl* Control : Controls) P->AddToSelection(Control);
  };
  struct Case {
    const char* Item;
    size_t Selected;
    TRect A, B, C;
  };
  const TRect a = A->BoundsRect(), b = B->BoundsRect(), c = C->BoundsRect();
  const Case Cases[] = {
      {"AlignLefts1", 2, a, Bounds(16, 60, 60, 20), c},
      {"AlignCentres1", 2, a, Bounds(6, 60, 60, 20), c},
      {"AlignRights1", 2, a, Bounds(-4, 60, 60, 20), c},
      {"AlignTops1", 2, a, Bounds(100, 16, 60, 20), c},
      {"AlignMiddles1", 2, a, Bounds(100, 21, 60, 20), c},
      {"AlignBottoms1", 2, a, Bounds(100, 26, 60, 20), c},
      {"SameWidth1", 2, a, Bounds(100, 60, 40, 20), c},
      {"SameHeight1", 2, a, Bounds(100, 60, 60, 30), c},
      {"SameSize1", 2, a, Bounds(100, 60, 40, 30), c},
      {"SpaceAcross1", 3, a, Bounds(98, 60, 60, 20), c},
      {"SpaceDown1", 3, a, Bounds(100, 73, 60, 20), c},
      {"CentreHorizontally1", 1, Bounds(150, 16, 40, 30), b, c},
      {"CentreVertically1", 1, Bounds(16, 111, 40, 30), b, c},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Item);
    auto* Item = qobject_cast<TMenuItem*>(Form->FindComponent(QLatin1String(K.Item)));
    ASSERT_NE(Item, nullptr);
    Select({});
    EXPECT_FALSE(Item->Enabled());
    const std::vector<TControl*> All{A, B, C};
    Select({All.begin(), All.begin() + long(K.Selected)});
    ASSERT_TRUE(Item->Enabled());
    Item->Click();
    EXPECT_EQ(A->BoundsRect(), K.A);
    EXPECT_EQ(B->BoundsRect(), K.B);
    EXPECT_EQ(C->BoundsRect(), K.C);
    EXPECT_TRUE(Form->Undo1->Enabled());
    Form->Undo1->Click();
    EXPECT_EQ(A->BoundsRect(), a);
    EXPECT_EQ(B->BoundsRect(), b);
    ASSERT_TRUE(Form->Redo1->Enabled());
    Form->Redo1->Click();
    EXPECT_EQ(B->BoundsRect(), K.B);
    Form->Undo1->Click();
  }
}

// Redo puts back what Undo took, from the menu (its caption says what) and
// with Ctrl+Y; Bring to front is an undo step of its own.
TEST_F(MainFormTest, RedoPutsBackWhatUndoTook) {
  Insert(Form->BLabel, 24, 24);
  Insert(Form->BShape, 80, 80);
  Form->Planora1->SelectNone();
  Form->Planora1->AddToSelection(Form->Planora1->FindControlByName(QStringLiteral("Label1")));
  Form->BringtoFront1->Click();
  const auto After = Design();
  EXPECT_EQ(After, (std::vector<String>{"Shape1:TShape@80,80", "Label1:TLabel@24,24"}));
  Form->Undo1->Click();
  EXPECT_EQ(Design(), (std::vector<String>{"Label1:TLabel@24,24", "Shape1:TShape@80,80"}));
  Form->Undo1->Click();
  EXPECT_EQ(Design().size(), 1u);
  EXPECT_EQ(Form->Redo1->Caption(), "Redo Insert");
  Form->Redo1->Click();
  EXPECT_EQ(Design().size(), 2u);
  MouseMove(ScreenPoint(Form->BasePanel, 200, 200));
  KeyPress('Y', {ssCtrl});
  EXPECT_EQ(Design(), After);
  EXPECT_FALSE(Form->Redo1->Enabled());
  EXPECT_EQ(Form->Redo1->Caption(), "&Redo");
}

// The grid's dots and the snapping options start off and are remembered for
// the next start.
TEST_F(MainFormTest, ViewOptionsAreRememberedInTheSettings) {
  TRegIniFile(String(PanelpadSettingsKey)).EraseSection(QStringLiteral("View"));
  delete Form;
  Form = new TMainForm(Application);
  struct Case {
    TMenuItem* TMainForm::*Item;
    bool (*On)(TPlanora*);
  };
  const Case Cases[] = {
      {&TMainForm::Showgrid1, [](TPlanora* P) { return P->GetShowGrid(); }},
      {&TMainForm::Snaptogridpoints1, [](TPlanora* P) { return P->Options.Contains(planoraSnapToGridPoints); }},
      {&TMainForm::Snaplines1, [](TPlanora* P) { return P->Options.Contains(planoraSnaplines); }},
  };
  for (const Case& K : Cases) {
    TMenuItem* Item = Form->*K.Item;
    SCOPED_TRACE(Item->Name().toStdString());
    EXPECT_FALSE(Item->Checked());
    EXPECT_FALSE(K.On(Form->Planora1));
    Item->Click();
    EXPECT_TRUE(Item->Checked());
    EXPECT_TRUE(K.On(Form->Planora1));
    // Each item switches its own setting alone.
    for (const Case& Other : Cases) {
      if (&Other == &K) continue;
      EXPECT_FALSE(Other.On(Form->Planora1));
    }
    delete Form;
    Form = new TMainForm(Application);
    EXPECT_TRUE((Form->*K.Item)->Checked());
    EXPECT_TRUE(K.On(Form->Planora1));
    (Form->*K.Item)->Click();
    EXPECT_FALSE((Form->*K.Item)->Checked());
    EXPECT_FALSE(K.On(Form->Planora1));
  }
}

// The status bar names the selection's primary control, where it lies and
// its size, and follows a drag while it goes on.
TEST_F(MainFormTest, StatusBarShowsTheSelectionLiveWhileDragging) {
  TControl* Shape = Insert(Form->BShape, 40, 40);
  const String Size = QStringLiteral("%1 x %2").arg(Shape->Width()).arg(Shape->Height());
  EXPECT_EQ(Form->StatusBar->Caption(), "Shape1: TShape    40, 40    " + Size);
  Insert(Form->BLabel, 200, 40);
  Form->Planora1->AddToSelection(Shape);
  EXPECT_TRUE(Form->StatusBar->Caption().startsWith("2 selected    Label1: TLabel    200, 40    "))
      << Form->StatusBar->Caption().toStdString();
  Form->Planora1->SelectNone();
  EXPECT_EQ(Form->StatusBar->Caption(), "");

  const TPoint From = ScreenPoint(Form->BasePanel, 50, 50);
  MouseDown(From);
  MouseMove(Point(From.X + 10, From.Y + 10));
  MouseMove(Point(From.X + 19, From.Y + 33));
  EXPECT_EQ(Form->StatusBar->Caption(), "Shape1: TShape    56, 72    " + Size);  // the offset snapped to 8
  MouseUp(Point(From.X + 19, From.Y + 33));
  ProcessEvents();
  EXPECT_EQ(Form->StatusBar->Caption(), "Shape1: TShape    56, 72    " + Size);
  KeyPress(VK_RIGHT, {ssCtrl});
  EXPECT_EQ(Form->StatusBar->Caption(), "Shape1: TShape    57, 72    " + Size);
}

// The design menu offers Cut, Copy, Paste and Delete beside the arrangement
// items, each enabled where it can run.
TEST_F(MainFormTest, DesignMenuCutsCopiesPastesAndDeletes) {
  TControl* Label = Insert(Form->BLabel, 16, 16);
  std::vector<String> Seen;
  const char* Choose = nullptr;
  SetPopupMenuHook([&](TPopupMenu* Menu, int, int) {
    Seen.clear();
    for (int I = 0; I < Menu->Items()->Count(); ++I) {
      TMenuItem* Item = Menu->Items()->Items(I);
      Seen.push_back(Item->Name() + (Item->Enabled() ? "" : "-"));
      if (Choose && Item->Name() == QLatin1String(Choose)) Item->Click();
    }
  });
  // A press away from the last one first: a second press there is a double click.
  auto Popup = [&](const char* Name) {
    Click(ScreenPoint(Form->BasePanel, 300, 200));
    Choose = Name;
    Click(ScreenPoint(Label, 2, 2), mbRight);
    ProcessEvents();
  };
  Popup("PopCopy");
  for (const char* Name : {"PopCut", "PopCopy", "PopPaste", "PopDelete"})
    EXPECT_NE(std::find(Seen.begin(), Seen.end(), QLatin1String(Name)), Seen.end()) << Name;
  EXPECT_TRUE(Clipboard()->AsText().contains("object Label1: TLabel"));
  Popup("PopPaste");
  EXPECT_EQ(Design().size(), 2u);
  Popup("PopDelete");
  EXPECT_EQ(Design().size(), 1u);
}

}  // namespace

namespace {

// A double-click on a captioned control edits its caption in place: Enter
// applies it as one undo step, Escape keeps the caption as it was.
TEST_F(MainFormTest, DoubleClickEditsTheCaptionInPlace) {
  struct Case {
    TSpeedButton* Tool;
    bool Edits;
  };
  SetMessageBoxHook([](const String&) { return IDNO; });
  auto Tool = [this](const char* Name) {
    return qobject_cast<TSpeedButton*>(Form->FindComponent(QLatin1String(Name)));
  };
  for (const Case C : {Case{Tool("BLabel"), true}, Case{Tool("BButton"), true}, Case{Tool("BCheckBox"), true},
                       Case{Tool("BRadioButton"), true}, Case{Tool("BGroupBox"), true}, Case{Tool("BPanel"), true},
                       Case{Tool("BEdit"), false}, Case{Tool("BShape"), false}}) {
    ASSERT_NE(C.Tool, nullptr);
    SCOPED_TRACE(C.Tool->Hint().toStdString());
    Form->New1->Click();
    TControl* Control = Insert(C.Tool, 40, 40);
    ASSERT_NE(Control, nullptr);
    const String Was = Control->Caption();
    DoubleClick(ScreenPoint(Control, 3, 3));
    ProcessEvents();
    if (!C.Edits) {
      EXPECT_EQ(Form->CaptionControl(), nullptr);
      continue;
    }
    ASSERT_EQ(Form->CaptionControl(), Control);
    TEdit* Box = Form->CaptionEditor();
    ASSERT_TRUE(Box->Focused());
    EXPECT_EQ(Box->Text(), Was);
    EXPECT_FALSE(Form->Undo1->Enabled());  // the box's own keys meanwhile
    // Typed over the selected text; Del and Ctrl+A are the box's, not the design's.
    KeyPress('X');
    KeyPress(VK_DELETE);
    KeyPress('A', {ssCtrl});
    KeyPress('O');
    KeyPress('K');
    ASSERT_EQ(Design().size(), 1u);
    EXPECT_EQ(Box->Text(), "ok");
    KeyPress(VK_ESCAPE);
    EXPECT_EQ(Form->CaptionControl(), nullptr);
    EXPECT_EQ(Control->Caption(), Was);
    EXPECT_EQ(Form->Planora1->GetUndoKind(), ukInsert);

    DoubleClick(ScreenPoint(Control, 3, 3));
    ProcessEvents();
    ASSERT_EQ(Form->CaptionControl(), Control);
    KeyPress('G');
    KeyPress('O');
    KeyPress(VK_RETURN);
    EXPECT_FALSE(Form->CaptionEditor()->Visible());
    EXPECT_EQ(Control->Caption(), "go");
    EXPECT_EQ(Form->Undo1->Caption(), "Undo Properties changed");
    EXPECT_TRUE(Form->Modified());
    const String Name = Control->Name();
    Form->Undo1->Click();  // puts a control of that name back
    TControl* Back = Form->Planora1->FindControlByName(Name);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(Back->Caption(), Was);
    EXPECT_EQ(Design().size(), 1u);
  }
}

}  // namespace

namespace {

// The structure of the design is docked at the right and follows it; the
// splitter on its left sets its width, which the next start keeps.
TEST_F(MainFormTest, StructureTreeIsDockedAtTheRightWithItsWidthKept) {
  TRegIniFile(String(PanelpadSettingsKey)).EraseSection(QStringLiteral("Docks"));
  delete Form;
  Form = new TMainForm(Application);
  Form->Show();
  ProcessEvents();
  EXPECT_EQ(Form->RightDock->Align(), alRight);
  EXPECT_EQ(Form->RightDock->Width(), 260);
  EXPECT_TRUE(Form->RightDock->ContainsControl(Form->StructureTree));
  EXPECT_EQ(Form->StructureTree->Designer(), Form->Planora1);
  for (int I = 0; I < 50 && Screen->ActiveForm() != Form; ++I) {
    Form->Widget()->activateWindow();
    ProcessEvents();
  }
  TControl* Label = Insert(Form->BLabel, 24, 24);
  ASSERT_NE(Form->StructureTree->NodeOf(Label), nullptr);

  const TPoint From = ScreenCenter(Form->DockSplitter);
  Drag(From, Point(From.X - 60, From.Y));
  ProcessEvents();
  EXPECT_EQ(Form->RightDock->Width(), 320);
  Drag(ScreenCenter(Form->DockSplitter), Point(ScreenCenter(Form->DockSplitter).X + 900, From.Y));
  EXPECT_EQ(Form->RightDock->Width(), 120);  // no narrower
  Drag(ScreenCenter(Form->DockSplitter), Point(ScreenCenter(Form->DockSplitter).X - 130, From.Y));
  EXPECT_EQ(Form->RightDock->Width(), 250);
  delete Form;
  Form = new TMainForm(Application);
  EXPECT_EQ(Form->RightDock->Width(), 250);
}

}  // namespace

namespace {

// The grip at the panel's corner sizes the panel: a change of the design,
// saved and opened with it; New gives the first size back.
TEST_F(MainFormTest, GripSizesThePanelAsPartOfTheDesign) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  const TPoint From = ScreenCenter(Form->BoardGrip);
  Drag(From, Point(From.X + 40, From.Y + 30));
  ProcessEvents();
  EXPECT_EQ(Form->BasePanel->Width(), 380);
  EXPECT_EQ(Form->BasePanel->Height(), 282);
  EXPECT_EQ(Form->BoardGrip->BoundsRect().TopLeft(),
            Point(Form->BasePanel->Left() + 380, Form->BasePanel->Top() + 282));
  EXPECT_TRUE(Form->Modified());
  AnswerDialogs(Path("big.pnl"));
  Form->Save1->Click();
  Form->New1->Click();
  EXPECT_EQ(Form->BasePanel->Width(), 340);
  EXPECT_EQ(Form->BasePanel->Height(), 252);
  Form->Open1->Click();
  EXPECT_EQ(Form->BasePanel->Width(), 380);
  EXPECT_EQ(Form->BoardGrip->Left(), Form->BasePanel->Left() + 380);
  Drag(ScreenCenter(Form->BoardGrip), Point(0, 0));  // no smaller than a control could be placed in
  EXPECT_EQ(Form->BasePanel->Width(), 40);
  EXPECT_EQ(Form->BasePanel->Height(), 40);

  // A design stored elsewhere on its form (an older panelpad's) still opens
  // where the panel lies, with its own size.
  {
    QFile F(Path("moved.txt"));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("object BasePanel: TPanel\r\n  Left = 5\r\n  Top = 7\r\n  Width = 200\r\n  Height = 100\r\nend\r\n");
  }
  const TPoint Place = Form->BasePanel->BoundsRect().TopLeft();
  AnswerDialogs(Path("moved.txt"));
  Form->Open1->Click();
  EXPECT_EQ(Form->BasePanel->BoundsRect(), Bounds(Place.X, Place.Y, 200, 100));
}

}  // namespace

namespace {

// The inspector lies under the tree in the right dock and shows the
// selection; F11 puts the focus on it, and the splitter between the two sets
// the tree's height, which the next start keeps.
TEST_F(MainFormTest, InspectorIsDockedUnderTheTreeAndF11FocusesIt) {
  TRegIniFile(String(PanelpadSettingsKey)).EraseSection(QStringLiteral("Docks"));
  auto Restart = [this] {
    delete Form;
    Form = new TMainForm(Application);
    Form->SetWindowState(wsNormal);
    Form->Show();
    for (int I = 0; I < 50 && Screen->ActiveForm() != Form; ++I) {
      Form->Widget()->activateWindow();
      ProcessEvents();
    }
    ASSERT_EQ(Screen->ActiveForm(), Form);
  };
  Restart();
  EXPECT_TRUE(Form->RightDock->ContainsControl(Form->Inspector));
  EXPECT_EQ(Form->Inspector->Designer(), Form->Planora1);
  EXPECT_EQ(Form->StructureTree->Height(), 180);
  const TPoint TreeBottom = ScreenPoint(Form->StructureTree, 0, Form->StructureTree->Height());
  EXPECT_GT(ScreenPoint(Form->Inspector, 0, 0).Y, TreeBottom.Y - 1);
  EXPECT_EQ(ScreenPoint(Form->Inspector, 0, 0).X, ScreenPoint(Form->StructureTree, 0, 0).X);

  TControl* Label = Insert(Form->BLabel, 24, 24);
  ASSERT_NE(Label, nullptr);
  ProcessEvents();
  const TPropertyRow* Caption = Form->Inspector->FindRow(QStringLiteral("Caption"));
  ASSERT_NE(Caption, nullptr);
  EXPECT_EQ(Caption->Value, Label->Caption());
  EXPECT_FALSE(Form->Inspector->ContainsFocus());
  KeyPress(Word(VK_F1 + 10));  // F11
  ProcessEvents();
  EXPECT_TRUE(Form->Inspector->ContainsFocus());
  // Keys now go to the inspector, not to the design.
  KeyPress(VK_DELETE);
  ProcessEvents();
  EXPECT_EQ(Form->Planora1->GetControl(0), Label);

  const TPoint From = ScreenCenter(Form->TreeSplitter);
  Drag(From, Point(From.X, From.Y + 50));
  ProcessEvents();
  EXPECT_EQ(Form->StructureTree->Height(), 230);
  Drag(ScreenCenter(Form->TreeSplitter), Point(From.X, From.Y - 900));
  EXPECT_EQ(Form->StructureTree->Height(), 60);  // no lower
  Drag(ScreenCenter(Form->TreeSplitter), Point(From.X, ScreenCenter(Form->TreeSplitter).Y + 40));
  EXPECT_EQ(Form->StructureTree->Height(), 100);
  Restart();
  EXPECT_EQ(Form->StructureTree->Height(), 100);
}

// A window shorter than the component bar scrolls it: the vertical bar comes
// beside the buttons (no horizontal one), clicks on it (through the window)
// bring the last tool into view, which then places its control; a taller
// window takes the bar away again.
TEST_F(MainFormTest, ComponentBarScrollsInAShortWindow) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  const TRect Normal = Form->BoundsRect();
  Form->SetBounds(Normal.Left, Normal.Top, 760, 300);
  ProcessEvents();
  TScrollBox* Bar = Form->ComponentBar;
  TSpeedButton* Last = Form->ToolButtons().back();
  ASSERT_TRUE(Bar->VertScrollBarVisible());
  EXPECT_FALSE(Bar->HorzScrollBarVisible());
  for (TSpeedButton* B : Form->ToolButtons()) EXPECT_LE(B->BoundsRect().Right, Bar->ClientWidth());
  EXPECT_EQ(Form->Board->Left(), Bar->Width());
  ASSERT_GT(Last->BoundsRect().Bottom, Bar->ClientHeight());

  QWidget* Scroll = Bar->VertScrollBarWidget();
  const QPoint Low = Scroll->mapToGlobal(QPoint(Scroll->width() / 2, Scroll->height() - Scroll->width() - 3));
  for (int I = 0; I < 20 && Last->BoundsRect().Bottom > Bar->ClientHeight(); ++I) {
    Click(TPoint{Low.x(), Low.y()});
    ProcessEvents();
  }
  EXPECT_GT(Bar->ScrollPos().Y, 0);
  EXPECT_GE(Last->Top(), 0);
  EXPECT_LE(Last->BoundsRect().Bottom, Bar->ClientHeight());
  TControl* Placed = Insert(Last, 40, 40);
  ASSERT_NE(Placed, nullptr);
  EXPECT_EQ(Placed->ClassName(), Last->Hint());

  Form->SetBounds(Normal.Left, Normal.Top, Normal.Width(), Normal.Height());
  ProcessEvents();
  EXPECT_FALSE(Bar->VertScrollBarVisible());
  EXPECT_EQ(Bar->Width(), 96);
  EXPECT_EQ(Form->Board->Left(), 96);
  EXPECT_EQ(Form->BNone->Top(), 4);
}

// A board larger than the window scrolls: the bars appear, a click on one
// (through the window) moves the panel, a control placed on the scrolled
// panel lands where the pointer was in the design, and the design is saved
// with the panel at its unscrolled place.
TEST_F(MainFormTest, BoardScrollsWhenTheWindowIsSmallerThanThePanel) {
  SetMessageBoxHook([](const String&) { return IDNO; });
  Form->SetBounds(Form->Left(), Form->Top(), 760, 420);
  ProcessEvents();
  EXPECT_FALSE(Form->Board->VertScrollBarVisible());
  const TPoint From = ScreenCenter(Form->BoardGrip);
  Drag(From, Point(From.X + 200, From.Y + 300));
  ProcessEvents();
  ASSERT_EQ(Form->BasePanel->Height(), 552);
  ASSERT_TRUE(Form->Board->VertScrollBarVisible());
  ASSERT_TRUE(Form->Board->HorzScrollBarVisible());

  QWidget* Bar = Form->Board->VertScrollBarWidget();
  const QPoint OnBar = Bar->mapToGlobal(QPoint(Bar->width() / 2, Bar->height() - Bar->width() - 3));
  Click(TPoint{OnBar.x(), OnBar.y()});
  ProcessEvents();
  const int Scrolled = Form->Board->ScrollPos().Y;
  ASSERT_GT(Scrolled, 0);
  EXPECT_EQ(Form->BasePanel->Top(), -Scrolled);
  EXPECT_EQ(Form->BoardGrip->Top(), 552 - Scrolled);
  EXPECT_EQ(Form->Planora1->GetControlCount(), 0);  // the click on the bar selected nothing

  TControl* Label = Insert(Form->BLabel, 40, Scrolled + 20);
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Top(), Scrolled + 20);

  AnswerDialogs(Path("tall.txt"));
  Form->Save1->Click();
  EXPECT_TRUE(FileBytes(Path("tall.txt")).startsWith("object BasePanel: TPanel\r\n  Left = 0\r\n  Top = 0\r\n"))
      << FileBytes(Path("tall.txt")).left(60).toStdString();
  EXPECT_EQ(Form->Board->ScrollPos().Y, Scrolled);
  EXPECT_EQ(Form->BasePanel->Top(), -Scrolled);
  const auto Before = Design();
  Form->Open1->Click();
  EXPECT_EQ(Form->BasePanel->Top(), -Scrolled);
  EXPECT_EQ(Design(), Before);
}

}  // namespace
