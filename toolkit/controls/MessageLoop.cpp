#include "toolkit/controls/MessageLoop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "toolkit/core/Compat.h"
#include "toolkit/platform/DeviceContext.h"
#include "toolkit/platform/KeyCodes.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"

namespace tk {

TCustomForm* FormOfWindow(const QWindow* w) {
  if (!w || !Screen) return nullptr;
  for (int i = 0, n = Screen->FormCount(); i < n; ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->HandleAllocated() && f->Widget()->windowHandle() == w) return f;
  }
  return nullptr;
}

TCustomForm* EmbeddedFormOf(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* f = qobject_cast<TCustomForm*>(ControlOfWidget(const_cast<QWidget*>(w))); f && f->Embedded()) return f;
  return nullptr;
}

TCustomForm* FormAt(const QWindow* win, const QPoint& screen) {
  if (TCustomForm* f = FormOfWindow(win)) return f;
  if (!win || !Screen) return nullptr;
  for (int i = 0, n = Screen->FormCount(); i < n; ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (!f->Embedded()) continue;
    QWidget* w = f->Widget();
    if (w->isVisible() && w->window()->windowHandle() == win &&
        QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(screen))
      return f;
  }
  return nullptr;
}

TCustomForm* KeyForm(const QWindow* win) {
  if (TCustomForm* f = FormOfWindow(win)) return f;
  TCustomForm* f = EmbeddedFormOf(QApplication::focusWidget());
  return f && f->Widget()->window()->windowHandle() == win ? f : nullptr;
}

TWinControl* WindowAt(TWinControl* root, const QPoint& screen, bool allowDisabled) {
  TWinControl* hit = root;
  QPoint local = screen - ToQPoint(root->ClientOrigin());
  for (;;) {
    // Children show only inside the client area (not under a scroll bar).
    if (local.x() < 0 || local.y() < 0 || local.x() >= hit->ClientWidth() || local.y() >= hit->ClientHeight())
      return hit;
    TWinControl* next = nullptr;
    const auto& kids = hit->ControlList();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      TControl* c = *it;
      if (!c->IsWindowed()) break;  // non-windowed ones lie below all windowed ones
      auto* wc = static_cast<TWinControl*>(c);
      if (local.x() >= wc->Left() && local.y() >= wc->Top() && local.x() < wc->Left() + wc->Width() &&
          local.y() < wc->Top() + wc->Height() && wc->Visible() && (wc->Enabled() || allowDisabled) &&
          wc->HandleAllocated()) {
        next = wc;
        break;
      }
    }
    if (!next) return hit;
    hit = next;
    local = screen - ToQPoint(hit->ClientOrigin());
  }
}

namespace {
WPARAM MouseKeyFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM w = 0;
  if (b & Qt::LeftButton) w |= MK_LBUTTON;
  if (b & Qt::RightButton) w |= MK_RBUTTON;
  if (b & Qt::MiddleButton) w |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) w |= MK_SHIFT;
  if (m & Qt::ControlModifier) w |= MK_CONTROL;
  return w;
}

LPARAM PackPoint(int x, int y) { return LPARAM((std::uint32_t(y) << 16) | (std::uint32_t(x) & 0xFFFF)); }

LPARAM KeyData(const QKeyEvent* e, bool down) {
  std::uint32_t d = 1 | ((e->nativeScanCode() & 0xFF) << 16);
  if (e->modifiers() & Qt::AltModifier) d |= std::uint32_t(KF_ALTDOWN_BIT);
  if (!down) d |= (1u << 30) | (1u << 31);
  else if (e->isAutoRepeat()) d |= 1u << 30;
  return LPARAM(d);
}

// The windowed control that has the keyboard focus in a form, else the form.
TWinControl* FocusTarget(TCustomForm* form) {
  if (TWinControl* c = OwningControl(QApplication::focusWidget()))
    if (GetParentForm(c) == form) return c;
  return form;
}

bool IsOurs(TCustomForm* form) { return form && !QApplication::activePopupWidget(); }
}  // namespace
}  // namespace tk

using namespace tk;

bool TMessageFilter::eventFilter(QObject* obj, QEvent* e) {
  // Input and paints find the windows that controls read with LateWindows
  // wait for in place.
  switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::UpdateRequest:
    case QEvent::Expose: TWinControl::MakeLateWindows(); break;
    default: break;
  }
  switch (e->type()) {
    case QEvent::MouseMove:
      if (obj->isWindowType()) return MouseEvent(static_cast<QWindow*>(obj), static_cast<QMouseEvent*>(e));
      if (obj->isWidgetType()) return MouseMove(static_cast<QWidget*>(obj), static_cast<QMouseEvent*>(e));
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      if (obj->isWindowType()) return MouseEvent(static_cast<QWindow*>(obj), static_cast<QMouseEvent*>(e));
      return false;
    case QEvent::Wheel:
      if (obj->isWindowType()) return WheelEvent(static_cast<QWindow*>(obj), e);
      return false;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: return FSwallowedDrag && obj->isWidgetType();
    case QEvent::ShortcutOverride: {
      QWidget* top = obj->isWidgetType() ? static_cast<QWidget*>(obj)->window() : nullptr;
      TCustomForm* form =
          top ? KeyForm(top->windowHandle()) : (obj->isWindowType() ? KeyForm(static_cast<QWindow*>(obj)) : nullptr);
      if (!IsOurs(form)) return false;
      auto* ke = static_cast<QKeyEvent*>(e);
      if (FDelivering) {
        ke->accept();
        return true;
      }
      // The override climbs the focus widget's parents; run the key once.
      if (FKey.Valid && FKey.Key == ke->key() && FKey.Time == ke->timestamp()) return false;
      const bool consumed = KeyDown(form, ke);
      FKey.Valid = true;
      FKey.Key = ke->key();
      FKey.Time = ke->timestamp();
      FKey.Consumed = consumed;
      if (consumed) {
        // Accepting the override keeps Qt's own shortcuts from running it a
        // second time; the key press that follows is dropped below.
        ke->accept();
        return true;
      }
      return false;
    }
    case QEvent::KeyPress:
      if (obj->isWindowType()) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (FKey.Valid && FKey.Key == ke->key() && FKey.Time == ke->timestamp()) {
          FKey.Valid = false;
          return FKey.Consumed;
        }
        FKey.Valid = false;
        TCustomForm* form = KeyForm(static_cast<QWindow*>(obj));
        return IsOurs(form) && KeyDown(form, ke);
      }
      if (obj->isWidgetType() && obj == QApplication::focusWidget())
        return FocusKey(static_cast<QWidget*>(obj), static_cast<QKeyEvent*>(e));
      return false;
    case QEvent::KeyRelease:
      if (obj->isWindowType()) return KeyUp(static_cast<QWindow*>(obj), static_cast<QKeyEvent*>(e));
      if (obj->isWidgetType() && obj == QApplication::focusWidget())
        return FocusKey(static_cast<QWidget*>(obj), static_cast<QKeyEvent*>(e));
      return false;
    case QEvent::Paint: {
      if (!obj->isWidgetType()) return false;
      Application->CountPaint();
      if (!Application->OnMessage) return false;
      auto* w = static_cast<QWidget*>(obj);
      if (!ControlOfWidget(w)) return false;
      TMsg m;
      m.hwnd = ToHWND(w);
      m.message = WM_PAINT;
      m.time = GetTickCount();
      m.pt = FromQPoint(Input().Cursor);
      BeginPaintHook();
      const bool handled = Application->DispatchHook(m);
      EndPaintHook();
      return handled;
    }
    default: return false;
  }
}

bool TMessageFilter::MouseEvent(QWindow* win, QMouseEvent* e) {
  TInputState& in = Input();
  const Qt::MouseButtons before = in.Buttons;
  const QPoint pos = ClampToClip(GlobalPos(e));
  in.Cursor = pos;
  in.Buttons = e->buttons();
  in.Modifiers = e->modifiers();
  const QEvent::Type type = e->type();
  const bool allUp = type == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton;

  bool handled = false;
  if (type == QEvent::MouseMove) {
    // Reported where Qt delivers it (MouseMove below): the widget it picks
    // is the window under the cursor, or the one holding the mouse. Qt
    // delivers no move while a button is held that no widget pressed, and
    // knows nothing of the confinement: those the loop reports here.
    FMoveReported = FSwallowedDrag || pos != GlobalPos(e);
    if (!FMoveReported) return false;
  }
  // A drag goes on with the form it began on, also off an embedded form.
  TCustomForm* form = FormAt(win, pos);
  if (!form && before != Qt::NoButton) form = FPressForm;
  if (type == QEvent::MouseButtonPress && before == Qt::NoButton) FPressForm = form;
  if (type == QEvent::MouseButtonDblClick) {
    // The press before it was already reported as the double click.
    handled = FLastPressDropped;
  } else if (IsOurs(form) && Application->OnMessage) {
    Cardinal msg = WM_MOUSEMOVE;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
      const Qt::MouseButton b = e->button();
      const Cardinal base = b == Qt::RightButton    ? WM_RBUTTONDOWN
                            : b == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                    : WM_LBUTTONDOWN;
      if (type == QEvent::MouseButtonRelease) {
        msg = base + 1;
      } else {
        const QPoint d = pos - FLastPress.Pos;
        const int dist = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        const bool dbl =
            FLastPress.Button == b &&
            e->timestamp() - FLastPress.Time < ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
            qAbs(d.x()) <= dist && qAbs(d.y()) <= dist;
        msg = dbl ? base + 2 : base;
        FLastPress.Button = dbl ? Qt::NoButton : b;
        FLastPress.Time = e->timestamp();
        FLastPress.Pos = pos;
      }
    }
    TWinControl* target = nullptr;
    if (QWidget* g = QWidget::mouseGrabber()) target = OwningControl(g);
    if (!target && before != Qt::NoButton && FPressTarget) target = FPressTarget;
    if (!target) target = WindowAt(form, pos, false);
    const TPoint c = target->ScreenToClient(FromQPoint(pos));
    TMsg m;
    m.hwnd = ToHWND(target->Widget());
    m.message = msg;
    m.wParam = MouseKeyFlags(e->buttons(), e->modifiers());
    m.lParam = PackPoint(c.X, c.Y);
    m.time = Cardinal(e->timestamp());
    m.pt = FromQPoint(pos);
    ReplayDeferred();
    handled = Application->DispatchHook(m);
    if (type == QEvent::MouseMove) handled = handled || FSwallowedDrag;
    if (type == QEvent::MouseButtonPress) {
      FLastPressDropped = handled;
      if (before == Qt::NoButton) {
        FSwallowedDrag = handled;
        FPressTarget = handled ? nullptr : target;
      }
    }
  }
  if (allUp) {
    FSwallowedDrag = false;
    FPressTarget = nullptr;
    FPressForm = nullptr;
  }
  return handled;
}

bool TMessageFilter::MouseMove(QWidget* w, QMouseEvent* e) {
  // Qt hands an ignored move on to the parents; it is one message.
  if (FMoveReported || !e->spontaneous()) return FSwallowedDrag;
  FMoveReported = true;
  if (!Application->OnMessage || QApplication::activePopupWidget()) return FSwallowedDrag;
  TWinControl* target = OwningControl(w);
  while (target && !target->Enabled() && target->Parent()) target = target->Parent();
  if (!target || !qobject_cast<TCustomForm*>(GetParentForm(target))) return FSwallowedDrag;
  const TInputState& in = Input();
  // In the target's client coordinates (a form's client lies below its menu bar).
  const QPoint c = ToQPoint(target->ScreenToClient(FromQPoint(GlobalPos(e))));
  TMsg m;
  m.hwnd = ToHWND(target->Widget());
  m.message = WM_MOUSEMOVE;
  m.wParam = MouseKeyFlags(e->buttons(), e->modifiers());
  m.lParam = PackPoint(c.x(), c.y());
  m.time = Cardinal(e->timestamp());
  m.pt = FromQPoint(in.Cursor);
  ReplayDeferred();
  const bool handled = Application->DispatchHook(m);
  // Nothing under a designer's drag sees the mouse.
  return handled || FSwallowedDrag;
}

bool TMessageFilter::WheelEvent(QWindow* win, QEvent* ev) {
  auto* e = static_cast<QWheelEvent*>(ev);
  TInputState& in = Input();
  in.Cursor = ClampToClip(e->globalPosition().toPoint());
  in.Modifiers = e->modifiers();
  TCustomForm* form = FormAt(win, in.Cursor);
  if (!IsOurs(form) || !Application->OnMessage) return false;
  TWinControl* target = FocusTarget(form);
  TMsg m;
  m.hwnd = ToHWND(target->Widget());
  m.message = WM_MOUSEWHEEL;
  m.wParam =
      (WPARAM(std::uint16_t(std::int16_t(e->angleDelta().y()))) << 16) | MouseKeyFlags(e->buttons(), e->modifiers());
  m.lParam = PackPoint(in.Cursor.x(), in.Cursor.y());
  m.time = Cardinal(e->timestamp());
  m.pt = FromQPoint(in.Cursor);
  return Application->DispatchHook(m);
}

bool TMessageFilter::KeyDown(TCustomForm* form, QKeyEvent* e) {
  TInputState& in = Input();
  const Word vk = QtKeyToVK(e->key());
  in.Modifiers = e->modifiers();
  if (vk) in.KeysDown.insert(vk);
  Word key = vk;
  if (Application->OnMessage) {
    TMsg m;
    m.hwnd = ToHWND(FocusTarget(form)->Widget());
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    m.lParam = KeyData(e, true);
    m.time = Cardinal(e->timestamp());
    m.pt = FromQPoint(in.Cursor);
    ReplayDeferred();
    if (Application->DispatchHook(m)) return true;
    // The hook may change the key: the new one goes on in its place, and
    // key 0 goes nowhere.
    key = Word(m.wParam);
    if (key != vk && key == 0) return true;
  }
  if (TMainMenu* menu = form->Menu(); menu && key) {
    const TShortCut sc = ShortCut(key, FromQt(e->modifiers()));
    bool ran = false;
    SafeCall([&] { ran = menu->IsShortCut(sc); });
    if (ran) return true;
  }
  if (key == vk) return false;
  DeliverChangedKey(form, e, key);
  return true;
}

// Delivers a key that the hook changed to the widget with the focus, in
// place of the key that came (which the caller drops): the focused control's
// key events and its widget see the new key, typing what it types. It has
// been through the hook and the menu already, so it skips both, and Qt's own
// shortcuts; it goes once the key in hand is done with, as Qt's shortcut map
// is still busy with that one.
void TMessageFilter::DeliverChangedKey(TCustomForm* form, const QKeyEvent* e, Word key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != form->Widget()->window()) target = form->Widget();
  QString text = VKText(key, e->modifiers() & Qt::ShiftModifier);
  if ((e->modifiers() & Qt::ControlModifier) && key >= 'A' && key <= 'Z') text = QString(QChar(key - 'A' + 1));
  const QEvent::Type type = e->type() == QEvent::KeyRelease ? QEvent::KeyRelease : QEvent::KeyPress;
  const Qt::KeyboardModifiers mods = e->modifiers();
  const bool repeat = e->isAutoRepeat();
  QPointer<QWidget> to(target);
  QMetaObject::invokeMethod(
      this,
      [this, to, type, key, mods, text, repeat] {
        if (!to) return;
        QKeyEvent changed(type, VKToQtKey(key), mods, text, repeat);
        FDelivering = true;
        QCoreApplication::sendEvent(to, &changed);
        FDelivering = false;
      },
      Qt::QueuedConnection);
}

bool TMessageFilter::KeyUp(QWindow* win, QKeyEvent* e) {
  TInputState& in = Input();
  const Word vk = QtKeyToVK(e->key());
  in.Modifiers = e->modifiers();
  in.KeysDown.remove(vk);
  TCustomForm* form = KeyForm(win);
  if (!IsOurs(form) || !Application->OnMessage) return false;
  TMsg m;
  m.hwnd = ToHWND(FocusTarget(form)->Widget());
  m.message = WM_KEYUP;
  m.wParam = vk;
  m.lParam = KeyData(e, false);
  m.time = Cardinal(e->timestamp());
  m.pt = FromQPoint(in.Cursor);
  if (Application->DispatchHook(m)) return true;
  // A changed key goes on in place of this one, as on the way down.
  const Word key = Word(m.wParam);
  if (key == vk) return false;
  if (key) DeliverChangedKey(form, e, key);
  return true;
}

// The focused control's own key events, before its widget sees the key.
bool TMessageFilter::FocusKey(QWidget* w, QKeyEvent* e) {
  TWinControl* c = OwningControl(w);
  if (!c) return false;
  Word key = QtKeyToVK(e->key());
  const TShiftState shift = FromQt(e->modifiers());
  bool drop = false;
  if (e->type() == QEvent::KeyPress) {
    if (c->OnKeyDown) {
      SafeCall([&] { c->OnKeyDown(c, key, shift); });
      drop = key == 0;
    }
    if (!drop && c->OnKeyPress && !e->text().isEmpty()) {
      QChar ch = e->text().at(0);
      SafeCall([&] { c->OnKeyPress(c, ch); });
      drop = ch.isNull();
    }
  } else if (c->OnKeyUp) {
    SafeCall([&] { c->OnKeyUp(c, key, shift); });
    drop = key == 0;
  }
  return drop;
}
