// Class registration at load time and the palette registration.
#include "designer/PlanoraReg.h"

#include "designer/Planora.h"
#include "designer/Planoracnsts.h"

#if __has_include("toolkit/StdCtrls.h")
#include "toolkit/StdCtrls.h"
#define PLANORA_HAVE_STDCTRLS 1
#endif
#if __has_include("toolkit/ExtCtrls.h")
#include "toolkit/ExtCtrls.h"
#define PLANORA_HAVE_EXTCTRLS 1
#endif
#if __has_include("toolkit/Registry.h")
#include "toolkit/Registry.h"
#define PLANORA_HAVE_REGISTRY 1
#endif

void ClassRegistration() {
  RegisterClass(ClassOf<TPlanora>());
#if defined(PLANORA_HAVE_STDCTRLS) && defined(PLANORA_HAVE_EXTCTRLS)
  RegisterClasses({ClassOf<TLabel>(), ClassOf<TEdit>(), ClassOf<TMemo>(), ClassOf<TButton>(), ClassOf<TCheckBox>(),
                   ClassOf<TRadioButton>(), ClassOf<TListBox>(), ClassOf<TComboBox>(), ClassOf<TScrollBar>(),
                   ClassOf<TGroupBox>(), ClassOf<TRadioGroup>(), ClassOf<TPanel>()});
#endif
}

void Register() {
  RegisterComponents(QStringLiteral("Additional"), {ClassOf<TPlanora>()});
#ifdef PLANORA_HAVE_REGISTRY
  bool FirstTime = false;
  {
    TRegIniFile Reg(QString::fromLatin1(PlanoraRegistryKey));
    FirstTime = !Reg.ReadBool(QString::fromLatin1(PlanoraRegistrySection), QString::fromLatin1(PlanoraRegistryInstalled), false);
    Reg.WriteBool(QString::fromLatin1(PlanoraRegistrySection), QString::fromLatin1(PlanoraRegistryInstalled), true);
  }
  if (FirstTime && Application)
    Application->MessageBox(PlanoraInstalledMessage(), QStringLiteral("Information"), MB_OK | MB_ICONINFORMATION);
#endif
}

namespace {
// The registry is filled once, when the library is loaded.
const bool ClassesRegistered = (ClassRegistration(), true);
}  // namespace
