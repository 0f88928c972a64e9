#pragma once
// A row of tabs, one per string of Tabs, as at the bottom of a notebook.
#include "toolkit/controls/StdCtrls.h"

/// OnChange: (Sender, the tab about to be chosen, in-out permission to choose it).
using TTabChangeEvent = TEvent<TObject*, int, bool&>;

/// A row of tabs, one per string of Tabs; choosing one fires OnChange and then OnClick.
class TTabSet : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(TColor SelectedColor READ SelectedColor WRITE SetSelectedColor)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex)
  Q_PROPERTY(TStrings* Tabs READ Tabs WRITE SetTabs)
  Q_PROPERTY(TColor UnselectedColor READ UnselectedColor WRITE SetUnselectedColor)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  /// Creates the tab set with no tabs and no tab chosen.
  Q_INVOKABLE explicit TTabSet(TComponent* AOwner);
  /// Stops following Tabs.
  ~TTabSet() override;

  /// The colour of the chosen tab.
  TColor SelectedColor() const { return FSelectedColor; }
  /// Sets the colour of the chosen tab and repaints.
  void SetSelectedColor(TColor Value);
  /// The colour of the other tabs.
  TColor UnselectedColor() const { return FUnselectedColor; }
  /// Sets the colour of the other tabs and repaints.
  void SetUnselectedColor(TColor Value);
  /// -1 for no tab; OnChange may refuse a change that the user makes.
  int TabIndex() const { return FTabIndex; }
  /// Chooses tab Value after OnChange allows it, then fires OnClick; an index out of range is ignored.
  void SetTabIndex(int Value);
  /// The tabs' captions, one string per tab; changing them updates the row at once.
  TStrings* Tabs() const { return FTabs.get(); }
  /// Copies Value's strings into Tabs.
  void SetTabs(TStrings* Value) { FTabs->Assign(Value); }
  /// Drops a TabIndex read from a stream that names no tab.
  void Loaded() override;

  /// (Sender, new tab index, in-out permission)
  TTabChangeEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Makes the tab bar.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Brings the tab bar in step with Tabs and TabIndex.
  void SyncWidget();

  /// Carries the tab bar's signals; dies with the tab set.
  QObject FSignals;
  /// The tabs' captions.
  std::unique_ptr<TStringList> FTabs;
  /// The colour of the chosen tab.
  TColor FSelectedColor = clBtnFace, FUnselectedColor = clWindow;  ///< The colour of the other tabs.
  /// The chosen tab; -1 for none.
  int FTabIndex = -1;
  /// Set while SyncWidget updates the tab bar, so that its signals are not taken for the user's choice.
  bool FSyncing = false;
};
