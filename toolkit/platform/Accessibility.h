#pragma once
// Toolkit-internal: accessible interfaces while no assistive technology
// listens (see Accessibility.cpp).

namespace tk {
// Widgets get bare accessible interfaces while nothing listens, and Qt's
// own from when something does. Once, when the application starts.
void UseAccessibleStandIns();
}  // namespace tk
