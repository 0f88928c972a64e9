/*
 * Converts shortcuts between key codes and text, and keeps trees of menu items that Qt shows
 * through actions. An item makes its QAction on first request, and SyncAction then copies the
 * item's state into it, so one action can serve a menu bar, a sub-menu or a popup. Adding or
 * detaching an item climbs to the root of its tree and tells the menu there; a main menu then
 * refills its bar. Shortcuts take another path: the message loop's key handler calls IsShortCut,
 * which searches the tree and clicks the item without going through Qt.
 */
#include "toolkit/controls/Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/platform/Windows.h"

// ---------------------------------------------------------------- shortcuts

namespace {
// Qt 5 finds a property's type by the name written in Q_PROPERTY.
const bool kShortCutTypeRegistered = (qRegisterMetaType<TShortCut>("TShortCut"), true);
}  // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
  // The key takes the low byte and the modifiers are single bits above it: 'Z' (0x5A) with Ctrl
  // gives 0x405A.
  TShortCut Result = TShortCut(Key & 0xFF);
  if (Shift.Contains(ssShift)) Result |= scShift;
  if (Shift.Contains(ssCtrl)) Result |= scCtrl;
  if (Shift.Contains(ssAlt)) Result |= scAlt;
  return Result;
}

namespace {

struct TKeyName {
  Word Key;
  const char* Name;
};

// The names the class library gives keys that have no printable character.
const TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},    {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},  {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

String KeyToText(Word Key) {
  // The virtual key codes of letters and digits equal their upper-case ASCII characters, so the
  // code converts directly.
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9')) return QString(QChar(Key));
  if (Key >= VK_F1 && Key <= VK_F12) return QStringLiteral("F%1").arg(Key - VK_F1 + 1);
  for (const TKeyName& K : kKeyNames)
    if (K.Key == Key) return QString::fromLatin1(K.Name);
  return String();
}

// The inverse of KeyToText, ignoring case; 0 means that the text names no key.
Word TextToKey(const String& Text) {
  if (Text.size() == 1) {
    const QChar C = Text.at(0).toUpper();
    if ((C >= QLatin1Char('A') && C <= QLatin1Char('Z')) || (C >= QLatin1Char('0') && C <= QLatin1Char('9')))
      return C.unicode();
  }
  for (Word K = VK_F1; K <= VK_F12; ++K)
    if (SameText(Text, QStringLiteral("F%1").arg(K - VK_F1 + 1))) return K;
  for (const TKeyName& K : kKeyNames)
    if (SameText(Text, QString::fromLatin1(K.Name))) return K.Key;
  return 0;
}

}  // namespace

String ShortCutToText(TShortCut Value) {
  const String Key = KeyToText(Value & 0xFF);
  // A key without a name gives empty text even when modifiers are set, so a bare "Ctrl+" never
  // comes out.
  if (Key.isEmpty()) return String();
  String Result;
  if (Value & scShift) Result += QStringLiteral("Shift+");
  if (Value & scCtrl) Result += QStringLiteral("Ctrl+");
  if (Value & scAlt) Result += QStringLiteral("Alt+");
  return Result + Key;
}

TShortCut TextToShortCut(const String& Text) {
  TShortCut Modifiers = 0;
  String Rest = Text.trimmed();
  const struct {
    const char* Prefix;
    TShortCut Flag;
  } Prefixes[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  // Strips one modifier after another until a pass finds none, so they may come in any order and
  // case. "ctrl+shift+z" loses "ctrl+" in the first pass and "shift+" in the second, leaving "z"
  // and the result 0x605A.
  for (bool Found = true; Found;) {
    Found = false;
    for (const auto& P : Prefixes) {
      const String Prefix = QString::fromLatin1(P.Prefix);
      // A lone "+" is the key itself, not a separator.
      if (Rest.size() > Prefix.size() && Rest.startsWith(Prefix, Qt::CaseInsensitive)) {
        Modifiers |= P.Flag;
        Rest = Rest.mid(Prefix.size());
        Found = true;
      }
    }
  }
  const Word Key = TextToKey(Rest);
  return Key == 0 ? TShortCut(0) : TShortCut(Modifiers | Key);
}

// ---------------------------------------------------------------- items

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Detaching first keeps the parent from holding a dangling pointer. The sub-items deleted next
  // do the same to this item, and that is what empties FItems and ends the loop.
  if (FParentItem) FParentItem->Remove(this);
  // Sub-items go with their item, as in the class library.
  while (!FItems.empty()) delete FItems.back();
  // Deleted after the sub-items, because each one that leaves still calls SyncAction on this item.
  // The action was made without a parent and does not own its sub-menu, so both are freed here.
  delete FAction;
  delete FSubMenu;
}

void TMenuItem::SetCaption(const String& Value) {
  FCaption = Value;
  SyncAction();
}

void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  SyncAction();
}

void TMenuItem::SetEnabled(bool Value) {
  FEnabled = Value;
  SyncAction();
}

void TMenuItem::SetVisible(bool Value) {
  FVisible = Value;
  SyncAction();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  FShortCut = Value;
  SyncAction();
}

int TMenuItem::IndexOf(TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (Item == nullptr) return;
  // All checks come before the first change, so a throw leaves both items as they were. An item
  // must be detached before it can move to another parent.
  if (Item->FParentItem) throw EInvalidOperation(QStringLiteral("Menu inserted twice"));
  // Index may equal Count(), which appends; Add relies on this.
  if (Index < 0 || Index > Count()) throw EInvalidOperation(QStringLiteral("Menu index out of range"));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParentItem = this;
  Changed();
}

void TMenuItem::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EInvalidOperation(QStringLiteral("Menu index out of range"));
  TMenuItem* Item = FItems[size_t(Index)];
  FItems.erase(FItems.begin() + Index);
  // Cleared so that the item can be inserted again elsewhere; whoever detached it now has to see
  // to its lifetime.
  Item->FParentItem = nullptr;
  Changed();
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::Click() {
  if (FEnabled) OnClick(this);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* Item = this;
  while (Item->FParentItem) Item = Item->FParentItem;
  // Only a menu's root item has FMenu set, so a tree that hangs under no menu gives nullptr.
  return Item->FMenu;
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TMenuItem* Item : FItems) Proc(Item);
}

TComponent* TMenuItem::GetParentComponent() const {
  // The root item is an internal detail: its sub-items name the menu itself as their parent,
  // matching SetParentComponent.
  if (FParentItem && FParentItem->FMenu) return FParentItem->FMenu;
  return FParentItem;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Insert refuses an item that has a parent, so the old one is left first. A Value that is
  // neither menu nor item leaves this item detached.
  if (FParentItem) FParentItem->Remove(this);
  if (auto* Menu = qobject_cast<TMenu*>(Value)) Menu->Items()->Add(this);
  else if (auto* Item = qobject_cast<TMenuItem*>(Value)) Item->Add(this);
}

void TMenuItem::Changed() {
  // The item's own action comes first, as it may have just gained its first sub-item or lost its
  // last and must gain or drop its sub-menu.
  SyncAction();
  if (TMenu* Menu = GetParentMenu()) Menu->MenuChanged();
}

QAction* TMenuItem::Action() {
  if (FAction == nullptr) {
    FAction = new QAction(nullptr);
    QObject::connect(FAction, &QAction::triggered, FAction, [this] {
      // Qt toggles a checkable action by itself; the item's Checked decides.
      SyncAction();
      tk::SafeCall([this] { Click(); });
    });
    SyncAction();
  }
  return FAction;
}

QMenu* TMenuItem::SubMenu() {
  if (FSubMenu == nullptr) {
    FSubMenu = new QMenu();
    // Filled when shown, so that it always holds the items as they are then.
    QObject::connect(FSubMenu, &QMenu::aboutToShow, FSubMenu, [this] { FillMenu(FSubMenu); });
  }
  return FSubMenu;
}

void TMenuItem::FillMenu(QMenu* Menu) {
  // Clearing deletes only actions that the menu owns; the items' actions have no parent, so they
  // survive and can be added again.
  Menu->clear();
  for (TMenuItem* Item : FItems) Menu->addAction(Item->Action());
}

void TMenuItem::SyncAction() {
  // Until Action() has made the action, the setters only store their values; Action() then calls
  // here to catch up.
  if (FAction == nullptr) return;
  String Text = FCaption;
  if (FShortCut != 0) Text += QLatin1Char('\t') + ShortCutToText(FShortCut);
  // The shortcut is shown, never registered with Qt: menu shortcuts run from
  // the message loop, after the application's hook.
  // A separator shows its line only, not the "-" of its caption.
  FAction->setText(IsLine() ? String() : Text);
  FAction->setSeparator(IsLine());
  FAction->setEnabled(FEnabled);
  FAction->setVisible(FVisible);
  // Must precede setChecked, since Qt checks only a checkable action.
  FAction->setCheckable(FChecked || FRadioItem);
  FAction->setChecked(FChecked);
  FAction->setToolTip(FHint);
  if (!FItems.empty()) FAction->setMenu(SubMenu());
  else if (FSubMenu) FAction->setMenu(static_cast<QMenu*>(nullptr));
}

// ---------------------------------------------------------------- menus

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) { FItems->FMenu = this; }

TMenu::~TMenu() {
  // The root item is owned by this menu and freed with the owned components;
  // unhook it first so that it reports no changes to a menu being destroyed.
  FItems->FMenu = nullptr;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (int I = 0; I < FItems->Count(); ++I) Proc(FItems->Items(I));
}

// Searches depth first in menu order and returns the first match, enabled or not. A hidden item is
// skipped with its whole subtree.
static TMenuItem* FindShortCut(TMenuItem* Parent, TShortCut Key) {
  for (int I = 0; I < Parent->Count(); ++I) {
    TMenuItem* Item = Parent->Items(I);
    if (!Item->Visible()) continue;
    if (Item->ShortCut() == Key && !Item->IsLine()) return Item;
    if (TMenuItem* Found = FindShortCut(Item, Key)) return Found;
  }
  return nullptr;
}

bool TMenu::IsShortCut(TShortCut Key) {
  // Items without a shortcut hold 0, so a search for 0 would hit the first of them.
  if (Key == 0) return false;
  TMenuItem* Item = FindShortCut(FItems, Key);
  // A disabled item leaves the key to the focused control.
  if (Item == nullptr || !Item->Enabled()) return false;
  // A disabled parent blocks the shortcuts of everything below it, just as its sub-menu could not
  // be opened.
  for (TMenuItem* P = Item->ParentItem(); P && P != FItems; P = P->ParentItem())
    if (!P->Enabled()) return false;
  Item->Click();
  return true;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TMainMenu::MenuChanged() {
  // FMenuBar turns null by itself when the bar is destroyed, so later changes to the items are
  // then ignored here.
  if (FMenuBar) FillMenuBar(static_cast<QMenuBar*>(FMenuBar.data()));
}

void TMainMenu::FillMenuBar(QMenuBar* Bar) {
  // Stored before the null check, because storing nullptr is what detaches the menu from its bar.
  FMenuBar = Bar;
  if (Bar == nullptr) return;
  Bar->clear();
  for (int I = 0; I < Items()->Count(); ++I) Bar->addAction(Items()->Items(I)->Action());
}

// ---------------------------------------------------------------- popup menus

static std::function<void(TPopupMenu*, int, int)>& PopupHook() {
  // One hook shared by all popup menus; while it is empty, Popup shows a real menu.
  static std::function<void(TPopupMenu*, int, int)> Hook;
  return Hook;
}

void SetPopupMenuHook(std::function<void(TPopupMenu* Menu, int X, int Y)> Hook) { PopupHook() = std::move(Hook); }

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::Popup(int X, int Y) {
  // OnPopup may free this menu, so nothing of it is touched afterwards unless Self still points to
  // it.
  QPointer<TPopupMenu> Self(this);
  OnPopup(this);
  if (!Self) return;
  if (PopupHook()) {
    PopupHook()(this, X, Y);
    return;
  }
  // Filled after OnPopup so that the changes it made are shown. The actions belong to their items
  // and outlive this local menu.
  QMenu Menu;
  for (int I = 0; I < Items()->Count(); ++I) Menu.addAction(Items()->Items(I)->Action());
  // The chosen item's action fires while exec runs, so its OnClick has run
  // when exec returns.
  Menu.exec(QPoint(X, Y));
}

// ---------------------------------------------------------------- building

TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled, TNotifyEvent AOnClick,
                   Word hCtx, const String& AName) {
  // With no owner, the item belongs to the caller until it is inserted; from then on its parent
  // item's destructor frees it.
  auto* Item = new TMenuItem(nullptr);
  Item->SetCaption(ACaption);
  Item->SetShortCut(AShortCut);
  Item->SetChecked(AChecked);
  Item->SetEnabled(AEnabled);
  Item->OnClick = std::move(AOnClick);
  Item->SetHelpContext(hCtx);
  Item->SetName(AName);
  return Item;
}

TMenuItem* NewLine() { return NewItem(QStringLiteral("-"), 0, false, true, nullptr, 0, String()); }
