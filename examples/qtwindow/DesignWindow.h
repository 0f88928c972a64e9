#pragma once
// A main window of the application's own: a tool bar that arms the board
// with a button to insert and saves the design, and the board.
#include <QMainWindow>

#include "board/PlanoraBoard.h"

class DesignWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit DesignWindow(QWidget* Parent = nullptr);
  PlanoraBoard* Board = nullptr;
  // Where Save writes; empty until the user names a file.
  QString FileName;

  // The next press on the board inserts a button.
  void ArmButton();
  void Save(const QString& FileName);

 private:
  // Saves to FileName, asking for one first when there is none.
  void SaveDesign();
  void ShowUndo();
  bool FArmed = false;
};
