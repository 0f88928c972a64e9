#include "DesignWindow.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QToolBar>

#include "toolkit/controls/StdCtrls.h"

DesignWindow::DesignWindow(QWidget* Parent) : QMainWindow(Parent) {
  Board = new PlanoraBoard(this);
  setCentralWidget(Board);
  QToolBar* Tools = addToolBar(tr("Design"));
  Tools->addAction(tr("Button"), this, &DesignWindow::ArmButton)->setShortcut(QKeySequence(tr("Ctrl+B")));
  // Ctrl+Z needs no shortcut: the designer takes it while the board has the focus.
  Tools->addAction(tr("Undo"), this, [this] { Board->Designer()->Undo(); });
  Tools->addAction(tr("Save"), this, &DesignWindow::SaveDesign)->setShortcut(QKeySequence::Save);
  // A press on the board asks which class to insert; nil inserts nothing,
  // and the press selects.
  Board->Designer()->OnInsertQuery = [this](TObject*, TControl*, TControlClass& Class) {
    if (!FArmed) return;
    Class = ClassOf<TButton>();
    FArmed = false;
  };
  // The title names what Undo takes back.
  Board->Designer()->OnUndoChange = [this](TObject*) { ShowUndo(); };
  ShowUndo();
  resize(480, 360);
}

void DesignWindow::ShowUndo() {
  TPlanora* Designer = Board->Designer();
  setWindowTitle(Designer->GetUndoKind() == ukNone ? tr("Design board") : Designer->GetUndoString());
}

void DesignWindow::ArmButton() { FArmed = true; }

void DesignWindow::Save(const QString& Name) { Board->Designer()->SaveBCToFile(Name); }

void DesignWindow::SaveDesign() {
  if (FileName.isEmpty())
    FileName = QFileDialog::getSaveFileName(this, tr("Save design"), QString(), tr("Panels (*.pnl)"));
  if (FileName.isEmpty()) return;
  try {
    Save(FileName);
  } catch (const Exception& E) {
    // The design stays on the board; the next Save asks for another name.
    QMessageBox::warning(this, tr("Save design"), tr("The design was not saved. %1").arg(E.Message()));
    FileName.clear();
  }
}
