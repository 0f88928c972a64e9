/*
 * Plays a user's mouse and keyboard input to forms and captures what their windows show. Input is
 * turned into Qt events for the window that would receive them, and pending events run before each
 * call returns. Presses and releases update a shared record of the held buttons and of the window
 * that took the first press, so a press without its release affects later input. Captures hold an
 * image of the whole top-level window, which can be probed at screen points or compared with
 * another capture.
 */
#include "TestSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "toolkit/platform/KeyCodes.h"
#include "toolkit/controls/MessageLoop.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"
#include "toolkit/core/Streams.h"

namespace testsupport {

// Returns the last top-level component the reader reports, or null if it reports none. Nested
// components are not reported.
TComponent* ReadObjectText(TComponent* Owner, TWinControl* Parent, const QByteArray& Text) {
  const QByteArray Binary = ObjectTextToBinary(Text);
  TMemoryStream Stream;
  Stream.WriteBuffer(Binary.constData(), Binary.size());
  // ReadComponents reads records until a list end, so a zero byte has to follow the single object.
  const char End = 0;
  Stream.WriteBuffer(&End, 1);
  Stream.SetPosition(0);
  TComponent* Read = nullptr;
  TReader Reader(&Stream);
  Reader.ReadComponents(Owner, Parent, [&](TComponent* C) { Read = C; });
  return Read;
}
namespace {
// Buttons held down across calls, and the window where the first of them went down. The QPointer
// turns null if that window is destroyed, and input then goes by position again.
Qt::MouseButtons gButtons;
QPointer<QWindow> gPressWindow;
// Input events far apart in time, so that only DoubleClick makes double clicks.
ulong gTime = 100000;
ulong NextTime() { return gTime += 10000; }

Qt::MouseButton QtButton(TMouseButton b) {
  return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// The handle is checked before the widget is used. Forms without one, and hidden forms, take no
// input.
QWindow* FormWindow(TCustomForm* f) {
  if (!f || !f->HandleAllocated() || !f->Widget()->isVisible()) return nullptr;
  // A form inside a widget of the application's own gets its window's input.
  return f->Widget()->window()->windowHandle();
}

// The window that gets mouse input at a screen point: the one holding the
// implicit grab of a pressed button, else the topmost form there, else the
// active form.
QWindow* MouseWindow(const TPoint& p) {
  if (gButtons != Qt::NoButton && gPressWindow) return gPressWindow;
  for (TCustomForm* f : tk::FormsTopFirst()) {
    QWindow* w = FormWindow(f);
    if (w && w->geometry().contains(tk::ToQPoint(p))) return w;
  }
  if (QWindow* w = FormWindow(Screen->ActiveForm())) return w;
  return QGuiApplication::focusWindow();
}

// The window is chosen before the button state changes, so a release still goes to the window that
// got the press. The event itself carries the state after the change: a press includes its own
// button, a release no longer does.
void SendMouse(const TPoint& screen, Qt::MouseButton button, QEvent::Type type, TShiftState shift, ulong time) {
  QWindow* w = MouseWindow(screen);
  if (!w) return;
  if (type == QEvent::MouseButtonPress) {
    // With left held, pressing right as well does not move the grab to another window.
    if (gButtons == Qt::NoButton) gPressWindow = w;
    gButtons |= button;
  } else if (type == QEvent::MouseButtonRelease) {
    gButtons &= ~button;
  }
  const QPointF global(screen.X, screen.Y);
  const QPointF local = global - QPointF(w->mapToGlobal(QPoint(0, 0)));
  qt_handleMouseEvent(w, local, global, gButtons, button, type, tk::ToQtModifiers(shift), int(time));
  ProcessEvents();
}

QWindow* KeyWindow() {
  if (QWindow* w = QGuiApplication::focusWindow()) return w;
  return FormWindow(Screen->ActiveForm());
}

void SendKey(QEvent::Type type, Word key, TShiftState shift) {
  QWindow* w = KeyWindow();
  if (!w) return;
  // With Ctrl or Alt down the key is a command rather than typing, so the event carries no text.
  const bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  const QString text = plain ? tk::VKText(key, shift.Contains(ssShift)) : QString();
  qt_handleKeyEvent(w, type, tk::VKToQtKey(key), tk::ToQtModifiers(shift), text);
  ProcessEvents();
}
}  // namespace

void EnsureApplication() {
  if (Application->Initialized()) return;
  // The platform has to be chosen before the application is created; a value set from outside is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QApplication keeps references to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "planora-test";
  static char* argv[] = {name, nullptr};
  Application->Initialize(argc, argv);
}

TTestForm::TTestForm(int Width, int Height) {
  EnsureApplication();
  FForm = new TForm(Application);
  FForm->SetBounds(40, 40, Width, Height);
  FForm->Show();
  // Activation comes through events and may need several rounds. After 50 tries the constructor
  // goes on without an error, so a form that is still inactive shows up only in the test.
  for (int i = 0; i < 50 && QApplication::activeWindow() != FForm->Widget(); ++i) {
    FForm->Widget()->activateWindow();
    ProcessEvents();
  }
  ProcessEvents();
}

// The form is deleted here, so a test must not delete it itself.
TTestForm::~TTestForm() {
  delete FForm;
  ProcessEvents();
}

// Deferred deletions are sent explicitly because processEvents alone may leave them waiting.
// Repeating the pair picks up work that was posted while an earlier round ran.
void ProcessEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void MouseMove(const TPoint& Screen, TShiftState Shift) {
  SendMouse(Screen, Qt::NoButton, QEvent::MouseMove, Shift, NextTime());
}

void MouseDown(const TPoint& Screen, TMouseButton Button, TShiftState Shift) {
  SendMouse(Screen, QtButton(Button), QEvent::MouseButtonPress, Shift, NextTime());
}

void MouseUp(const TPoint& Screen, TMouseButton Button, TShiftState Shift) {
  SendMouse(Screen, QtButton(Button), QEvent::MouseButtonRelease, Shift, NextTime());
}

void Click(const TPoint& Screen, TMouseButton Button, TShiftState Shift) {
  MouseDown(Screen, Button, Shift);
  MouseUp(Screen, Button, Shift);
}

// All four events share one base time, so the second press comes 2 ms after the first and Qt takes
// it as a double click. The next call to NextTime is 10000 ms further on, well clear of it.
void DoubleClick(const TPoint& Screen, TMouseButton Button, TShiftState Shift) {
  const ulong t = NextTime();
  const Qt::MouseButton b = QtButton(Button);
  SendMouse(Screen, b, QEvent::MouseButtonPress, Shift, t);
  SendMouse(Screen, b, QEvent::MouseButtonRelease, Shift, t + 1);
  SendMouse(Screen, b, QEvent::MouseButtonPress, Shift, t + 2);
  SendMouse(Screen, b, QEvent::MouseButtonRelease, Shift, t + 3);
}

void Drag(const TPoint& From, const TPoint& To, TShiftState Shift, int Steps) {
  MouseDown(From, mbLeft, Shift);
  // At least one step, which also keeps the division below from dividing by zero. Multiplying
  // before dividing makes the last move land exactly on To: from 10 to 17 in 4 steps the positions
  // are 11, 13, 15 and 17.
  Steps = std::max(1, Steps);
  for (int i = 1; i <= Steps; ++i)
    MouseMove({From.X + (To.X - From.X) * i / Steps, From.Y + (To.Y - From.Y) * i / Steps},
              Shift + TShiftState{ssLeft});
  MouseUp(To, mbLeft, Shift);
}

void KeyDown(Word Key, TShiftState Shift) { SendKey(QEvent::KeyPress, Key, Shift); }
void KeyUp(Word Key, TShiftState Shift) { SendKey(QEvent::KeyRelease, Key, Shift); }
void KeyPress(Word Key, TShiftState Shift) {
  KeyDown(Key, Shift);
  KeyUp(Key, Shift);
}

TPoint ScreenPoint(TControl* Control, int X, int Y) { return Control->ClientToScreen({X, Y}); }
TPoint ScreenCenter(TControl* Control) { return ScreenPoint(Control, Control->Width() / 2, Control->Height() / 2); }

// ---------------------------------------------------------------- pixels

struct TWindowPixels::Data {
  QImage Image;
  QPoint Origin;  // screen position of the window's client (0, 0)
};

// Reads the backing store when it is an image, since that holds what was drawn straight onto the
// window. Otherwise the window is rendered anew with grab. The type check is what makes the cast
// to QImage valid.
TWindowPixels::TWindowPixels(TWinControl* AnyControlOfTheWindow) : FData(std::make_shared<Data>()) {
  QWidget* top = AnyControlOfTheWindow->Widget()->window();
  FData->Origin = top->mapToGlobal(QPoint(0, 0));
  QBackingStore* bs = top->backingStore();
  QPaintDevice* pd = bs ? bs->paintDevice() : nullptr;
  if (pd && pd->devType() == QInternal::Image)
    FData->Image = static_cast<QImage*>(pd)->convertToFormat(QImage::Format_RGB32);
  else FData->Image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A screen point is moved by the window's origin: 45, 50 in a window at 40, 40 is image pixel 5,
// 10. Outside the image the result is 0xFFFFFFFF, which no real pixel gives because their top byte
// is cleared.
unsigned TWindowPixels::PixelAt(const TPoint& Screen) const {
  const QPoint p = tk::ToQPoint(Screen) - FData->Origin;
  if (!FData->Image.rect().contains(p)) return 0xFFFFFFFFu;
  return FData->Image.pixel(p) & 0xFFFFFFu;
}

int TWindowPixels::DiffCount(const TWindowPixels& Other) const {
  const QImage& a = FData->Image;
  const QImage& b = Other.FData->Image;
  // Captures of different size cannot be matched pixel by pixel, so the larger area counts as
  // different.
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    // RGB32 does not use the top byte, so it is masked out of the comparison.
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) ++n;
  }
  return n;
}

void TWindowPixels::Save(const String& FileName) const { FData->Image.save(FileName); }

// Answer is kept for boxes that open later, so whatever it captures must live at least that long.
void AnswerMessageBoxes(std::function<int(const String& Text)> Answer) { SetMessageBoxHook(std::move(Answer)); }

::testing::AssertionResult NoTraceLeft(TWinControl* AnyControlOfTheWindow) {
  // Paints already due are run first, so that they do not count as traces.
  ProcessEvents();
  TWindowPixels Now(AnyControlOfTheWindow);
  TWinControl* Top = AnyControlOfTheWindow;
  while (Top->Parent()) Top = Top->Parent();
  // The repaint starts at the outermost parent because the captures cover the whole window. It
  // also wipes anything drawn directly onto it, so the window is changed after this check.
  Top->Repaint();
  ProcessEvents();
  TWindowPixels Clean(AnyControlOfTheWindow);
  const int Diff = Now.DiffCount(Clean);
  if (Diff == 0) return ::testing::AssertionSuccess();
  Now.Save(QStringLiteral("trace-now.png"));
  Clean.Save(QStringLiteral("trace-clean.png"));
  return ::testing::AssertionFailure() << Diff << " pixels differ from a clean repaint (see trace-*.png)";
}

}  // namespace testsupport
