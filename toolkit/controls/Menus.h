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

// Key code in the low byte, scShift/scCtrl/scAlt in the high bits.
using TShortCut = Word;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;
TShortCut ShortCut(Word Key, TShiftState Shift);
// "Ctrl+Z" <-> scCtrl + 'Z'; empty text for 0.
String ShortCutToText(TShortCut Value);
TShortCut TextToShortCut(const String& Text);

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
  Q_INVOKABLE explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value) { FRadioItem = Value; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool IsLine() const { return FCaption == QLatin1String("-"); }

  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(size_t(Index)); }
  int IndexOf(TMenuItem* Item) const;
  TMenuItem* ParentItem() const { return FParentItem; }
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Detaches the item at Index (it is not freed).
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  // Frees all sub-items.
  void Clear();

  // Runs OnClick.
  virtual void Click();
  TNotifyEvent OnClick;
  TK_EVENT_ACCESSORS(OnClick)

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // The menu this item belongs to, through its parent items.
  TMenu* GetParentMenu() const;

  // Toolkit-internal: the Qt action that shows this item (with a sub-menu
  // when the item has sub-items).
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

class TMenu : public TComponent {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  // The root item whose sub-items are the menu's top level.
  TMenuItem* Items() const { return FItems; }
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // Runs the item whose shortcut this is; true when one ran.
  bool IsShortCut(TShortCut Key);

 protected:
  // Items were added or removed somewhere in the menu.
  virtual void MenuChanged() {}

 private:
  TMenuItem* FItems;
  friend class TMenuItem;
};

class TMainMenu : public TMenu {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TMainMenu(TComponent* AOwner);
  // Toolkit-internal: shows the top-level items in a form's menu bar and
  // keeps it in step with later changes (nullptr detaches).
  void FillMenuBar(QMenuBar* Bar);

 protected:
  void MenuChanged() override;

 private:
  QPointer<QObject> FMenuBar;
};

class TPopupMenu : public TMenu {
  Q_OBJECT
  Q_PROPERTY(TMethod OnPopup READ GetOnPopup WRITE SetOnPopup)
 public:
  Q_INVOKABLE explicit TPopupMenu(TComponent* AOwner);
  // Shows the menu at a screen point and returns once it has closed, after
  // the chosen item's OnClick has run.
  virtual void Popup(int X, int Y);
  TNotifyEvent OnPopup;
  TK_EVENT_ACCESSORS(OnPopup)
};

// For tests: when set, Popup calls this instead of showing a modal menu; the
// hook may Click an item.
void SetPopupMenuHook(std::function<void(TPopupMenu* Menu, int X, int Y)> Hook);

TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled, TNotifyEvent AOnClick,
                   Word hCtx, const String& AName);
TMenuItem* NewLine();
