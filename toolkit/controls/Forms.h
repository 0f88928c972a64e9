#pragma once
// Forms, the application object with its message loop and hooks, and the
// screen.
#include <functional>

#include "toolkit/controls/Controls.h"
#include "toolkit/controls/Menus.h"

class QApplication;

namespace TkForms {
Q_NAMESPACE
/// How a form's window shows.
enum TWindowState {
  wsNormal,     ///< At its bounds.
  wsMinimized,  ///< Minimized.
  wsMaximized   ///< Filling the screen.
};
Q_ENUM_NS(TWindowState)
/// The kind of a form.
enum TFormStyle {
  fsNormal,    ///< An ordinary form.
  fsMDIChild,  ///< A child of a multiple-document form; shown as an ordinary one here.
  fsMDIForm,   ///< A multiple-document form; shown as an ordinary one here.
  fsStayOnTop  ///< Kept above the other windows.
};
Q_ENUM_NS(TFormStyle)
/// Where a form first shows.
enum TPosition {
  poDesigned,         ///< At its stored bounds.
  poDefault,          ///< Where the window system puts it, at its size.
  poDefaultPosOnly,   ///< Where the window system puts it, at its stored size.
  poDefaultSizeOnly,  ///< At its stored place, at the window system's size.
  poScreenCenter      ///< Centred on the screen.
};
Q_ENUM_NS(TPosition)
/// A form's frame, beyond bsNone and bsSingle (TBorderStyle).
enum TFormBorderStyle {
  bsSizeable = 2,    ///< A frame the user resizes.
  bsDialog = 3,      ///< A dialog's fixed frame.
  bsToolWindow = 4,  ///< A tool window's small fixed frame.
  bsSizeToolWin = 5  ///< A tool window's small frame the user resizes.
};
Q_ENUM_NS(TFormBorderStyle)
/// What closing a form does (OnClose may change it).
enum TCloseAction {
  caNone,     ///< Nothing: the form stays.
  caHide,     ///< Hides it.
  caFree,     ///< Frees it once the message in hand is done.
  caMinimize  ///< Minimizes it.
};
Q_ENUM_NS(TCloseAction)
}  // namespace TkForms
// The enumerations live in the namespace for their run-time type
// information; their names reach the global scope one by one.
using TkForms::bsDialog;
using TkForms::bsSizeable;
using TkForms::bsSizeToolWin;
using TkForms::bsToolWindow;
using TkForms::caFree;
using TkForms::caHide;
using TkForms::caMinimize;
using TkForms::caNone;
using TkForms::fsMDIChild;
using TkForms::fsMDIForm;
using TkForms::fsNormal;
using TkForms::fsStayOnTop;
using TkForms::poDefault;
using TkForms::poDefaultPosOnly;
using TkForms::poDefaultSizeOnly;
using TkForms::poDesigned;
using TkForms::poScreenCenter;
using TkForms::TCloseAction;
using TkForms::TFormBorderStyle;
using TkForms::TFormStyle;
using TkForms::TPosition;
using TkForms::TWindowState;
using TkForms::wsMaximized;
using TkForms::wsMinimized;
using TkForms::wsNormal;

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

/// A top-level window holding controls, with an optional main menu; the
/// base of the application's forms (TForm publishes its properties).
class TCustomForm : public TWinControl {
  Q_OBJECT
 public:
  /// A hidden 320 x 240 form owned by AOwner.
  Q_INVOKABLE explicit TCustomForm(TComponent* AOwner);
  /// Fires OnDestroy first.
  ~TCustomForm() override;

  /// The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);  ///< Sets ActiveControl; focuses it when the form shows.
  /// Published by TForm: the main menu shown in a menu bar above the client area; nullptr: none.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);  ///< Sets Menu; the menu bar follows.
  /// Published by TForm: normal, minimized or maximized.
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);  ///< Sets WindowState; a shown top-level form follows at once.
  /// Published by TForm: the kind of form; stored as the class library stores it.
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }  ///< Sets FormStyle.
  /// Published by TForm: where the form first shows. poScreenCenter centres
  /// it on the screen's work area when it is first shown (its top-left kept
  /// inside); the other values leave it at its stored bounds.
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }  ///< Sets Position.

  /// Asks OnCloseQuery, then OnClose (caHide by default, caFree for the main
  /// form): hides, minimizes or frees the form; closing the main form ends Run.
  void Close();
  /// Puts the form's window inside Host, a widget of the application's own
  /// (a board in a Qt window), as a child that the host sizes. The form then
  /// takes the input over its area, and the keys and the active form's part
  /// while the focus lies in it, as a window of its own would.
  void EmbedIn(QWidget* Host);
  /// Whether the form's window lies inside a widget of the application's own.
  bool Embedded() const;
  /// Whether the form is the application's active form (Screen->ActiveForm).
  bool Active() const;

  /// Once the form's stored description is read (InitFromResource).
  TNotifyEvent OnCreate;
  /// When the form is being freed, before its components go.
  TNotifyEvent OnDestroy;
  /// Each time the form becomes visible.
  TNotifyEvent OnShow;
  /// When the form becomes the active form.
  TNotifyEvent OnActivate;
  /// When another form becomes active, or the application loses the focus.
  TNotifyEvent OnDeactivate;
  /// During Close, after OnCloseQuery allowed it; the handler may change the action (caNone keeps the form).
  TCloseEvent OnClose;
  /// First in Close: setting the bool false keeps the form open.
  TCloseQueryEvent OnCloseQuery;

  /// Reads the form's stored description (object text registered for its
  /// class with RegisterFormResource) into the form: components created,
  /// properties set, handlers bound by name to the form's Q_INVOKABLE methods,
  /// and each component also stored into the form's pointer property of the
  /// same name, where the form declares one. Fires OnCreate.
  void InitFromResource();

  /// Owned components that are not controls first, then the controls.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  /// A form has a parent only when put on another control.
  bool HasParent() const override { return Parent() != nullptr; }
  /// The width of the area inside the frame.
  int ClientWidth() const override;
  /// The height of the area inside the frame, below the menu bar.
  int ClientHeight() const override;
  /// Below the menu bar, when the form shows its menu.
  TPoint ClientOrigin() const override;
  /// The widget under the menu bar that holds the controls, when the form shows a menu.
  QWidget* ClientSurface() const override;
  /// Forgets Menu when it is freed; the menu bar goes.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  /// A top-level window (a child widget when the form has a parent).
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  /// Moves and sizes the window, the menu bar with it.
  void BoundsChanged() override;
  /// Shows or hides the window; showing fires OnShow.
  void VisibleChanged() override;
  /// The caption is the window's title.
  void TextChanged() override;
  /// A top-level form with a menu shows it in a menu bar above a client
  /// widget that holds the controls.
  void UpdateMenuBar(QWidget* Window);
  /// Places the menu bar and the client widget in the window.
  void LayoutMenuBar();

  /// See ActiveControl.
  TWinControl* FActiveControl = nullptr;
  /// See Menu.
  TMainMenu* FMenu = nullptr;
  /// See WindowState.
  TWindowState FWindowState = wsNormal;
  /// See FormStyle.
  TFormStyle FFormStyle = fsNormal;
  /// See Position.
  TPosition FPosition = poDesigned;
  /// Whether the form has been shown once, its Position applied.
  bool FPlaced = false;
  /// The menu bar, and the client widget below it, while the form shows a menu.
  QPointer<QObject> FMenuBar, FClient;  ///< The client widget below the menu bar.

  friend class TWinControl;
  friend class TFormWidget;
};

/// The class of the application's own forms: a TCustomForm with its properties and events published.
class TForm : public TCustomForm {
  Q_OBJECT
  Q_PROPERTY(String Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(TColor Color READ Color WRITE SetColor)
  Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
  Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
  Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
  Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
  Q_PROPERTY(TkForms::TWindowState WindowState READ WindowState WRITE SetWindowState)
  Q_PROPERTY(TkForms::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
  Q_PROPERTY(TkForms::TPosition Position READ Position WRITE SetPosition)
  Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
  Q_PROPERTY(TMethod OnCreate READ GetOnCreate WRITE SetOnCreate)
  Q_PROPERTY(TMethod OnDestroy READ GetOnDestroy WRITE SetOnDestroy)
  Q_PROPERTY(TMethod OnShow READ GetOnShow WRITE SetOnShow)
  Q_PROPERTY(TMethod OnClose READ GetOnClose WRITE SetOnClose)
  Q_PROPERTY(TMethod OnCloseQuery READ GetOnCloseQuery WRITE SetOnCloseQuery)
  Q_PROPERTY(TMethod OnActivate READ GetOnActivate WRITE SetOnActivate)
  Q_PROPERTY(TMethod OnDeactivate READ GetOnDeactivate WRITE SetOnDeactivate)
 public:
  /// A hidden form owned by AOwner; Application->CreateForm makes and reads the main ones.
  Q_INVOKABLE explicit TForm(TComponent* AOwner);
  TK_EVENT_ACCESSORS(OnCreate)
  TK_EVENT_ACCESSORS(OnDestroy)
  TK_EVENT_ACCESSORS(OnShow)
  TK_EVENT_ACCESSORS(OnClose)
  TK_EVENT_ACCESSORS(OnCloseQuery)
  TK_EVENT_ACCESSORS(OnActivate)
  TK_EVENT_ACCESSORS(OnDeactivate)
};

/// Registers the object text of a form class's stored description (usually a
/// Qt resource path such as ":/MainUnit.dfm").
void RegisterFormResource(const String& FormClassName, const String& ResourcePath);

/// A message of the loop and whether a handler consumed it (set true: no control sees it).
using TMessageEvent = TEvent<TMsg&, bool&>;
/// An exception that reached the application (see TApplication::HandleException).
using TExceptionEvent = TEvent<TObject*, const Exception&>;

/// The application: the Qt application object, the message loop and its hooks, the forms.
class TApplication : public TComponent {
  Q_OBJECT
 public:
  /// Made once, as Application; Initialize starts it.
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  /// Creates the Qt application and installs the message hook; call first in
  /// main (test support does it for tests).
  void Initialize(int& argc, char** argv);
  /// Whether Initialize has run.
  bool Initialized() const;
  /// Toolkit extension, set before Initialize: the message loop is woken
  /// once for all the events posted since it last ran (Qt's own loop, not
  /// GLib's), instead of by a system call per event; Qt posts two for each
  /// widget it makes and shows. Off by default. No effect on an application
  /// that the host made first.
  bool WakeOnce() const { return FWakeOnce; }
  /// Sets WakeOnce.
  void SetWakeOnce(bool Value) { FWakeOnce = Value; }
  /// Toolkit extension: a windowed control read from a stream onto a window
  /// that exists gets its own window from the message loop, before the next
  /// paint or input, or when something asks for it first, instead of at the
  /// end of its read. A paste or load of many controls then makes their
  /// windows in one go, after the command. Off by default.
  bool LateWindows() const { return FLateWindows; }
  /// Sets LateWindows.
  void SetLateWindows(bool Value) { FLateWindows = Value; }
  /// Creates a form of class T owned by the application from its stored
  /// description; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    FormCreated(Reference);
  }
  /// Shows the main form and runs the message loop until it closes or
  /// Terminate is called.
  void Run();
  /// Handles the messages waiting now, then returns.
  void ProcessMessages();
  /// Toolkit extension: runs Proc from the message loop once the message in
  /// hand is done (and what it changes is in place); dropped when Context is
  /// freed first. An exception goes to HandleException.
  void QueueCall(TComponent* Context, std::function<void()> Proc);
  /// Ends Run once the message in hand is done.
  void Terminate();
  /// Whether Terminate was called.
  bool Terminated() const { return FTerminated; }
  /// The first form CreateForm made; closing it ends Run.
  TCustomForm* MainForm() const { return FMainForm; }
  /// Whether one of the application's windows has the focus.
  bool Active() const;
  /// The application's name, the caption of its message boxes.
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }  ///< Sets Title.

  /// Reports the exception being handled (call from a catch block): shows its
  /// message in a message box, or calls OnException when assigned, and goes on.
  void HandleException(TObject* Sender);
  /// Shows an exception's message in an error box.
  void ShowException(const Exception& E);
  /// Information, warning or question box; answers IDOK, IDYES, IDNO, IDCANCEL.
  int MessageBox(const String& Text, const String& Caption, int Flags);

  /// Every message the loop fetches, before the control it is for.
  TMessageEvent OnMessage;
  /// When the application gains the focus.
  TNotifyEvent OnActivate;
  /// When the application loses the focus.
  TNotifyEvent OnDeactivate;
  /// An exception that reached HandleException; assigned, no message box shows.
  TExceptionEvent OnException;

  /// Toolkit-internal: a form was made (the first becomes MainForm).
  void FormCreated(TCustomForm* Form);
  /// Toolkit-internal: a form is going.
  void FormDestroyed(TCustomForm* Form);
  /// Runs one message through OnMessage; true when a hook handled it.
  bool DispatchHook(TMsg& Msg);
  /// Toolkit extension: how many times a window has painted so far. What is
  /// drawn straight onto a window (through a device context) stays until the
  /// window paints: a caller that compares the count before and after some
  /// work knows whether its drawing is still there.
  unsigned PaintCount() const { return FPaintCount; }
  /// Toolkit-internal: a window is about to paint.
  void CountPaint() { ++FPaintCount; }

 private:
  QApplication* FQApp = nullptr;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FWakeOnce = false;
  unsigned FPaintCount = 0;
  bool FLateWindows = false;
  String FTitle;
  class TMessageFilter* FFilter = nullptr;
};

/// The screen: the forms and which one is active, the application-wide cursor, the screen's size.
class TScreen : public TComponent {
  Q_OBJECT
 public:
  /// Made once, as Screen.
  explicit TScreen(TComponent* AOwner);
  /// The form that has the focus, nullptr when the application is inactive.
  TCustomForm* ActiveForm() const;
  /// The control with the focus in the active form, nullptr when none.
  TWinControl* ActiveControl() const;
  /// How many forms there are.
  int FormCount() const;
  /// The forms, 0 to FormCount() - 1.
  TCustomForm* Forms(int Index) const;
  /// The cursor over all of the application's windows; crDefault: each control's own.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);  ///< Sets Cursor.
  /// The primary screen's width, pixels.
  int Width() const;
  /// The primary screen's height, pixels.
  int Height() const;
  /// The primary screen less the window system's panels and bars, in screen coordinates.
  TRect WorkAreaRect() const;
  /// The focus moved to another control (or away from the application).
  TNotifyEvent OnActiveControlChange;

 private:
  TCursor FCursor = crDefault;
};

/// The one application object.
extern TApplication* Application;
/// The one screen object.
extern TScreen* Screen;

/// For tests: when set, every message box (Application->MessageBox and the
/// dialogs' message boxes) asks this for its answer instead of showing.
using TMessageBoxHook = std::function<int(const String& Text)>;
/// Sets the message box hook; an empty one shows the boxes again.
void SetMessageBoxHook(TMessageBoxHook Hook);
/// The message box hook, empty when none is set.
const TMessageBoxHook& MessageBoxHook();

/// The form that holds a control (nullptr when none).
TCustomForm* GetParentForm(TControl* Control);

/// @name Message box flags and answers
/// @{
constexpr int MB_OK = 0x0;                ///< An OK button.
constexpr int MB_OKCANCEL = 0x1;          ///< OK and Cancel.
constexpr int MB_YESNOCANCEL = 0x3;       ///< Yes, No and Cancel.
constexpr int MB_YESNO = 0x4;             ///< Yes and No.
constexpr int MB_ICONERROR = 0x10;        ///< The error icon.
constexpr int MB_ICONQUESTION = 0x20;     ///< The question icon.
constexpr int MB_ICONWARNING = 0x30;      ///< The warning icon.
constexpr int MB_ICONINFORMATION = 0x40;  ///< The information icon.
constexpr int IDOK = 1;                   ///< OK was chosen.
constexpr int IDCANCEL = 2;               ///< Cancel was chosen, or the box closed.
constexpr int IDYES = 6;                  ///< Yes was chosen.
constexpr int IDNO = 7;                   ///< No was chosen.
/// @}

namespace tk {
/// Toolkit-internal. The forms, the one on top first.
std::vector<TCustomForm*> FormsTopFirst();
/// Raises and activates a form's window; Screen->ActiveForm answers it at once.
void ActivateForm(TCustomForm* Form);
}  // namespace tk
