#pragma once
// Buttons with pictures: the push button with a glyph, and the speed button
// of tool bars, which can stay down and work in groups.
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/StdCtrls.h"

namespace TkButtons {
Q_NAMESPACE
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
Q_ENUM_NS(TButtonLayout)
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
Q_ENUM_NS(TBitBtnKind)
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };
Q_ENUM_NS(TButtonStyle)
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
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

// A push button with a glyph beside its caption. Kind other than bkCustom
// gives the button the caption and modal result of that kind.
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
  Q_INVOKABLE explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value) { FSpacing = Value; }
  TButtonStyle Style() const { return FStyle; }
  void SetStyle(TButtonStyle Value) { FStyle = Value; }
  void Click() override;

 protected:
  void SyncWidget() override;

 private:
  std::unique_ptr<TBitmap> FGlyph;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  TButtonStyle FStyle = bsAutoDetect;
  int FMargin = -1, FNumGlyphs = 1, FSpacing = 4;
};

// A button painted by its parent. With a GroupIndex other than 0 it belongs
// to the group of speed buttons of that index on the same parent: a click
// puts it down and releases the others; AllowAllUp lets a click on the down
// button release it too.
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
  Q_INVOKABLE explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  // Down = true releases the other buttons of the group. Without a group a
  // button cannot stay down.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TButtonState State() const { return FState; }
  void Loaded() override;
  // A click (the user's, or one made in code): puts the button down or up
  // as its group says, then fires OnClick.
  void Click() override;

  TK_CONTROL_EVENT_ACCESSORS

 protected:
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
