// Runs the window once as a user would, without a person: arms the board,
// clicks on it (which inserts a button through OnInsertQuery), moves the
// button, undoes the move and saves the design to the file named by the
// first argument.
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "DesignWindow.h"
#include "toolkit/controls/ExtCtrls.h"

namespace {
int Fail(const char* Why) {
  std::fprintf(stderr, "qtwindow-check: %s\n", Why);
  return 1;
}

QPoint InWindow(QWindow* Window, TControl* Control, int X, int Y) {
  const TPoint Screen = Control->ClientToScreen(TPoint{X, Y});
  return Window->mapFromGlobal(QPoint(Screen.X, Screen.Y));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: qtwindow-check DESIGN.pnl");
  QApplication App(argc, argv);
  DesignWindow Window;
  Window.show();
  Window.activateWindow();
  if (!QTest::qWaitForWindowExposed(Window.windowHandle())) return Fail("the window was not shown");
  TPlanora* Designer = Window.Board->Designer();

  // Input through the window, the path of a user's.
  Window.ArmButton();
  QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    InWindow(Window.windowHandle(), Window.Board->Base(), 40, 30));
  QCoreApplication::processEvents();
  if (Designer->DesignedControls(Window.Board->Base()).size() != 1) return Fail("the click inserted no button");
  TControl* Button = Designer->DesignedControls(Window.Board->Base()).front();
  const int Left = Button->Left();

  QWindow* W = Window.windowHandle();
  QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, InWindow(W, Button, 4, 4));
  QTest::mouseMove(W, InWindow(W, Button, 20, 4));
  QTest::mouseMove(W, InWindow(W, Button, 36, 4));
  QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, InWindow(W, Button, 36, 4));
  QCoreApplication::processEvents();
  if (Button->Left() != Left + 32) return Fail("the drag did not move the button");
  Designer->Undo();
  Button = Designer->DesignedControls(Window.Board->Base()).front();
  if (Button->Left() != Left) return Fail("undo did not take the move back");

  Window.Save(QString::fromLocal8Bit(argv[1]));
  std::printf("qtwindow-check: saved %s\n", argv[1]);
  return 0;
}
