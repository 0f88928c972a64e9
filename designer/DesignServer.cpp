// The design server: it occupies the application's message hook and hands
// paint, mouse and key messages to the designers that should see them.
#include "designer/internal/Machinery.h"

#include <algorithm>

TDesignServer* DesignServer = nullptr;

namespace {

// Paint, cursor, the non-client mouse messages, the keyboard range and the
// client mouse range: all else passes untouched.
bool IsRoutedMessage(Cardinal Msg) {
  return Msg == WM_PAINT || Msg == WM_SETCURSOR || (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCLBUTTONUP) ||
         (Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST) || (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST);
}

bool IsButtonPressMessage(Cardinal Msg) {
  switch (Msg) {
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return true;
    default: return false;
  }
}

bool KeyDown(int VirtKey) { return GetKeyState(VirtKey) < 0; }

// Virtual keys of the mouse buttons, for the shift state of non-client
// messages, whose wParam holds a hit-test code.
constexpr int VK_LBUTTON_ = 1;
constexpr int VK_RBUTTON_ = 2;
constexpr int VK_MBUTTON_ = 4;

TShiftState MessageShiftState(const TMsg& Msg) {
  TShiftState S;
  if (Msg.message >= WM_NCMOUSEMOVE && Msg.message <= WM_NCLBUTTONUP) {
    if (KeyDown(VK_SHIFT)) S.Include(ssShift);
    if (KeyDown(VK_CONTROL)) S.Include(ssCtrl);
    if (KeyDown(VK_LBUTTON_)) S.Include(ssLeft);
    if (KeyDown(VK_RBUTTON_)) S.Include(ssRight);
    if (KeyDown(VK_MBUTTON_)) S.Include(ssMiddle);
  } else {
    S = KeysToShiftState(Word(Msg.wParam & 0xFFFF));
  }
  if (KeyDown(VK_MENU)) S.Include(ssAlt);
  return S;
}

// The unit's life: the server exists from library load to unload.
struct TDesignServerUnit {
  TDesignServerUnit() { DesignServer = new TDesignServer(nullptr); }
  ~TDesignServerUnit() {
    delete DesignServer;
    DesignServer = nullptr;
  }
};
TDesignServerUnit gDesignServerUnit;

}  // namespace

// ---------------------------------------------------------------- server

TDesignServer::TDesignServer(TComponent* AOwner) : TComponent(AOwner) {
  // Replaces whatever the application had there; hosts use our events.
  if (Application) {
    Application->OnMessage = [this](TMsg& Msg, bool& Handled) { ApplicationMessage(Msg, Handled); };
    Application->OnActivate = [this](TObject* Sender) { ActivateApp(Sender); };
    Application->OnDeactivate = [this](TObject* Sender) { DeactivateApp(Sender); };
  }
}

TDesignServer::~TDesignServer() {
  if (Application) {
    Application->OnMessage = nullptr;
    Application->OnActivate = nullptr;
    Application->OnDeactivate = nullptr;
  }
  DesignerList.clear();
}

void TDesignServer::AddDesigner(TPlanora* Designer) {
  if (std::find(DesignerList.begin(), DesignerList.end(), Designer) == DesignerList.end())
    DesignerList.push_back(Designer);
}

void TDesignServer::RemoveDesigner(TPlanora* Designer) {
  DesignerList.erase(std::remove(DesignerList.begin(), DesignerList.end(), Designer), DesignerList.end());
}

void TDesignServer::ActivateApp(TObject* Sender) {
  if (OnActivate) OnActivate(Sender);
  for (size_t I = 0; I < DesignerList.size(); ++I) {
    TPlanora* D = DesignerList[I];
    if (D->GetActive() && D->EditMode()) D->ActivateApp();
  }
}

void TDesignServer::DeactivateApp(TObject* Sender) {
  if (OnDeactivate) OnDeactivate(Sender);
  for (size_t I = 0; I < DesignerList.size(); ++I) {
    TPlanora* D = DesignerList[I];
    if (D->GetActive() && D->EditMode()) D->DeactivateApp();
  }
}

void TDesignServer::ApplicationMessage(TMsg& Msg, bool& Handled) {
  if (OnMessage) {
    OnMessage(Msg, Handled);
    if (Handled) return;
  }
  if (!IsRoutedMessage(Msg.message)) return;

  // A designer in the middle of a drag gets everything, wherever the
  // cursor is and whichever form is active.
  for (TPlanora* D : DesignerList) {
    if (D->MouseStatus != msNone) {
      D->ApplicationMessages(Msg, Handled);
      return;
    }
  }

  // Indexed: a handler may run a nested loop that changes the list.
  for (size_t I = 0; I < DesignerList.size(); ++I) {
    TPlanora* D = DesignerList[I];
    if (D->EditMode() && !D->GetActive() && IsButtonPressMessage(Msg.message) && D->BaseControl()) {
      TControl* K = GetControlUnderMouse();
      if (!K) continue;
      // Focusing a window of an inactive form activates the form, so the
      // press is designed in this same pass.
      TWinControl* Owner = D->AssumedOwner();
      if (K == D->BaseControl() || (Owner && K->Owner() == Owner)) SetFocus(D->BaseControl()->Handle());
    }
    if (D->EditMode() && D->GetActive() && D->BaseControl()->Showing()) D->ApplicationMessages(Msg, Handled);
  }
}

// ---------------------------------------------------------------- per designer

void TPlanora::ApplicationMessages(TMsg& Msg, bool& Handled) {
  Handled = false;
  if (ComponentState().Contains(csDesigning) || !FEditMode) return;
  // The designer's own repaints bring no marks back, and once a paint has
  // asked for the marks its later windows have nothing to add (see
  // HandlePaint): no need to find what lies under the cursor for them.
  if (Msg.message == WM_PAINT && FMarks->PaintHandled()) return;

  // Keys typed into a companion (the inspector's editors) are its own.
  if (Msg.message == WM_KEYDOWN || Msg.message == WM_KEYUP)
    for (TPlanoraListener* L : FListeners)
      if (L->PlanoraHasKeyboardFocus()) return;

  TPoint P;
  GetCursorPos(P);
  FControlUnderMouse = GetControlUnderMouse();
  if (!FControlUnderMouse) return;

  if (FMouseStatus == msNone) {
    FControlUnderMouse = DesignedControl(FControlUnderMouse);
    if (!FControlUnderMouse) return;
  }

  TDesignMessage M{Msg, Handled, P, MessageShiftState(Msg)};
  switch (Msg.message) {
    case WM_PAINT: HandlePaint(M); break;
    case WM_NCMOUSEMOVE: HandleMouseMove(M); break;
    case WM_NCLBUTTONUP: HandleLeftButtonUp(M); break;
    case WM_KEYDOWN: HandleKeyDown(Msg, Handled); break;
    case WM_KEYUP: HandleKeyUp(Msg); break;
    case WM_MOUSEMOVE: HandleMouseMove(M); break;
    case WM_LBUTTONDOWN: HandleLeftButtonDown(M); break;
    case WM_LBUTTONUP: HandleLeftButtonUp(M); break;
    case WM_LBUTTONDBLCLK: HandleDoubleClick(M, mbLeft); break;
    case WM_RBUTTONDOWN: HandleRightButtonDown(M); break;
    case WM_RBUTTONUP: HandleRightButtonUp(M); break;
    case WM_RBUTTONDBLCLK: HandleDoubleClick(M, mbRight); break;
    default: break;
  }

  // A designed control never keeps the keyboard focus; the form takes it.
  if (auto* F = dynamic_cast<TCustomForm*>(BaseControlParentForm())) {
    TWinControl* A = F->ActiveControl();
    if (A && ControlOnBaseControl(A)) F->SetActiveControl(nullptr);
  }

  // Presses, releases and keys are what change the design and its selection.
  if (Msg.message != WM_PAINT && Msg.message != WM_MOUSEMOVE && Msg.message != WM_NCMOUSEMOVE) {
    ValuesChanged();
  }
}

TControl* TPlanora::DesignedControl(TControl* Control) const {
  // The bare surface of a form is not designed, unless it is the base.
  if (dynamic_cast<TForm*>(Control) && Control != FBaseControl) return nullptr;
  if (Control == FBaseControl || IsGrabHandle(Control)) return Control;
  // A part of a composite control stands for the composite; a control of
  // another form climbs to that form's top and is dropped.
  TWinControl* Owner = AssumedOwner();
  if (!Owner) return nullptr;
  while (Control && Control->Owner() != Owner) Control = Control->Parent();
  return Control;
}

bool TPlanora::HearsPaints() const {
  TWinControl* Base = BaseControl();
  if (!Base || !FEditMode || ComponentState().Contains(csDesigning) || !GetActive() || !Base->Showing()) return false;
  TControl* Under = GetControlUnderMouse();
  return Under && DesignedControl(Under);
}

void TPlanora::ActivateApp() {
  ShowSelection(Selection.size() == 1);
  PaintSelection();
}

void TPlanora::DeactivateApp() {
  // The user must not be left with a trapped cursor once the drag is gone.
  if (FMouseStatus != msNone) {
    EndDrag();
    return;
  }
  ShowSelection(Selection.size() == 1);
  PaintSelection();
}
