// The designer on a board form: click on the board to insert a button.
#include "BoardForm.h"

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  TBoardForm* Form;
  Application->CreateForm(Form);
  Application->Run();
}
