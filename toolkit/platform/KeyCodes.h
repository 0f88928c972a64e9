#pragma once
// Toolkit-internal: virtual-key codes and Qt key codes in both directions.
#include <QString>

#include "toolkit/platform/Windows.h"

namespace tk {
// 0 for a key that has no virtual-key code.
Word QtKeyToVK(int QtKey);
// Qt::Key_unknown (0x01ffffff) for a code without a Qt key.
int VKToQtKey(Word VK);
// The text a key press types without modifiers ("a", "1", " "), or empty.
QString VKText(Word VK, bool Shifted);
}  // namespace tk
