#pragma once
// Registration of the package: the classes that streams may name, and the
// component on a development environment's palette.
#include <vector>

#include "toolkit/core/Classes.h"

// Registers the designer and the standard control and dialog classes by
// name, so that pasting, undoing and loading can create them. Runs when the
// library is loaded; hosts may call it again.
void ClassRegistration();

// The classes ClassRegistration registers beside the designer, in their
// groups as a palette offers them: "Standard", "Additional", "Dialogs",
// "System". Dialogs and the timer are no controls.
struct TRegisteredGroup {
  String Name;
  std::vector<TPersistentClass> Classes;
};
const std::vector<TRegisteredGroup>& RegisteredGroups();
