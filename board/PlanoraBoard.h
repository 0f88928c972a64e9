#pragma once
// A design board for applications built on Qt Widgets: a QWidget that holds
// a base panel with its designer and works as a board on a form does
// (routing, marks, keys, menus, clipboard, undo), placed in the
// application's own windows. The toolkit attaches to the application's
// QApplication; the first board makes it ready.
#include <QWidget>

#include "designer/Planora.h"

class TPanel;

/// A QWidget holding a design board: Base(), a panel that fills the widget, designed by Designer()
/// (in edit mode from the start). Both belong to Form(), a form that lives inside the widget and goes
/// with it. Hosts set the designer's events (OnInsertQuery and the others) as on any form.
class PlanoraBoard : public QWidget {
  Q_OBJECT
 public:
  /// A board in Parent; makes the toolkit ready over the running QApplication first.
  explicit PlanoraBoard(QWidget* Parent = nullptr);
  ~PlanoraBoard() override;

  /// The designer of the board.
  TPlanora* Designer() const { return FDesigner; }
  /// The base control: the panel whose controls are designed.
  TPanel* Base() const { return FBase; }
  /// The form inside the widget that owns the base panel, the designer and every designed control.
  TForm* Form() const { return FForm; }

 protected:
  /// The form, and with it the base panel, fills the widget.
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TForm* FForm = nullptr;
  TPanel* FBase = nullptr;
  TPlanora* FDesigner = nullptr;
};
