// panelpad: design panels with the Planora designer and keep them in .pnl
// files. (The main window follows once the standard controls exist.)
#include "toolkit/Forms.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  return 0;
}
