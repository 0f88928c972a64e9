#pragma once
// A row of tabs, one per string of Tabs, as at the bottom of a notebook.
#include "toolkit/controls/StdCtrls.h"

using TTabChangeEvent = TEvent<TObject*, int, bool&>;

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
  Q_INVOKABLE explicit TTabSet(TComponent* AOwner);
  ~TTabSet() override;

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value);
  TColor UnselectedColor() const { return FUnselectedColor; }
  void SetUnselectedColor(TColor Value);
  // -1 for no tab; OnChange may refuse a change that the user makes.
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int Value);
  TStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(TStrings* Value) { FTabs->Assign(Value); }
  void Loaded() override;

  // (Sender, new tab index, in-out permission)
  TTabChangeEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget();

  QObject FSignals;
  std::unique_ptr<TStringList> FTabs;
  TColor FSelectedColor = clBtnFace, FUnselectedColor = clWindow;
  int FTabIndex = -1;
  bool FSyncing = false;
};
