// panelpad's main window: what its stored description builds, the component
// bar's answer to the designer, and the file commands with their questions.
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "support/TestSupport.h"
#include "demo/MainUnit.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/Pictures.h"

using namespace testsupport;

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(Dir.isValid());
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
      {Form->New1, "&New", "", true, false, "New1Click"},
      {Form->Open1, "&Open...", "", true, false, "Open1Click"},
      {Form->Save1, "&Save", "", true, false, "Save1Click"},
      {Form->SaveAs1, "Save &As...", "", true, false, "Save1Click"},
      {Form->N2, "-", "", true, false, ""},
      {Form->Exit1, "E&xit", "", true, false, "Exit1Click"},
      {Form->Edit1, "&Edit", "", true, false, ""},
      {Form->Undo1, "&Undo", "Ctrl+Z", false, false, "Undo1Click"},
      {Form->N4, "-", "", true, false, ""},
      {Form->Cut1, "Cu&t", "Ctrl+X", true, false, "Cut1Click"},
      {Form->Copy1, "&Copy", "Ctrl+C", true, false, "Copy1Click"},
      {Form->Paste1, "&Paste", "Ctrl+V", true, false, "Paste1Click"},
      {Form->N1, "-", "", true, false, ""},
      {Form->Aligntogrid1, "Align to &grid", "", true, false, "Aligntogrid1Click"},
      {Form->Sendtoback1, "&Send to back", "", true, false, "Sendtoback1Click"},
      {Form->BringtoFront1, "&Bring to Front", "", true, false, "BringtoFront1Click"},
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
  EXPECT_EQ(Form->File1->Count(), 6);
  EXPECT_EQ(Form->Edit1->Count(), 11);

  struct Button {
    TSpeedButton* Button;
    int Left, Top, Width, Height, Group;
    bool Down;
    const char* Handler;
  };
  const Button Buttons[] = {
      {Form->BNone, 4, 4, 28, 28, 1, true, ""},          {Form->BLabel, 4, 44, 28, 28, 1, false, ""},
      {Form->BShape, 4, 72, 28, 28, 1, false, ""},       {Form->NewTB, 8, 4, 23, 22, 0, false, "New1Click"},
      {Form->OpenTB, 32, 4, 23, 22, 0, false, "Open1Click"}, {Form->SaveTB, 56, 4, 23, 22, 0, false, "Save1Click"},
      {Form->CutTB, 84, 4, 23, 22, 0, false, "Cut1Click"}, {Form->CopyTB, 108, 4, 23, 22, 0, false, "Copy1Click"},
      {Form->PasteTB, 132, 4, 23, 22, 0, false, "Paste1Click"},
  };
  for (const Button& B : Buttons) {
    SCOPED_TRACE(B.Button->Name().toStdString());
    EXPECT_EQ(B.Button->BoundsRect(), Bounds(B.Left, B.Top, B.Width, B.Height));
    EXPECT_EQ(B.Button->GroupIndex(), B.Group);
    EXPECT_EQ(B.Button->Down(), B.Down);
    EXPECT_EQ(B.Button->OnClick.Method().Name, QByteArray(B.Handler));
    // Drawn glyphs on olive, the colour shown as transparent.
    ASSERT_FALSE(B.Button->Glyph()->Empty());
    EXPECT_EQ(B.Button->Glyph()->TransparentColor(), clOlive);
  }

  EXPECT_EQ(Form->ComponentBar->Align(), alLeft);
  EXPECT_EQ(Form->ComponentBar->Width(), 37);
  EXPECT_EQ(Form->Toolbar->Align(), alTop);
  EXPECT_EQ(Form->Toolbar->Height(), 29);
  EXPECT_EQ(Form->BasePanel->BoundsRect(), Bounds(37, 29, 340, 252));
  EXPECT_EQ(Form->BasePanel->Color(), clWhite);
  EXPECT_EQ(Form->BasePanel->BevelOuter(), bvNone);
  EXPECT_EQ(Form->BasePanel->Font()->Name(), "Times New Roman");
  EXPECT_FALSE(Form->BasePanel->ParentFont());

  for (TOpenDialog* D : {static_cast<TOpenDialog*>(Form->OpenDialog), static_cast<TOpenDialog*>(Form->SaveDialog)}) {
    EXPECT_EQ(D->DefaultExt(), "pnl");
    EXPECT_EQ(D->Filter(), "Panels (*.pnl)|*.pnl");
  }
  EXPECT_FALSE(Form->OpenDialog->Options().Contains(ofOverwritePrompt));
  EXPECT_TRUE(Form->SaveDialog->Options().Contains(ofOverwritePrompt));

  TPlanora* P = Form->Planora1;
  EXPECT_EQ(P->BaseControl(), Form->BasePanel);
  EXPECT_TRUE(P->EditMode());
  EXPECT_EQ(P->GridX, 8);
  EXPECT_EQ(P->GridY, 8);
  EXPECT_EQ(P->UndoLimit, 255);
  EXPECT_EQ(P->Options, (TPlanoraOptions{planoraProportionalSizing, planoraSnapToGrid}));
  EXPECT_EQ(P->OnInsertQuery.Method().Name, "Planora1InsertQuery");
  EXPECT_EQ(P->OnUndoChange.Method().Name, "Planora1UndoChange");
  EXPECT_EQ(P->OnPopulateDesignerMenu.Method().Name, "Planora1PopulateDesignerMenu");
  EXPECT_FALSE(Form->Modified());
}

// A tool serves one insertion; a press on a control still inserts beside it.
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
      {"unknown.pnl", QByteArray(Good).replace("TLabel", "TLabem"),
       "\": it holds a kind of control that panelpad does not know (Class TLabem not found)."},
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
    EXPECT_TRUE(Message.startsWith(QStringLiteral("Cannot open ")) && Message.contains(Path(C.Name) + C.Says)) << Message.toStdString();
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
  Answer = IDYES;  // the save dialog cancelled: New does not go on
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
  for (TMenuItem* Item : {Form->Undo1, Form->Cut1, Form->Copy1, Form->Paste1, Form->Aligntogrid1,
                          Form->Sendtoback1, Form->BringtoFront1})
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
  for (TMenuItem* Item : {Form->Undo1, Form->Cut1, Form->Copy1, Form->Paste1, Form->Aligntogrid1,
                          Form->Sendtoback1, Form->BringtoFront1})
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
    "    Left = 90\n    TextHint = 'x'\n    ParentBackground = False\n"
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
              "This design uses 4 properties and 1 class that panelpad does not know "
              "(Anchors, ExplicitWidth, TextHint, ...). Paste without them?");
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
