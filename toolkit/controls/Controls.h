#pragma once
#include <functional>
// Controls: TControl, windowed TWinControl (one Qt widget each, created on
// demand), non-windowed TGraphicControl (painted by its parent), and
// TCustomControl (a window with its own canvas).
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/controls/Graphics.h"
#include "toolkit/platform/Handles.h"

class QRegion;
class QWidget;
class TWinControl;
class TPopupMenu;

namespace TkControls {
Q_NAMESPACE
/// Which part of its parent's client area a control fills (Align).
enum TAlign {
  alNone,    ///< None: the control stays at its bounds.
  alTop,     ///< The top, across the full width.
  alBottom,  ///< The bottom, across the full width.
  alLeft,    ///< The left, down the height left by top and bottom ones.
  alRight,   ///< The right, down the height left by top and bottom ones.
  alClient,  ///< What the other aligned controls leave.
  alCustom   ///< Placed by its parent's own rule; stays at its bounds here.
};
Q_ENUM_NS(TAlign)
/// The mouse cursor shapes (the class library's numbers).
enum TCursor {
  crSizeWE = -9,      ///< Arrows left and right.
  crSizeNWSE = -8,    ///< Arrows to the top-left and bottom-right.
  crSizeNS = -7,      ///< Arrows up and down.
  crSizeNESW = -6,    ///< Arrows to the top-right and bottom-left.
  crSizeAll = -22,    ///< Arrows four ways.
  crUpArrow = -10,    ///< An arrow up.
  crIBeam = -4,       ///< The text beam.
  crCross = -3,       ///< A cross hair.
  crArrow = -2,       ///< The arrow.
  crNone = -1,        ///< No cursor.
  crDefault = 0,      ///< The default: the parent's, or the arrow.
  crDrag = -12,       ///< An arrow with a document: dragging.
  crNoDrop = -13,     ///< A no-entry sign: cannot drop here.
  crHSplit = -14,     ///< A splitter moved sideways.
  crVSplit = -15,     ///< A splitter moved up or down.
  crMultiDrag = -16,  ///< An arrow with documents: dragging several.
  crSQLWait = -17,    ///< Waiting for a database.
  crNo = -18,         ///< A no-entry sign.
  crAppStart = -19,   ///< An arrow with an hourglass: starting.
  crHelp = -20,       ///< An arrow with a question mark.
  crHandPoint = -21,  ///< A pointing hand.
  crHourGlass = -11   ///< The hourglass: busy.
};
Q_ENUM_NS(TCursor)
/// Whether a control has a frame.
enum TBorderStyle {
  bsNone,   ///< No frame.
  bsSingle  ///< A single frame.
};
Q_ENUM_NS(TBorderStyle)
/// How text lies across a control.
enum TAlignment {
  taLeftJustify,   ///< Against the left edge.
  taRightJustify,  ///< Against the right edge.
  taCenter         ///< Centred.
};
Q_ENUM_NS(TAlignment)
/// An edge of the parent a control keeps its distance to (Anchors).
enum TAnchorKind {
  akLeft,   ///< The left edge.
  akTop,    ///< The top edge.
  akRight,  ///< The right edge.
  akBottom  ///< The bottom edge.
};
Q_ENUM_NS(TAnchorKind)
}  // namespace TkControls
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkControls::akBottom;
using TkControls::akLeft;
using TkControls::akRight;
using TkControls::akTop;
using TkControls::alBottom;
using TkControls::alClient;
using TkControls::alCustom;
using TkControls::alLeft;
using TkControls::alNone;
using TkControls::alRight;
using TkControls::alTop;
using TkControls::bsNone;
using TkControls::bsSingle;
using TkControls::crAppStart;
using TkControls::crArrow;
using TkControls::crCross;
using TkControls::crDefault;
using TkControls::crDrag;
using TkControls::crHandPoint;
using TkControls::crHelp;
using TkControls::crHourGlass;
using TkControls::crHSplit;
using TkControls::crIBeam;
using TkControls::crMultiDrag;
using TkControls::crNo;
using TkControls::crNoDrop;
using TkControls::crNone;
using TkControls::crSizeAll;
using TkControls::crSizeNESW;
using TkControls::crSizeNS;
using TkControls::crSizeNWSE;
using TkControls::crSizeWE;
using TkControls::crSQLWait;
using TkControls::crUpArrow;
using TkControls::crVSplit;
using TkControls::taCenter;
using TkControls::taLeftJustify;
using TkControls::TAlign;
using TkControls::TAlignment;
using TkControls::TAnchorKind;
using TkControls::taRightJustify;
using TkControls::TBorderStyle;
using TkControls::TCursor;
/// A set of TAnchorKind.
using TAnchors = TSet<TAnchorKind>;
TK_DECLARE_SET(TAnchors)

/// What a control class is and does, for the toolkit and the designer (ControlStyle).
enum TControlStyleItem {
  csAcceptsControls,    ///< Takes child controls (a container).
  csCaptureMouse,       ///< Keeps the mouse from a press until the release.
  csDesignInteractive,  ///< Takes right presses at design time.
  csClickEvents,        ///< A press and release on it is a click.
  csFramed,             ///< Has a frame.
  csSetCaption,         ///< Naming it sets its caption while the caption is still the old name.
  csOpaque,             ///< Paints all of its area: nothing behind shows.
  csDoubleClicks,       ///< A double press is a double click (else a second click).
  csFixedWidth,         ///< Its width is fixed by its class.
  csFixedHeight,        ///< Its height is fixed by its class.
  csNoDesignVisible,    ///< Hidden at design time.
  csReplicatable,       ///< Can be drawn as a copy of itself.
  csNoStdEvents,        ///< Fires no standard mouse and key events.
  csDisplayDragImage,   ///< Shows a drag image when dragged over.
  csReflector,          ///< Reflects window messages to its own handling.
  csActionClient,       ///< Linked to an action.
  csMenuEvents          ///< Takes menu events.
};
/// A set of TControlStyleItem.
using TControlStyle = TSet<TControlStyleItem>;

/// A class of controls, as registered for streaming and insertion.
using TControlClass = TComponentClass;
/// A press or release of a mouse button: Sender, button, shift state, X and Y in the control's client pixels.
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
/// A move of the mouse: Sender, shift state, X and Y in the control's client pixels.
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
/// A key down or up: Sender, the virtual-key code (a handler that sets it to 0 drops the key), shift state.
using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
/// A character typed: Sender, the character (a handler that sets it to a null character drops it).
using TKeyPressEvent = TEvent<TObject*, QChar&>;

class TControl;

/// Limits of a control's width and height, pixels; 0 is no limit. Bounds set
/// on the control are held to them, and a change of them applies at once. A
/// minimum above the maximum raises the maximum, and the other way round.
class TSizeConstraints : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
  Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
  Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
  Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
 public:
  /// Limits of Control, none set.
  explicit TSizeConstraints(TControl* Control) : FControl(Control) {}
  /// Published: the largest height; 0: none.
  int MaxHeight() const { return FMaxHeight; }
  /// Published: the largest width; 0: none.
  int MaxWidth() const { return FMaxWidth; }
  /// Published: the smallest height; 0: none.
  int MinHeight() const { return FMinHeight; }
  /// Published: the smallest width; 0: none.
  int MinWidth() const { return FMinWidth; }
  /// Sets MaxHeight. Values below 0 or beyond TControl::MaxCoordinate are
  /// refused (EInvalidOperation), as for the other three.
  void SetMaxHeight(int Value);
  void SetMaxWidth(int Value);   ///< Sets MaxWidth.
  void SetMinHeight(int Value);  ///< Sets MinHeight.
  void SetMinWidth(int Value);   ///< Sets MinWidth.
  /// Holds Width and Height to the limits.
  void Apply(int& Width, int& Height) const;

 private:
  void Set(int& Field, int Value, int& Other, bool IsMax);
  TControl* FControl;
  int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

/// Base of every control: a component with bounds on its parent, visibility,
/// colour, font, caption and the mouse events. Coordinates are pixels, Left and
/// Top in the parent's client area.
class TControl : public TComponent {
  Q_OBJECT
  Q_CLASSINFO("StoredAlways", "Left,Top,Width,Height")
  Q_PROPERTY(int Left READ Left WRITE SetLeft)
  Q_PROPERTY(int Top READ Top WRITE SetTop)
  Q_PROPERTY(int Width READ Width WRITE SetWidth)
  Q_PROPERTY(int Height READ Height WRITE SetHeight)
  Q_PROPERTY(TkControls::TCursor Cursor READ Cursor WRITE SetCursor)
  Q_PROPERTY(String Hint READ Hint WRITE SetHint)
  Q_PROPERTY(TAnchors Anchors READ Anchors WRITE SetAnchors)
  Q_PROPERTY(TSizeConstraints* Constraints READ Constraints WRITE SetConstraints)
 public:
  /// A visible control without a parent, owned (and freed) by AOwner.
  Q_INVOKABLE explicit TControl(TComponent* AOwner);
  /// Leaves the parent first.
  ~TControl() override;

  /// Also the caption, while the caption still reads the old name (csSetCaption).
  void SetName(const String& NewName) override;

  /// The container the control lies on; nullptr when none (it then shows nowhere, unless a form).
  TWinControl* Parent() const { return FParent; }
  /// Moves the control into another container's child list (at the top of
  /// the z-order) or out of any (nullptr).
  virtual void SetParent(TWinControl* AParent);

  /// Published: the left edge, in the parent's client coordinates.
  int Left() const { return FLeft; }
  /// Published: the top edge, in the parent's client coordinates.
  int Top() const { return FTop; }
  /// Published: the width, pixels.
  int Width() const { return FWidth; }
  /// Published: the height, pixels.
  int Height() const { return FHeight; }
  void SetLeft(int Value);    ///< Moves the control (SetBounds).
  void SetTop(int Value);     ///< Moves the control (SetBounds).
  void SetWidth(int Value);   ///< Sizes the control (SetBounds).
  void SetHeight(int Value);  ///< Sizes the control (SetBounds).
  /// Moves and sizes the control in one step.
  /// Negative sizes are clamped to 0. Values beyond MaxCoordinate either way
  /// are refused (EInvalidOperation): no window can take them, and sums of
  /// them would overflow.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  /// The largest coordinate or size a control takes, either way.
  static constexpr int MaxCoordinate = 16777215;
  /// Left, Top, Left + Width and Top + Height.
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  /// SetBounds from a rectangle.
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  /// The width of the area inside the control's frame, pixels.
  virtual int ClientWidth() const;
  /// The height of the area inside the control's frame, pixels.
  virtual int ClientHeight() const;
  /// The client area in client coordinates: (0, 0) to (ClientWidth, ClientHeight).
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  void SetClientWidth(int Value);   ///< Sizes the control so that its client area is that wide.
  void SetClientHeight(int Value);  ///< Sizes the control so that its client area is that high.
  /// Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  /// A point of the client area in screen coordinates.
  TPoint ClientToScreen(const TPoint& P) const;
  /// A screen point in the control's client coordinates.
  TPoint ScreenToClient(const TPoint& P) const;

  /// Published by most controls: whether the control shows (when its parents do).
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);  ///< Shows or hides the control.
  void Show() { SetVisible(true); }     ///< SetVisible(true).
  void Hide() { SetVisible(false); }    ///< SetVisible(false).
  /// Visible, and so are all its parents up to a top-level window that is on
  /// screen.
  virtual bool Showing() const;
  /// Published by most controls: whether the control takes the mouse and the keys (drawn greyed when not).
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);  ///< Sets Enabled and repaints.

  /// Published: the mouse cursor over the control; crDefault: the parent's.
  TCursor Cursor() const { return FCursor; }
  virtual void SetCursor(TCursor Value);  ///< Sets Cursor.
  /// Published by most controls: the background colour.
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);  ///< Sets Color; ParentColor goes off.
  /// Published by most controls: the font of the caption or text; a change sets ParentFont off.
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }  ///< Copies the font into Font.
  /// Published by most controls: the control takes its parent's colour, and follows it.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);  ///< Sets ParentColor; on, the parent's colour at once.
  /// Published by most controls: the control takes its parent's font, and follows it.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);  ///< Sets ParentFont; on, the parent's font at once.
  /// Published by controls with a caption: the same text as Text.
  String Caption() const { return FText; }
  void SetCaption(const String& Value) { SetText(Value); }  ///< SetText.
  /// The control's text: a caption, or an edit's contents.
  String Text() const { return FText; }
  virtual void SetText(const String& Value);  ///< Sets Text (and Caption).
  /// Published: the help text for the control.
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }  ///< Sets Hint.
  /// Published by most controls: whether Hint shows over the control; stored as the class library stores it.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }  ///< Sets ShowHint.
  /// Published by most controls: the parent's edge (or all of its client area) the control fills.
  TAlign Align() const { return FAlign; }
  virtual void SetAlign(TAlign Value);  ///< Sets Align; the parent lays out its children again.
  /// Published by most controls: the menu a right click on the control shows; nullptr: none.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);  ///< Sets PopupMenu.
  /// Published: the parent's edges the control keeps its distance to when the parent
  /// is resized: anchored right (or bottom) alone it moves, anchored to both
  /// sides it stretches. Aligned controls follow their alignment instead.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }  ///< Sets Anchors.
  /// Published: limits of the width and height; made on first use, since most
  /// controls have none.
  TSizeConstraints* Constraints() const;
  /// Copies the limits of Value.
  void SetConstraints(TSizeConstraints* Value) { Constraints()->Assign(Value); }
  /// Holds Width and Height to the Constraints.
  void ConstrainSize(int& Width, int& Height) const {
    if (FConstraints) FConstraints->Apply(Width, Height);
  }

  /// A windowed control (a TWinControl).
  bool IsWindowed() const { return FWindowed; }
  /// What the control's class is and does (see TControlStyleItem).
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }  ///< Sets ControlStyle.

  /// Schedules a repaint of the control's area.
  virtual void Invalidate();
  /// Paints the control's area at once.
  virtual void Repaint();
  /// Carries out pending paints at once.
  virtual void Update();
  /// Repaint.
  void Refresh() { Repaint(); }
  /// Top of the parent's z-order (windowed controls stay above non-windowed ones).
  void BringToFront();
  /// Bottom of the parent's z-order (windowed controls stay above non-windowed ones).
  void SendToBack();

  /// Simulates a click (fires OnClick).
  virtual void Click();
  /// Simulates a double click (fires OnDblClick).
  virtual void DblClick();

  /// A click: a press and release of the left button on the control, or one made in code (Click).
  TNotifyEvent OnClick;
  /// A double click of the left button on the control.
  TNotifyEvent OnDblClick;
  /// A mouse button went down over the control.
  TMouseEvent OnMouseDown;
  /// The mouse moved over the control (or anywhere while it holds the mouse after a press).
  TMouseMoveEvent OnMouseMove;
  /// A mouse button went up after a press on the control.
  TMouseEvent OnMouseUp;

  /// Controls are stored as children of their parent.
  bool HasParent() const override { return true; }
  /// The parent, for streaming.
  TComponent* GetParentComponent() const override;
  /// A control read from a stream goes onto the container it is stored in.
  void SetParentComponent(TComponent* Value) override;
  /// Forgets PopupMenu when it is freed.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  /// Color and Font are not stored while they are the parent's.
  bool IsPropertyStored(const char* Name) const override;

 protected:
  /// A change of bounds: keeps the window (or the parent's surface for a
  /// non-windowed control) in step.
  virtual void BoundsChanged();
  /// A change of visibility: shows or hides the window, or repaints the place.
  virtual void VisibleChanged();
  /// A change of font: the window's font follows (the default repaints).
  virtual void FontChanged();
  /// A change of colour (the default repaints; standard controls pass it on to their Qt widget).
  virtual void ColorChanged();
  /// A change of Caption/Text (the default repaints; standard controls pass it on to their Qt widget).
  virtual void TextChanged();
  /// A change of Enabled (the default repaints; standard controls pass it on to their Qt widget).
  virtual void EnabledChanged();
  /// A change of Cursor (the default repaints; standard controls pass it on to their Qt widget).
  virtual void CursorChanged();
  /// The Qt widget that paints this control: its own window, or its parent's.
  virtual QWidget* SurfaceWidget() const;

  /// See Parent.
  TWinControl* FParent = nullptr;
  /// See Left.
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;  ///< See Height.
  /** @var FTop
   * See Top. */
  /** @var FWidth
   * See Width. */
  /// See Visible.
  bool FVisible = true, FEnabled = true, FParentColor = true, FParentFont = true, FShowHint = false;  ///< See ShowHint.
  /** @var FEnabled
   * See Enabled. */
  /** @var FParentColor
   * See ParentColor. */
  /** @var FParentFont
   * See ParentFont. */
  /// See Cursor.
  TCursor FCursor = crDefault;
  /// See Color.
  TColor FColor = clWindow;
  /// See Font.
  std::unique_ptr<TFont> FFont;
  /// See Text.
  String FText, FHint;  ///< See Hint.
  /// See Align.
  TAlign FAlign = alNone;
  /// See Anchors.
  TAnchors FAnchors{akLeft, akTop};
  /// See Constraints.
  mutable std::unique_ptr<TSizeConstraints> FConstraints;
  /// See PopupMenu.
  TPopupMenu* FPopupMenu = nullptr;
  /// See ControlStyle.
  TControlStyle FControlStyle;
  bool FSyncingFont = false;  ///< the parent's font is being copied in
  bool FWindowed = false;     ///< a TWinControl (cheaper to ask than a cast)

  friend class TWinControl;
};

/// A control with a window of its own (a Qt widget, made on first use): it
/// holds child controls, takes the focus and the keys.
class TWinControl : public TControl, public tk::TWindowOwner {
  Q_OBJECT
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
 public:
  /// A windowed control without a window yet.
  Q_INVOKABLE explicit TWinControl(TComponent* AOwner);
  /// Frees its child controls with it, then the window.
  ~TWinControl() override;
  /// A control read from a stream gets its window here, once its properties
  /// are all in, when its parent has one (with TApplication::LateWindows,
  /// before the next paint or input instead, or when first asked for).
  void Loaded() override;
  /// Toolkit-internal: makes the windows that controls read with
  /// TApplication::LateWindows still wait for (those lying on Within, or
  /// Within's own, when given).
  static void MakeLateWindows(const TWinControl* Within = nullptr);

  /// The number of child controls.
  /// Child controls in z-order, bottom first: non-windowed ones, then windowed.
  int ControlCount() const { return int(FControls.size()); }
  /// The child controls, 0 to ControlCount() - 1, bottom first.
  TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
  /// The child controls, bottom first.
  const std::vector<TControl*>& ControlList() const { return FControls; }
  /// Whether Control is this control or lies on it, at any depth.
  bool ContainsControl(TControl* Control) const;
  /// The visible (or with AllowDisabled, also disabled) child at a client point,
  /// topmost first; windowed children only when AllowWinControls.
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false) const;

  /// The window, created on first use (with the windows of its parents).
  HWND Handle();
  /// Whether the window exists yet.
  bool HandleAllocated() const { return FWidget != nullptr; }
  /// Creates the window if it does not exist yet.
  void HandleNeeded() { Handle(); }
  /// Toolkit-internal: the Qt widget of the window.
  QWidget* Widget();
  /// Toolkit-internal: the widget that holds the child windows and on which
  /// the non-windowed children paint (a form keeps them below its menu bar);
  /// nullptr while there is no window.
  virtual QWidget* ClientSurface() const { return FWidget; }

  /// Draws the control and its children as they look now, its top-left at
  /// (X, Y) on Canvas, which must be one that draws (a bitmap's).
  void PaintTo(TCanvas* Canvas, int X, int Y);

  /// Whether the control can take the focus: it and its parents are visible and enabled, on a shown form.
  virtual bool CanFocus() const;
  /// Gives the control the keyboard focus.
  virtual void SetFocus();
  /// Whether the control has the keyboard focus.
  bool Focused() const;
  /// Published: the control's place in its parent's tab order; -1 until set.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value);  ///< Sets TabOrder.
  /// Published: whether Tab stops at the control.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);  ///< Sets TabStop.
  /// Published by containers: whether the control shows its parent's
  /// background rather than its own Color. Kept as the class library stores
  /// it; it changes no drawing, since only themed painting, which the
  /// toolkit does not do, tells the two apart.
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool Value) { FParentBackground = Value; }  ///< Sets ParentBackground.

  /// Schedules a repaint of the window.
  void Invalidate() override;
  /// Paints the window at once.
  void Repaint() override;
  /// Carries out the window's pending paints at once.
  void Update() override;
  /// Whether the window is on screen.
  bool Showing() const override;
  /// The screen position of the window's client area.
  TPoint ClientOrigin() const override;

  /// A key went down while the control has the focus.
  TKeyEvent OnKeyDown;
  /// A key went up while the control has the focus.
  TKeyEvent OnKeyUp;
  /// A character was typed while the control has the focus.
  TKeyPressEvent OnKeyPress;
  /// The control got the focus.
  TNotifyEvent OnEnter;
  /// The control lost the focus.
  TNotifyEvent OnExit;

  /// Children owned by Root, in child order.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  /// Toolkit-internal: maintained by TControl::SetParent.
  void InsertControl(TControl* Control);
  /// Toolkit-internal: maintained by TControl::SetParent.
  void RemoveControl(TControl* Control);
  /// Lays out aligned children after a change of size or of their alignment.
  void Realign();
  /// Moves or stretches the children anchored right or bottom by a change
  /// of this control's size.
  void FollowAnchors(int DX, int DY);

 protected:
  /// Creates the Qt widget of the window. Standard controls return their own
  /// widget class; the default paints the colour and the non-windowed children.
  virtual QWidget* CreateWidget(QWidget* ParentWidget);
  /// Defaults of an edit-like control: its own size, a tab stop and its own
  /// window-coloured face instead of the parent's colour.
  void SetEditDefaults(int AWidth, int AHeight) {
    FWidth = AWidth;
    FHeight = AHeight;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
  }
  /// Paints the window's own face (before its non-windowed children).
  virtual void PaintWindow(TCanvas* Canvas);
  /// Moves and sizes the window; the aligned and anchored children follow.
  void BoundsChanged() override;
  /// Under TResizeRepaintsChanges: whether a resize from the old size changes
  /// only part of what the window shows, and which part, in its new client
  /// coordinates (the rest stays on screen). The default repaints whole.
  virtual bool ResizeChanges(int OldWidth, int OldHeight, QRegion& Changed) const;
  /// A child came, went, moved, was sized, shown or hidden (a scrolling
  /// container works out its range again).
  virtual void ChildBoundsChanged(TControl*) {}
  /// Shows or hides the window.
  void VisibleChanged() override;
  /// The window's font follows; children with ParentFont take it.
  void FontChanged() override;
  /// Puts the font's colour into the text colours of the window's palette.
  void ApplyFontColor();
  /// Repaints; children with ParentColor take the colour.
  void ColorChanged() override;
  /// The window is enabled or disabled.
  void EnabledChanged() override;
  /// The window's cursor follows.
  void CursorChanged() override;
  /// The control's own window.
  QWidget* SurfaceWidget() const override;

  /// The child controls, bottom first.
  std::vector<TControl*> FControls;
  /// The window; nullptr until made.
  QWidget* FWidget = nullptr;
  /// The window's one connection to the control (its end clears FWidget);
  /// the controls' own signals go through objects of their own.
  QMetaObject::Connection FWidgetGone;
  /// See TabOrder.
  int FTabOrder = -1;
  /// See TabStop.
  bool FTabStop = false;
  /// See ParentBackground.
  bool FParentBackground = true;
  /// Realign is at work.
  bool FAligning = false;
  /// In the destructor: the children go without repainting their places,
  /// and the window is hidden once they are gone, theirs with it.
  bool FTearingDown = false;
  /// Making the children's windows, in list order: each stacks on top.
  bool FMakingChildWindows = false;
  /// Read with TApplication::LateWindows: waits for MakeLateWindows.
  bool FLateWindow = false;

  friend class TControl;
  friend class TWinControlWidget;

 private:
  void WindowSetFocus() override;
  void WindowRepaint() override;
  QWidget* WindowClient() override;
};

/// A control without a window, painted by its parent on the parent's surface.
class TGraphicControl : public TControl {
  Q_OBJECT
 public:
  /// A non-windowed control.
  Q_INVOKABLE explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  /// The canvas Paint draws on, in the control's coordinates.
  /// Made when first asked for: a control that is never painted needs none.
  TCanvas* Canvas() const;
  /// Toolkit-internal: the parent's paint calls this with the canvas set up
  /// on the parent's surface, origin at the control's top-left corner.
  void PaintOn(QPainter* Painter);

 protected:
  /// Draws the control on Canvas; the default draws nothing.
  virtual void Paint();

 private:
  mutable std::unique_ptr<TCanvas> FCanvas;
};

/// A windowed control that draws its own face with Paint on its Canvas.
class TCustomControl : public TWinControl {
  Q_OBJECT
 public:
  /// A windowed control painted by its class.
  Q_INVOKABLE explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  /// The canvas Paint draws on, in client coordinates; made when first asked for.
  TCanvas* Canvas() const;

 protected:
  /// Draws the control's face on Canvas; the default draws nothing.
  virtual void Paint();
  /// Sets Canvas up for the window's paint and calls Paint.
  void PaintWindow(TCanvas* Canvas) override;

 private:
  mutable std::unique_ptr<TCanvas> FCanvas;
};

/// Toolkit extension. While one lives, a window that is resized and can tell
/// what its new size changes in it (a plain panel) repaints only that, instead
/// of whole: the rest of what it shows stays, drawing made through a device
/// context included. For a caller that wipes such drawing itself.
class TResizeRepaintsChanges {
 public:
  /// Starts the partial repaints (they nest).
  TResizeRepaintsChanges();
  /// Ends them when the outermost goes.
  ~TResizeRepaintsChanges();
  TResizeRepaintsChanges(const TResizeRepaintsChanges&) = delete;
  TResizeRepaintsChanges& operator=(const TResizeRepaintsChanges&) = delete;
  /// Whether one lives now.
  static bool Active();
};

/// Toolkit extension. Painters that the paint of every windowed control calls
/// after its face and before its non-windowed children, with the canvas of
/// that paint and the area it paints (client coordinates): what is to lie
/// under the controls on a container, such as a designer's grid. Key names
/// the painter for its removal.
using TUnderControlsPainter = std::function<void(TWinControl* Control, TCanvas* Canvas, const TRect& Area)>;
/// Adds a painter under Key (see TUnderControlsPainter).
void AddUnderControlsPainter(const void* Key, TUnderControlsPainter Painter);
/// Removes the painter of Key.
void RemoveUnderControlsPainter(const void* Key);

/// The control under a screen point: the window control there, or the
/// non-windowed child of it that lies at the point (hidden ones excluded,
/// disabled ones only with AllowDisabled).
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
/// The window control under a screen point.
TWinControl* FindVCLWindow(const TPoint& Pos);
/// The control of a window; nullptr when the window is none of a control.
TWinControl* FindControl(HWND Handle);

/// The shift state of the MK_ flags of a mouse message's wParam.
TShiftState KeysToShiftState(Word Keys);
/// The shift state of a key message: Shift and Ctrl as held now, Alt from the key data.
TShiftState KeyDataToShiftState(LPARAM KeyData);
