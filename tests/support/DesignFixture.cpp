/*
 * Builds the design board for a test and takes it down again, in one of two forms chosen at
 * compile time. With the standard control headers present the board is real; without them its
 * constructor throws, and the fixture skips the test before making one. SetUp starts the
 * application, creates the board and copies its pointers into the fixture. TearDown clears those
 * pointers first and then destroys the board, whose form takes the controls with it.
 */
#include "DesignFixture.h"

#if __has_include("toolkit/controls/StdCtrls.h") && __has_include("toolkit/controls/ExtCtrls.h")
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"
#define PLANORA_HAVE_STD_CONTROLS 1
#endif

namespace testsupport {

#ifdef PLANORA_HAVE_STD_CONTROLS
namespace {

// "Label" + the first number from 1 that no component of Owner carries.
void NameControl(TComponent* Owner, TControl* Control) {
  // Drops the leading T of the class name, so TLabel gives Label. Counting starts at 1 for each
  // new control, so a gap is filled: with Label1 and Label3 present the next is Label2.
  const String Base = Control->ClassName().mid(1);
  for (int I = 1;; ++I) {
    const String Name = Base + QString::number(I);
    if (!Owner->FindComponent(Name)) {
      Control->SetName(Name);
      return;
    }
  }
}

// The form is the owner even when Parent is a nested panel, which keeps names unique across the
// whole form. Name and bounds are set before the parent, so the control first shows in its final
// place.
template <class T>
T* AddControl(TForm* Form, TWinControl* Parent, int Left, int Top, int Width, int Height) {
  T* Control = new T(Form);
  NameControl(Form, Control);
  Control->SetBounds(Left, Top, Width, Height);
  Control->SetParent(Parent);
  ProcessEvents();
  return Control;
}

}  // namespace

TDesignBoard::TDesignBoard() : FTestForm(std::make_unique<TTestForm>()) {
  FBase = AddControl<TPanel>(Form(), Form(), 10, 10, 400, 300);
  FBase->SetColor(clWhite);
  FPlanora = new TPlanora(Form());
  FPlanora->SetName(QStringLiteral("Planora1"));
  FPlanora->SetBaseControl(FBase);
  FPlanora->SetEditMode(true);
  ProcessEvents();
}

// AddControl places the label while it may still size itself, so the bounds are set again once
// that is off and the caption is in.
TLabel* TDesignBoard::AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
  TLabel* Label = AddControl<TLabel>(Form(), Parent, Left, Top, Width, Height);
  // Keeps the bounds asked for, whatever the caption's size.
  Label->SetAutoSize(false);
  Label->SetCaption(Label->Name());
  Label->SetBounds(Left, Top, Width, Height);
  return Label;
}

TPanel* TDesignBoard::AddPanel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
  return AddControl<TPanel>(Form(), Parent, Left, Top, Width, Height);
}

TButton* TDesignBoard::AddButton(TWinControl* Parent, int Left, int Top, int Width, int Height) {
  TButton* Button = AddControl<TButton>(Form(), Parent, Left, Top, Width, Height);
  Button->SetCaption(Button->Name());
  return Button;
}

#else
// The standard controls are not built yet: boards cannot be set up.
TDesignBoard::TDesignBoard() { throw Exception(QStringLiteral("standard controls missing")); }
// These only satisfy the linker: the constructor throws, so there is no board to call them on.
TLabel* TDesignBoard::AddLabel(TWinControl*, int, int, int, int) { return nullptr; }
TPanel* TDesignBoard::AddPanel(TWinControl*, int, int, int, int) { return nullptr; }
TButton* TDesignBoard::AddButton(TWinControl*, int, int, int, int) { return nullptr; }
#endif

// Only the test form is freed here. The base panel and the designer are owned by that form.
TDesignBoard::~TDesignBoard() = default;

void DesignFixture::SetUp() {
#ifndef PLANORA_HAVE_STD_CONTROLS
  GTEST_SKIP() << "standard controls not built yet";
#else
  EnsureApplication();
  Board = std::make_unique<TDesignBoard>();
  Form = Board->Form();
  Base = Board->Base();
  Planora = Board->Planora();
#endif
}

// Also runs after a skipped SetUp, when Form is still null.
void DesignFixture::TearDown() {
  // The next test starts with the cursor off its design, wherever this one
  // left it: over the design, every repaint brings back marks.
  if (Form) MoveCursorOffTheDesign();
  Planora = nullptr;
  Base = nullptr;
  Form = nullptr;
  Board.reset();
  ProcessEvents();
}

// Two pixels in from the top right corner, clear of the base panel, which starts at 10, 10 and is
// 400 wide.
void DesignFixture::MoveCursorOffTheDesign() { MouseMove(Form->ClientToScreen(Point(Form->ClientWidth() - 2, 2))); }

TWindowPixels DesignFixture::RepaintedWithTheMarks() {
  Form->Repaint();
  ProcessEvents();
  // Must follow the repaint and its events, as painting the form later would cover the marks.
  Planora->PaintSelection();
  return Pixels();
}

TWindowPixels DesignFixture::Pixels() const { return TWindowPixels(Form); }

}  // namespace testsupport
