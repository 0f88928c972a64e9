#include "DesignWindow.h"

#include <QFileDialog>
#include <QToolBar>

#include "toolkit/controls/StdCtrls.h"

DesignWindow::DesignWindow(QWidget* Parent) : QMainWindow(Parent) {
  Board = new PlanoraBoard(this);
  setCentralWidget(Board);
  QToolBar* Tools = addToolBar(tr("Design"));
  Tools->addAction(tr("Button"), this, &DesignWindow::ArmButton);
  Tools->addAction(tr("Undo"), this, [this] { Board->Designer()->Undo(); });
  Tools->addAction(tr("Save..."), this, [this] {
    const QString Name = QFileDialog::getSaveFileName(this, tr("Save design"), QString(), tr("Panels (*.pnl)"));
    if (!Name.isEmpty()) Save(Name);
  });
  // A press on the board asks which class to insert; nil inserts nothing,
  // and the press selects.
  Board->Designer()->OnInsertQuery = [this](TObject*, TControl*, TControlClass& Class) {
    if (!FArmed) return;
    Class = ClassOf<TButton>();
    FArmed = false;
  };
  Board->Designer()->OnUndoChange = [this](TObject*) { setWindowTitle(Board->Designer()->GetUndoString()); };
  resize(480, 360);
}

void DesignWindow::ArmButton() { FArmed = true; }

void DesignWindow::Save(const QString& FileName) { Board->Designer()->SaveBCToFile(FileName); }
