#include "board/PlanoraBoard.h"

#include <QResizeEvent>

#include "toolkit/controls/ExtCtrls.h"

PlanoraBoard::PlanoraBoard(QWidget* Parent) : QWidget(Parent) {
  if (!Application->Initialized()) {
    // The QApplication exists already; Initialize takes it over.
    static int argc = 0;
    Application->Initialize(argc, nullptr);
  }
  FForm = new TForm(nullptr);
  FForm->SetBounds(0, 0, std::max(1, width()), std::max(1, height()));
  FBase = new TPanel(FForm);
  FBase->SetName(QStringLiteral("Panel1"));
  FBase->SetParent(FForm);
  FBase->SetAlign(alClient);
  // A blank surface: a panel's default caption would be written across it.
  FBase->SetCaption(String());
  FBase->SetColor(clWhite);
  FDesigner = new TPlanora(FForm);
  FDesigner->SetBaseControl(FBase);
  FForm->EmbedIn(this);
  FForm->Show();
  setFocusProxy(FForm->Widget());
  setFocusPolicy(Qt::StrongFocus);
  FDesigner->SetEditMode(true);
}

PlanoraBoard::~PlanoraBoard() {
  // The form frees the designer before the panel it designs.
  delete FForm;
}

void PlanoraBoard::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FForm->SetBounds(0, 0, width(), height());
}
