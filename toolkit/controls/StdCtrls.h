#pragma once
// The standard controls: label, edit, memo, button, check box, radio button,
// list box, combo box, scroll bar and group box. The label is painted by its
// parent; the others are windows backed by the matching Qt widget.
#include <QObject>
#include <QSize>
#include <memory>

#include "toolkit/controls/Controls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/core/Streams.h"

class QWidget;

namespace TkStdCtrls {
Q_NAMESPACE
enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
Q_ENUM_NS(TEditCharCase)
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
Q_ENUM_NS(TCheckBoxState)
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
Q_ENUM_NS(TListBoxStyle)
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
Q_ENUM_NS(TComboBoxStyle)
enum TScrollBarKind { sbHorizontal, sbVertical };
Q_ENUM_NS(TScrollBarKind)
}  // namespace TkStdCtrls
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkStdCtrls::cbChecked;
using TkStdCtrls::cbGrayed;
using TkStdCtrls::cbUnchecked;
using TkStdCtrls::csDropDown;
using TkStdCtrls::csDropDownList;
using TkStdCtrls::csOwnerDrawFixed;
using TkStdCtrls::csOwnerDrawVariable;
using TkStdCtrls::csSimple;
using TkStdCtrls::ecLowerCase;
using TkStdCtrls::ecNormal;
using TkStdCtrls::ecUpperCase;
using TkStdCtrls::lbOwnerDrawFixed;
using TkStdCtrls::lbOwnerDrawVariable;
using TkStdCtrls::lbStandard;
using TkStdCtrls::sbHorizontal;
using TkStdCtrls::sbVertical;
using TkStdCtrls::ssBoth;
using TkStdCtrls::ssHorizontal;
using TkStdCtrls::ssNone;
using TkStdCtrls::ssVertical;
using TkStdCtrls::TCheckBoxState;
using TkStdCtrls::TComboBoxStyle;
using TkStdCtrls::TEditCharCase;
using TkStdCtrls::tlBottom;
using TkStdCtrls::tlCenter;
using TkStdCtrls::TListBoxStyle;
using TkStdCtrls::tlTop;
using TkStdCtrls::TScrollBarKind;
using TkStdCtrls::TScrollStyle;
using TkStdCtrls::TTextLayout;

// The accessors of the events every control has, and of those a windowed
// control adds, for the event properties a class publishes; a class gets
// all of them whether it publishes an event or not.
#define TK_CONTROL_EVENT_ACCESSORS \
  TK_EVENT_ACCESSORS(OnClick)      \
  TK_EVENT_ACCESSORS(OnDblClick)   \
  TK_EVENT_ACCESSORS(OnMouseDown)  \
  TK_EVENT_ACCESSORS(OnMouseMove)  \
  TK_EVENT_ACCESSORS(OnMouseUp)
#define TK_WINCONTROL_EVENT_ACCESSORS \
  TK_CONTROL_EVENT_ACCESSORS          \
  TK_EVENT_ACCESSORS(OnEnter)         \
  TK_EVENT_ACCESSORS(OnExit)          \
  TK_EVENT_ACCESSORS(OnKeyDown)       \
  TK_EVENT_ACCESSORS(OnKeyPress)      \
  TK_EVENT_ACCESSORS(OnKeyUp)

// Modal results of buttons and dialogs (the message box answers IDOK...).
using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
                       mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;

// ---------------------------------------------------------------- label

class TLabel : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(TkStdCtrls::TTextLayout Layout READ Layout WRITE SetLayout)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  void SetText(const String& Value) override;
  void Loaded() override;
  // While AutoSize is on, the size follows the caption whatever is asked:
  // only the position (and, word-wrapped, the width) is taken.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;
  void FontChanged() override;
  // Fits the bounds to the caption while AutoSize is on.
  void AdjustBounds();

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true, FShowAccelChar = true, FTransparent = false, FWordWrap = false;
  bool Sizing() const;
  // The caption's size, wrapped to Width when WordWrap is on.
  QSize TextSize(int Width) const;
};

// ---------------------------------------------------------------- edit

class TEdit : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TkStdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(String PasswordChar READ PasswordChar WRITE SetPasswordChar)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(String Text READ Text WRITE SetText)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TEdit(TComponent* AOwner);
  ~TEdit() override;

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  // One character, or empty for none.
  String PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(const String& Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  void SetText(const String& Value) override;
  void SelectAll();
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void ColorChanged() override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  virtual void Change();
  void SyncWidget();
  String Cased(const String& S) const;

  // Context of the widget's connections, so that they end before the
  // widget, which the base class frees, can call back into a half-destroyed
  // control.
  QObject FSignals;
  TBorderStyle FBorderStyle = bsSingle;
  TEditCharCase FCharCase = ecNormal;
  String FPasswordChar;
  int FMaxLength = 0;
  bool FAutoSelect = true, FReadOnly = false, FModified = false;
};

// ---------------------------------------------------------------- memo

class TMemo : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(TkStdCtrls::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(bool WantReturns READ WantReturns WRITE SetWantReturns)
  Q_PROPERTY(bool WantTabs READ WantTabs WRITE SetWantTabs)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
 public:
  Q_INVOKABLE explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // The lines joined with CRLF.
  void SetText(const String& Value) override;

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void ColorChanged() override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget();
  void LinesChanged();

  QObject FSignals;
  std::unique_ptr<TStringList> FLines;
  TAlignment FAlignment = taLeftJustify;
  TBorderStyle FBorderStyle = bsSingle;
  TScrollStyle FScrollBars = ssNone;
  int FMaxLength = 0;
  bool FReadOnly = false, FWantReturns = true, FWantTabs = false, FWordWrap = true;
  bool FEditing = false;  // the widget is the source of the change
};

// ---------------------------------------------------------------- buttons

class TButton : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Default READ Default WRITE SetDefault)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TButton(TComponent* AOwner);
  ~TButton() override;

  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  // Applies the control's state to its push button.
  virtual void SyncWidget();

  QObject FSignals;
  bool FCancel = false, FDefault = false;
  TModalResult FModalResult = mrNone;
};

// Base of check boxes and radio buttons: a caption beside a mark that the
// user toggles.
class TButtonControl : public TWinControl {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TButtonControl(TComponent* AOwner);
  ~TButtonControl() override;
  bool Checked() const { return FState == cbChecked; }
  virtual void SetChecked(bool Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void ColorChanged() override;
  // Called with the widget's new state after the user toggled it.
  virtual void Toggled(TCheckBoxState NewState);
  virtual void SyncWidget() {}
  // Click fires only for changes, and not while the control is being read.
  void StateChanged();

  QObject FSignals;
  TCheckBoxState FState = cbUnchecked;
  TAlignment FAlignment = taRightJustify;
};

class TCheckBox : public TButtonControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(TkStdCtrls::TCheckBoxState State READ State WRITE SetState)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TCheckBox(TComponent* AOwner);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget() override;

 private:
  bool FAllowGrayed = false;
};

// Checking one radio button unchecks the others of the same parent.
class TRadioButton : public TButtonControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TRadioButton(TComponent* AOwner);
  void SetChecked(bool Value) override;

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget() override;
  void Toggled(TCheckBoxState NewState) override;
};

// ---------------------------------------------------------------- lists

class TListBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool ExtendedSelect READ ExtendedSelect WRITE SetExtendedSelect)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool IntegralHeight READ IntegralHeight WRITE SetIntegralHeight)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
  Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
  Q_PROPERTY(TkStdCtrls::TListBoxStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value) { FStyle = Value; }
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value) { FTabWidth = Value; }

  // -1 when no item is selected; out-of-range values select none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int TopIndex() const;
  void SetTopIndex(int Value);
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  void Clear() { FItems->Clear(); }

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void ColorChanged() override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget();
  void ItemsChanged();

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  std::vector<bool> FSelected;
  TBorderStyle FBorderStyle = bsSingle;
  TListBoxStyle FStyle = lbStandard;
  int FColumns = 0, FItemHeight = 13, FTabWidth = 0, FItemIndex = -1, FTopIndex = 0;
  bool FExtendedSelect = true, FIntegralHeight = false, FMultiSelect = false, FSorted = false;
  bool FSyncing = false;
};

class TComboBox : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
  Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
  Q_PROPERTY(TkStdCtrls::TComboBoxStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(String Text READ Text WRITE SetText)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnDropDown READ GetOnDropDown WRITE SetOnDropDown)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
 public:
  Q_INVOKABLE explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  // -1 when the text is no item.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  void SetText(const String& Value) override;
  void Loaded() override;
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);

  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnDropDown)

 protected:
  void ColorChanged() override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget();
  void ItemsChanged();

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  TComboBoxStyle FStyle = csDropDown;
  int FDropDownCount = 8, FItemHeight = 16, FItemIndex = -1, FMaxLength = 0;
  bool FSorted = false, FSyncing = false;
};

// ---------------------------------------------------------------- scroll bar

class TScrollBar : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TkStdCtrls::TScrollBarKind Kind READ Kind WRITE SetKind)
  Q_PROPERTY(int LargeChange READ LargeChange WRITE SetLargeChange)
  Q_PROPERTY(int Max READ Max WRITE SetMax)
  Q_PROPERTY(int Min READ Min WRITE SetMin)
  Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(int Position READ Position WRITE SetPosition)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(int SmallChange READ SmallChange WRITE SetSmallChange)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnChange READ GetOnChange WRITE SetOnChange)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnKeyDown READ GetOnKeyDown WRITE SetOnKeyDown)
  Q_PROPERTY(TMethod OnKeyPress READ GetOnKeyPress WRITE SetOnKeyPress)
  Q_PROPERTY(TMethod OnKeyUp READ GetOnKeyUp WRITE SetOnKeyUp)
 public:
  Q_INVOKABLE explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value);
  int Min() const { return FMin; }
  void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
  int Max() const { return FMax; }
  void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
  // Keeps Position within Min..Max; fires OnChange when Position changed.
  void SetParams(int APosition, int AMin, int AMax);
  void Loaded() override;

  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void SyncWidget();

  QObject FSignals;
  TScrollBarKind FKind = sbHorizontal;
  int FLargeChange = 1, FSmallChange = 1, FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;
  bool FSyncing = false;
};

// ---------------------------------------------------------------- group box

// A frame with a caption that holds other controls.
class TGroupBox : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TGroupBox(TComponent* AOwner);
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;
};
