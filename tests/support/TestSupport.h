#pragma once
// Test support: the application on Qt's offscreen platform, user input sent
// to a form's top-level window so that it travels the user's path through
// the message hook, and the window's pixels read back.
#include <functional>
#include <gtest/gtest.h>

#include "toolkit/controls/Controls.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/platform/Windows.h"

namespace testsupport {

// Reads one object block of object text (with its nested ones) onto Parent,
// owned by Owner; answers the control read.
TComponent* ReadObjectText(TComponent* Owner, TWinControl* Parent, const QByteArray& Text);

// Initializes Application once per process (offscreen unless
// QT_QPA_PLATFORM says otherwise).
void EnsureApplication();

// A form shown on screen and activated, ready for input; freed with the object.
// Bounds in screen coordinates.
class TTestForm {
 public:
  explicit TTestForm(int Width = 640, int Height = 480);
  ~TTestForm();
  TForm* Form() const { return FForm; }
  TForm* operator->() const { return FForm; }

 private:
  TForm* FForm;
};

// Runs pending events (paints, posted events) until none is left.
void ProcessEvents();

// Input at screen coordinates, delivered to the top-level window under (or,
// during a mouse grab, owning) the point, through the message hook.
void MouseMove(const TPoint& Screen, TShiftState Shift = {});
void MouseDown(const TPoint& Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
void MouseUp(const TPoint& Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
void Click(const TPoint& Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
void DoubleClick(const TPoint& Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
// Press, moves in Steps steps, release.
void Drag(const TPoint& From, const TPoint& To, TShiftState Shift = {}, int Steps = 4);
// Key press and release at the focused window of the active form; Key is a
// virtual-key code (VK_LEFT, 'C').
void KeyDown(Word Key, TShiftState Shift = {});
void KeyUp(Word Key, TShiftState Shift = {});
void KeyPress(Word Key, TShiftState Shift = {});

// The screen point of a client point of a control.
TPoint ScreenPoint(TControl* Control, int X, int Y);
TPoint ScreenCenter(TControl* Control);

// The pixels of a top-level window as they are on screen (its backing store),
// including what device contexts drew. RGB as 0x00RRGGBB.
class TWindowPixels {
 public:
  explicit TWindowPixels(TWinControl* AnyControlOfTheWindow);
  // At a screen point.
  unsigned PixelAt(const TPoint& Screen) const;
  // Number of pixels that differ from another capture of the same window.
  int DiffCount(const TWindowPixels& Other) const;
  bool operator==(const TWindowPixels& Other) const { return DiffCount(Other) == 0; }
  // Saves a PNG (for looking at a failing test).
  void Save(const String& FileName) const;

 private:
  struct Data;
  std::shared_ptr<Data> FData;
};

// Nothing that the designer drew straight onto the window is left: the
// window looks exactly as a full repaint paints it (on failure the two are
// saved as trace-now.png and trace-clean.png).
::testing::AssertionResult NoTraceLeft(TWinControl* AnyControlOfTheWindow);

// Answers the next modal message box or dialog instead of a person.
void AnswerMessageBoxes(std::function<int(const String& Text)> Answer);

}  // namespace testsupport
