#pragma once
// Buttons with pictures: the push button with a glyph, and the speed button
// of tool bars, which can stay down and work in groups.
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/StdCtrls.h"

namespace TkButtons {
Q_NAMESPACE
/// Where a button's glyph lies against its caption.
enum TButtonLayout {
  blGlyphLeft,   ///< Left of it.
  blGlyphRight,  ///< Right of it.
  blGlyphTop,    ///< Above it.
  blGlyphBottom  ///< Below it.
};
Q_ENUM_NS(TButtonLayout)
/// A standard push button: its caption and modal result.
enum TBitBtnKind {
  bkCustom,  ///< None: caption and result as set.
  bkOK,      ///< OK, mrOk, the default button.
  bkCancel,  ///< Cancel, mrCancel, the cancel button.
  bkHelp,    ///< Help.
  bkYes,     ///< Yes, mrYes, the default button.
  bkNo,      ///< No, mrNo, the cancel button.
  bkClose,   ///< Close: a click closes the form.
  bkAbort,   ///< Abort, mrAbort.
  bkRetry,   ///< Retry, mrRetry.
  bkIgnore,  ///< Ignore, mrIgnore.
  bkAll      ///< All, mrAll.
};
Q_ENUM_NS(TBitBtnKind)
/// The look the class library drew a button with (stored only here).
enum TButtonStyle {
  bsAutoDetect,  ///< As the system has it.
  bsWin31,       ///< The older look.
  bsNew          ///< The newer look.
};
Q_ENUM_NS(TButtonStyle)
/// How a speed button shows.
enum TButtonState {
  bsUp,        ///< Up.
  bsDisabled,  ///< Greyed.
  bsDown,      ///< Pressed.
  bsExclusive  ///< Down as its group's one.
};
Q_ENUM_NS(TButtonState)
}  // namespace TkButtons
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkButtons::bkAbort;
using TkButtons::bkAll;
using TkButtons::bkCancel;
using TkButtons::bkClose;
using TkButtons::bkCustom;
using TkButtons::bkHelp;
using TkButtons::bkIgnore;
using TkButtons::bkNo;
using TkButtons::bkOK;
using TkButtons::bkRetry;
using TkButtons::bkYes;
using TkButtons::blGlyphBottom;
using TkButtons::blGlyphLeft;
using TkButtons::blGlyphRight;
using TkButtons::blGlyphTop;
using TkButtons::bsAutoDetect;
using TkButtons::bsDisabled;
using TkButtons::bsDown;
using TkButtons::bsExclusive;
using TkButtons::bsNew;
using TkButtons::bsUp;
using TkButtons::bsWin31;
using TkButtons::TBitBtnKind;
using TkButtons::TButtonLayout;
using TkButtons::TButtonState;
using TkButtons::TButtonStyle;

/// A push button with a glyph beside its caption. Kind other than bkCustom
/// gives the button the caption and modal result of that kind.
class TBitBtn : public TButton {
  Q_OBJECT
  Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(TkButtons::TBitBtnKind Kind READ Kind WRITE SetKind)
  Q_PROPERTY(TkButtons::TButtonLayout Layout READ Layout WRITE SetLayout)
  Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
  Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
  Q_PROPERTY(TkButtons::TButtonStyle Style READ Style WRITE SetStyle)
 public:
  /// A bkCustom button without a glyph.
  Q_INVOKABLE explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  /// Published: the picture beside the caption; NumGlyphs images side by side (up, disabled, down...).
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }  ///< Copies the picture into Glyph.
  /// Published: a standard button (OK, Cancel, Yes...) or bkCustom.
  TBitBtnKind Kind() const { return FKind; }
  /// Sets Kind: the caption and ModalResult of that kind; OK and Yes default, Cancel and No cancel.
  void SetKind(TBitBtnKind Value);
  /// Published: on which side of the caption the glyph sits.
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);  ///< Sets Layout.
  /// Published: pixels between the glyph and the button's edge; -1 centres glyph and caption.
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }  ///< Sets Margin.
  /// Published: how many images Glyph holds side by side (1 to 4).
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);  ///< Sets NumGlyphs.
  /// Published: pixels between the glyph and the caption.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value) { FSpacing = Value; }  ///< Sets Spacing.
  /// Published: the look the class library drew the button with; stored, not drawn differently here.
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value) { FStyle = Value; }  ///< Sets Style.
  /// As TButton's click (ModalResult, OnClick); then bkClose closes the button's form.
  void Click() override;

 protected:
  /// Passes caption, glyph and layout on to the button's widget.
  void SyncWidget() override;

 private:
  std::unique_ptr<TBitmap> FGlyph;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  TButtonStyle FStyle = bsAutoDetect;
  int FMargin = -1, FNumGlyphs = 1, FSpacing = 4;
};

/// A button painted by its parent. With a GroupIndex other than 0 it belongs
/// to the group of speed buttons of that index on the same parent: a click
/// puts it down and releases the others; AllowAllUp lets a click on the down
/// button release it too.
class TSpeedButton : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
  // Before Down, so that a stored Down finds its group.
  Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
  Q_PROPERTY(bool Down READ Down WRITE SetDown)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(TkButtons::TButtonLayout Layout READ Layout WRITE SetLayout)
  Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  /// An up button of no group, without glyph or caption.
  Q_INVOKABLE explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  /// Published: a click on the down button of a group releases it, leaving none down.
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);  ///< Sets AllowAllUp for every button of the group.
  /// Published: the button stays pressed. Down = true releases the other
  /// buttons of the group. Without a group a button cannot stay down.
  bool Down() const { return FDown; }
  void SetDown(bool Value);  ///< Sets Down and repaints.
  /// Published: no raised edge until the cursor is over the button.
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);  ///< Sets Flat.
  /// Published: the picture on the button; NumGlyphs images side by side (up, disabled, down, exclusive).
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }  ///< Copies the picture into Glyph.
  /// Published: the group on the same parent the button belongs to; 0: none.
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);  ///< Sets GroupIndex.
  /// Published: on which side of the caption the glyph sits.
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);  ///< Sets Layout.
  /// Published: pixels between the glyph and the button's edge; -1 centres glyph and caption.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);  ///< Sets Margin.
  /// Published: how many images Glyph holds side by side (1 to 4).
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);  ///< Sets NumGlyphs.
  /// Published: pixels between the glyph and the caption.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);  ///< Sets Spacing.
  /// Published: the parent shows through where the button paints no face.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);  ///< Sets Transparent.
  /// How the button shows now: up, down, disabled, or down as its group's one (bsExclusive).
  TButtonState State() const { return FState; }
  /// A stored Down takes effect once read: outside a group it is dropped; down, it releases its group's others.
  void Loaded() override;
  /// A click (the user's, or one made in code): puts the button down or up
  /// as its group says, then fires OnClick.
  void Click() override;

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  /// Paints the face, the glyph and the caption as State says.
  void Paint() override;

 private:
  // Releases the other down buttons of the group.
  void UpdateExclusive();
  std::unique_ptr<TBitmap> FGlyph;
  TButtonLayout FLayout = blGlyphLeft;
  TButtonState FState = bsUp;
  int FGroupIndex = 0, FMargin = -1, FNumGlyphs = 1, FSpacing = 4;
  bool FAllowAllUp = false, FDown = false, FFlat = false, FTransparent = true;
};
