#include <QApplication>

#include "DesignWindow.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  DesignWindow Window;
  Window.show();
  return App.exec();
}
