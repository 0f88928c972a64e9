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
/// How a panel's bevel looks.
enum TBevelCut {
  bvNone,     ///< No bevel.
  bvLowered,  ///< Sunken.
  bvRaised,   ///< Raised.
  bvSpace     ///< A band in the face colour.
};
Q_ENUM_NS(TBevelCut)
/// The figure of a shape control.
enum TShapeType {
  stRectangle,    ///< A rectangle filling the control.
  stSquare,       ///< A square.
  stRoundRect,    ///< A rectangle with rounded corners.
  stRoundSquare,  ///< A square with rounded corners.
  stEllipse,      ///< An ellipse filling the control.
  stCircle        ///< A circle.
};
Q_ENUM_NS(TShapeType)
/// Whether a bevel control looks sunken or raised.
enum TBevelStyle {
  bsLowered,  ///< Sunken.
  bsRaised    ///< Raised.
};
Q_ENUM_NS(TBevelStyle)
/// What a bevel control draws.
enum TBevelShape {
  bsBox,         ///< A sunken or raised box.
  bsFrame,       ///< A frame around the control.
  bsTopLine,     ///< A line along the top.
  bsBottomLine,  ///< A line along the bottom.
  bsLeftLine,    ///< A line down the left.
  bsRightLine,   ///< A line down the right.
  bsSpacer       ///< Nothing: it only takes space.
};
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
/// The bevels of a panel are cuts as a bevel's are.
using TPanelBevel = TBevelCut;

// ---------------------------------------------------------------- panel

/// A container with raised or lowered bevels and a caption.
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
  Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE SetParentBackground)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE SetShowCaption)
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
  /// A 185 x 41 panel with a raised outer bevel; it takes controls.
  Q_INVOKABLE explicit TPanel(TComponent* AOwner);

  /// Published: where the caption lies across the panel (vertically it is centred).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);  ///< Sets Alignment and repaints.
  /// Published: the bevel inside the border space; bvNone: none.
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);  ///< Sets BevelInner and repaints.
  /// Published: the bevel at the panel's edge (or inside its border line).
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);  ///< Sets BevelOuter and repaints.
  /// Published: the width of each bevel, pixels.
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);  ///< Sets BevelWidth and repaints.
  /// Published: bsSingle draws a black line around the panel.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle and repaints.
  /// Published: the space between the outer and the inner bevel, pixels.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);  ///< Sets BorderWidth and repaints.
  /// Published: whether the caption is drawn.
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);  ///< Sets ShowCaption and repaints.
  /// The caption; a change repaints the panel.
  void SetText(const String& Value) override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Paints the face, the bevels and the caption.
  void Paint() override;
  /// A resize changes only the frames and the caption's band, not the whole face.
  bool ResizeChanges(int OldWidth, int OldHeight, QRegion& Changed) const override;

 private:
  int FrameWidth() const;    // of all frames together, on each side
  int CaptionFlags() const;  // how the caption lies in the frames
  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
  int FBevelWidth = 1, FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  bool FShowCaption = true;
};

// ---------------------------------------------------------------- radio group

/// A group box of radio buttons, one per item, laid out in Columns columns.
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
  Q_PROPERTY(bool ParentBackground READ ParentBackground WRITE SetParentBackground)
  Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
  Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
  Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnClick READ GetOnClick WRITE SetOnClick)
  Q_PROPERTY(TMethod OnEnter READ GetOnEnter WRITE SetOnEnter)
  Q_PROPERTY(TMethod OnExit READ GetOnExit WRITE SetOnExit)
 public:
  /// An empty 185 x 105 group, one column, nothing checked.
  Q_INVOKABLE explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;

  /// Published: how many columns the buttons are laid out in.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);  ///< Sets Columns; the buttons are laid out again.
  /// Published: the captions of the buttons, one per line; a change makes the buttons anew.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }  ///< Copies the lines into Items.
  /// Published: the checked button's index; -1: none.
  int ItemIndex() const { return FItemIndex; }
  /// Checks that button (-1, or an index out of range: none) and fires OnClick when it changed.
  void SetItemIndex(int Value);
  /// The caption: the title of the group box.
  void SetText(const String& Value) override;
  /// Once read: an ItemIndex out of range becomes -1, and the buttons are made.
  void Loaded() override;

  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// A Qt group box with a grid of radio buttons.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Makes the radio buttons anew from Items, in Columns columns.
  void BuildButtons();
  /// Passes the caption and ItemIndex on to the widgets.
  void SyncWidget();

  /// Owns the connections to the widgets' signals.
  QObject FSignals;
  /// See Items.
  std::unique_ptr<TStringList> FItems;
  /// See Columns.
  int FColumns = 1, FItemIndex = -1;  ///< See ItemIndex.
};

// ---------------------------------------------------------------- image

/// Shows a picture, painted by its parent.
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
  /// A 105 x 105 image without a picture.
  Q_INVOKABLE explicit TImage(TComponent* AOwner);
  ~TImage() override;

  /// Published: the control takes the picture's size whenever the picture changes.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);  ///< Sets AutoSize; on, the control takes the picture's size at once.
  /// Published: the picture is centred in the control instead of at its top-left corner.
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);  ///< Sets Center and repaints.
  /// Published: what the image shows.
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }  ///< Copies the picture into Picture.
  /// Published: a stretched picture keeps its aspect ratio; one larger than the control shrinks to fit.
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);  ///< Sets Proportional and repaints.
  /// Published: the picture is scaled to the control's size.
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);  ///< Sets Stretch and repaints.
  /// Published: the bitmap's transparent colour shows the parent through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);  ///< Sets Transparent and repaints.

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  /// Draws the picture as Center, Stretch and Proportional say.
  void Paint() override;
  /// The picture changed: sizes the control under AutoSize, and repaints.
  void PictureChanged();

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false, FCenter = false, FProportional = false, FStretch = false, FTransparent = false;
};

// ---------------------------------------------------------------- shape

/// A rectangle, square, rounded one, ellipse or circle, outlined with Pen and
/// filled with Brush.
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
  /// A 65 x 65 rectangle, white with a black outline.
  Q_INVOKABLE explicit TShape(TComponent* AOwner);
  ~TShape() override;

  /// Published: fills the shape; a change repaints it.
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }  ///< Copies the brush into Brush.
  /// Published: outlines the shape; a change repaints it.
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }  ///< Copies the pen into Pen.
  /// Published: which figure is drawn; squares and circles fit the shorter side, centred.
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);  ///< Sets Shape and repaints.
  /// Published: ShowHint follows the parent's; stored as the class library stores it.
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }  ///< Sets ParentShowHint.

  TK_CONTROL_EVENT_ACCESSORS

 protected:
  /// Draws the figure with Pen and Brush.
  void Paint() override;

 private:
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  TShapeType FShape = stRectangle;
  bool FParentShowHint = true;
};

// ---------------------------------------------------------------- bevel

/// A raised or lowered box, frame or line, painted by its parent.
class TBevel : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TkControls::TAlign Align READ Align WRITE SetAlign)
  Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
  Q_PROPERTY(TkExtCtrls::TBevelShape Shape READ Shape WRITE SetShape)
  Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
  Q_PROPERTY(TkExtCtrls::TBevelStyle Style READ Style WRITE SetStyle)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
 public:
  /// A 50 x 50 lowered box.
  Q_INVOKABLE explicit TBevel(TComponent* AOwner);
  /// Published: a box, a frame, one edge line, or a spacer (nothing drawn).
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);  ///< Sets Shape and repaints.
  /// Published: lowered or raised.
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);  ///< Sets Style and repaints.
  /// Published: ShowHint follows the parent's; stored as the class library stores it.
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value) { FParentShowHint = Value; }  ///< Sets ParentShowHint.

 protected:
  /// Draws the shape in the style's shadow and highlight colours.
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
  bool FParentShowHint = true;
};

// ---------------------------------------------------------------- paint box

/// Draws nothing of its own: OnPaint draws on its Canvas.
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
  /// A 105 x 105 paint box.
  Q_INVOKABLE explicit TPaintBox(TComponent* AOwner);

  /// Each time the box is painted: the handler draws on Canvas, in the box's coordinates.
  TNotifyEvent OnPaint;
  TK_CONTROL_EVENT_ACCESSORS
  TK_EVENT_ACCESSORS(OnPaint)

 protected:
  /// Fires OnPaint.
  void Paint() override;
};

// ---------------------------------------------------------------- timer

/// Fires OnTimer every Interval milliseconds while enabled.
class TTimer : public TComponent {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
  Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
  Q_PROPERTY(TMethod OnTimer READ GetOnTimer WRITE SetOnTimer)
 public:
  /// An enabled timer of one second.
  Q_INVOKABLE explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  /// Published: the timer runs (while Interval is above 0).
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);  ///< Sets Enabled; the count starts again.
  /// Published: milliseconds between two OnTimer calls.
  int Interval() const { return FInterval; }
  void SetInterval(int Value);  ///< Sets Interval; the count starts again.

  /// Each time Interval has passed, from the message loop.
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

/// One page of a notebook: a container that fills the notebook and shows
/// while the notebook shows it. Stored as a nameless child of the notebook,
/// which owns it.
class TPage : public TCustomControl {
  Q_OBJECT
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
 public:
  /// A page, not yet in a notebook.
  Q_INVOKABLE explicit TPage(TComponent* AOwner);
  ~TPage() override;
  /// The caption: the page's name in the notebook's Pages.
  void SetText(const String& Value) override;
  /// A page read from a stream joins the notebook it is stored in.
  void SetParentComponent(TComponent* Value) override;

 protected:
  /// Fills the page with its colour.
  void Paint() override;

 private:
  TNotebook* Notebook() const;
};

/// Pages, one shown at a time (PageIndex); the controls lie on the pages.
/// Pages names them: adding, renaming or deleting a string does so to a page.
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
  /// A notebook of one page, "Default".
  Q_INVOKABLE explicit TNotebook(TComponent* AOwner);
  ~TNotebook() override;

  /// Published, not stored: the name of the page shown; empty when none.
  String ActivePage() const;
  /// Shows the page of that name; EInvalidOperation when there is none.
  void SetActivePage(const String& Value);
  /// Published: the index of the page shown.
  int PageIndex() const { return FPageIndex; }
  /// Shows that page (an index out of range is ignored) and fires OnPageChanged.
  void SetPageIndex(int Value);
  /// Published, not stored (the pages are): the pages' names, one per line.
  TStrings* Pages() const { return FPages.get(); }
  void SetPages(TStrings* Value) { FPages->Assign(Value); }  ///< Makes the pages match the lines.
  /// How many pages there are.
  int PageCount() const { return int(FPageList.size()); }
  /// The pages, 0 to PageCount() - 1.
  TPage* Page(int Index) const { return FPageList.at(size_t(Index)); }
  /// Once read: the pages from before the read that no stored page replaced go; PageIndex shows.
  void Loaded() override;
  /// The pages, whoever owns them.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  /// Pages read from a stream belong to the notebook.
  TComponent* GetChildOwner() override { return this; }

  /// After PageIndex changed to show another page.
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

/// A row of sections, each as wide as its entry in SectionWidths (or an even
/// share of the width), captioned by Sections.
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
  /// A framed 250 x 25 header without sections.
  Q_INVOKABLE explicit THeader(TComponent* AOwner);
  ~THeader() override;

  /// Published: stored as the class library stores it; sections are sized through SetSectionWidth here.
  bool AllowResize() const { return FAllowResize; }
  void SetAllowResize(bool Value) { FAllowResize = Value; }  ///< Sets AllowResize.
  /// Published: bsSingle frames the header.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle and repaints.
  /// Published: the sections' captions, one per line.
  TStrings* Sections() const { return FSections.get(); }
  void SetSections(TStrings* Value) { FSections->Assign(Value); }  ///< Copies the lines into Sections.
  /// Pixels; an even share of the width for sections without a set width.
  int SectionWidth(int Index) const;
  /// Sets a section's width, pixels, and repaints.
  void SetSectionWidth(int Index, int Value);
  /// Stores the set section widths as SectionWidths, a list of integers (only when one is set).
  void DefineProperties(TFiler* Filer) override;

  /// After a section's width was set (SetSectionWidth).
  TNotifyEvent OnSized;
  TK_EVENT_ACCESSORS(OnSized)

 protected:
  /// Paints the sections with their captions and dividers.
  void Paint() override;

 private:
  std::unique_ptr<TStringList> FSections;
  std::vector<int> FWidths;
  TBorderStyle FBorderStyle = bsSingle;
  bool FAllowResize = true;
};

// ---------------------------------------------------------------- scroll box

/// A framed container for other controls. With AutoScroll, scroll bars
/// appear when its children reach beyond it, and scrolling moves the
/// children that are not aligned, as the platform's scroll box does.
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
  Q_PROPERTY(TMethod OnResize READ GetOnResize WRITE SetOnResize)
 public:
  /// A framed 185 x 41 box; it takes controls.
  Q_INVOKABLE explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  /// Published: scroll bars show while the children reach beyond the box.
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);  ///< Sets AutoScroll; the bars follow.
  /// Published: bsSingle frames the box with a sunken edge.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);  ///< Sets BorderStyle and repaints.
  /// The area the children show in: the box less the scroll bars shown.
  int ClientWidth() const override;
  /// The height of the area the children show in, less a horizontal bar shown.
  int ClientHeight() const override;
  /// How far the children are scrolled, pixels; setting it moves them.
  TPoint ScrollPos() const { return {FScrollX, FScrollY}; }
  void SetScrollPos(const TPoint& Value);  ///< Scrolls to that offset, moving the children.
  /// Whether the horizontal scroll bar shows.
  bool HorzScrollBarVisible() const { return FHorzShown; }
  /// Whether the vertical scroll bar shows.
  bool VertScrollBarVisible() const { return FVertShown; }
  /// Toolkit-internal: the Qt scroll bars, nullptr while there is no window.
  QWidget* HorzScrollBarWidget() const;
  /// Toolkit-internal: the vertical Qt scroll bar, nullptr while there is no window.
  QWidget* VertScrollBarWidget() const;

  /// After the box's size changed, with the scroll bars already updated.
  TNotifyEvent OnResize;
  TK_EVENT_ACCESSORS(OnResize)
  TK_WINCONTROL_EVENT_ACCESSORS

 protected:
  /// Paints the face and the frame.
  void Paint() override;
  /// A window with the scroll bars and a client widget for the children.
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// The client widget inside the frame and the bars.
  QWidget* ClientSurface() const override;
  /// A resize works out the bars again.
  void BoundsChanged() override;
  /// A child's change works out the bars again.
  void ChildBoundsChanged(TControl* Control) override;

 private:
  // Works out which bars show and their ranges from the children.
  void UpdateScrollBars();
  TBorderStyle FBorderStyle = bsSingle;
  bool FAutoScroll = true;
  bool FHorzShown = false, FVertShown = false;
  bool FUpdating = false;
  int FScrollX = 0, FScrollY = 0;
  // The size OnResize last told of.
  int FResizedWidth = 0, FResizedHeight = 0;
  QPointer<QWidget> FClient;
  friend class TScrollBoxWidget;
};

/// Draws a bevel as the panel and the bevel control do: one Frame3D of Width
/// in the colours of Cut (nothing for bvNone, bvSpace draws in the face colour).
void DrawBevel(TCanvas* Canvas, TRect& Rect, TBevelCut Cut, int Width);
