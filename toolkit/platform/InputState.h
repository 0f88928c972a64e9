#pragma once
// Toolkit-internal: the input state as the message loop last saw it (cursor
// position, cursor confinement, keys and buttons held), which the cursor and
// key-state calls answer from.
#include <QPoint>
#include <QRect>
#include <QSet>

namespace tk {

struct TInputState {
  QPoint Cursor;  // screen position as the loop last saw it, clamped
  bool Clipped = false;
  QRect Clip;  // right and bottom inclusive (QRect)
  Qt::MouseButtons Buttons;
  Qt::KeyboardModifiers Modifiers;
  QSet<int> KeysDown;  // virtual-key codes
};
TInputState& Input();
// P moved into the confinement, when there is one.
QPoint ClampToClip(const QPoint& P);

}  // namespace tk
