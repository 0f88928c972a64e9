// qtwindow [DESIGN.pnl]: a design board in a Qt main window. Save writes the
// design to DESIGN.pnl when it is given, else asks for a name once.
#include <QApplication>

#include "DesignWindow.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  DesignWindow Window;
  if (App.arguments().size() > 1) Window.FileName = App.arguments().at(1);
  Window.show();
  return App.exec();
}
