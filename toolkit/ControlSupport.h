#pragma once
// Toolkit-internal helpers of the standard controls.
#include <QPalette>

#include "toolkit/Controls.h"

class QWidget;

namespace tk {
// While the reader fills the component: changes are not reported then.
inline bool IsReading(const TComponent* C) {
  return C->ComponentState().Contains(csReading) || C->ComponentState().Contains(csLoading);
}
// Gives a Qt widget the control's colour in the given role.
void SetWidgetColor(QWidget* W, TColor Color, QPalette::ColorRole Role);
// Splits "Text (*.a)|*.a|Other|*.b;*.c" into (description, mask) pairs.
std::vector<std::pair<String, String>> SplitFilter(const String& Filter);
}  // namespace tk
