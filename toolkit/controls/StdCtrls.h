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
/// Where a label's text lies down the label.
enum TTextLayout {
  tlTop,     ///< At the top.
  tlCenter,  ///< Centred.
  tlBottom   ///< At the bottom.
};
Q_ENUM_NS(TTextLayout)
/// The case an edit keeps its text in.
enum TEditCharCase {
  ecNormal,     ///< As typed.
  ecUpperCase,  ///< Upper case.
  ecLowerCase   ///< Lower case.
};
Q_ENUM_NS(TEditCharCase)
/// The scroll bars a memo shows.
enum TScrollStyle {
  ssNone,        ///< None.
  ssHorizontal,  ///< A horizontal one.
  ssVertical,    ///< A vertical one.
  ssBoth         ///< Both.
};
Q_ENUM_NS(TScrollStyle)
/// The state of a check box's mark.
enum TCheckBoxState {
  cbUnchecked,  ///< Clear.
  cbChecked,    ///< Set.
  cbGrayed      ///< Greyed: neither (AllowGrayed).
};
Q_ENUM_NS(TCheckBoxState)
/// How a list box's items are drawn.
enum TListBoxStyle {
  lbStandard,          ///< As text.
  lbOwnerDrawFixed,    ///< By the owner, all of ItemHeight.
  lbOwnerDrawVariable  ///< By the owner, each of its own height.
};
Q_ENUM_NS(TListBoxStyle)
/// What a combo box is made of.
enum TComboBoxStyle {
  csDropDown,          ///< An edit and a list that drops down.
  csSimple,            ///< An edit and a list always shown.
  csDropDownList,      ///< A list that drops down; the text is its item's.
  csOwnerDrawFixed,    ///< A drop-down list drawn by the owner, all of ItemHeight.
  csOwnerDrawVariable  ///< A drop-down list drawn by the owner, each item of its own height.
};
Q_ENUM_NS(TComboBoxStyle)
/// Which way a scroll bar lies.
enum TScrollBarKind {
  sbHorizontal,  ///< Across.
  sbVertical     ///< Down.
};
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

/// Modal results of buttons and dialogs (the message box answers IDOK...).
using TModalResult = int;
/// No result: the modal form goes on.
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
                       mrAll = 8, mrNoToAll = 9, mrYesToAll = 10;  ///< Yes to all.
/** @var mrOk
 * OK. */
/** @var mrCancel
 * Cancel. */
/** @var mrAbort
 * Abort. */
/** @var mrRetry
 * Retry. */
/** @var mrIgnore
 * Ignore. */
/** @var mrYes
 * Yes. */
/** @var mrNo
 * No. */
/** @var mrAll
 * All. */
/** @var mrNoToAll
 * No to all. */

// ---------------------------------------------------------------- label

/// A caption painted by its parent, sized to its text while AutoSize is on.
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
  /// A 65 x 17 auto-sized label.
  Q_INVOKABLE explicit TLabel(TComponent* AOwner);

  /// Published: how the caption lies across the label.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  ///< Sets Alignment and repaints.
  /// Published: the label's size follows its caption and font.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);  ///< Sets AutoSize; on, the label fits its caption at once.
  /// Published: where the caption lies down the label: top, centre or bottom.
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);  ///< Sets Layout and repaints.
  /// Published: an ampersand underlines the next character ("&&" shows one).
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);  ///< Sets ShowAccelChar and repaints.
  /// Published: no background is painted: the parent shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);  ///< Sets Transparent and repaints.
  /// Published: the caption wraps at Width onto more lines.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);  ///< Sets WordWrap; an auto-sized label fits again.
  /// The caption; an auto-sized label fits it.
  void SetText(const String& Value) override;
  /// Once read: an auto-sized label fits its caption.
  void Loaded() override;
  /// While AutoSize is on, the size follows the caption whatever is asked:
  /// only the position (and, word-wrapped, the width) is taken.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  /// Paints the background (unless Transparent) and the caption.
  void Paint() override;
  /// An auto-sized label fits its caption in the new font.
  void FontChanged() override;
  /// Fits the bounds to the caption while AutoSize is on.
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

/// A one-line text field.
class TEdit : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(TkStdCtrls::TEditCharCase CharCase READ CharCase WRITE SetCharCase)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
  Q_PROPERTY(bool NumbersOnly READ NumbersOnly WRITE SetNumbersOnly)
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
  /// An empty 121 x 21 edit with a border.
  Q_INVOKABLE explicit TEdit(TComponent* AOwner);
  ~TEdit() override;

  /// Published: where the text lies across the edit.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  ///< Sets Alignment.
  /// Published: the text is selected whole when the edit gets the focus.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }  ///< Sets AutoSelect.
  /// Published: bsSingle draws a sunken frame.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle.
  /// Published: the text is kept as typed, or in upper or lower case.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);  ///< Sets CharCase; the text changes case at once.
  /// Published: the most characters the user may type; 0: no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);  ///< Sets MaxLength.
  /// Published: the user can type only the digits 0 to 9; a paste and text
  /// set by the program are taken as they are.
  bool NumbersOnly() const { return FNumbersOnly; }
  void SetNumbersOnly(bool Value);  ///< Sets NumbersOnly.
  /// Published: the character shown for each one of the text.
  /// One character, or empty for none.
  String PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(const String& Value);  ///< Sets PasswordChar.
  /// Published: the user cannot change the text.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);  ///< Sets ReadOnly.
  /// The text, in the edit's CharCase; a change fires OnChange.
  void SetText(const String& Value) override;
  /// Selects all of the text.
  void SelectAll();
  /// Whether the user changed the text since Modified was last set false.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }  ///< Sets Modified.

  /// After the text changed, by the user or in code (not while the edit is being read).
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// The widget's colours follow.
  void ColorChanged() override;
  /// A Qt line edit.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Fires OnChange, except while the edit is being read.
  virtual void Change();
  /// Passes the text and the properties on to the widget.
  void SyncWidget();
  /// S in the edit's CharCase.
  String Cased(const String& S) const;

  /// Context of the widget's connections, so that they end before the
  /// widget, which the base class frees, can call back into a half-destroyed
  /// control.
  QObject FSignals;
  /// See Alignment.
  TAlignment FAlignment = taLeftJustify;
  /// See BorderStyle.
  TBorderStyle FBorderStyle = bsSingle;
  /// See CharCase.
  TEditCharCase FCharCase = ecNormal;
  /// See PasswordChar.
  String FPasswordChar;
  /// See MaxLength.
  int FMaxLength = 0;
  /// See AutoSelect.
  bool FAutoSelect = true, FReadOnly = false, FModified = false;  ///< See Modified.
  /** @var FReadOnly
   * See ReadOnly. */
  /// See NumbersOnly.
  bool FNumbersOnly = false;
};

// ---------------------------------------------------------------- memo

/// A text field of many lines.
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
  /// An empty 185 x 89 memo with a border.
  Q_INVOKABLE explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  /// Published: how the lines lie across the memo.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  ///< Sets Alignment.
  /// Published: bsSingle draws a sunken frame.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle.
  /// Published: the text, one string per line; a change fires OnChange.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* Value) { FLines->Assign(Value); }  ///< Copies the lines into Lines.
  /// Published: the most characters the user may type; 0: no limit. Stored as the class library stores it.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }  ///< Sets MaxLength.
  /// Published: the user cannot change the text.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);  ///< Sets ReadOnly.
  /// Published: which scroll bars the memo shows.
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);  ///< Sets ScrollBars.
  /// Published: Return starts a new line (off, it goes to the form's default button).
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }  ///< Sets WantReturns.
  /// Published: Tab types a tab (off, it moves the focus on).
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value);  ///< Sets WantTabs.
  /// Published: long lines wrap at the memo's width.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);  ///< Sets WordWrap.
  /// Sets all of the text: Lines becomes its lines. Text reads the lines joined with CRLF.
  void SetText(const String& Value) override;

  /// After the text changed, by the user or in code (not while the memo is being read).
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// The widget's colours follow.
  void ColorChanged() override;
  /// A Qt plain text edit.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the properties on to the widget.
  void SyncWidget();
  /// Lines changed: Text and the widget follow, and OnChange fires.
  void LinesChanged();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// See Lines.
  std::unique_ptr<TStringList> FLines;
  /// See Alignment.
  TAlignment FAlignment = taLeftJustify;
  /// See BorderStyle.
  TBorderStyle FBorderStyle = bsSingle;
  /// See ScrollBars.
  TScrollStyle FScrollBars = ssNone;
  /// See MaxLength.
  int FMaxLength = 0;
  /// See ReadOnly.
  bool FReadOnly = false, FWantReturns = true, FWantTabs = false, FWordWrap = true;  ///< See WordWrap.
  /** @var FWantReturns
   * See WantReturns. */
  /** @var FWantTabs
   * See WantTabs. */
  bool FEditing = false;  ///< the widget is the source of the change
};

// ---------------------------------------------------------------- buttons

/// A push button.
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
  /// A 75 x 25 button.
  Q_INVOKABLE explicit TButton(TComponent* AOwner);
  ~TButton() override;

  /// Published: Escape in the button's form clicks it.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }  ///< Sets Cancel.
  /// Published: Return in the button's form clicks it; it is drawn as the default button.
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);  ///< Sets Default.
  /// Published: the result a click gives the modal form or dialog that holds the button; mrNone: none.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }  ///< Sets ModalResult.
  /// The caption, passed on to the push button.
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// A Qt push button.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Applies the control's state to its push button.
  virtual void SyncWidget();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// See Cancel.
  bool FCancel = false, FDefault = false;  ///< See Default.
  /// See ModalResult.
  TModalResult FModalResult = mrNone;
};

/// Base of check boxes and radio buttons: a caption beside a mark that the
/// user toggles.
class TButtonControl : public TWinControl {
  Q_OBJECT
 public:
  /// An unchecked control that stops Tab.
  Q_INVOKABLE explicit TButtonControl(TComponent* AOwner);
  ~TButtonControl() override;
  /// Published by the subclasses: the mark is set.
  bool Checked() const { return FState == cbChecked; }
  /// Sets or clears the mark; a change fires OnClick (not while being read).
  virtual void SetChecked(bool Value);
  /// Published by the subclasses: taLeftJustify puts the caption left of the mark; else it lies right.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  ///< Sets Alignment.
  /// The caption, passed on to the widget.
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// The widget's background follows.
  void ColorChanged() override;
  /// Called with the widget's new state after the user toggled it.
  virtual void Toggled(TCheckBoxState NewState);
  /// Applies the control's state to its widget.
  virtual void SyncWidget() {}
  /// Click fires only for changes, and not while the control is being read.
  void StateChanged();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// Checked, unchecked or greyed.
  TCheckBoxState FState = cbUnchecked;
  /// See Alignment.
  TAlignment FAlignment = taRightJustify;
};

/// A check box: a caption beside a mark the user sets and clears (or greys, with AllowGrayed).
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
  /// An unchecked 97 x 17 check box.
  Q_INVOKABLE explicit TCheckBox(TComponent* AOwner);
  /// Published: the box also takes the greyed state (a click then goes round three states).
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);  ///< Sets AllowGrayed; off, a greyed box becomes unchecked.
  /// Published: checked, unchecked or greyed.
  TCheckBoxState State() const { return FState; }
  /// Sets State (greyed only with AllowGrayed); a change fires OnClick.
  void SetState(TCheckBoxState Value);
  /// SetState(cbChecked or cbUnchecked).
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }

 protected:
  /// A Qt check box.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the caption, the state and the alignment on to the widget.
  void SyncWidget() override;

 private:
  bool FAllowGrayed = false;
};

/// Checking one radio button unchecks the others of the same parent.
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
  /// An unchecked 113 x 17 radio button.
  Q_INVOKABLE explicit TRadioButton(TComponent* AOwner);
  /// Checking unchecks the other radio buttons of the parent and fires OnClick.
  void SetChecked(bool Value) override;

 protected:
  /// A Qt radio button, not exclusive by itself (the control does that).
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the caption, the state and the alignment on to the widget.
  void SyncWidget() override;
  /// The user checked it: the parent's other radio buttons are unchecked.
  void Toggled(TCheckBoxState NewState) override;
};

// ---------------------------------------------------------------- lists

/// A list of text items the user selects from.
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
  /// An empty 121 x 97 list with a border.
  Q_INVOKABLE explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  /// Published: bsSingle draws a sunken frame.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle.
  /// Published: how many columns the items flow into; 0: one column, scrolled down.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);  ///< Sets Columns.
  /// Published: with MultiSelect, Shift and Ctrl extend the selection (off, each click toggles an item).
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);  ///< Sets ExtendedSelect.
  /// Published: the height shows whole items only; stored as the class library stores it.
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value) { FIntegralHeight = Value; }  ///< Sets IntegralHeight.
  /// Published: the height of an item, pixels.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value);  ///< Sets ItemHeight; values below 1 are ignored.
  /// Published: the items, one per line.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }  ///< Copies the lines into Items.
  /// Published: more than one item can be selected (see Selected).
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);  ///< Sets MultiSelect.
  /// Published: the items are kept in alphabetical order.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);  ///< Sets Sorted; on, the items are sorted at once.
  /// Published: standard, or drawn by the owner; stored as the class library stores it.
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value) { FStyle = Value; }  ///< Sets Style.
  /// Published: the width of a tab in an item, in dialog units; stored as the class library stores it.
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value) { FTabWidth = Value; }  ///< Sets TabWidth.

  /// The selected item (with MultiSelect, the focused one).
  /// -1 when no item is selected; out-of-range values select none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);  ///< Selects that item (-1: none).
  /// The index of the first item shown.
  int TopIndex() const;
  void SetTopIndex(int Value);  ///< Scrolls so that the item shows first.
  /// Whether an item is selected; Index out of range raises EInvalidOperation.
  bool Selected(int Index) const;
  /// Selects or deselects an item; without MultiSelect it becomes (or stops being) ItemIndex.
  void SetSelected(int Index, bool Value);
  /// How many items are selected.
  int SelCount() const;
  /// Removes all items.
  void Clear() { FItems->Clear(); }

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// The widget's colours follow.
  void ColorChanged() override;
  /// A Qt list widget.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the items, the selection and the properties on to the widget.
  void SyncWidget();
  /// Items changed: sorted again under Sorted, the selection kept in range, the widget follows.
  void ItemsChanged();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// See Items.
  std::unique_ptr<TStringList> FItems;
  /// Which items are selected, under MultiSelect.
  std::vector<bool> FSelected;
  /// See BorderStyle.
  TBorderStyle FBorderStyle = bsSingle;
  /// See Style.
  TListBoxStyle FStyle = lbStandard;
  /// See Columns.
  int FColumns = 0, FItemHeight = 13, FTabWidth = 0, FItemIndex = -1, FTopIndex = 0;  ///< See TopIndex.
  /** @var FItemHeight
   * See ItemHeight. */
  /** @var FTabWidth
   * See TabWidth. */
  /** @var FItemIndex
   * See ItemIndex. */
  /// See ExtendedSelect.
  bool FExtendedSelect = true, FIntegralHeight = false, FMultiSelect = false, FSorted = false;  ///< See Sorted.
  /** @var FIntegralHeight
   * See IntegralHeight. */
  /** @var FMultiSelect
   * See MultiSelect. */
  /// The control is changing the widget, or the items in sorting them: their signals are its own.
  bool FSyncing = false;
};

/// An edit with a list that drops down, or a list alone (Style).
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
  /// An empty 145 x 21 drop-down combo box.
  Q_INVOKABLE explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;

  /// Published: how many items the dropped-down list shows before it scrolls.
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);  ///< Sets DropDownCount.
  /// Published: the height of an item, pixels; stored as the class library stores it.
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }  ///< Sets ItemHeight.
  /// Published: the items of the list, one per line.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }  ///< Copies the lines into Items.
  /// Published: the index of the item the text is.
  /// -1 when the text is no item.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);  ///< Selects that item (-1 or out of range: none); the text follows.
  /// Published: the most characters the user may type; 0: no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);  ///< Sets MaxLength.
  /// Published: the items are kept in alphabetical order.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);  ///< Sets Sorted; on, the items are sorted at once.
  /// Published: an edit with a list (csDropDown), a list alone (csDropDownList), or both shown (csSimple).
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);  ///< Sets Style.
  /// The text; the text of an item selects it. Fires OnChange (not while being read).
  void SetText(const String& Value) override;
  /// Once read: an ItemIndex out of range becomes -1; a list alone shows its item's text.
  void Loaded() override;
  /// Whether the list is dropped down.
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);  ///< Drops the list down or closes it.

  /// After the text changed, by the user or in code (not while the box is being read).
  TNotifyEvent OnChange;
  /// Just before the list drops down.
  TNotifyEvent OnDropDown;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnDropDown)

 protected:
  /// The widget's colours follow.
  void ColorChanged() override;
  /// A Qt combo box, editable unless the style is a list alone.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the items, the text and the properties on to the widget.
  void SyncWidget();
  /// Items changed: sorted again under Sorted, ItemIndex kept in range, the widget follows.
  void ItemsChanged();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// See Items.
  std::unique_ptr<TStringList> FItems;
  /// See Style.
  TComboBoxStyle FStyle = csDropDown;
  /// See DropDownCount.
  int FDropDownCount = 8, FItemHeight = 16, FItemIndex = -1, FMaxLength = 0;  ///< See MaxLength.
  /** @var FItemHeight
   * See ItemHeight. */
  /** @var FItemIndex
   * See ItemIndex. */
  /// See Sorted.
  bool FSorted = false, FSyncing = false;  ///< The control is changing the widget: its signals are its own.
};

// ---------------------------------------------------------------- scroll bar

/// A horizontal or vertical scroll bar whose Position the user moves between Min and Max.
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
  /// A horizontal 121 x 16 bar from 0 to 100.
  Q_INVOKABLE explicit TScrollBar(TComponent* AOwner);
  ~TScrollBar() override;

  /// Published: horizontal or vertical.
  TScrollBarKind Kind() const { return FKind; }
  /// Sets Kind; the bar turns, its width and height swapping (not while being read).
  void SetKind(TScrollBarKind Value);
  /// Published: how far a click in the bar's track moves Position.
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value);  ///< Sets LargeChange.
  /// Published: how far a click on an arrow moves Position.
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value);  ///< Sets SmallChange.
  /// Published: the lowest Position.
  int Min() const { return FMin; }
  void SetMin(int Value) { SetParams(FPosition, Value, FMax); }  ///< Sets Min (SetParams).
  /// Published: the highest Position.
  int Max() const { return FMax; }
  void SetMax(int Value) { SetParams(FPosition, FMin, Value); }  ///< Sets Max (SetParams).
  /// Published: the size of the thumb, in Position units; 0: LargeChange is the page.
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);  ///< Sets PageSize (negative: 0).
  /// Published: where the thumb is, Min to Max.
  int Position() const { return FPosition; }
  void SetPosition(int Value) { SetParams(Value, FMin, FMax); }  ///< Moves the thumb (SetParams).
  /// Sets Position, Min and Max at once.
  /// Keeps Position within Min..Max; fires OnChange when Position changed.
  void SetParams(int APosition, int AMin, int AMax);
  /// Once read: Max is at least Min, and Position within them.
  void Loaded() override;

  /// After Position changed, by the user or in code.
  TNotifyEvent OnChange;
  TK_EVENT_ACCESSORS(OnChange)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// A Qt scroll bar.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Passes the range, the position and the steps on to the widget.
  void SyncWidget();

  /// Context of the widget's connections (see TEdit::FSignals).
  QObject FSignals;
  /// See Kind.
  TScrollBarKind FKind = sbHorizontal;
  /// See LargeChange.
  int FLargeChange = 1, FSmallChange = 1, FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;  ///< See Position.
  /** @var FSmallChange
   * See SmallChange. */
  /** @var FMin
   * See Min. */
  /** @var FMax
   * See Max. */
  /** @var FPageSize
   * See PageSize. */
  /// The control is changing the widget: its signals are its own.
  bool FSyncing = false;
};

// ---------------------------------------------------------------- group box

/// A frame with a caption that holds other controls.
class TGroupBox : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE SetParentBackground)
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
  /// A 185 x 105 group box; it takes controls.
  Q_INVOKABLE explicit TGroupBox(TComponent* AOwner);
  /// The caption, drawn in the frame's top edge; a change repaints.
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Paints the face, the frame and the caption.
  void Paint() override;
};
