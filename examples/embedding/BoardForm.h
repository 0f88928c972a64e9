#pragma once
// A form with a panel whose controls the end user designs.
#include "designer/Planora.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

class TBoardForm : public TForm {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TBoardForm(TComponent* AOwner);
  TPanel* Board;
  TPlanora* Designer;
};
