/*
 * Keeps the registry of widgets that count as windows, each with its owner, and converts colours
 * and shift states between the toolkit and Qt. A handle is the widget's own address, valid only
 * while the registry holds it, so a widget has to be unregistered before it is destroyed.
 */
#include "toolkit/platform/QtBridge.h"

#include <QHash>
#include <QWidget>

namespace tk {
namespace {
QHash<const QWidget*, TWindowOwner*>& Windows() {
  static QHash<const QWidget*, TWindowOwner*> h;
  return h;
}
}  // namespace

void RegisterWindow(QWidget* W, TWindowOwner* Owner) { Windows().insert(W, Owner); }
void UnregisterWindow(const QWidget* W) { Windows().remove(W); }

QWidget* WidgetOf(HWND Wnd) {
  // The pointer is only compared with the registered keys, not dereferenced, so a handle already
  // unregistered can be passed.
  auto* w = reinterpret_cast<QWidget*>(Wnd);
  return w && Windows().contains(w) ? w : nullptr;
}

QWidget* ClientWidgetOf(HWND Wnd) {
  QWidget* w = WidgetOf(Wnd);
  // WindowOwnerOf accepts nullptr, so an unknown handle falls through and returns nullptr.
  if (TWindowOwner* o = WindowOwnerOf(w))
    if (QWidget* client = o->WindowClient()) return client;
  return w;
}

TWindowOwner* WindowOwnerOf(const QWidget* W) { return W ? Windows().value(W, nullptr) : nullptr; }

QWidget* OwningWindow(const QWidget* W) {
  // The search starts at W itself, so a registered widget is its own window.
  for (; W; W = W->parentWidget())
    if (Windows().contains(W)) return const_cast<QWidget*>(W);
  return nullptr;
}

QColor ToQColor(TColor c) {
  if (c == clNone) return QColor(Qt::transparent);
  const std::int32_t rgb = ColorToRGB(c == clDefault ? clWindow : c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

Qt::KeyboardModifiers ToQtModifiers(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s.Contains(ssShift)) m |= Qt::ShiftModifier;
  if (s.Contains(ssCtrl)) m |= Qt::ControlModifier;
  if (s.Contains(ssAlt)) m |= Qt::AltModifier;
  return m;
}

TShiftState FromQt(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s;
  if (m & Qt::ShiftModifier) s.Include(ssShift);
  if (m & Qt::ControlModifier) s.Include(ssCtrl);
  if (m & Qt::AltModifier) s.Include(ssAlt);
  if (b & Qt::LeftButton) s.Include(ssLeft);
  if (b & Qt::RightButton) s.Include(ssRight);
  if (b & Qt::MiddleButton) s.Include(ssMiddle);
  return s;
}

}  // namespace tk
