// panelpad: design panels with the Planora designer and keep them in .pnl
// files. The designer library registers the classes that panel files and
// clipboard text name when it is loaded.
#include "demo/MainUnit.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  // The title of its message boxes.
  Application->SetTitle(QStringLiteral("Panelpad"));
  try {
    Application->CreateForm(MainForm);
  } catch (const Exception& E) {
    Application->ShowException(E);
    return 1;
  }
  Application->Run();
  return 0;
}
