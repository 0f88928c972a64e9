#pragma once
// A design board for designer tests: a shown, active form holding a white
// base panel (400 x 300 at 10, 10 of the form's client area) and a designer
// over it in edit mode. Everything is owned by the form, as in a host
// application, and goes with it.
#include <memory>

#include "TestSupport.h"
#include "designer/Planora.h"

class TPanel;
class TLabel;
class TButton;

namespace testsupport {

class TDesignBoard {
 public:
  TDesignBoard();
  ~TDesignBoard();
  TDesignBoard(const TDesignBoard&) = delete;
  TDesignBoard& operator=(const TDesignBoard&) = delete;

  TForm* Form() const { return FTestForm->Form(); }
  TPanel* Base() const { return FBase; }
  TPlanora* Planora() const { return FPlanora; }

  // Controls owned by the form, named as the designer names new controls
  // (Label1, Panel2, ...), on Parent at the given bounds.
  TLabel* AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height);
  TPanel* AddPanel(TWinControl* Parent, int Left, int Top, int Width, int Height);
  TButton* AddButton(TWinControl* Parent, int Left, int Top, int Width, int Height);

 private:
  std::unique_ptr<TTestForm> FTestForm;
  TPanel* FBase = nullptr;
  TPlanora* FPlanora = nullptr;
};

// GoogleTest fixture over one board per test. Shortcuts: Form, Base,
// Planora; screen points through At/Center; pixels through Pixels.
class DesignFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TLabel* AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    return Board->AddLabel(Parent, Left, Top, Width, Height);
  }
  TPanel* AddPanel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    return Board->AddPanel(Parent, Left, Top, Width, Height);
  }
  TButton* AddButton(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    return Board->AddButton(Parent, Left, Top, Width, Height);
  }
  // The screen point of a client point of a control, and of its centre.
  static TPoint At(TControl* Control, int X, int Y) { return ScreenPoint(Control, X, Y); }
  static TPoint Center(TControl* Control) { return ScreenCenter(Control); }
  // The form's pixels as they are now (pending paints not run).
  TWindowPixels Pixels() const;
  // The cursor over the form but off the design: the form's paint messages
  // do not reach the designer, so a repaint brings no marks back.
  void MoveCursorOffTheDesign();
  // The form's pixels after a full repaint and the marks of the selection
  // painted over it: what a screen with nothing left over shows.
  TWindowPixels RepaintedWithTheMarks();

  std::unique_ptr<TDesignBoard> Board;
  TForm* Form = nullptr;
  TPanel* Base = nullptr;
  TPlanora* Planora = nullptr;
};

}  // namespace testsupport
