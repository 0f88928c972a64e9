#pragma once
// Toolkit-internal: the application-wide event filter that turns the input
// and paint events of the forms' windows into queued-message records for
// Application->OnMessage, keeping the input state (InputState.h) up to date.
#include <QObject>
#include <QPoint>
#include <QPointer>

#include "toolkit/controls/Forms.h"
#include "toolkit/platform/InputState.h"

class QWindow;
class QKeyEvent;
class QMouseEvent;

namespace tk {

// The form whose top-level window this is, nullptr for other windows
// (dialogs, popup menus).
TCustomForm* FormOfWindow(const QWindow* Window);
// The embedded form (TCustomForm::EmbedIn) that holds widget W.
TCustomForm* EmbeddedFormOf(const QWidget* W);
// The form that input at a screen point of Window goes to: the window's own
// form, else an embedded form of it under the point.
TCustomForm* FormAt(const QWindow* Window, const QPoint& Screen);
// The form that keys in Window go to: the window's own form, else the
// embedded form that holds the focus.
TCustomForm* KeyForm(const QWindow* Window);
// The deepest enabled (or, with AllowDisabled, any) showing window control of
// the form at a screen point; the form itself when none.
TWinControl* WindowAt(TWinControl* Root, const QPoint& Screen, bool AllowDisabled);

}  // namespace tk

class TMessageFilter : public QObject {
 public:
  explicit TMessageFilter(QObject* Parent) : QObject(Parent) {}
  bool eventFilter(QObject* Obj, QEvent* E) override;

 private:
  bool MouseEvent(QWindow* Window, QMouseEvent* E);
  bool MouseMove(QWidget* Receiver, QMouseEvent* E);
  bool WheelEvent(QWindow* Window, QEvent* E);
  bool KeyDown(TCustomForm* Form, QKeyEvent* E);
  bool KeyUp(QWindow* Window, QKeyEvent* E);
  bool FocusKey(QWidget* W, QKeyEvent* E);
  void DeliverChangedKey(TCustomForm* Form, const QKeyEvent* E, Word Key);

  // Double clicks as the loop decides them: a second press of the same
  // button soon after, close by.
  struct {
    Qt::MouseButton Button = Qt::NoButton;
    unsigned long Time = 0;
    QPoint Pos;
  } FLastPress;
  bool FLastPressDropped = false;
  bool FMoveReported = false;  // the move in delivery went to the hook
  // A press the hook swallowed, until all buttons are up: widgets see no
  // moves, hover or enter/leave meanwhile (nothing repaints under a drag).
  bool FSwallowedDrag = false;
  QPointer<TWinControl> FPressTarget;
  QPointer<TCustomForm> FPressForm;  // the form the buttons went down on
  bool FDelivering = false;          // a key the hook changed is on its way
  // The key press that the shortcut-override event already ran.
  struct {
    bool Valid = false;
    int Key = 0;
    unsigned long Time = 0;
    bool Consumed = false;
  } FKey;
};
