#pragma once
// Toolkit-internal: conversions between the toolkit's values and Qt's, and
// the windows the window system knows of, for the toolkit's sources and for
// tests that look at what reaches Qt. Hosts do not include this header.
#include <QColor>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>

#include "toolkit/core/Colors.h"
#include "toolkit/platform/Handles.h"

class QWidget;

namespace tk {

QColor ToQColor(TColor Color);
Qt::KeyboardModifiers ToQtModifiers(TShiftState Shift);
TShiftState FromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons = Qt::NoButton);

inline QPoint ToQPoint(const TPoint& P) { return QPoint(P.X, P.Y); }
inline TPoint FromQPoint(const QPoint& P) { return TPoint{P.x(), P.y()}; }
// Right and bottom exclusive, as the class library counts them.
inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
inline TRect FromQRect(const QRect& R) { return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

// A mouse event's positions, in whole pixels (Qt 6 gives them as QPointF).
inline QPoint GlobalPos(const QMouseEvent* E) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return E->globalPosition().toPoint();
#else
  return E->globalPos();
#endif
}
inline QPoint LocalPos(const QMouseEvent* E) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  return E->position().toPoint();
#else
  return E->pos();
#endif
}

inline HWND ToHWND(QWidget* W) { return reinterpret_cast<HWND>(W); }

// A widget becomes a window (and its handle valid) while registered with
// its owner (TWindowOwner, Handles.h).
void RegisterWindow(QWidget* W, TWindowOwner* Owner);
void UnregisterWindow(const QWidget* W);
// The widget of a window handle, nullptr when it names no live window.
QWidget* WidgetOf(HWND Wnd);
// The widget that shows a window's client area, where its client coordinates
// start (a form's lies below its menu bar); nullptr as WidgetOf.
QWidget* ClientWidgetOf(HWND Wnd);
// The owner of the window W is (exactly), nullptr for any other widget.
TWindowOwner* WindowOwnerOf(const QWidget* W);
// The window that is W or contains it, nullptr when none does.
QWidget* OwningWindow(const QWidget* W);

}  // namespace tk
