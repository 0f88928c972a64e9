#pragma once
// Toolkit-internal helpers of the standard controls.
#include <QPalette>

#include "toolkit/controls/Controls.h"

class QWidget;

namespace tk {
// While the reader fills the component: changes are not reported then.
inline bool IsReading(const TComponent* C) {
  return C->ComponentState().Contains(csReading) || C->ComponentState().Contains(csLoading);
}
// Stores Value in Field; true when that changed it, for setters that act
// only on a change.
template <class T>
bool SetField(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}
// Qt's horizontal alignment for the class library's.
inline Qt::Alignment HorizontalAlignment(TAlignment A) {
  return A == taRightJustify ? Qt::AlignRight : A == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}
// Gives a Qt widget the control's colour in the given role.
void SetWidgetColor(QWidget* W, TColor Color, QPalette::ColorRole Role);
// The face of a group box over the whole control: its colour, an etched
// frame from half the caption's height down, the caption on the frame's top.
void PaintGroupFrame(TWinControl* Control, TCanvas* Canvas);
// Splits "Text (*.a)|*.a|Other|*.b;*.c" into (description, mask) pairs.
std::vector<std::pair<String, String>> SplitFilter(const String& Filter);
}  // namespace tk
