#pragma once
// Registration of the package: the classes that streams may name, and the
// component on a development environment's palette.

// Registers the designer and the standard control and dialog classes by
// name, so that pasting, undoing and loading can create them. Runs when the
// library is loaded; hosts may call it again.
void ClassRegistration();
