/*
 * Runs the forms of an application over Qt: windows, menu bars, activation, the main loop, message
 * boxes and screen facts. A form registers in two shared lists as it is built, one in creation
 * order and one in stacking order, and leaves both as it is destroyed. Its size and place live in
 * the form's fields and in the Qt window, and each side updates the other through the resize and
 * move events and BoundsChanged. Activation is recorded as pending at once and settled when Qt
 * reports the new focus window. Initialize must run before Run, which shows the main form, runs
 * the loop and then destroys the owned components.
 */
#include "toolkit/controls/Forms.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHash>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "toolkit/core/Compat.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/MessageLoop.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/platform/Accessibility.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/platform/Windows.h"
#include "toolkit/core/Streaming.h"
#include "toolkit/core/Streams.h"

// Both globals are made during static initialisation, before main, so their constructors must not
// need a QApplication; the Qt side is set up later in Initialize.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {
// Forms in creation order, the order Screen->Forms(Index) uses. As a function-local static it is
// built on first use, so it does not depend on the order of static initialisation.
std::vector<TCustomForm*>& FormList() {
  static std::vector<TCustomForm*> l;
  return l;
}
// Top first.
std::vector<TCustomForm*>& ZOrder() {
  static std::vector<TCustomForm*> l;
  return l;
}
// Maps a form's class name to the path of its text resource; filled by RegisterFormResource and
// read by InitFromResource.
QHash<QString, QString>& FormResources() {
  static QHash<QString, QString> h;
  return h;
}
TMessageBoxHook& BoxHook() {
  static TMessageBoxHook h;
  return h;
}
// Asked to become active, until the window system says which one is.
QPointer<TCustomForm> gPendingActive;
// The form the last focus change settled on. Comparing with it keeps OnActivate and OnDeactivate
// from firing again when focus returns from a dialog to the same form.
QPointer<TCustomForm> gLastActive;

// Removes the form before inserting it, so it stays in the list once however often it is
// activated.
void ToFront(TCustomForm* f) {
  auto& z = ZOrder();
  z.erase(std::remove(z.begin(), z.end(), f), z.end());
  z.insert(z.begin(), f);
}

// The window-system frame around a form's client area.
QSize FrameExtra(QWidget* w) {
  // A hidden window counts as frameless, because its frame is not known until the window system
  // has shown it. With a frame of 328x270 around a client of 320x240 the result is 8x30.
  if (!w || !w->isVisible()) return QSize(0, 0);
  return w->frameGeometry().size() - w->size();
}
}  // namespace

namespace tk {
// Returns a copy, so activating a form while walking the result does not reorder the list being
// walked.
std::vector<TCustomForm*> FormsTopFirst() { return ZOrder(); }

// Records the form as active and frontmost before the window system has agreed, so
// Screen->ActiveForm() already answers with it. A hidden form is only recorded; its window is not
// touched.
void ActivateForm(TCustomForm* f) {
  if (!f) return;
  gPendingActive = f;
  ToFront(f);
  QWidget* w = f->Widget();
  if (w->isVisible()) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
  }
}
}  // namespace tk

// ---------------------------------------------------------------- form widget

class TFormWidget : public TWinControlWidget {
 public:
  TFormWidget(TCustomForm* Form, QWidget* Parent) : TWinControlWidget(Form, Parent) {}

 protected:
  // The event is ignored so that Qt does not hide the window by itself; Close alone decides
  // whether the form hides, minimizes, is freed or stays.
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (auto* f = static_cast<TCustomForm*>(FControl)) tk::SafeCall([f] { f->Close(); });
  }
  void resizeEvent(QResizeEvent* e) override {
    TWinControlWidget::resizeEvent(e);
    auto* f = static_cast<TCustomForm*>(FControl);
    // A form inside a parent or a host does not take its bounds from here, since only a top-level
    // window has a frame and can be resized by the user.
    if (!f || !isWindow()) return;
    const QSize extra = FrameExtra(this);
    // The form's width and height include the frame, while Qt's do not. BoundsChanged subtracts
    // the same extra, so a size that travels from the form to Qt and back is unchanged.
    f->FWidth = width() + extra.width();
    f->FHeight = height() + extra.height();
    f->LayoutMenuBar();
    f->Realign();
  }
  void moveEvent(QMoveEvent* e) override {
    TWinControlWidget::moveEvent(e);
    auto* f = static_cast<TCustomForm*>(FControl);
    if (!f || !isWindow()) return;
    // The frame's corner is stored, not the client's, because QWidget::move in BoundsChanged also
    // places a window by its frame.
    f->FLeft = frameGeometry().left();
    f->FTop = frameGeometry().top();
  }
};

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  FVisible = false;
  FColor = clBtnFace;
  FParentColor = false;
  FParentFont = false;
  FWidth = 320;
  FHeight = 240;
  FormList().push_back(this);
  // A new form starts at the bottom of the stacking order and comes to the top only when it is
  // activated.
  ZOrder().push_back(this);
}

// OnDestroy fires first, while the form is still in both lists and may still be the main form;
// only then is it removed from them.
TCustomForm::~TCustomForm() {
  if (OnDestroy) tk::SafeCall([this] { OnDestroy(this); });
  auto& l = FormList();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  auto& z = ZOrder();
  z.erase(std::remove(z.begin(), z.end(), this), z.end());
  if (Application) Application->FormDestroyed(this);
}

// Title, window flag, place and menu bar belong to a top-level window, so a form made inside a
// parent skips them. The menu bar update gets the new widget as an argument because the caller
// does not have it yet.
QWidget* TCustomForm::CreateWidget(QWidget* ParentWidget) {
  auto* w = new TFormWidget(this, ParentWidget);
  w->setFocusPolicy(Qt::StrongFocus);
  if (!ParentWidget) {
    w->setWindowTitle(FText);
    if (FFormStyle == fsStayOnTop) w->setWindowFlag(Qt::WindowStaysOnTopHint);
    w->move(FLeft, FTop);
    w->resize(std::max(1, FWidth), std::max(1, FHeight));
    UpdateMenuBar(w);
  }
  return w;
}

// Brings the bar in step with FMenu. The bar and the client widget below it are made once, with
// the first menu, and then kept: without a menu the bar is only hidden and the client grows over
// its space.
void TCustomForm::UpdateMenuBar(QWidget* Window) {
  if (!Window || !Window->isWindow()) return;
  auto* Bar = static_cast<QMenuBar*>(FMenuBar.data());
  if (!FMenu) {
    if (Bar) Bar->hide();
    LayoutMenuBar();
    return;
  }
  if (!Bar) FMenuBar = Bar = new QMenuBar(Window);
  if (!FClient) {
    // The client takes the area below the bar, so child controls keep their coordinates: Top = 0
    // still means the first line under the menu.
    auto* Client = new TWinControlWidget(this, Window);
    FClient = Client;
    // Windows made before the menu move onto the client.
    for (TControl* c : FControls)
      if (auto* wc = qobject_cast<TWinControl*>(c); wc && wc->HandleAllocated()) {
        QWidget* cw = wc->Widget();
        // QWidget::setParent hides the widget and moves it to the new parent's origin, so bounds
        // and visibility have to be applied again afterwards.
        cw->setParent(Client);
        cw->setGeometry(wc->Left(), wc->Top(), wc->Width(), wc->Height());
        cw->setVisible(wc->Visible());
      }
    Client->show();
  }
  FMenu->FillMenuBar(Bar);
  Bar->show();
  LayoutMenuBar();
}

// Stacks bar and client: in a 400x300 window with a bar 22 high, the client gets y = 22 and
// 400x278. Does nothing until a first menu has made the client.
void TCustomForm::LayoutMenuBar() {
  auto* Client = static_cast<QWidget*>(FClient.data());
  if (!Client) return;
  QWidget* W = Client->parentWidget();
  auto* Bar = static_cast<QMenuBar*>(FMenuBar.data());
  // isHidden, unlike isVisible, is false for a shown bar whose window is not on screen yet, so the
  // bar's height is already counted before the form first appears.
  const int H = Bar && !Bar->isHidden() ? Bar->sizeHint().height() : 0;
  if (Bar) Bar->setGeometry(0, 0, W->width(), H);
  Client->setGeometry(0, H, W->width(), std::max(0, W->height() - H));
}

QWidget* TCustomForm::ClientSurface() const {
  if (FClient) return static_cast<QWidget*>(FClient.data());
  return FWidget;
}

TPoint TCustomForm::ClientOrigin() const {
  if (FClient) return tk::FromQPoint(static_cast<QWidget*>(FClient.data())->mapToGlobal(QPoint(0, 0)));
  return TWinControl::ClientOrigin();
}

// Needs no look at the client widget, as the menu bar takes height but no width.
int TCustomForm::ClientWidth() const {
  if (FWidget && FWidget->isWindow()) return FWidget->width();
  return FWidth;
}

int TCustomForm::ClientHeight() const {
  if (FClient) return static_cast<QWidget*>(FClient.data())->height();
  if (FWidget && FWidget->isWindow()) return FWidget->height();
  return FHeight;
}

// Turns outer bounds into Qt's client size: 320x240 with a frame of 8x30 resizes the widget to
// 312x210. The lower limit of 1 keeps the size valid when the frame is larger than the form.
void TCustomForm::BoundsChanged() {
  if (FWidget && FWidget->isWindow()) {
    const QSize extra = FrameExtra(FWidget);
    FWidget->move(FLeft, FTop);
    FWidget->resize(std::max(1, FWidth - extra.width()), std::max(1, FHeight - extra.height()));
    Realign();
    return;
  }
  TWinControl::BoundsChanged();
}

// Handles three cases in order: a form with a parent acts as a plain control, an embedded one
// shows inside its host without activation, and the rest are windows of their own.
void TCustomForm::VisibleChanged() {
  if (FParent) {
    TWinControl::VisibleChanged();
    return;
  }
  // Inside a host's widget the form shows as a child; the host's window is
  // what gets activated.
  if (Embedded()) {
    FWidget->setVisible(FVisible);
    if (FVisible && OnShow) tk::SafeCall([this] { OnShow(this); });
    return;
  }
  if (!FVisible) {
    if (FWidget) FWidget->hide();
    return;
  }
  QWidget* w = Widget();
  // Placing happens on the first show only, so a form the user has moved comes back where it was
  // left.
  if (!FPlaced) {
    FPlaced = true;
    // The normal bounds are centred; a maximized form goes back to them.
    if (FPosition == poScreenCenter) {
      const TRect Work = Screen->WorkAreaRect();
      // In a work area of 1920x1040 at 0,0, a 320x240 form goes to 800,400. For a form larger than
      // the area the halves are negative, and max keeps its top left corner inside.
      SetBounds(std::max(Work.Left, Work.Left + (Work.Width() - FWidth) / 2),
                std::max(Work.Top, Work.Top + (Work.Height() - FHeight) / 2), FWidth, FHeight);
    }
  }
  switch (FWindowState) {
    case wsMaximized: w->showMaximized(); break;
    case wsMinimized: w->showMinimized(); break;
    default: w->show();
  }
  // Must follow the show call, since ActivateForm leaves hidden windows alone. It comes before
  // OnShow, so the handler already finds this form active.
  tk::ActivateForm(this);
  if (OnShow) tk::SafeCall([this] { OnShow(this); });
}

void TCustomForm::TextChanged() {
  if (FWidget && FWidget->isWindow()) FWidget->setWindowTitle(FText);
}

// Passing the form itself means no control, and the focus then goes to the form's own widget.
// While the form is hidden the choice is only stored.
void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  FActiveControl = Control;
  if (!FWidget || !FWidget->isVisible()) return;
  QWidget* target = Control ? Control->Widget() : FWidget;
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  FMenu = Value;
  // Pairs with Notification, which clears FMenu when the menu is removed, so the form does not
  // keep a dangling pointer.
  if (Value) Value->FreeNotification(this);
  if (FWidget) UpdateMenuBar(FWidget);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FMenu) {
    FMenu = nullptr;
    if (FWidget) UpdateMenuBar(FWidget);
  }
}

void TCustomForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  // For a form that is not showing, the state is only stored; VisibleChanged applies it at the
  // next show.
  if (!FWidget || !FWidget->isVisible() || !FWidget->isWindow()) return;
  switch (Value) {
    case wsMaximized: FWidget->showMaximized(); break;
    case wsMinimized: FWidget->showMinimized(); break;
    default: FWidget->showNormal();
  }
}

// Asks OnCloseQuery, then lets OnClose alter the action, which starts as caFree for the main form
// and caHide for others. Both handlers are called directly, so an exception from them leaves Close
// and nothing is hidden or freed.
void TCustomForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = Application && Application->MainForm() == this ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // For the main form, any action but caNone ends the application, even caMinimize or caHide.
  if (Application && Application->MainForm() == this) {
    Hide();
    Application->Terminate();
    return;
  }
  switch (action) {
    case caMinimize:
      if (FWidget) FWidget->showMinimized();
      break;
    case caFree:
      Hide();
      // Close may be running inside an event of this very form, so the delete waits for the event
      // loop. The QPointer turns it into a no-op if the form is destroyed before then.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [p = QPointer<TCustomForm>(this)] { delete p.data(); }, Qt::QueuedConnection);
      break;
    default: Hide();
  }
}

bool TCustomForm::Active() const { return Screen && Screen->ActiveForm() == this; }

// Moves the form's widget into a foreign Qt widget without setting FParent; that combination is
// what Embedded tests for. Visibility is applied again because setParent hides the widget.
void TCustomForm::EmbedIn(QWidget* Host) {
  QWidget* W = Widget();
  W->setParent(Host);
  W->setGeometry(0, 0, std::max(1, FWidth), std::max(1, FHeight));
  W->setVisible(FVisible);
}

bool TCustomForm::Embedded() const { return FWidget && !FParent && !FWidget->isWindow(); }

// Offers the owned components without a parent, such as menus, only when the form is the root; the
// base class adds the rest.
void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root == this)
    for (TComponent* c : ComponentList())
      if (!c->HasParent()) Proc(c);
  TWinControl::GetChildren(Proc, Root);
}

// Loads the registered text resource, if the class has one, then links the components to the
// form's properties. A resource that cannot be opened throws EFOpenError, and OnCreate does not
// fire.
void TCustomForm::InitFromResource() {
  const String path = FormResources().value(ClassName());
  if (!path.isEmpty()) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(path));
    const QByteArray binary = ObjectTextToBinary(f.readAll());
    TMemoryStream stream;
    stream.WriteBuffer(binary.constData(), binary.size());
    // Writing has left the position at the end, so the reader would find nothing without this
    // rewind.
    stream.SetPosition(0);
    {
      TReader reader(&stream);
      reader.ReadRootComponent(this);
    }
    // Components are reachable through the form's pointer properties of
    // the same name.
    const QMetaObject* mo = metaObject();
    for (TComponent* c : ComponentList()) {
      if (c->Name().isEmpty()) continue;
      // A component named Button1 is stored in the form's property Button1. Components with no
      // name, no such writable property or an unsuitable class are skipped without an error.
      const int i = mo->indexOfProperty(c->Name().toLatin1().constData());
      if (i < 0) continue;
      QMetaProperty p = mo->property(i);
      if (!p.isWritable()) continue;
      const QMetaObject* pm = tk::PropertyMetaObject(p);
      if (!pm || !c->metaObject()->inherits(pm)) continue;
      QObject* obj = c;
      p.write(this, tk::MakeVariant(tk::MetaTypeId(p), &obj));
    }
  }
  // Fires with or without a resource, and after the properties are linked, so the handler can use
  // the components.
  if (OnCreate) OnCreate(this);
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

void RegisterFormResource(const String& FormClassName, const String& ResourcePath) {
  FormResources().insert(FormClassName, ResourcePath);
}

// An empty hook brings the real message boxes back.
void SetMessageBoxHook(TMessageBoxHook Hook) { BoxHook() = std::move(Hook); }
const TMessageBoxHook& MessageBoxHook() { return BoxHook(); }

// Climbs to the outermost ancestor, so a control on a form that itself has a parent yields the
// outer form. The result is null when the topmost control is not a form.
TCustomForm* GetParentForm(TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  return qobject_cast<TCustomForm*>(Control);
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

namespace {
// Reads the palette on each call, so colours follow a change of palette. An index without a case
// falls back to DefaultSysColor.
std::int32_t PaletteColor(int index) {
  const QPalette pal = QApplication::palette();
  QColor c;
  switch (index) {
    case COLOR_BTNFACE: c = pal.color(QPalette::Button); break;
    case COLOR_BTNSHADOW: c = pal.color(QPalette::Dark); break;
    case COLOR_BTNHIGHLIGHT: c = pal.color(QPalette::Light); break;
    case COLOR_HIGHLIGHT: c = pal.color(QPalette::Highlight); break;
    case 14: c = pal.color(QPalette::HighlightedText); break;
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = pal.color(QPalette::Text); break;
    case 18: c = pal.color(QPalette::ButtonText); break;
    case 17: c = pal.color(QPalette::Disabled, QPalette::Text); break;
    case 21: c = pal.color(QPalette::Shadow); break;
    case 22: c = pal.color(QPalette::Midlight); break;
    case 23: c = pal.color(QPalette::ToolTipText); break;
    case 24: c = pal.color(QPalette::ToolTipBase); break;
    default: return DefaultSysColor(index);
  }
  return RGBToColor(c.red(), c.green(), c.blue());
}
}  // namespace

// Sets up Qt once; later calls return at once. A QApplication that already exists is adopted, not
// replaced, and then argc, argv and FWakeOnce have no effect.
void TApplication::Initialize(int& argc, char** argv) {
  if (FQApp) return;
  FQApp = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!FQApp) {
    // Qt picks the loop from the environment as the application is made;
    // what the program starts later keeps the environment it had.
    const bool Lean = FWakeOnce && qEnvironmentVariableIsEmpty("QT_NO_GLIB");
    if (Lean) qputenv("QT_NO_GLIB", "1");
    FQApp = new QApplication(argc, argv);
    // Lean is true only if the variable was empty, so removing it loses no setting of the user.
    if (Lean) qunsetenv("QT_NO_GLIB");
  }
  tk::UseAccessibleStandIns();
  FFilter = new TMessageFilter(FQApp);
  FQApp->installEventFilter(FFilter);
  SetSysColorHook(PaletteColor);
  QObject::connect(FQApp, &QApplication::focusChanged, this, [](QWidget* Old, QWidget* Now) {
    // Focus can move between inner widgets of one control, so owners are compared and the event
    // fires only when the control changes.
    if (Screen && Screen->OnActiveControlChange && tk::OwningControl(Old) != tk::OwningControl(Now))
      tk::SafeCall([] { Screen->OnActiveControlChange(Screen); });
  });
  QObject::connect(FQApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    // Qt has several states other than active; the flag reduces them to two, so moving between
    // inactive ones fires nothing.
    static bool active = false;
    const bool now = s == Qt::ApplicationActive;
    if (now == active) return;
    active = now;
    if (now && OnActivate) tk::SafeCall([this] { OnActivate(this); });
    if (!now && OnDeactivate) tk::SafeCall([this] { OnDeactivate(this); });
  });
  QObject::connect(FQApp, &QGuiApplication::focusWindowChanged, this, [](QWindow* w) {
    TCustomForm* f = tk::FormOfWindow(w);
    if (!f && w) return;  // a dialog or popup of ours: no form change
    // The window system has answered, so the pending request no longer overrides the real state. A
    // null window, when focus leaves the application, also gets here and deactivates the last
    // form.
    gPendingActive = nullptr;
    if (f) ToFront(f);
    if (f == gLastActive) return;
    QPointer<TCustomForm> old = gLastActive;
    // Stored before the handlers run, so a focus change caused by one of them is compared with the
    // new form.
    gLastActive = f;
    if (old && old->OnDeactivate) tk::SafeCall([&] { old->OnDeactivate(old); });
    if (f && f->OnActivate) tk::SafeCall([&] { f->OnActivate(f); });
  });
}

bool TApplication::Initialized() const { return FQApp != nullptr; }

void TApplication::FormCreated(TCustomForm* Form) {
  // The first form reported here becomes the main form; later ones do not replace it.
  if (!FMainForm) FMainForm = Form;
}

void TApplication::FormDestroyed(TCustomForm* Form) {
  if (FMainForm == Form) FMainForm = nullptr;
}

// After an early Terminate, neither the main form nor the loop starts, but the owned components
// are still destroyed, while the QApplication exists.
void TApplication::Run() {
  if (!FQApp) return;
  if (FMainForm && !FTerminated) FMainForm->Show();
  if (!FTerminated) FQApp->exec();
  DestroyComponents();
}

void TApplication::ProcessMessages() {
  if (!FQApp) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // processEvents does not itself carry out deletions requested with deleteLater, so they are
  // delivered here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The call is queued even from the same thread, so it runs after the current event. Qt drops it if
// Context is destroyed first.
void TApplication::QueueCall(TComponent* Context, std::function<void()> Proc) {
  QMetaObject::invokeMethod(
      Context, [Proc = std::move(Proc)] { tk::SafeCall(Proc); }, Qt::QueuedConnection);
}

void TApplication::Terminate() {
  // quit has no effect before the loop starts, so the flag tells Run not to start it.
  FTerminated = true;
  if (FQApp) FQApp->quit();
}

bool TApplication::Active() const { return FQApp && QGuiApplication::applicationState() == Qt::ApplicationActive; }

bool TApplication::DispatchHook(TMsg& Msg) {
  if (!OnMessage) return false;
  bool handled = false;
  tk::SafeCall([&] { OnMessage(Msg, handled); });
  return handled;
}

// Must be called from within a catch block; elsewhere there is no current exception and it
// returns. Standard exceptions are wrapped, so OnException gets one type, while unknown types go
// straight to the message box.
void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr ep = std::current_exception();
  if (!ep) return;
  try {
    std::rethrow_exception(ep);
  } catch (const Exception& e) {
    if (OnException) OnException(Sender, e);
    else ShowException(e);
  } catch (const std::exception& e) {
    const Exception x(String::fromUtf8(e.what()));
    if (OnException) OnException(Sender, x);
    else ShowException(x);
  } catch (...) {
    ShowException(Exception(QStringLiteral("Unknown error")));
  }
}

void TApplication::ShowException(const Exception& E) { MessageBox(E.Message(), FTitle, MB_OK | MB_ICONERROR); }

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  // The hook comes before the check for an application, so it answers even without one. It sees
  // the text only, not the caption or flags.
  if (BoxHook()) return BoxHook()(Text);
  if (!FQApp) return IDCANCEL;
  QMessageBox box;
  box.setText(Text);
  box.setWindowTitle(Caption.isEmpty() ? QCoreApplication::applicationName() : Caption);
  // The flags pack two choices: the second hex digit picks the icon and the lowest one the
  // buttons. A value of 0x34 gives 0x30 here and 0x4 in the switch below.
  switch (Flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (Flags & 0xF) {
    case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
  }
}

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}

// Tries the requested form first, then the form of Qt's active window, then an embedded form
// holding the focus, whose window belongs to the host.
TCustomForm* TScreen::ActiveForm() const {
  if (gPendingActive) return gPendingActive;
  if (!QCoreApplication::instance()) return nullptr;
  if (auto* f = qobject_cast<TCustomForm*>(tk::ControlOfWidget(QApplication::activeWindow()))) return f;
  return tk::EmbeddedFormOf(QApplication::focusWidget());
}

TWinControl* TScreen::ActiveControl() const {
  if (!QCoreApplication::instance()) return nullptr;
  return tk::OwningControl(QApplication::focusWidget());
}

int TScreen::FormCount() const { return int(FormList().size()); }
// An index out of range throws std::out_of_range; a negative one does too, as it becomes a huge
// size_t.
TCustomForm* TScreen::Forms(int Index) const { return FormList().at(size_t(Index)); }

// Keeps at most one entry of its own on Qt's stack of override cursors: leaving crDefault pushes
// it, a change between two others replaces it, and going back to crDefault pops it.
void TScreen::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  const bool had = FCursor != crDefault;
  FCursor = Value;
  if (!QCoreApplication::instance()) return;
  if (Value == crDefault) {
    if (had) QGuiApplication::restoreOverrideCursor();
  } else if (had) {
    QGuiApplication::changeOverrideCursor(QCursor(tk::ToQtCursor(Value)));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(tk::ToQtCursor(Value)));
  }
}

// Gives 0 before the application exists, as there is no screen to ask yet.
int TScreen::Width() const {
  QScreen* s = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen* s = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  return s ? s->geometry().height() : 0;
}

// The primary screen without the space reserved for task bars and docks; an empty rectangle when
// there is no screen.
TRect TScreen::WorkAreaRect() const {
  QScreen* s = QCoreApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
  if (!s) return {};
  const QRect r = s->availableGeometry();
  return Bounds(r.x(), r.y(), r.width(), r.height());
}
