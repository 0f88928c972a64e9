#pragma once
// Registration of the package: the classes that streams may name, and the
// component on a development environment's palette.
#include <vector>

#include "toolkit/core/Classes.h"

/// Registers the designer and the standard control and dialog classes by
/// name, so that pasting, undoing and loading can create them. Runs when the
/// library is loaded; hosts may call it again.
void ClassRegistration();

/// One group of the classes ClassRegistration registers beside the designer.
struct TRegisteredGroup {
  /// The group's name: "Standard", "Additional", "Dialogs" or "System".
  String Name;
  /// Its classes, in palette order.
  std::vector<TPersistentClass> Classes;
};
/// The classes ClassRegistration registers beside the designer, in their
/// groups as a palette offers them. Dialogs and the timer are no controls.
const std::vector<TRegisteredGroup>& RegisteredGroups();
