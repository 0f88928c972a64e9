#pragma once
// Texts and addresses of the Planora package.
#include "toolkit/core/SysUtils.h"

// The designer's one error of its own: a second designer for one owner.
inline const char* const PlanoraOneDesignerMessage = "There should only be one Planora on a form!";

// Where users find updates and information.
inline const char* const PlanoraWebAddress = "https://planora.example.org";

// The per-user settings key that remembers the first installation.
inline const char* const PlanoraRegistryKey = "Software\\Brakko\\Planora";
inline const char* const PlanoraRegistrySection = "2.0";
inline const char* const PlanoraRegistryInstalled = "Installed";

inline String PlanoraInstalledMessage() {
  return String("Congratulations! You have just installed Planora.\r\nVisit %1 for updates and information.")
      .arg(String(PlanoraWebAddress));
}
