// panelpad: design panels with the Planora designer and keep them in .pnl
// files. The designer library registers the classes that panel files and
// clipboard text name when it is loaded.
#include "demo/MainUnit.h"

int main(int argc, char** argv) {
  // Making and showing many widgets at once (a paste) wakes the loop once.
  Application->SetWakeOnce(true);
  // A paste or load makes the windows of what it read from the loop, in one go.
  Application->SetLateWindows(true);
  Application->Initialize(argc, argv);
  // The title of its message boxes.
  Application->SetTitle(QStringLiteral("Panelpad"));
  try {
    Application->CreateForm(MainForm);
  } catch (const Exception& E) {
    Application->ShowException(E);
    return 1;
  }
  // A file named on the command line (by a file manager, say) is opened as
  // File, Open would, once the window is up.
  if (argc > 1) {
    MainForm->Show();
    try {
      MainForm->OpenDesign(String::fromLocal8Bit(argv[1]));
    } catch (const Exception& E) {
      Application->ShowException(E);
    }
  }
  Application->Run();
  return 0;
}
