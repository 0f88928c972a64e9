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
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)
enum TCursor {
  crSizeWE = -9,
  crSizeNWSE = -8,
  crSizeNS = -7,
  crSizeNESW = -6,
  crSizeAll = -22,
  crUpArrow = -10,
  crIBeam = -4,
  crCross = -3,
  crArrow = -2,
  crNone = -1,
  crDefault = 0,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
  crHourGlass = -11
};
Q_ENUM_NS(TCursor)
enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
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
using TAnchors = TSet<TAnchorKind>;
TK_DECLARE_SET(TAnchors)

enum TControlStyleItem {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

using TControlClass = TComponentClass;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, QChar&>;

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
 public:
  Q_INVOKABLE explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Also the caption, while the caption still reads the old name (csSetCaption).
  void SetName(const String& NewName) override;

  TWinControl* Parent() const { return FParent; }
  // Moves the control into another container's child list (at the top of
  // the z-order) or out of any (nullptr).
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value);
  void SetTop(int Value);
  void SetWidth(int Value);
  void SetHeight(int Value);
  // Negative sizes are clamped to 0. Values beyond MaxCoordinate either way
  // are refused (EInvalidOperation): no window can take them, and sums of
  // them would overflow.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  static constexpr int MaxCoordinate = 16777215;
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);
  // Screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& P) const;
  TPoint ScreenToClient(const TPoint& P) const;

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents up to a top-level window that is on
  // screen.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  TCursor Cursor() const { return FCursor; }
  virtual void SetCursor(TCursor Value);
  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  String Caption() const { return FText; }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() const { return FText; }
  virtual void SetText(const String& Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  TAlign Align() const { return FAlign; }
  virtual void SetAlign(TAlign Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  // The parent's edges the control keeps its distance to when the parent
  // is resized: anchored right (or bottom) alone it moves, anchored to both
  // sides it stretches. Aligned controls follow their alignment instead.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }

  // A windowed control (a TWinControl).
  bool IsWindowed() const { return FWindowed; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

  // Schedules a repaint of the control's area.
  virtual void Invalidate();
  // Paints the control's area at once.
  virtual void Repaint();
  // Carries out pending paints at once.
  virtual void Update();
  void Refresh() { Repaint(); }
  // Top of / bottom of the parent's z-order (windowed controls stay above
  // non-windowed ones).
  void BringToFront();
  void SendToBack();

  // Simulates a click (fires OnClick).
  virtual void Click();
  virtual void DblClick();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Color and Font are not stored while they are the parent's.
  bool IsPropertyStored(const char* Name) const override;

 protected:
  // A change of bounds, visibility, colour or font: keeps the window (or the
  // parent's surface for a non-windowed control) in step.
  virtual void BoundsChanged();
  virtual void VisibleChanged();
  virtual void FontChanged();
  // Colour, Caption/Text, Enabled and Cursor changes (the default repaints;
  // standard controls pass them on to their Qt widget).
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();
  virtual void CursorChanged();
  // The Qt widget that paints this control: its own window, or its parent's.
  virtual QWidget* SurfaceWidget() const;

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true, FEnabled = true, FParentColor = true, FParentFont = true, FShowHint = false;
  TCursor FCursor = crDefault;
  TColor FColor = clWindow;
  std::unique_ptr<TFont> FFont;
  String FText, FHint;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  TPopupMenu* FPopupMenu = nullptr;
  TControlStyle FControlStyle;
  bool FSyncingFont = false;  // the parent's font is being copied in
  bool FWindowed = false;     // a TWinControl (cheaper to ask than a cast)

  friend class TWinControl;
};

class TWinControl : public TControl, public tk::TWindowOwner {
  Q_OBJECT
  Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
  Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
 public:
  Q_INVOKABLE explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  // A control read from a stream gets its window here, once its properties
  // are all in, when its parent has one.
  void Loaded() override;

  // Child controls in z-order, bottom first: non-windowed ones, then windowed.
  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const { return FControls.at(size_t(Index)); }
  const std::vector<TControl*>& ControlList() const { return FControls; }
  bool ContainsControl(TControl* Control) const;
  // The visible (or with AllowDisabled, also disabled) child at a client point,
  // topmost first; windowed children only when AllowWinControls.
  TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false) const;

  // The window, created on first use (with the windows of its parents).
  HWND Handle();
  bool HandleAllocated() const { return FWidget != nullptr; }
  void HandleNeeded() { Handle(); }
  // Toolkit-internal: the Qt widget of the window.
  QWidget* Widget();
  // Toolkit-internal: the widget that holds the child windows and on which
  // the non-windowed children paint (a form keeps them below its menu bar);
  // nullptr while there is no window.
  virtual QWidget* ClientSurface() const { return FWidget; }

  // Draws the control and its children as they look now, its top-left at
  // (X, Y) on Canvas, which must be one that draws (a bitmap's).
  void PaintTo(TCanvas* Canvas, int X, int Y);

  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);

  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  bool Showing() const override;
  TPoint ClientOrigin() const override;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // Children owned by Root, in child order.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // Toolkit-internal: maintained by TControl::SetParent.
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  // Lays out aligned children after a change of size or of their alignment.
  void Realign();
  // Moves or stretches the children anchored right or bottom by a change
  // of this control's size.
  void FollowAnchors(int DX, int DY);

 protected:
  // Creates the Qt widget of the window. Standard controls return their own
  // widget class; the default paints the colour and the non-windowed children.
  virtual QWidget* CreateWidget(QWidget* ParentWidget);
  // Defaults of an edit-like control: its own size, a tab stop and its own
  // window-coloured face instead of the parent's colour.
  void SetEditDefaults(int AWidth, int AHeight) {
    FWidth = AWidth;
    FHeight = AHeight;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
  }
  // Paints the window's own face (before its non-windowed children).
  virtual void PaintWindow(TCanvas* Canvas);
  void BoundsChanged() override;
  // Under TResizeRepaintsChanges: whether a resize from the old size changes
  // only part of what the window shows, and which part, in its new client
  // coordinates (the rest stays on screen). The default repaints whole.
  virtual bool ResizeChanges(int OldWidth, int OldHeight, QRegion& Changed) const;
  // A child came, went, moved, was sized, shown or hidden (a scrolling
  // container works out its range again).
  virtual void ChildBoundsChanged(TControl*) {}
  void VisibleChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void CursorChanged() override;
  QWidget* SurfaceWidget() const override;

  std::vector<TControl*> FControls;
  QWidget* FWidget = nullptr;
  int FTabOrder = -1;
  bool FTabStop = false;
  bool FAligning = false;
  // In the destructor: the children go without repainting their places,
  // and the window is hidden once they are gone, theirs with it.
  bool FTearingDown = false;
  // Making the children's windows, in list order: each stacks on top.
  bool FMakingChildWindows = false;

  friend class TControl;
  friend class TWinControlWidget;

 private:
  void WindowSetFocus() override;
  void WindowRepaint() override;
  QWidget* WindowClient() override;
};

class TGraphicControl : public TControl {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  // Made when first asked for: a control that is never painted needs none.
  TCanvas* Canvas() const;
  // Toolkit-internal: the parent's paint calls this with the canvas set up
  // on the parent's surface, origin at the control's top-left corner.
  void PaintOn(QPainter* Painter);

 protected:
  virtual void Paint();

 private:
  mutable std::unique_ptr<TCanvas> FCanvas;
};

class TCustomControl : public TWinControl {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const;  // made when first asked for

 protected:
  virtual void Paint();
  void PaintWindow(TCanvas* Canvas) override;

 private:
  mutable std::unique_ptr<TCanvas> FCanvas;
};

// Toolkit extension. While one lives, a window that is resized and can tell
// what its new size changes in it (a plain panel) repaints only that, instead
// of whole: the rest of what it shows stays, drawing made through a device
// context included. For a caller that wipes such drawing itself.
class TResizeRepaintsChanges {
 public:
  TResizeRepaintsChanges();
  ~TResizeRepaintsChanges();
  TResizeRepaintsChanges(const TResizeRepaintsChanges&) = delete;
  TResizeRepaintsChanges& operator=(const TResizeRepaintsChanges&) = delete;
  static bool Active();
};

// Toolkit extension. Painters that the paint of every windowed control calls
// after its face and before its non-windowed children, with the canvas of
// that paint and the area it paints (client coordinates): what is to lie
// under the controls on a container, such as a designer's grid. Key names
// the painter for its removal.
using TUnderControlsPainter = std::function<void(TWinControl* Control, TCanvas* Canvas, const TRect& Area)>;
void AddUnderControlsPainter(const void* Key, TUnderControlsPainter Painter);
void RemoveUnderControlsPainter(const void* Key);

// The control under a screen point: the window control there, or the
// non-windowed child of it that lies at the point (hidden ones excluded,
// disabled ones only with AllowDisabled).
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
// The window control under a screen point.
TWinControl* FindVCLWindow(const TPoint& Pos);
TWinControl* FindControl(HWND Handle);

TShiftState KeysToShiftState(Word Keys);
TShiftState KeyDataToShiftState(LPARAM KeyData);
