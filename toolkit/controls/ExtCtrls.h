#pragma once
// More controls: panel, radio group, image, shape, bevel, paint box, timer,
// notebook, header and scroll box.
#include <QObject>
#include <memory>

#include "toolkit/controls/Menus.h"
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/StdCtrls.h"

class QTimer;

namespace TkExtCtrls {
Q_NAMESPACE
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
Q_ENUM_NS(TShapeType)
enum TBevelStyle { bsLowered, bsRaised };
Q_ENUM_NS(TBevelStyle)
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
Q_ENUM_NS(TBevelShape)
}  // namespace TkExtCtrls
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkExtCtrls::bsBottomLine;
using TkExtCtrls::bsBox;
using TkExtCtrls::bsFrame;
using TkExtCtrls::bsLeftLine;
using TkExtCtrls::bsLowered;
using TkExtCtrls::bsRaised;
using TkExtCtrls::bsRightLine;
using TkExtCtrls::bsSpacer;
using TkExtCtrls::bsTopLine;
using TkExtCtrls::bvLowered;
using TkExtCtrls::bvNone;
using TkExtCtrls::bvRaised;
using TkExtCtrls::bvSpace;
using TkExtCtrls::stCircle;
using TkExtCtrls::stEllipse;
using TkExtCtrls::stRectangle;
using TkExtCtrls::stRoundRect;
using TkExtCtrls::stRoundSquare;
using TkExtCtrls::stSquare;
using TkExtCtrls::TBevelCut;
using TkExtCtrls::TBevelShape;
using TkExtCtrls::TBevelStyle;
using TkExtCtrls::TShapeType;
using TPanelBevel = TBevelCut;

// ---------------------------------------------------------------- panel

// A container with raised or lowered bevels and a caption.
class TPanel : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TkControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(TkExtCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
  Q_PROPERTY(TkExtCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
  Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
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
  Q_INVOKABLE explicit TPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;
  bool ResizeChanges(int OldWidth, int OldHeight, QRegion& Changed) const override;

 private:
  int FrameWidth() const;    // of all frames together, on each side
  int CaptionFlags() const;  // how the caption lies in the frames
  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
  int FBevelWidth = 1, FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
};

// ---------------------------------------------------------------- radio group

// A group box of radio buttons, one per item, laid out in Columns columns.
class TRadioGroup : public TWinControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  Q_INVOKABLE explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;

  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  void SetText(const String& Value) override;
  void Loaded() override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void BuildButtons();
  void SyncWidget();

  QObject FSignals;
  std::unique_ptr<TStringList> FItems;
  int FColumns = 1, FItemIndex = -1;
};

// ---------------------------------------------------------------- image

class TImage : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
  Q_PROPERTY(bool Center READ Center WRITE SetCenter)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TImage(TComponent* AOwner);
  ~TImage() override;

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;
  void PictureChanged();

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false, FCenter = false, FProportional = false, FStretch = false, FTransparent = false;
};

// ---------------------------------------------------------------- shape

// A rectangle, square, rounded one, ellipse or circle, outlined with Pen and
// filled with Brush.
class TShape : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
  Q_PROPERTY(TkExtCtrls::TShapeType Shape READ Shape WRITE SetShape)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
 public:
  Q_INVOKABLE explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  TShapeType FShape = stRectangle;
  bool FParentShowHint = true;
};

// ---------------------------------------------------------------- bevel

class TBevel : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TkExtCtrls::TBevelShape Shape READ Shape WRITE SetShape)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(TkExtCtrls::TBevelStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
 public:
  Q_INVOKABLE explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
  bool FParentShowHint = true;
};

// ---------------------------------------------------------------- paint box

// Draws nothing of its own: OnPaint draws on its Canvas.
class TPaintBox : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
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
  Q_PROPERTY(TMethod OnMouseDown READ GetOnMouseDown WRITE SetOnMouseDown)
  Q_PROPERTY(TMethod OnMouseMove READ GetOnMouseMove WRITE SetOnMouseMove)
  Q_PROPERTY(TMethod OnMouseUp READ GetOnMouseUp WRITE SetOnMouseUp)
  Q_PROPERTY(TMethod OnPaint READ GetOnPaint WRITE SetOnPaint)
 public:
  Q_INVOKABLE explicit TPaintBox(TComponent* AOwner);

  TNotifyEvent OnPaint;
  TK_CONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnPaint)

 protected:
  void Paint() override;
};

// ---------------------------------------------------------------- timer

// Fires OnTimer every Interval milliseconds while enabled.
class TTimer : public TComponent {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(TMethod OnTimer READ GetOnTimer WRITE SetOnTimer)
 public:
  Q_INVOKABLE explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  int Interval() const { return FInterval; }
  void SetInterval(int Value);

  TNotifyEvent OnTimer;
  TK_EVENT_ACCESSORS(OnTimer)

 private:
  void UpdateTimer();
  std::unique_ptr<QTimer> FTimer;
  bool FEnabled = true;
  int FInterval = 1000;
};

// ---------------------------------------------------------------- notebook

class TNotebook;

// One page of a notebook: a container that fills the notebook and shows
// while the notebook shows it. Stored as a nameless child of the notebook,
// which owns it.
class TPage : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
 public:
  Q_INVOKABLE explicit TPage(TComponent* AOwner);
  ~TPage() override;
  void SetText(const String& Value) override;
  void SetParentComponent(TComponent* Value) override;

 protected:
  void Paint() override;

 private:
  TNotebook* Notebook() const;
};

// Pages, one shown at a time (PageIndex); the controls lie on the pages.
// Pages names them: adding, renaming or deleting a string does so to a page.
class TNotebook : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(String ActivePage READ ActivePage WRITE SetActivePage STORED false)
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int PageIndex READ PageIndex WRITE SetPageIndex)
  Q_PROPERTY(TStrings* Pages READ Pages WRITE SetPages STORED false)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnDblClick READ GetOnDblClick WRITE SetOnDblClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
  Q_PROPERTY(TMethod OnPageChanged READ GetOnPageChanged WRITE SetOnPageChanged)
 public:
  Q_INVOKABLE explicit TNotebook(TComponent* AOwner);
  ~TNotebook() override;

  String ActivePage() const;
  void SetActivePage(const String& Value);
  int PageIndex() const { return FPageIndex; }
  void SetPageIndex(int Value);
  TStrings* Pages() const { return FPages.get(); }
  void SetPages(TStrings* Value) { FPages->Assign(Value); }
  int PageCount() const { return int(FPageList.size()); }
  TPage* Page(int Index) const { return FPageList.at(size_t(Index)); }
  void Loaded() override;
  // The pages, whoever owns them.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // Pages read from a stream belong to the notebook.
  TComponent* GetChildOwner() override { return this; }

  TNotifyEvent OnPageChanged;
  TK_WINCONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnPageChanged)

 private:
  friend class TPage;
  // A page read from a stream joins. It takes the place of the page that
  // held its place before the read, and the controls lying on that one.
  void AdoptPage(TPage* Page);
  void PageGone(TPage* Page);
  void PagesChanged();
  void ShowPage();
  void SyncStrings();
  std::unique_ptr<TStringList> FPages;
  std::vector<TPage*> FPageList;
  TPage* FDefaultPage = nullptr;
  // While a read runs: the pages from before it, not yet replaced.
  std::vector<TPage*> FOldPages;
  bool FReadingPages = false;
  int FPageIndex = 0;
  bool FSyncing = false;
};

// ---------------------------------------------------------------- header

// A row of sections, each as wide as its entry in SectionWidths (or an even
// share of the width), captioned by Sections.
class THeader : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AllowResize READ AllowResize WRITE SetAllowResize)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(TStrings* Sections READ Sections WRITE SetSections)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnSized READ GetOnSized WRITE SetOnSized)
 public:
  Q_INVOKABLE explicit THeader(TComponent* AOwner);
  ~THeader() override;

  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TStrings* Sections() const { return FSections.get(); }
  void SetSections(TStrings* Value) { FSections->Assign(Value); }
  // Pixels; an even share of the width for sections without a set width.
  int SectionWidth(int Index) const;
  void SetSectionWidth(int Index, int Value);
  void DefineProperties(TFiler* Filer) override;

  TNotifyEvent OnSized;
  TK_EVENT_ACCESSORS(OnSized)

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TStringList> FSections;
  std::vector<int> FWidths;
  TBorderStyle FBorderStyle = bsSingle;
  bool FAllowResize = true;
};

// ---------------------------------------------------------------- scroll box

// A framed container for other controls. With AutoScroll, scroll bars
// appear when its children reach beyond it, and scrolling moves the
// children that are not aligned, as the platform's scroll box does.
class TScrollBox : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool AutoScroll READ AutoScroll WRITE SetAutoScroll)
  Q_PROPERTY(TkControls::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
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
 public:
  Q_INVOKABLE explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The area the children show in: the box less the scroll bars shown.
  int ClientWidth() const override;
  int ClientHeight() const override;
  // How far the children are scrolled, pixels; setting it moves them.
  TPoint ScrollPos() const { return {FScrollX, FScrollY}; }
  void SetScrollPos(const TPoint& Value);
  // Whether each scroll bar shows.
  bool HorzScrollBarVisible() const { return FHorzShown; }
  bool VertScrollBarVisible() const { return FVertShown; }
  // Toolkit-internal: the Qt scroll bars, nullptr while there is no window.
  QWidget* HorzScrollBarWidget() const;
  QWidget* VertScrollBarWidget() const;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  void Paint() override;
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  QWidget* ClientSurface() const override;
  void BoundsChanged() override;
  void ChildBoundsChanged(TControl* Control) override;

 private:
  // Works out which bars show and their ranges from the children.
  void UpdateScrollBars();
  TBorderStyle FBorderStyle = bsSingle;
  bool FAutoScroll = true;
  bool FHorzShown = false, FVertShown = false;
  bool FUpdating = false;
  int FScrollX = 0, FScrollY = 0;
  QPointer<QWidget> FClient;
  friend class TScrollBoxWidget;
};

// Draws a bevel as the panel and the bevel control do: one Frame3D of Width
// in the colours of Cut (nothing for bvNone, bvSpace draws in the face colour).
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, int Width);
