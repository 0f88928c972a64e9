// Class registration at load time and the palette registration.
#include "designer/PlanoraReg.h"

#include "designer/Planora.h"
#include "designer/Planoracnsts.h"

#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/FileCtrl.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/MPlayer.h"
#include "toolkit/controls/Mask.h"
#include "toolkit/controls/Outline.h"
#include "toolkit/controls/Registry.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/controls/Tabs.h"

// Fills the class registry when the library loads and, as a separate step, offers the designer on
// a palette with a greeting the first time. The groups below feed ClassRegistration, which the
// constant at the end of the file runs during static initialisation. The table is a local static,
// built on the first call and shared by later ones, so it is ready however early in loading it is
// asked for.
const std::vector<TRegisteredGroup>& RegisteredGroups() {
  static const std::vector<TRegisteredGroup> Groups{
      {QStringLiteral("Standard"),
       {ClassOf<TLabel>(), ClassOf<TEdit>(), ClassOf<TMemo>(), ClassOf<TButton>(), ClassOf<TCheckBox>(),
        ClassOf<TRadioButton>(), ClassOf<TListBox>(), ClassOf<TComboBox>(), ClassOf<TScrollBar>(), ClassOf<TGroupBox>(),
        ClassOf<TRadioGroup>(), ClassOf<TPanel>()}},
      {QStringLiteral("Additional"),
       {ClassOf<TBitBtn>(), ClassOf<TSpeedButton>(), ClassOf<TTabSet>(), ClassOf<TNotebook>(), ClassOf<TMaskEdit>(),
        ClassOf<TOutline>(), ClassOf<TStringGrid>(), ClassOf<TDrawGrid>(), ClassOf<TImage>(), ClassOf<TShape>(),
        ClassOf<TBevel>(), ClassOf<THeader>(), ClassOf<TScrollBox>()}},
      {QStringLiteral("Dialogs"),
       {ClassOf<TOpenDialog>(), ClassOf<TSaveDialog>(), ClassOf<TFontDialog>(), ClassOf<TColorDialog>(),
        ClassOf<TPrintDialog>(), ClassOf<TPrinterSetupDialog>(), ClassOf<TFindDialog>(), ClassOf<TReplaceDialog>()}},
      {QStringLiteral("System"),
       {ClassOf<TTimer>(), ClassOf<TPaintBox>(), ClassOf<TFileListBox>(), ClassOf<TDirectoryListBox>(),
        ClassOf<TDriveComboBox>(), ClassOf<TFilterComboBox>(), ClassOf<TMediaPlayer>()}},
  };
  return Groups;
}

void ClassRegistration() {
  // The designer is in none of the groups, so it needs a call of its own; a class added to a group
  // is registered by the loop.
  RegisterClass(ClassOf<TPlanora>());
  for (const TRegisteredGroup& Group : RegisteredGroups())
    for (TPersistentClass Class : Group.Classes) RegisterClass(Class);
}

void Register() {
  RegisterComponents(String("Additional"), {ClassOf<TPlanora>()});
  bool FirstTime = false;
  {
    // Closed on every way out, also when reading or writing fails.
    TRegIniFile Reg{String(PlanoraRegistryKey)};
    const String Section = String(PlanoraRegistrySection);
    const String Ident = String(PlanoraRegistryInstalled);
    // The read must come before the write. With no value stored it gives the default false, so
    // FirstTime is true; the next run reads the true written here and stays silent.
    FirstTime = !Reg.ReadBool(Section, Ident, false);
    Reg.WriteBool(Section, Ident, true);
  }
  // Shown after the block, so the settings are already closed while the message waits for the
  // user.
  if (FirstTime) MessageDlg(PlanoraInstalledMessage(), mtInformation, {mbOK}, 0);
}

namespace {
// The registry is filled once, when the library is loaded.
const bool kClassesRegistered = (ClassRegistration(), true);
}  // namespace
