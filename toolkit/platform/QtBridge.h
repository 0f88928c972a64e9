#pragma once
// Toolkit-internal: conversions between the toolkit's values and Qt's, for the
// toolkit's own sources and the standard controls. Nothing outside toolkit/
// includes this header.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <functional>

#include "toolkit/controls/Controls.h"

class QWidget;

namespace tk {

QColor ToQColor(TColor Color);
QFont ToQFont(const TFont* Font);
Qt::CursorShape ToQtCursor(TCursor Cursor);
Qt::KeyboardModifiers ToQtModifiers(TShiftState Shift);
TShiftState FromQt(Qt::KeyboardModifiers Mods, Qt::MouseButtons Buttons = Qt::NoButton);

inline QPoint ToQPoint(const TPoint& P) { return QPoint(P.X, P.Y); }
inline TPoint FromQPoint(const QPoint& P) { return TPoint{P.x(), P.y()}; }
// Right and bottom exclusive, as the class library counts them.
inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }
inline TRect FromQRect(const QRect& R) { return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()}; }

inline HWND ToHWND(QWidget* W) { return reinterpret_cast<HWND>(W); }
// The widget of a window handle, nullptr when it names no live window.
QWidget* WidgetOf(HWND Wnd);
// The widget that shows a window's client area, where its client coordinates
// start (a form's lies below its menu bar); nullptr as WidgetOf.
QWidget* ClientWidgetOf(HWND Wnd);
// The windowed control whose widget W is (exactly), nullptr for any other widget.
TWinControl* ControlOfWidget(const QWidget* W);
// The windowed control whose widget is W or contains it.
TWinControl* OwningControl(const QWidget* W);

// Widgets get bare accessible interfaces while no assistive technology
// listens, and Qt's own from when one does (see Accessibility.cpp). Once,
// when the application starts.
void UseAccessibleStandIns();

// Runs F; an exception goes to Application->HandleException instead of
// unwinding through Qt. Answers false when F raised.
bool SafeCall(const std::function<void()>& F);

}  // namespace tk
