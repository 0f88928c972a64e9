#pragma once
// Toolkit-internal: the Qt widget of a windowed control, and the way from a
// widget to its control. The widget paints the control's face (PaintWindow)
// and then its non-windowed children, and turns mouse input into the
// control's (or a non-windowed child's) mouse events and clicks. Standard controls that need a plain surface derive
// from it; those with a Qt widget of their own return that from CreateWidget.
#include <QPointer>
#include <QWidget>
#include <functional>

#include "toolkit/controls/Controls.h"

class TWinControlWidget : public QWidget {
 public:
  TWinControlWidget(TWinControl* Control, QWidget* Parent);
  TWinControl* Control() const { return FControl; }
  // Cleared when the control goes first.
  void Detach() { FControl = nullptr; }

 protected:
  void paintEvent(QPaintEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void mouseDoubleClickEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void focusInEvent(QFocusEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;
  // Tool tips: the hint of the non-windowed child under the pointer, or the
  // control's own.
  bool event(QEvent* E) override;

  // The control that takes mouse input at a point: a non-windowed child
  // there, or the control itself.
  TControl* MouseTarget(const QPoint& Pos) const;

  TWinControl* FControl;
  QPointer<TControl> FCapture;  // the control a press went to, until release
};

namespace tk {
// The windowed control whose widget W is (exactly), nullptr for any other widget.
TWinControl* ControlOfWidget(const QWidget* W);
// The windowed control whose widget is W or contains it.
TWinControl* OwningControl(const QWidget* W);
Qt::CursorShape ToQtCursor(TCursor Cursor);
// Runs F; an exception goes to Application->HandleException instead of
// unwinding through Qt. Answers false when F raised.
bool SafeCall(const std::function<void()>& F);
// Paints the non-windowed children of a control that meet Region (widget
// coordinates), in child order. For widgets of standard controls that paint
// their own face and still hold non-windowed children.
void PaintGraphicChildren(TWinControl* Control, QPainter* Painter, const QRegion& Region);
}  // namespace tk
