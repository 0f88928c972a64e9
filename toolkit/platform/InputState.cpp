/*
 * Keeps the one input state that the whole program shares and limits points to its cursor
 * confinement.
 */
#include "toolkit/platform/InputState.h"

namespace tk {

TInputState& Input() {
  static TInputState s;
  return s;
}

QPoint ClampToClip(const QPoint& p) {
  const TInputState& s = Input();
  if (!s.Clipped) return p;
  return QPoint(qBound(s.Clip.left(), p.x(), s.Clip.right()), qBound(s.Clip.top(), p.y(), s.Clip.bottom()));
}

}  // namespace tk
