/*
 * Runs a tree of controls on top of Qt widgets. A windowed control gets its QWidget on demand from
 * Widget(); a graphic control has none and is painted and given mouse input by its parent's
 * widget. The control's own fields are the master copy: setters change them, then call a hook such
 * as BoundsChanged that brings the widget in line. FControls holds graphic controls before
 * windowed ones, back to front, and painting, hit tests and window stacking depend on that order.
 * Windows of freshly read controls may wait in gLateWindows for MakeLateWindows.
 */
#include "toolkit/controls/Controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>
#include <QPainter>
#include <QPalette>
#include <QToolTip>
#include <algorithm>

#include "toolkit/core/Compat.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/DeviceContext.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/MessageLoop.h"
#include "toolkit/platform/QtBridge.h"

namespace tk {
// Reads back the control that Widget() registered for W. The cast is unchecked, so the owners
// registered must be windowed controls.
TWinControl* ControlOfWidget(const QWidget* W) { return static_cast<TWinControl*>(WindowOwnerOf(W)); }

TWinControl* OwningControl(const QWidget* W) {
  for (; W; W = W->parentWidget())
    if (TWinControl* c = ControlOfWidget(W)) return c;
  return nullptr;
}

bool SafeCall(const std::function<void()>& F) {
  try {
    F();
    return true;
  } catch (...) {
    // Before Application exists or after it is gone, the exception is swallowed and the false
    // result is its only trace.
    if (Application) Application->HandleException(nullptr);
    return false;
  }
}

Qt::CursorShape ToQtCursor(TCursor c) {
  switch (c) {
    case crSizeWE: return Qt::SizeHorCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crCross: return Qt::CrossCursor;
    case crNone: return Qt::BlankCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crSQLWait:
    case crHourGlass: return Qt::WaitCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

namespace {
std::vector<std::pair<const void*, TUnderControlsPainter>>& UnderControlsPainters() {
  // Made on first use, so a painter can register while other files' static objects are still being
  // set up.
  static std::vector<std::pair<const void*, TUnderControlsPainter>> painters;
  return painters;
}
}  // namespace

void PaintGraphicChildren(TWinControl* control, QPainter* p, const QRegion& region) {
  if (!UnderControlsPainters().empty()) {
    // A copy: a painter may remove itself.
    const auto painters = UnderControlsPainters();
    TCanvas canvas;
    canvas.BeginPainter(p);
    // The bounding rectangle can cover more than the region itself; painters are told the former.
    const TRect area = FromQRect(region.boundingRect());
    for (const auto& entry : painters) SafeCall([&] { entry.second(control, &canvas, area); });
    canvas.EndPainter();
  }
  for (TControl* c : control->ControlList()) {
    auto* g = qobject_cast<TGraphicControl*>(c);
    if (!g) continue;
    if (!g->Visible()) continue;
    const QRect r = ToQRect(g->BoundsRect());
    if (!region.intersects(r)) continue;
    // Each child paints with its own top left corner as (0, 0) and cannot draw outside its bounds.
    // SafeCall keeps exceptions in, so the restore is reached even when a child's Paint raises.
    p->save();
    p->setClipRect(r, Qt::IntersectClip);
    p->translate(r.topLeft());
    SafeCall([&] { g->PaintOn(p); });
    p->restore();
  }
}

}  // namespace tk

using namespace tk;

void AddUnderControlsPainter(const void* Key, TUnderControlsPainter Painter) {
  // A key has one painter at most: adding it again replaces the old one and moves it to the end of
  // the calling order.
  RemoveUnderControlsPainter(Key);
  UnderControlsPainters().emplace_back(Key, std::move(Painter));
}

void RemoveUnderControlsPainter(const void* Key) {
  auto& painters = UnderControlsPainters();
  painters.erase(std::remove_if(painters.begin(), painters.end(), [Key](const auto& E) { return E.first == Key; }),
                 painters.end());
}

// ---------------------------------------------------------------- widget

TWinControlWidget::TWinControlWidget(TWinControl* Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
  // Without tracking, Qt reports moves only while a button is held, and the cursor could not
  // follow the graphic child under the pointer.
  setMouseTracking(true);
}

void TWinControlWidget::paintEvent(QPaintEvent* e) {
  if (!FControl) return;
  QPainter p(this);
  // A control with csOpaque covers its whole surface itself, so the background fill is left out.
  if (!FControl->ControlStyle().Contains(csOpaque)) p.fillRect(e->rect(), ToQColor(FControl->Color()));
  TCanvas canvas;
  canvas.Font()->Assign(FControl->Font());
  canvas.Brush()->SetColor(FControl->Color());
  canvas.BeginPainter(&p);
  SafeCall([&] { FControl->PaintWindow(&canvas); });
  canvas.EndPainter();
  // Last, so that graphic children lie over the control's own face.
  PaintGraphicChildren(FControl, &p, e->region());
}

TControl* TWinControlWidget::MouseTarget(const QPoint& pos) const {
  if (!FControl) return nullptr;
  // Windowed children are left out because Qt sends their events to their own widgets. A disabled
  // graphic child is passed over too, so the press goes to what lies below it, at last the control
  // itself.
  TControl* c = FControl->ControlAtPos(FromQPoint(pos), false, false);
  return c ? c : FControl;
}

bool TWinControlWidget::event(QEvent* e) {
  if (e->type() != QEvent::ToolTip || !FControl) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  TControl* t = MouseTarget(help->pos());
  const String hint = t ? t->Hint() : String();
  if (hint.isEmpty()) {
    QToolTip::hideText();
    // Ignored, the event goes on to the parent widget, which may have a hint to show.
    e->ignore();
  } else {
    // The tip stays while the pointer is over the same control.
    const QRect r = t == FControl ? rect() : ToQRect(t->BoundsRect());
    QToolTip::showText(help->globalPos(), hint, this, r);
  }
  // The event ends here in both cases; QWidget's own handling would show the tool tip text that
  // Widget() set.
  return true;
}

namespace {
TMouseButton ButtonOf(Qt::MouseButton b) {
  // Buttons other than right and middle count as left.
  return b == Qt::RightButton ? mbRight : b == Qt::MiddleButton ? mbMiddle : mbLeft;
}
QPoint LocalTo(TControl* target, TWinControl* self, const QPoint& pos) {
  // A child at (10, 20) gets the widget's point (15, 27) as (5, 7).
  return target == self ? pos : pos - QPoint(target->Left(), target->Top());
}
}  // namespace

void TWinControlWidget::mousePressEvent(QMouseEvent* e) {
  TControl* t = MouseTarget(LocalPos(e));
  if (!t) return;
  // The first press takes the capture; a second button pressed meanwhile leaves it where it is.
  if (!FCapture) FCapture = t;
  const QPoint l = LocalTo(t, FControl, LocalPos(e));
  QPointer<TControl> guard(t);
  SafeCall([&] { t->OnMouseDown(t, ButtonOf(e->button()), FromQt(e->modifiers(), e->buttons()), l.x(), l.y()); });
}

// Qt sends this in place of the second press, so no capture is taken and the release that follows
// fires no Click. A double click thus gives one Click, then one DblClick.
void TWinControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  TControl* t = MouseTarget(LocalPos(e));
  if (!t) return;
  SafeCall([&] { t->DblClick(); });
}

void TWinControlWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!FControl) return;
  const QPoint pos = LocalPos(e);
  // While a button is held the pressed control keeps getting the moves, with coordinates that can
  // be negative or beyond its size.
  TControl* t = FCapture ? FCapture.data() : MouseTarget(pos);
  if (!t) return;
  // The cursor shape stays fixed during a drag. Otherwise a graphic child's own cursor comes first
  // and the control's is the fallback.
  if (!FCapture) {
    const TCursor c = t != FControl && t->Cursor() != crDefault ? t->Cursor() : FControl->Cursor();
    if (c == crDefault) unsetCursor();
    else setCursor(ToQtCursor(c));
  }
  const QPoint l = LocalTo(t, FControl, pos);
  SafeCall([&] { t->OnMouseMove(t, FromQt(e->modifiers(), e->buttons()), l.x(), l.y()); });
}

void TWinControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (!FControl) return;
  const QPoint pos = LocalPos(e);
  // Kept aside before the capture is cleared, as the click test below still needs to know where
  // the press went.
  QPointer<TControl> pressed = FCapture;
  TControl* t = pressed ? pressed.data() : MouseTarget(pos);
  // On a release, buttons() no longer includes the button let go, so the capture ends with the
  // last one.
  if (e->buttons() == Qt::NoButton) FCapture = nullptr;
  if (!t) return;
  const QPoint l = LocalTo(t, FControl, pos);
  QPointer<TControl> guard(t);
  SafeCall([&] { t->OnMouseUp(t, ButtonOf(e->button()), FromQt(e->modifiers(), e->buttons()), l.x(), l.y()); });
  // A click needs the left button, a release inside the control that took the press, and a control
  // that survived its OnMouseUp handler. Pressing and then sliding off before the release gives
  // OnMouseUp alone.
  if (guard && pressed == guard && e->button() == Qt::LeftButton && l.x() >= 0 && l.y() >= 0 && l.x() < t->Width() &&
      l.y() < t->Height())
    SafeCall([&] { t->Click(); });
}

// Not QWidget's: a plain window does not repaint when the focus comes or
// goes (that would wipe what device contexts drew on it).
void TWinControlWidget::focusInEvent(QFocusEvent*) {
  if (!FControl) return;
  // Keeps the form's active control in step when Qt itself moves the focus, by Tab or a mouse
  // press.
  if (TCustomForm* f = GetParentForm(FControl); f && f != FControl) f->SetActiveControl(FControl);
  SafeCall([&] { FControl->OnEnter(FControl); });
}

void TWinControlWidget::focusOutEvent(QFocusEvent*) {
  if (FControl) SafeCall([&] { FControl->OnExit(FControl); });
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
  // What a control refers to (its popup menu, a form's menu, a linked file
  // control) tells it of its removal through a FreeNotification link.
  SetOwnerNotifications(false);
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // A change made through Font ends ParentFont. FSyncingFont is set while SetParentFont copies the
  // parent's font, so that copy does not count as such a change.
  FFont->OnChange = [this](TObject*) {
    if (!FSyncingFont) FParentFont = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (FParent) FParent->RemoveControl(this);
  // FreeLater may keep the font beyond this object, and the callback holds a pointer to it.
  FFont->OnChange = nullptr;
  FreeLater(std::move(FFont));
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // Walks up from the new parent before anything is changed. A loop in the tree would make every
  // walk towards the root endless.
  for (TWinControl* p = AParent; p; p = p->Parent())
    if (p == this) throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetName(const String& NewName) {
  // Settled before the name changes: "Button1" captioned "Button1" takes its new name as caption,
  // while one captioned "Save" keeps it. While a control is being read its caption is left alone.
  const bool follow = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                      !ComponentState().Contains(csReading) && Name() == FText;
  TComponent::SetName(NewName);
  if (follow) SetText(NewName);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TSizeConstraints::Set(int& Field, int Value, int& Other, bool IsMax) {
  // Zero is allowed and means no limit, as Apply skips limits that are not above zero.
  if (Value < 0 || Value > TControl::MaxCoordinate)
    throw EInvalidOperation(QStringLiteral("Size constraint out of range: %1").arg(Value));
  if (Value == Field) return;
  // With a minimum of 100, setting the maximum to 80 brings the minimum down to 80 as well, so the
  // two never cross.
  Field = Value;
  // The other end of the range gives way.
  if (Value > 0 && Other > 0 && (IsMax ? Value < Other : Value > Other)) Other = Value;
  // Setting the present bounds again runs them through the new limits, which resizes a control
  // that no longer fits.
  if (FControl) FControl->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
}

void TSizeConstraints::SetMaxHeight(int Value) { Set(FMaxHeight, Value, FMinHeight, true); }
void TSizeConstraints::SetMaxWidth(int Value) { Set(FMaxWidth, Value, FMinWidth, true); }
void TSizeConstraints::SetMinHeight(int Value) { Set(FMinHeight, Value, FMaxHeight, false); }
void TSizeConstraints::SetMinWidth(int Value) { Set(FMinWidth, Value, FMaxWidth, false); }

// The order of the tests does not matter, because Set keeps each minimum at or below its maximum
// when both are set.
void TSizeConstraints::Apply(int& Width, int& Height) const {
  if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

TSizeConstraints* TControl::Constraints() const {
  // Made on first request. IsPropertyStored looks at the pointer itself, so merely asking for the
  // constraints makes them count as stored.
  if (!FConstraints) FConstraints = std::make_unique<TSizeConstraints>(const_cast<TControl*>(this));
  return FConstraints.get();
}

bool TControl::IsPropertyStored(const char* Name) const {
  // Asked for every property written: most names are told by their first
  // letter. Without a parent (a form) there is nothing to take them from.
  if (Name[0] == 'C' && qstrcmp(Name, "Color") == 0) return !FParentColor || !FParent;
  // Never asked for, no limits to write.
  if (Name[0] == 'C' && qstrcmp(Name, "Constraints") == 0) return FConstraints != nullptr;
  if (Name[0] == 'F' && qstrcmp(Name, "Font") == 0) return !FParentFont || !FParent;
  return true;
}

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* w = qobject_cast<TWinControl*>(Value)) SetParent(w);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Goes with the FreeNotification in SetPopupMenu: the menu may belong to another owner and go
  // first, and the pointer must not outlive it.
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Checked before anything is touched, so a control whose new bounds are refused keeps the old
  // ones.
  for (const int V : {ALeft, ATop, AWidth, AHeight})
    if (V > MaxCoordinate || V < -MaxCoordinate)
      throw EInvalidOperation(
          QStringLiteral("Bounds out of range: %1, %2, %3 x %4").arg(ALeft).arg(ATop).arg(AWidth).arg(AHeight));
  AWidth = std::max(0, AWidth);
  AHeight = std::max(0, AHeight);
  // Limited before the comparison: a size that the constraints push back to the present one ends
  // in the early return and causes no repaint.
  ConstrainSize(AWidth, AHeight);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  const bool windowed = FWindowed;
  // A graphic control marks its old place here and its new place once the fields have changed;
  // both need painting.
  if (!windowed) Invalidate();
  const int OldWidth = FWidth, OldHeight = FHeight;
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  if (!windowed) Invalidate();
  BoundsChanged();
  if (windowed && (AWidth != OldWidth || AHeight != OldHeight))
    static_cast<TWinControl*>(this)->FollowAnchors(AWidth - OldWidth, AHeight - OldHeight);
  // An aligned control does not choose its own place: the parent lays it out again. When the call
  // came from Realign itself, its FAligning flag stops the circle.
  if (FParent && FAlign != alNone) FParent->Realign();
  if (FParent) FParent->ChildBoundsChanged(this);
}

void TWinControl::FollowAnchors(int DX, int DY) {
  // A control being read takes its children's stored bounds as they are.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  // Walks a copy, since SetBounds runs hooks that may reorder or change the list.
  for (TControl* C : std::vector<TControl*>(FControls)) {
    const TAnchors A = C->FAnchors;
    // Left and top anchors need no move when only the size changes, and aligned children are
    // placed by Realign.
    if (C->FAlign != alNone || A == TAnchors{akLeft, akTop}) continue;
    int L = C->FLeft, T = C->FTop, W = C->FWidth, H = C->FHeight;
    // When the parent grows by 20, a child anchored left and right becomes 20 wider, one anchored
    // right only moves 20 to the right, and one with neither stays.
    if (A.Contains(akRight)) (A.Contains(akLeft) ? W : L) += DX;
    if (A.Contains(akBottom)) (A.Contains(akTop) ? H : T) += DY;
    C->SetBounds(L, T, W, H);
  }
}

void TControl::BoundsChanged() {}

int TControl::ClientWidth() const { return FWidth; }
int TControl::ClientHeight() const { return FHeight; }
// Adds what the frame takes: a control 100 wide with a client width of 96 becomes 204 wide for a
// client width of 200.
void TControl::SetClientWidth(int Value) { SetWidth(Value + (FWidth - ClientWidth())); }
void TControl::SetClientHeight(int Value) { SetHeight(Value + (FHeight - ClientHeight())); }

// Adds up positions towards the root until a windowed ancestor with a widget answers with its real
// screen position. Without a parent, Left and Top are taken as screen coordinates.
TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  const TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
  const TPoint o = ClientOrigin();
  return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
  const TPoint o = ClientOrigin();
  return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  if (!Value) Invalidate();
  FVisible = Value;
  VisibleChanged();
  // Realign skips hidden controls, so the space of one that hides goes to its aligned neighbours
  // and is taken back when it shows again.
  if (FParent && FAlign != alNone) FParent->Realign();
  if (FParent) FParent->ChildBoundsChanged(this);
}

void TControl::VisibleChanged() { Invalidate(); }

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  EnabledChanged();
}

void TControl::EnabledChanged() { Invalidate(); }

void TControl::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  FCursor = Value;
  CursorChanged();
}

void TControl::CursorChanged() {}

void TControl::SetColor(TColor Value) {
  // Cleared even if the colour is the same: a colour set by hand no longer follows the parent.
  // Code that passes a parent's colour down writes FColor directly for this reason.
  FParentColor = false;
  if (Value == FColor) return;
  FColor = Value;
  ColorChanged();
}

void TControl::ColorChanged() { Invalidate(); }

void TControl::SetParentColor(bool Value) {
  FParentColor = Value;
  if (Value && FParent && FParent->FColor != FColor) {
    FColor = FParent->FColor;
    ColorChanged();
  }
}

void TControl::SetParentFont(bool Value) {
  FParentFont = Value;
  if (Value && FParent) {
    FSyncingFont = true;
    // The assignment fires the font's OnChange, which leads to FontChanged and, in a windowed
    // control, on to its children.
    FFont->Assign(FParent->Font());
    FSyncingFont = false;
  }
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetText(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  TextChanged();
}

void TControl::TextChanged() { Invalidate(); }

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  if (FParent) FParent->Realign();
}

QWidget* TControl::SurfaceWidget() const {
  // Null until the parent has a window, which turns Invalidate and Repaint of a graphic control
  // into no-ops. Widget() never has to be called just to mark a place.
  return FParent && FParent->HandleAllocated() ? FParent->ClientSurface() : nullptr;
}

void TControl::Invalidate() {
  if (QWidget* w = SurfaceWidget()) w->update(ToQRect(BoundsRect()));
}

void TControl::Repaint() {
  if (QWidget* w = SurfaceWidget()) {
    w->repaint(ToQRect(BoundsRect()));
    ReplayDeferred();
  }
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& l = FParent->FControls;
  l.erase(std::find(l.begin(), l.end(), this));
  const bool windowed = FWindowed;
  auto firstWin = std::find_if(l.begin(), l.end(), [](TControl* c) { return c->FWindowed; });
  // Each kind stays in its own part of the list: from [g1, g2, w1], bringing g1 to the front gives
  // [g2, g1, w1]. A graphic control cannot rise above a windowed one.
  l.insert(windowed ? l.end() : firstWin, this);
  if (windowed) {
    if (auto* w = static_cast<TWinControl*>(this); w->FWidget) w->FWidget->raise();
  } else {
    Invalidate();
  }
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& l = FParent->FControls;
  l.erase(std::find(l.begin(), l.end(), this));
  const bool windowed = FWindowed;
  auto firstWin = std::find_if(l.begin(), l.end(), [](TControl* c) { return c->FWindowed; });
  // A windowed control goes first among the windowed ones, which is still after the last graphic
  // control.
  const auto at = l.insert(windowed ? firstWin : l.begin(), this);
  if (windowed) {
    // The windows stack as the list orders them: under the lowest other one.
    auto* w = static_cast<TWinControl*>(this)->FWidget;
    auto next = std::find_if(std::next(at), l.end(),
                             [](TControl* c) { return c->FWindowed && static_cast<TWinControl*>(c)->FWidget; });
    if (w && next != l.end()) w->stackUnder(static_cast<TWinControl*>(*next)->FWidget);
  } else {
    Invalidate();
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// ---------------------------------------------------------------- TWinControl

namespace {
// Controls read with LateWindows whose windows wait, in the order read:
// made in that order, each stacks where its place in its parent's list is.
std::vector<TWinControl*> gLateWindows;
}  // namespace

// Code holding a plain TControl tests this flag and then uses static_cast, so it may be true only
// for objects of this class.
TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FWindowed = true; }

// The loop that deletes the children ends because each child's destructor takes it off FControls
// through RemoveControl.
TWinControl::~TWinControl() {
  // Emptied, not erased: MakeLateWindows may be walking the list by index at this moment.
  if (FLateWindow) std::replace(gLateWindows.begin(), gLateWindows.end(), this, static_cast<TWinControl*>(nullptr));
  if (TCustomForm* f = GetParentForm(this); f && f != this && f->FActiveControl == this) f->FActiveControl = nullptr;
  // Known to be on its way (with what it owns) before its children go: what
  // hears of their removal must not paint it, or them.
  Destroying();
  // Child controls go with their container, as on the platform.
  FTearingDown = true;
  while (!FControls.empty()) delete FControls.back();
  if (FWidget) {
    QWidget* w = FWidget;
    // Cleared first, so that whatever runs during the steps below finds no widget on this control.
    FWidget = nullptr;
    UnregisterWindow(w);
    // Only our own connections: Qt's (its accessibility cache's among them)
    // must still hear of the widget's end, or they keep answering for a
    // widget that is gone, and for any later one at the same address.
    // One connection cut by its handle: asked to find them all, Qt walks
    // every signal of the widget.
    QObject::disconnect(FWidgetGone);
    // Until deleteLater takes effect the widget can still get events; once detached, its handlers
    // return early. A widget of another class has nothing to detach.
    if (auto* cw = dynamic_cast<TWinControlWidget*>(w)) cw->Detach();
    // A child's window is left to the container's, which hides it with the
    // rest: hidden on its own, each would uncover its place for a repaint
    // that the container's place covers.
    if (!(FParent && FParent->FTearingDown) || w->isWindow()) w->hide();
    // Later, not now: the widget may be in the middle of handling an event.
    w->deleteLater();
  }
}

bool TWinControl::ContainsControl(TControl* Control) const {
  for (TControl* c = Control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) const {
  // From the end of the list, where the topmost controls are, so the first hit is the one the user
  // sees.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!AllowWinControls && c->FWindowed) continue;
    if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
    if (PtInRect(c->BoundsRect(), Pos)) return c;
  }
  return nullptr;
}

HWND TWinControl::Handle() { return ToHWND(Widget()); }

QWidget* TWinControl::CreateWidget(QWidget* ParentWidget) { return new TWinControlWidget(this, ParentWidget); }

QWidget* TWinControl::Widget() {
  if (FWidget) return FWidget;
  // The parent's window comes first, as this one is placed in it. Making it also makes the windows
  // of its windowed children, and so often this one.
  if (FParent) FParent->Widget();
  QWidget* pw = FParent ? FParent->ClientSurface() : nullptr;
  if (FWidget) return FWidget;  // created by the parent's creation
  QWidget* w = CreateWidget(pw);
  if (w->parentWidget() != pw) w->setParent(pw);
  // A new window comes on top of its siblings; one made late (a control
  // read with its window made once loaded) stacks where its place in the
  // list is, below the windows of the controls that follow it.
  if (FParent && !FParent->FMakingChildWindows) {
    const auto& l = FParent->FControls;
    // base() of the reverse hit points just past this control. In [A, this, B, C], if only C has a
    // widget, this one goes under C.
    auto it = std::find(l.rbegin(), l.rend(), this);
    if (it != l.rend()) {
      auto next = std::find_if(it.base(), l.end(),
                               [](TControl* c) { return c->FWindowed && static_cast<TWinControl*>(c)->FWidget; });
      if (next != l.end()) w->stackUnder(static_cast<TWinControl*>(*next)->FWidget);
    }
  }
  FWidget = w;
  RegisterWindow(w, this);
  // Qt may destroy the widget first, for example along with its parent widget; the control then
  // forgets it and can make another. The comparison keeps a newer widget from being forgotten in
  // its place.
  FWidgetGone = QObject::connect(w, &QObject::destroyed, this, [this](QObject* o) {
    UnregisterWindow(static_cast<QWidget*>(o));
    if (FWidget == o) FWidget = nullptr;
  });
  w->setMouseTracking(true);
  // Without a parent widget this is a window of its own, whose place and showing are not settled
  // here.
  if (pw) w->setGeometry(FLeft, FTop, FWidth, FHeight);
  w->setEnabled(FEnabled);
  // A control that takes its parent's font and has it already leaves the
  // widget inheriting it, which costs Qt nothing.
  if (const QFont F = ToQFont(FFont.get()); !FParentFont || !pw || w->font() != F) w->setFont(F);
  ApplyFontColor();
  if (FCursor != crDefault) w->setCursor(ToQtCursor(FCursor));
  if (FTabStop) w->setFocusPolicy(Qt::StrongFocus);
  if (!FHint.isEmpty()) w->setToolTip(FHint);
  // Children made in list order each land on top of the one before, which is already right, so
  // they skip the search for their place.
  FMakingChildWindows = true;
  for (TControl* c : FControls)
    if (c->FWindowed) static_cast<TWinControl*>(c)->Widget();
  FMakingChildWindows = false;
  // Shown after its children are made, so they appear together with it.
  if (pw) w->setVisible(FVisible);
  return FWidget;
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
  QPainter* p = Canvas ? Canvas->Painter() : nullptr;
  if (!p) throw EInvalidOperation(QStringLiteral("Cannot paint %1: the canvas does not draw").arg(Name()));
  QWidget* w = Widget();
  // A control that was never shown has no laid-out, polished widget yet.
  w->ensurePolished();
  w->render(p, QPoint(X, Y), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // When the parent has no window yet there is nothing to do: its Widget() makes this one along
  // with its own.
  if (FWidget || !FParent || !FParent->HandleAllocated()) return;
  if (!Application || !Application->LateWindows()) {
    Widget();
    return;
  }
  // The children come with this window; one call makes all that wait.
  if (gLateWindows.empty()) Application->QueueCall(Application, [] { MakeLateWindows(); });
  gLateWindows.push_back(this);
  FLateWindow = true;
}

void TWinControl::MakeLateWindows(const TWinControl* Within) {
  if (gLateWindows.empty()) return;
  // Made one at a time from the front: a control freed meanwhile has left
  // the list, and one asked for first has its window already.
  bool Left = false;
  // The size is read afresh on each round, because making a window can add controls to the list or
  // empty it.
  for (size_t I = 0; I < gLateWindows.size(); ++I) {
    TWinControl* C = gLateWindows[I];
    if (!C) continue;
    // Controls outside Within keep their places and their order for a later call.
    if (Within && !Within->ContainsControl(C)) {
      Left = true;
      continue;
    }
    // The slot is emptied before Widget() runs, since creating a window can lead back into this
    // function.
    gLateWindows[I] = nullptr;
    C->FLateWindow = false;
    if (!C->FWidget && C->FParent && C->FParent->HandleAllocated()) C->Widget();
  }
  // Only a list with nothing left is cleared. Loaded queues a call just when it finds the list
  // empty, so dropping waiting entries here would leave them without a window.
  if (!Left) gLateWindows.clear();
}

void TWinControl::InsertControl(TControl* Control) {
  Control->FParent = this;
  const bool windowed = Control->FWindowed;
  auto firstWin = std::find_if(FControls.begin(), FControls.end(), [](TControl* c) { return c->FWindowed; });
  // A new control goes on top of its own kind: windowed ones at the end, graphic ones just before
  // the first windowed one.
  FControls.insert(windowed ? FControls.end() : firstWin, Control);
  if (Control->FParentColor && Control->FColor != FColor) {
    Control->FColor = FColor;
    Control->ColorChanged();
  }
  if (Control->FParentFont) Control->SetParentFont(true);
  if (windowed) {
    auto* wc = static_cast<TWinControl*>(Control);
    if (FWidget) {
      if (wc->FWidget) {
        // Qt hides a widget when its parent changes, so geometry and visibility have to be set
        // again afterwards.
        wc->FWidget->setParent(ClientSurface());
        wc->FWidget->setGeometry(wc->FLeft, wc->FTop, wc->FWidth, wc->FHeight);
        wc->FWidget->setVisible(wc->FVisible);
      } else if (!wc->ComponentState().Contains(csLoading)) {
        wc->Widget();
      }
    } else if (wc->FWidget) {
      wc->FWidget->hide();
    }
  } else {
    Control->Invalidate();
  }
  if (Control->FAlign != alNone) Realign();
  ChildBoundsChanged(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
  auto it = std::find(FControls.begin(), FControls.end(), Control);
  if (it == FControls.end()) return;
  // When ~TControl calls this, the cast fails even for a windowed control: that part of the object
  // is already destroyed and its widget dealt with.
  if (auto* wc = qobject_cast<TWinControl*>(Control)) {
    if (wc->FWidget) {
      wc->FWidget->hide();
      // Left inside the parent's widget, it would be destroyed together with it.
      wc->FWidget->setParent(nullptr);
    }
  } else if (!FTearingDown) {
    Control->Invalidate();
  }
  FControls.erase(it);
  Control->FParent = nullptr;
  // A container on its way out has nothing left to repaint or arrange.
  if (Control->FAlign != alNone && !FTearingDown) Realign();
  if (!FTearingDown) ChildBoundsChanged(Control);
}

void TWinControl::Realign() {
  // SetBounds on an aligned child asks its parent to realign; the flag ends that recursion at
  // once.
  if (FAligning) return;
  FAligning = true;
  TRect r = ClientRect();
  // Each kind takes its share from what the earlier ones left. In 200 x 100, a top control 20 high
  // gets the full width, a left one 50 wide then gets 50 x 80, and a client one gets the remaining
  // 150 x 80.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      if (c->FAlign != kind || !c->FVisible) continue;
      switch (kind) {
        case alTop:
          c->SetBounds(r.Left, r.Top, r.Width(), c->FHeight);
          // Read after SetBounds, so a height changed by the control's constraints is what counts.
          r.Top += c->FHeight;
          break;
        case alBottom:
          c->SetBounds(r.Left, r.Bottom - c->FHeight, r.Width(), c->FHeight);
          r.Bottom -= c->FHeight;
          break;
        case alLeft:
          c->SetBounds(r.Left, r.Top, c->FWidth, r.Height());
          r.Left += c->FWidth;
          break;
        case alRight:
          c->SetBounds(r.Right - c->FWidth, r.Top, c->FWidth, r.Height());
          r.Right -= c->FWidth;
          break;
        default: c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
      }
    }
  }
  FAligning = false;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Children owned by another component than Root are left out.
  for (TControl* c : FControls)
    if (c->Owner() == Root) Proc(c);
}

bool TWinControl::CanFocus() const {
  // One hidden or disabled ancestor is enough to rule the focus out, although this control's own
  // flags may both be true.
  for (const TWinControl* c = this; c; c = c->Parent())
    if (!c->FVisible || !c->FEnabled) return false;
  TCustomForm* f = GetParentForm(const_cast<TWinControl*>(this));
  return f && f->Visible();
}

void TWinControl::SetFocus() {
  QWidget* w = Widget();
  TCustomForm* f = GetParentForm(this);
  // Recorded before the form is activated, so the form already names this control when it becomes
  // active.
  if (f && f != this) f->SetActiveControl(this);
  if (f && !f->Active()) tk::ActivateForm(f);
  w->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return FWidget && FWidget->hasFocus(); }

void TWinControl::SetTabOrder(int Value) { FTabOrder = Value; }

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (FWidget) FWidget->setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

void TWinControl::WindowSetFocus() { SetFocus(); }

void TWinControl::WindowRepaint() { Repaint(); }

QWidget* TWinControl::WindowClient() { return ClientSurface(); }

void TWinControl::Invalidate() {
  if (FWidget) FWidget->update();
}

void TWinControl::Repaint() {
  // A paint now shows the windows that wait on this one: made after it,
  // they would paint over what it drew on their places.
  MakeLateWindows(this);
  QWidget* w = Widget();
  w->repaint();
  ReplayDeferred();
}

void TWinControl::Update() {
  MakeLateWindows();
  if (!FWidget) return;
  QWidget* top = FWidget->window();
  // Delivers only the update requests waiting for this window, not input or timers. Qt may post
  // them to the widget or to its native window, so both are served.
  QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
  if (top->windowHandle()) QCoreApplication::sendPostedEvents(top->windowHandle(), QEvent::UpdateRequest);
  ReplayDeferred();
}

// FVisible is only this control's wish; isVisible() also needs the widgets around it to be shown.
bool TWinControl::Showing() const { return FVisible && FWidget && FWidget->isVisible(); }

TPoint TWinControl::ClientOrigin() const {
  if (FWidget) return FromQPoint(FWidget->mapToGlobal(QPoint(0, 0)));
  return TControl::ClientOrigin();
}

void TWinControl::BoundsChanged() {
  if (FWidget && !FWidget->isWindow()) {
    const QSize Old = FWidget->size();
    QRegion Changed;
    // Qt repaints a widget with static contents only where its new size
    // uncovers it; the window adds what else its size changes.
    const bool Partly = TResizeRepaintsChanges::Active() && FWidget->isVisible() && Old != QSize(FWidth, FHeight) &&
                        ResizeChanges(Old.width(), Old.height(), Changed);
    // Set for this one resize only. Left on, later resizes outside the scope would repaint too
    // little.
    if (Partly) FWidget->setAttribute(Qt::WA_StaticContents);
    FWidget->setGeometry(FLeft, FTop, FWidth, FHeight);
    if (Partly) {
      FWidget->setAttribute(Qt::WA_StaticContents, false);
      FWidget->update(Changed);
    }
  }
  // Needed without a widget as well, as aligned children keep their bounds in fields.
  Realign();
}

// False says that the control cannot name the changed parts, and the whole widget is repainted. An
// override that answers true has to put in the region what the resize changes beyond the newly
// uncovered area.
bool TWinControl::ResizeChanges(int, int, QRegion&) const { return false; }

namespace {
// A count, not a flag, so that scopes can nest and the inner one's end does not switch the outer
// one off.
int gResizeRepaintsChanges = 0;
}
TResizeRepaintsChanges::TResizeRepaintsChanges() { ++gResizeRepaintsChanges; }
TResizeRepaintsChanges::~TResizeRepaintsChanges() { --gResizeRepaintsChanges; }
bool TResizeRepaintsChanges::Active() { return gResizeRepaintsChanges > 0; }

void TWinControl::VisibleChanged() {
  if (FWidget && !FWidget->isWindow() && FParent) FWidget->setVisible(FVisible);
}

// Qt's widgets draw their texts in the palette's colours, not the font's:
// the font's colour goes into the text roles, and the default colour gives
// them back to the application's palette. Push buttons keep the
// button text colour, as the platform's do.
void TWinControl::ApplyFontColor() {
  if (!FWidget) return;
  const TColor Color = FFont->Color();
  const QPalette& App = QApplication::palette();
  QPalette P = FWidget->palette();
  bool Changed = false;
  for (const QPalette::ColorRole Role : {QPalette::Text, QPalette::WindowText}) {
    // clWindowText stands for the default, so going back to it restores the application's own
    // colour for each role.
    const QColor C = Color == clWindowText ? App.color(Role) : ToQColor(Color);
    // The disabled colours are not touched, so a disabled control still shows its text greyed.
    if (P.color(QPalette::Active, Role) == C && P.color(QPalette::Inactive, Role) == C) continue;
    P.setColor(QPalette::Active, Role, C);
    P.setColor(QPalette::Inactive, Role, C);
    Changed = true;
  }
  if (Changed) FWidget->setPalette(P);
}

void TWinControl::FontChanged() {
  if (FWidget) FWidget->setFont(ToQFont(FFont.get()));
  ApplyFontColor();
  // Each child that takes the font runs its own FontChanged, which carries it down the tree; a
  // child with a font of its own stops it there.
  for (TControl* c : FControls)
    if (c->FParentFont) c->SetParentFont(true);
  Invalidate();
}

void TWinControl::ColorChanged() {
  for (TControl* c : FControls)
    if (c->FParentColor && c->FColor != FColor) {
      // Set directly to keep the child's ParentColor. A child that already has the colour is
      // skipped, along with everything below it.
      c->FColor = FColor;
      c->ColorChanged();
    }
  Invalidate();
}

void TWinControl::EnabledChanged() {
  // Qt disables the widgets inside along with this one, while the child controls keep their own
  // Enabled values.
  if (FWidget) FWidget->setEnabled(FEnabled);
}

void TWinControl::CursorChanged() {
  if (!FWidget) return;
  if (FCursor == crDefault) FWidget->unsetCursor();
  else FWidget->setCursor(ToQtCursor(FCursor));
}

QWidget* TWinControl::SurfaceWidget() const { return FWidget; }

void TWinControl::PaintWindow(TCanvas* Canvas) {}

// ---------------------------------------------------------------- graphic and custom controls

namespace {
TCanvas* MadeOnDemand(std::unique_ptr<TCanvas>& Canvas) {
  if (!Canvas) Canvas = std::make_unique<TCanvas>();
  return Canvas.get();
}
}  // namespace

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
TGraphicControl::~TGraphicControl() { FreeLater(std::move(FCanvas)); }

TCanvas* TGraphicControl::Canvas() const { return MadeOnDemand(FCanvas); }

void TGraphicControl::PaintOn(QPainter* Painter) {
  TCanvas* C = Canvas();
  // Copied for each paint, so drawing starts in the control's font whatever the last Paint left on
  // the canvas.
  C->Font()->Assign(Font());
  C->BeginPainter(Painter);
  Paint();
  C->EndPainter();
}

void TGraphicControl::Paint() {}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}
TCustomControl::~TCustomControl() { FreeLater(std::move(FCanvas)); }

TCanvas* TCustomControl::Canvas() const { return MadeOnDemand(FCanvas); }

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(TCanvas* Canvas) {
  TCanvas* C = this->Canvas();
  C->Font()->Assign(Font());
  // Draws with the painter of the canvas passed in, but through this control's own canvas, which
  // is the one Paint reaches by Canvas().
  C->BeginPainter(Canvas->Painter());
  Paint();
  C->EndPainter();
}

// ---------------------------------------------------------------- hit tests and key states

TWinControl* FindVCLWindow(const TPoint& Pos) {
  for (TCustomForm* f : tk::FormsTopFirst()) {
    if (!f->HandleAllocated() || !f->Widget()->isVisible()) continue;
    QWidget* w = f->Widget();
    if (!QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(ToQPoint(Pos))) continue;
    // The topmost form at the point decides; forms below it are not searched even if this finds
    // nothing.
    return WindowAt(f, ToQPoint(Pos), false);
  }
  return nullptr;
}

TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
  TWinControl* w = nullptr;
  for (TCustomForm* f : tk::FormsTopFirst()) {
    if (!f->HandleAllocated() || !f->Widget()->isVisible()) continue;
    QWidget* fw = f->Widget();
    if (!QRect(fw->mapToGlobal(QPoint(0, 0)), fw->size()).contains(ToQPoint(Pos))) continue;
    w = WindowAt(f, ToQPoint(Pos), AllowDisabled);
    break;
  }
  if (!w) return nullptr;
  const TPoint Local = w->ScreenToClient(Pos);
  // Outside the client area, on a frame for instance, the window itself is the target and its
  // children are not tried.
  if (!PtInRect(w->ClientRect(), Local)) return w;
  TControl* c = w->ControlAtPos(Local, AllowDisabled);
  return c ? c : w;
}

TWinControl* FindControl(HWND Handle) { return ControlOfWidget(WidgetOf(Handle)); }

TShiftState KeysToShiftState(Word Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s.Include(ssShift);
  if (Keys & MK_CONTROL) s.Include(ssCtrl);
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  // The flags in Keys do not cover Alt, so the keyboard is asked. A negative GetKeyState result
  // means that the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  // Alt comes from the key message's own data, whereas Shift and Ctrl are asked of the keyboard.
  if (KeyData & KF_ALTDOWN_BIT) s.Include(ssAlt);
  return s;
}
