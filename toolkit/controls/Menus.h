#pragma once
// Main and popup menus and their items.
#include <QPointer>
#include <functional>
#include <vector>

#include "toolkit/core/Classes.h"

class QMenu;
class QMenuBar;
class QAction;
class TMenu;

/// Key code in the low byte, scShift/scCtrl/scAlt in the high bits.
using TShortCut = Word;
/// The Shift key in a shortcut.
constexpr TShortCut scShift = 0x2000;
/// The Ctrl key in a shortcut.
constexpr TShortCut scCtrl = 0x4000;
/// The Alt key in a shortcut.
constexpr TShortCut scAlt = 0x8000;
/// No shortcut.
constexpr TShortCut scNone = 0;
/// The shortcut of Key (a virtual key code) with the Shift, Ctrl and Alt keys of Shift.
TShortCut ShortCut(Word Key, TShiftState Shift);
/// "Ctrl+Z" <-> scCtrl + 'Z'; empty text for 0.
String ShortCutToText(TShortCut Value);
/// The shortcut that Text names ("Ctrl+Z"); 0 when it names none.
TShortCut TextToShortCut(const String& Text);

/// An item of a main or popup menu: a command, a line ("-"), or the parent of a sub-menu.
class TMenuItem : public TComponent {
  Q_OBJECT
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
  Q_PROPERTY(bool RadioItem READ RadioItem WRITE SetRadioItem)
  Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
  Q_PROPERTY(String Hint READ Hint WRITE SetHint)
  Q_PROPERTY(TShortCut ShortCut READ ShortCut WRITE SetShortCut)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
 public:
  /// Creates an enabled, visible item with no caption.
  Q_INVOKABLE explicit TMenuItem(TComponent* AOwner);
  /// Leaves the parent item and frees the sub-items.
  ~TMenuItem() override;

  /// The text shown; "-" makes the item a separator line, and & marks the accelerator letter.
  String Caption() const { return FCaption; }
  /// Sets the caption; a shown menu follows at once.
  void SetCaption(const String& Value);
  /// Whether a check mark is shown beside the caption.
  bool Checked() const { return FChecked; }
  /// Shows or hides the check mark.
  void SetChecked(bool Value);
  /// Whether the item can be chosen; a disabled item is greyed and its shortcut does nothing.
  bool Enabled() const { return FEnabled; }
  /// Enables or disables the item.
  void SetEnabled(bool Value);
  /// Whether the item is shown; a hidden item's shortcut does nothing.
  bool Visible() const { return FVisible; }
  /// Shows or hides the item.
  void SetVisible(bool Value);
  /// The item's group, for menus merged from several forms (kept and streamed only).
  int GroupIndex() const { return FGroupIndex; }
  /// Sets GroupIndex.
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  /// Whether the item shows its check as a radio button would (the check can be set).
  bool RadioItem() const { return FRadioItem; }
  /// Sets RadioItem.
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  /// The help context number of the item; 0 for none.
  int HelpContext() const { return FHelpContext; }
  /// Sets HelpContext.
  void SetHelpContext(int Value) { FHelpContext = Value; }
  /// The text a status line shows for the item.
  String Hint() const { return FHint; }
  /// Sets Hint.
  void SetHint(const String& Value) { FHint = Value; }
  /// The key that runs the item while its form has the focus; 0 for none.
  TShortCut ShortCut() const { return FShortCut; }
  /// Sets the shortcut; the menu shows it beside the caption.
  void SetShortCut(TShortCut Value);
  /// Whether the item is a separator line (its caption is "-").
  bool IsLine() const { return FCaption == QLatin1String("-"); }

  /// The number of sub-items.
  int Count() const { return int(FItems.size()); }
  /// The sub-item at Index.
  TMenuItem* Items(int Index) const { return FItems.at(size_t(Index)); }
  /// The index of Item among the sub-items, or -1.
  int IndexOf(TMenuItem* Item) const;
  /// The item this one is a sub-item of; nullptr at the top of a menu's tree.
  TMenuItem* ParentItem() const { return FParentItem; }
  /// Appends Item as the last sub-item.
  void Add(TMenuItem* Item);
  /// Inserts Item before the sub-item at Index; raises EInvalidOperation when Item has a parent already or Index is out
  /// of range.
  void Insert(int Index, TMenuItem* Item);
  /// Detaches the item at Index (it is not freed).
  void Delete(int Index);
  /// Detaches Item when it is a sub-item (it is not freed).
  void Remove(TMenuItem* Item);
  /// Frees all sub-items.
  void Clear();

  /// Runs OnClick.
  virtual void Click();
  /// Fires when the user chooses the item, or a program calls Click.
  TNotifyEvent OnClick;
  TK_EVENT_ACCESSORS(OnClick)

  /// Streams the sub-items as the item's children.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  /// Items are streamed inside their parent item or menu.
  bool HasParent() const override { return true; }
  /// The menu for a top-level item, otherwise the parent item.
  TComponent* GetParentComponent() const override;
  /// Adds the item to a menu's top level or to a parent item, as the reader does.
  void SetParentComponent(TComponent* Value) override;

  /// The menu this item belongs to, through its parent items.
  TMenu* GetParentMenu() const;

  /// Toolkit-internal: the Qt action that shows this item (with a sub-menu
  /// when the item has sub-items).
  QAction* Action();

 private:
  QMenu* SubMenu();
  void FillMenu(QMenu* Menu);
  void SyncAction();
  void Changed();

  String FCaption, FHint;
  bool FChecked = false, FEnabled = true, FVisible = true, FRadioItem = false;
  int FGroupIndex = 0, FHelpContext = 0;
  TShortCut FShortCut = 0;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParentItem = nullptr;
  class TMenu* FMenu = nullptr;
  QAction* FAction = nullptr;
  QMenu* FSubMenu = nullptr;
  friend class TMenu;
};

/// A menu: the tree of items under the root item Items.
class TMenu : public TComponent {
  Q_OBJECT
 public:
  /// Creates an empty menu.
  Q_INVOKABLE explicit TMenu(TComponent* AOwner);
  /// Frees the menu and, with it, its items.
  ~TMenu() override;
  /// The root item whose sub-items are the menu's top level.
  TMenuItem* Items() const { return FItems; }
  /// Streams the top-level items as the menu's children.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  /// Runs the item whose shortcut this is; true when one ran.
  bool IsShortCut(TShortCut Key);

 protected:
  /// Items were added or removed somewhere in the menu.
  virtual void MenuChanged() {}

 private:
  TMenuItem* FItems;
  friend class TMenuItem;
};

/// The menu bar of a form: the top-level items show in the form's menu bar.
class TMainMenu : public TMenu {
  Q_OBJECT
 public:
  /// Creates an empty main menu.
  Q_INVOKABLE explicit TMainMenu(TComponent* AOwner);
  /// Toolkit-internal: shows the top-level items in a form's menu bar and
  /// keeps it in step with later changes (nullptr detaches).
  void FillMenuBar(QMenuBar* Bar);

 protected:
  /// Brings the menu bar in step with the items.
  void MenuChanged() override;

 private:
  QPointer<QObject> FMenuBar;
};

/// A menu shown at a point on request, such as on a right click.
class TPopupMenu : public TMenu {
  Q_OBJECT
  Q_PROPERTY(TMethod OnPopup READ GetOnPopup WRITE SetOnPopup)
 public:
  /// Creates an empty popup menu.
  Q_INVOKABLE explicit TPopupMenu(TComponent* AOwner);
  /// Shows the menu at a screen point and returns once it has closed, after
  /// the chosen item's OnClick has run.
  virtual void Popup(int X, int Y);
  /// Fires just before the menu shows, so that items can be set up.
  TNotifyEvent OnPopup;
  TK_EVENT_ACCESSORS(OnPopup)
};

/// For tests: when set, Popup calls this instead of showing a modal menu; the
/// hook may Click an item.
void SetPopupMenuHook(std::function<void(TPopupMenu* Menu, int X, int Y)> Hook);

/// A new item without owner for building menus in code; hCtx is its HelpContext, AName its Name.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled, TNotifyEvent AOnClick,
                   Word hCtx, const String& AName);
/// A new separator line (caption "-") without owner.
TMenuItem* NewLine();
