#pragma once
// Forms, the application object with its message loop and hooks, and the
// screen.
#include <functional>

#include "toolkit/controls/Controls.h"
#include "toolkit/controls/Menus.h"

class QApplication;

namespace TkForms {
Q_NAMESPACE
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
Q_ENUM_NS(TFormStyle)
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
Q_ENUM_NS(TPosition)
enum TFormBorderStyle { bsSizeable = 2, bsDialog = 3, bsToolWindow = 4, bsSizeToolWin = 5 };
Q_ENUM_NS(TFormBorderStyle)
enum TCloseAction { caNone, caHide, caFree, caMinimize };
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

class TCustomForm : public TWinControl {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // The control that has (or gets, when the form is activated) the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value) { FFormStyle = Value; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }

  // Asks OnCloseQuery, then OnClose; closing the main form ends Run.
  void Close();
  // Puts the form's window inside Host, a widget of the application's own
  // (a board in a Qt window), as a child that the host sizes. The form then
  // takes the input over its area, and the keys and the active form's part
  // while the focus lies in it, as a window of its own would.
  void EmbedIn(QWidget* Host);
  // Whether the form's window lies inside a widget of the application's own.
  bool Embedded() const;
  bool Active() const;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Reads the form's stored description (object text registered for its
  // class with RegisterFormResource) into the form: components created,
  // properties set, handlers bound by name to the form's Q_INVOKABLE methods,
  // and each component also stored into the form's pointer property of the
  // same name, where the form declares one. Fires OnCreate.
  void InitFromResource();

  // Owned components that are not controls first, then the controls.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  bool HasParent() const override { return Parent() != nullptr; }
  int ClientWidth() const override;
  int ClientHeight() const override;
  // Below the menu bar, when the form shows its menu.
  TPoint ClientOrigin() const override;
  QWidget* ClientSurface() const override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void BoundsChanged() override;
  void VisibleChanged() override;
  void TextChanged() override;
  // A top-level form with a menu shows it in a menu bar above a client
  // widget that holds the controls.
  void UpdateMenuBar(QWidget* Window);
  void LayoutMenuBar();

  TWinControl* FActiveControl = nullptr;
  TMainMenu* FMenu = nullptr;
  TWindowState FWindowState = wsNormal;
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  QPointer<QObject> FMenuBar, FClient;

  friend class TWinControl;
  friend class TFormWidget;
};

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
  Q_INVOKABLE explicit TForm(TComponent* AOwner);
  TK_EVENT_ACCESSORS(OnCreate)
  TK_EVENT_ACCESSORS(OnDestroy)
  TK_EVENT_ACCESSORS(OnShow)
  TK_EVENT_ACCESSORS(OnClose)
  TK_EVENT_ACCESSORS(OnCloseQuery)
  TK_EVENT_ACCESSORS(OnActivate)
  TK_EVENT_ACCESSORS(OnDeactivate)
};

// Registers the object text of a form class's stored description (usually a
// Qt resource path such as ":/MainUnit.dfm").
void RegisterFormResource(const String& FormClassName, const String& ResourcePath);

using TMessageEvent = TEvent<TMsg&, bool&>;
using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
  Q_OBJECT
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Creates the Qt application and installs the message hook; call first in
  // main (test support does it for tests).
  void Initialize(int& argc, char** argv);
  bool Initialized() const;
  // Creates a form of class T owned by the application from its stored
  // description; the first form created becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    FormCreated(Reference);
  }
  // Shows the main form and runs the message loop until it closes or
  // Terminate is called.
  void Run();
  void ProcessMessages();
  // Toolkit extension: runs Proc from the message loop once the message in
  // hand is done (and what it changes is in place); dropped when Context is
  // freed first. An exception goes to HandleException.
  void QueueCall(TComponent* Context, std::function<void()> Proc);
  void Terminate();
  bool Terminated() const { return FTerminated; }
  TCustomForm* MainForm() const { return FMainForm; }
  bool Active() const;
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // Reports the exception being handled (call from a catch block): shows its
  // message in a message box, or calls OnException when assigned, and goes on.
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);
  // Information, warning or question box; answers IDOK, IDYES, IDNO, IDCANCEL.
  int MessageBox(const String& Text, const String& Caption, int Flags);

  // Hooks, called for every message the loop fetches (OnMessage) and when the
  // application gains or loses the focus.
  TMessageEvent OnMessage;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TExceptionEvent OnException;

  // Toolkit-internal.
  void FormCreated(TCustomForm* Form);
  void FormDestroyed(TCustomForm* Form);
  // Runs one message through OnMessage; true when a hook handled it.
  bool DispatchHook(TMsg& Msg);

 private:
  QApplication* FQApp = nullptr;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  String FTitle;
  class TMessageFilter* FFilter = nullptr;
};

class TScreen : public TComponent {
  Q_OBJECT
 public:
  explicit TScreen(TComponent* AOwner);
  // The form that has the focus, nullptr when the application is inactive.
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  int FormCount() const;
  TCustomForm* Forms(int Index) const;
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  int Width() const;
  int Height() const;
  // The focus moved to another control (or away from the application).
  TNotifyEvent OnActiveControlChange;

 private:
  TCursor FCursor = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;

// For tests: when set, every message box (Application->MessageBox and the
// dialogs' message boxes) asks this for its answer instead of showing.
using TMessageBoxHook = std::function<int(const String& Text)>;
void SetMessageBoxHook(TMessageBoxHook Hook);
const TMessageBoxHook& MessageBoxHook();

// The form that holds a control (nullptr when none).
TCustomForm* GetParentForm(TControl* Control);

// Message box flags and answers.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace tk {
// Toolkit-internal. The forms, the one on top first.
std::vector<TCustomForm*> FormsTopFirst();
// Raises and activates a form's window; Screen->ActiveForm answers it at once.
void ActivateForm(TCustomForm* Form);
}  // namespace tk
