// Runs the board form once as a user would, without a person: shows it,
// clicks on the board (which inserts a button through OnInsertQuery) and
// saves the design to the file named by the first argument.
#include <QApplication>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "BoardForm.h"

namespace {
int Fail(const char* Why) {
  std::fprintf(stderr, "embedding-check: %s\n", Why);
  return 1;
}

// The designed controls on the board: its children but the grab handles.
int ButtonsOn(TWinControl* Board) {
  int Buttons = 0;
  for (int i = 0; i < Board->ControlCount(); ++i) {
    TControl* C = Board->Controls(i);
    if (!TPlanora::IsGrabHandle(C) && C->ClassName() == QStringLiteral("TButton")) ++Buttons;
  }
  return Buttons;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: embedding-check DESIGN.pnl");
  Application->Initialize(argc, argv);
  TBoardForm* Form;
  Application->CreateForm(Form);
  Form->Show();
  QWidget* Window = Form->Widget();
  Window->activateWindow();
  if (!QTest::qWaitForWindowExposed(Window->windowHandle())) return Fail("the form was not shown");
  if (!Form->Board->Showing()) return Fail("the board is not showing");

  // A click through the form's window, the path of a user's input.
  const TPoint Screen = Form->Board->ClientToScreen(TPoint{40, 30});
  const QPoint Local = Window->windowHandle()->mapFromGlobal(QPoint(Screen.X, Screen.Y));
  QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, Qt::NoModifier, Local);
  QCoreApplication::processEvents();
  if (ButtonsOn(Form->Board) != 1) return Fail("the click inserted no button");

  Form->Designer->SaveBCToFile(String::fromLocal8Bit(argv[1]));
  std::printf("embedding-check: saved %s\n", argv[1]);
  return 0;
}
