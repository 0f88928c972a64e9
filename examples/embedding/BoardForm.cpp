#include "BoardForm.h"

TBoardForm::TBoardForm(TComponent* AOwner) : TForm(AOwner) {
  SetBounds(100, 100, 480, 360);
  Board = new TPanel(this);  // the controls on it are designed
  Board->SetParent(this);
  Board->SetBounds(8, 8, 400, 300);
  Designer = new TPlanora(this);  // one designer per form
  Designer->SetBaseControl(Board);
  // A press on the board asks which class to insert; nil inserts nothing.
  Designer->OnInsertQuery = [](TObject*, TControl*, TControlClass& aClass) { aClass = ClassOf<TButton>(); };
  Designer->OnUndoChange = [this](TObject*) { SetCaption(Designer->GetUndoString()); };
  Designer->SetEditMode(true);
}
