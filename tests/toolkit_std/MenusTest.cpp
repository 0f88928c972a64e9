// Menus: shortcut texts, building items, the modal popup through its test
// hook, shortcuts of a form's main menu, and menus in the object text.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "support/TestSupport.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/platform/Windows.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/core/Streaming.h"

using namespace testsupport;

namespace {

// Each pair is checked in both directions, so a key's text must parse back to the same key.
// Modifiers are bits ORed onto a key code, and the text puts Shift before Ctrl whatever order they
// were combined in: scShift | scCtrl | 'S' gives "Shift+Ctrl+S".
TEST(StdMenus, ShortCutsAndTheirTexts) {
  struct TCase {
    TShortCut Key;
    const char* Text;
  };
  for (const TCase& C : {TCase{scCtrl | 'Z', "Ctrl+Z"}, TCase{scShift | scCtrl | 'S', "Shift+Ctrl+S"},
                         TCase{scAlt | VK_DELETE, "Alt+Del"}, TCase{VK_F1, "F1"}, TCase{VK_F12, "F12"},
                         TCase{VK_INSERT, "Ins"}, TCase{scCtrl | VK_RETURN, "Ctrl+Enter"}, TCase{'5', "5"}}) {
    EXPECT_EQ(ShortCutToText(C.Key), QString::fromLatin1(C.Text));
    EXPECT_EQ(TextToShortCut(QString::fromLatin1(C.Text)), C.Key) << C.Text;
  }
  // The stored value of Ctrl+Z in a form description.
  EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+Z")), 16474);
  // The set form of the modifiers must build the same number as the bits, 16384 + 88 for Ctrl+X.
  EXPECT_EQ(ShortCut('X', {ssCtrl}), scCtrl | 'X');
  // Parsing ignores case and the order of the modifiers, although the text made from a key has one
  // fixed order.
  EXPECT_EQ(TextToShortCut(QStringLiteral("ctrl+shift+a")), scCtrl | scShift | 'A');
  // Text that names no complete key gives 0, the value that stands for no shortcut, and does not
  // throw. A modifier alone counts as incomplete.
  for (const char* Bad : {"", "Ctrl+", "Ctrl+Foo", "Hyper+A", "+"})
    EXPECT_EQ(TextToShortCut(QString::fromLatin1(Bad)), 0) << Bad;
  EXPECT_EQ(ShortCutToText(0), String());
}

// Follows one item through creation, adding, clicking and freeing. The items have no owner here,
// so the test frees the detached ones itself.
TEST(StdMenus, NewItemAndTheItemList) {
  int Clicks = 0;
  std::unique_ptr<TMenuItem> Root(
      NewItem(QStringLiteral("&File"), 0, false, true, nullptr, 0, QStringLiteral("File1")));
  // The arguments after the shortcut are checked, enabled, the click handler, the help context and
  // the name. This item starts checked but disabled, so a swap of the two flags would show in the
  // checks below.
  TMenuItem* Open = NewItem(
      QStringLiteral("&Open..."), scCtrl | 'O', true, false, [&](TObject*) { ++Clicks; }, 12, QStringLiteral("Open1"));
  EXPECT_EQ(Open->Caption(), QStringLiteral("&Open..."));
  EXPECT_EQ(Open->ShortCut(), scCtrl | 'O');
  EXPECT_TRUE(Open->Checked());
  EXPECT_FALSE(Open->Enabled());
  EXPECT_EQ(Open->HelpContext(), 12);
  EXPECT_EQ(Open->Name(), QStringLiteral("Open1"));
  EXPECT_EQ(Open->Owner(), nullptr);
  Root->Add(Open);
  TMenuItem* Line = NewLine();
  EXPECT_TRUE(Line->IsLine());
  // Inserting at 0 moves the existing item from index 0 to 1.
  Root->Insert(0, Line);
  EXPECT_EQ(Root->Count(), 2);
  EXPECT_EQ(Root->IndexOf(Open), 1);
  EXPECT_EQ(Open->ParentItem(), Root.get());
  // An item that already sits in a menu cannot be added a second time.
  EXPECT_THROW(Root->Add(Open), EInvalidOperation);
  // Index 5 lies beyond the two items present, so the insertion is refused.
  EXPECT_THROW(Root->Insert(5, NewLine()), EInvalidOperation);
  // A disabled item does not click.
  Open->Click();
  EXPECT_EQ(Clicks, 0);
  Open->SetEnabled(true);
  Open->Click();
  EXPECT_EQ(Clicks, 1);
  // Delete detaches without freeing; a freed item leaves its parent.
  Root->Delete(0);
  // The detached line has no parent and no owner left, so it must be deleted by hand.
  EXPECT_EQ(Line->ParentItem(), nullptr);
  delete Line;
  delete Open;
  EXPECT_EQ(Root->Count(), 0);
}

// The hook stands in for showing the menu, so no window or mouse is needed. The log fixes the
// order callers rely on: OnPopup first, then the chosen item's handler, and only then the return
// from Popup.
TEST(StdMenus, PopupReturnsAfterTheChosenItemRan) {
  TPopupMenu Menu(nullptr);
  std::vector<String> Log;
  Menu.OnPopup = [&](TObject*) { Log.push_back(QStringLiteral("popup")); };
  Menu.Items()->Add(NewItem(
      QStringLiteral("A"), 0, false, true, [&](TObject*) { Log.push_back(QStringLiteral("A")); }, 0, String()));
  Menu.Items()->Add(NewItem(
      QStringLiteral("B"), 0, false, true, [&](TObject*) { Log.push_back(QStringLiteral("B")); }, 0, String()));
  TPoint At;
  SetPopupMenuHook([&](TPopupMenu* M, int X, int Y) {
    At = {X, Y};
    // Index 1 is item B, so its handler runs while Popup is still on the stack.
    M->Items()->Items(1)->Click();
  });
  Menu.Popup(120, 80);
  Log.push_back(QStringLiteral("returned"));
  // The hook holds references to locals of this test and would also replace the real popup that a
  // later test needs, so it is removed here.
  SetPopupMenuHook(nullptr);
  EXPECT_EQ(Log, (std::vector<String>{QStringLiteral("popup"), QStringLiteral("B"), QStringLiteral("returned")}));
  EXPECT_EQ(At, (TPoint{120, 80}));
}

// First asks the menu directly, then sends real key presses through a focused edit control.
TEST(StdMenus, TheFormsMenuRunsShortCutsOfEnabledItems) {
  TTestForm Form;
  auto* Menu = new TMainMenu(Form.Form());
  auto* Edit = NewItem(QStringLiteral("&Edit"), 0, false, true, nullptr, 0, String());
  int Cuts = 0, Undos = 0;
  auto* Cut = NewItem(
      QStringLiteral("Cu&t"), TextToShortCut(QStringLiteral("Ctrl+X")), false, true, [&](TObject*) { ++Cuts; }, 0,
      String());
  auto* Undo = NewItem(
      QStringLiteral("&Undo"), TextToShortCut(QStringLiteral("Ctrl+Z")), false, false, [&](TObject*) { ++Undos; }, 0,
      String());
  Edit->Add(Cut);
  Edit->Add(Undo);
  Menu->Items()->Add(Edit);
  // IsShortCut also runs the matching item, which is why Cuts is 1 afterwards. It answers false
  // for the disabled Undo and for Ctrl+Q, which no item has.
  EXPECT_TRUE(Menu->IsShortCut(scCtrl | 'X'));
  EXPECT_FALSE(Menu->IsShortCut(scCtrl | 'Z'));
  EXPECT_FALSE(Menu->IsShortCut(scCtrl | 'Q'));
  EXPECT_EQ(Cuts, 1);
  EXPECT_EQ(Undos, 0);
  // Through the keyboard: one key press runs the command once.
  Form->SetMenu(Menu);
  // The key press needs a focused control on the form. An edit is a demanding choice because
  // Ctrl+X and Ctrl+Z are editing keys of its own, yet the menu's commands must still run.
  auto* Box = new TEdit(Form.Form());
  Box->SetParent(Form.Form());
  ProcessEvents();
  Box->SetFocus();
  ProcessEvents();
  KeyPress('X', {ssCtrl});
  // One run came from the direct call above and one from the key press. A key handled twice would
  // give 3.
  EXPECT_EQ(Cuts, 2);
  KeyPress('Z', {ssCtrl});
  EXPECT_EQ(Undos, 0);
  // Enabling the item is enough for its shortcut to work; the menu is not assigned again.
  Undo->SetEnabled(true);
  KeyPress('Z', {ssCtrl});
  EXPECT_EQ(Undos, 1);
}

// Shows the real menu instead of using the hook. The handler must have finished before Popup
// returns, so callers can act on its result in the next statement.
TEST(StdMenus, TheModalPopupRunsTheClickedItemBeforeItReturns) {
  TTestForm Form;
  TPopupMenu Menu(nullptr);
  std::vector<String> Log;
  auto* Sub = NewItem(QStringLiteral("&More"), 0, false, true, nullptr, 0, String());
  Sub->Add(NewItem(QStringLiteral("Deep"), 0, false, true, nullptr, 0, String()));
  Menu.Items()->Add(NewItem(
      QStringLiteral("&First"), 0, false, true, [&](TObject*) { Log.push_back(QStringLiteral("First")); }, 0,
      String()));
  Menu.Items()->Add(NewLine());
  Menu.Items()->Add(NewItem(
      QStringLiteral("&Second"), scCtrl | 'S', true, true, [&](TObject*) { Log.push_back(QStringLiteral("Second")); },
      0, String()));
  Menu.Items()->Add(Sub);
  QStringList Texts;
  bool Separator = false, Checked = false, HasSubMenu = false;
  // The user picks "Second" with the mouse once the menu shows.
  QTimer::singleShot(0, [&] {
    // The timer is queued before Popup because Popup blocks; it fires inside the menu's own event
    // loop, when the menu is the active popup.
    auto* M = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!M) return;
    for (QAction* A : M->actions()) Texts << A->text();
    // The actions follow the item order: First at 0, the line at 1, Second at 2 and the submenu at
    // 3.
    Separator = M->actions().value(1)->isSeparator();
    Checked = M->actions().value(2)->isChecked();
    HasSubMenu = M->actions().value(3)->menu() != nullptr;
    QAction* Second = M->actions().value(2);
    QTest::mouseClick(M, Qt::LeftButton, Qt::NoModifier, M->actionGeometry(Second).center());
  });
  Menu.Popup(100, 100);
  Log.push_back(QStringLiteral("returned"));
  EXPECT_EQ(Log, (std::vector<String>{QStringLiteral("Second"), QStringLiteral("returned")}));
  EXPECT_EQ(Texts.value(0), QStringLiteral("&First"));
  // The shortcut is part of the action's text, after a tab, where Qt draws it in the shortcut
  // column.
  EXPECT_EQ(Texts.value(2), QStringLiteral("&Second\tCtrl+S"));
  EXPECT_TRUE(Separator);
  EXPECT_TRUE(Checked);
  EXPECT_TRUE(HasSubMenu);
  // Qt's toggling of a checkable action does not change the item.
  EXPECT_TRUE(Menu.Items()->Items(2)->Checked());
}

// The bar is filled once. Items added or changed later must reach it without another fill.
TEST(StdMenus, AMenuBarFollowsTheMainMenu) {
  TMainMenu Menu(nullptr);
  auto* File = NewItem(QStringLiteral("&File"), 0, false, true, nullptr, 0, String());
  File->Add(NewItem(QStringLiteral("&New"), scCtrl | 'N', false, true, nullptr, 0, String()));
  Menu.Items()->Add(File);
  QMenuBar Bar;
  Menu.FillMenuBar(&Bar);
  ASSERT_EQ(Bar.actions().size(), 1);
  EXPECT_EQ(Bar.actions()[0]->text(), QStringLiteral("&File"));
  ASSERT_TRUE(Bar.actions()[0]->menu());
  // The shortcut is shown but left to the message loop.
  EXPECT_TRUE(Bar.actions()[0]->shortcut().isEmpty());
  // This item has no children and starts disabled, so the new action must take over the disabled
  // state as well as the caption.
  Menu.Items()->Add(NewItem(QStringLiteral("&Edit"), 0, false, false, nullptr, 0, String()));
  ASSERT_EQ(Bar.actions().size(), 2);
  EXPECT_FALSE(Bar.actions()[1]->isEnabled());
  Menu.Items()->Items(1)->SetEnabled(true);
  EXPECT_TRUE(Bar.actions()[1]->isEnabled());
  Menu.Items()->Items(1)->SetCaption(QStringLiteral("Undo Move"));
  EXPECT_EQ(Bar.actions()[1]->text(), QStringLiteral("Undo Move"));
  // Bar is declared after Menu and is therefore destroyed first, so the menu is given no bar
  // before the scope ends.
  Menu.FillMenuBar(nullptr);
}

TEST(StdMenus, AFormShowsItsMenuAboveItsClientArea) {
  TTestForm Form(300, 200);
  auto* Button = new TButton(Form.Form());
  Button->SetParent(Form.Form());
  Button->SetBounds(0, 0, 80, 25);
  int Clicks = 0;
  Button->OnClick = [&](TObject*) { ++Clicks; };
  ProcessEvents();
  // The position and height without a menu are the baseline for both halves of the test.
  const TPoint Top = Form->ClientOrigin();
  const int Height = Form->ClientHeight();
  auto* Menu = new TMainMenu(Form.Form());
  Menu->Items()->Add(NewItem(QStringLiteral("&File"), 0, false, true, nullptr, 0, String()));
  Form->SetMenu(Menu);
  ProcessEvents();
  auto* Bar = Form->Widget()->findChild<QMenuBar*>();
  ASSERT_TRUE(Bar);
  EXPECT_TRUE(Bar->isVisible());
  ASSERT_EQ(Bar->actions().size(), 1);
  EXPECT_EQ(Bar->actions()[0]->text(), QStringLiteral("&File"));
  // The client area, and the controls on it, lie below the bar.
  const int BarHeight = Bar->height();
  EXPECT_GT(BarHeight, 0);
  // The origin moves down by exactly what the height loses. With a bar 20 pixels high, an origin
  // at y = 50 moves to 70 and a client height of 200 becomes 180.
  EXPECT_EQ(Form->ClientOrigin(), (TPoint{Top.X, Top.Y + BarHeight}));
  EXPECT_EQ(Form->ClientHeight(), Height - BarHeight);
  // The button is at 0, 0 in the client area, so the two origins must agree on the screen.
  EXPECT_EQ(Button->ClientOrigin(), Form->ClientOrigin());
  // Clicking at the computed position proves that the button really moved there, not only its
  // reported coordinates.
  Click(ScreenCenter(Button));
  EXPECT_EQ(Clicks, 1);
  // Without a menu the client takes the whole window again.
  Form->SetMenu(nullptr);
  ProcessEvents();
  EXPECT_EQ(Form->ClientOrigin(), Top);
  Click(ScreenCenter(Button));
  EXPECT_EQ(Clicks, 2);
}

// A form's menu is written and read as nested items of the menu.
class TMenuHost : public TComponent {
  Q_OBJECT
 public:
  // Q_INVOKABLE makes the constructor and the handler known to Qt's meta-object, so the handler
  // can be found by the name New1Click in the object text.
  Q_INVOKABLE explicit TMenuHost(TComponent* AOwner) : TComponent(AOwner) {}
  Q_INVOKABLE void New1Click(TObject*) { ++News; }
  int News = 0;
};

// Converts text to binary, reads it into components, writes them again and expects the identical
// text. The classes are registered first because the stream names them only by text.
TEST(StdMenus, MenusRoundTripThroughTheObjectText) {
  RegisterClasses({ClassOf<TMainMenu>(), ClassOf<TPopupMenu>(), ClassOf<TMenuItem>()});
  const QByteArray Text =
      "object MainMenu2: TMainMenu\r\n"
      "  object File1: TMenuItem\r\n"
      "    Caption = '&File'\r\n"
      "    object New1: TMenuItem\r\n"
      "      Caption = '&New'\r\n"
      "      ShortCut = 16462\r\n"
      "      OnClick = New1Click\r\n"
      "    end\r\n"
      "    object N2: TMenuItem\r\n"
      "      Caption = '-'\r\n"
      "    end\r\n"
      "  end\r\n"
      "  object Edit1: TMenuItem\r\n"
      "    Caption = '&Edit'\r\n"
      "    Checked = True\r\n"
      "    Enabled = False\r\n"
      "  end\r\n"
      "end\r\n";
  TMenuHost Host(nullptr);
  TMemoryStream In;
  // ReadComponents reads a list of components, and the added zero byte ends that list.
  const QByteArray Binary = ObjectTextToBinary(Text) + QByteArray(1, '\0');
  In.WriteBuffer(Binary.constData(), Binary.size());
  // Writing left the position at the end, so it goes back to the start before reading.
  In.SetPosition(0);
  TMainMenu* Menu = nullptr;
  {
    TReader Reader(&In);
    Reader.ReadComponents(&Host, nullptr, [&](TComponent* C) { Menu = qobject_cast<TMainMenu*>(C); });
  }
  ASSERT_TRUE(Menu);
  ASSERT_EQ(Menu->Items()->Count(), 2);
  TMenuItem* File = Menu->Items()->Items(0);
  ASSERT_EQ(File->Count(), 2);
  EXPECT_EQ(File->Items(0)->Name(), QStringLiteral("New1"));
  // Nested items belong to the host, not to their parent item; the parent only lists them.
  EXPECT_EQ(File->Items(0)->Owner(), &Host);
  EXPECT_TRUE(File->Items(1)->IsLine());
  // 16462 is 16384 + 78, which is Ctrl+N. The call runs the item, so News becomes 1 only if
  // OnClick was bound to the host's method.
  EXPECT_TRUE(Menu->IsShortCut(scCtrl | 'N'));
  EXPECT_EQ(Host.News, 1);
  EXPECT_FALSE(Menu->Items()->Items(1)->Enabled());

  TMemoryStream Out;
  {
    TWriter Writer(&Out);
    // The host is set as root before writing, since the handler to be written by name is one of
    // its methods.
    Writer.SetRoot(&Host);
    Writer.WriteSignature();
    Writer.WriteComponent(Menu);
  }
  // The comparison is exact, so property order, indentation and line ends count, and values left
  // out of the input, such as Enabled on File1, must stay out.
  EXPECT_EQ(ObjectBinaryToText(Out.Bytes()).toStdString(), Text.toStdString());
  // Freeing the items' owner before the menu leaves the menu empty, not dangling.
  delete File;
  EXPECT_EQ(Menu->Items()->Count(), 1);
}

}  // namespace

#include "MenusTest.moc"
