// The designer component itself: construction and destruction, the base
// control, edit mode, and the tests that decide what is designable.
#include "designer/internal/Machinery.h"
#include "designer/internal/Snapping.h"
#include "designer/Planoracnsts.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsDestroying(const TComponent* C) { return C->ComponentState().Contains(csDestroying); }
bool IsDesigning(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

TPlanora::TPlanora(TComponent* AOwner)
    : TComponent(AOwner), FMarks(std::make_unique<TMarks>(this)), FSnap(std::make_unique<TSnapState>()) {
  FDesignerState = {dsCreating};
  FOwnerForm = AOwner;
  FHandlesCreated = false;

  // One designer per owner. Leaving by the exception runs the inherited
  // destruction only, which takes the half-built designer out of its owner;
  // nothing else exists yet and the server never heard of it.
  if (FOwnerForm) {
    for (TComponent* C : FOwnerForm->ComponentList()) {
      if (C != this && dynamic_cast<TPlanora*>(C)) {
        FOwnerForm = nullptr;
        throw Exception(String(PlanoraOneDesignerMessage));
      }
    }
  }
  FConstructed = true;

  FMouseStatus = msNone;
  FSelection.clear();
  GridX = 8;
  GridY = 8;
  if (!IsDesigning(this) && DesignServer) DesignServer->AddDesigner(this);
  DesignableControls.clear();
  Options = {planoraProportionalSizing, planoraSnapToGrid};
  SetBaseControl(nullptr);
  FKeySupportOptions = new TKeySupportObject();
  FUndoList.clear();
  FRedoList.clear();
  UndoLimit = 255;
  FDesignPopup = new TPopupMenu(this);
  AddDesignPopupItems(this);
  FDesignerState.Exclude(dsCreating);
}

TPlanora::~TPlanora() {
  FDesignerState.Include(dsDestroying);
  FMarks->Stop();
  delete FDesignPopup;
  FDesignPopup = nullptr;
  if (FEditMode) SetEditMode(false);
  RemoveUnderControlsPainter(this);

  // The inherited part of the destruction, done here so that it runs while
  // this is still a designer: the owned grab handles go first.
  Destroying();
  DestroyComponents();
  for (TGrabHandle*& H : FGrabHandles) H = nullptr;
  FHandlesCreated = false;

  if (FConstructed) {
    delete FKeySupportOptions;
    FKeySupportOptions = nullptr;
    FUndoList.clear();
    FRedoList.clear();
    FSelection.clear();
    FSelectedSet.clear();
    DesignableControls.clear();
    if (!IsDesigning(this) && DesignServer) DesignServer->RemoveDesigner(this);
    FDesignerState.Exclude(dsDestroying);
  }
  if (FBaseControl) FBaseControl->RemoveFreeNotification(this);
  FBaseControl = nullptr;
}

// The published properties added since designs were first stored are
// written only away from their defaults, so that stored forms stay as they were.
bool TPlanora::IsPropertyStored(const char* Name) const {
  if (std::strcmp(Name, "LockControls") == 0) return FLockControls;
  if (std::strcmp(Name, "SnapDistance") == 0) return SnapDistance != 4;
  if (std::strcmp(Name, "ShowGrid") == 0) return FShowGrid;
  return TComponent::IsPropertyStored(Name);
}

void TPlanora::Loaded() { TComponent::Loaded(); }

void TPlanora::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FMarks) FMarks->Forget(AComponent);
  if (FSnap && static_cast<TComponent*>(FSnap->Anchor) == AComponent) FSnap->Anchor = nullptr;
  if (FSnap && FSnap->Index && static_cast<TComponent*>(FSnap->Index->Parent()) == AComponent) {
    FSnap->Index.reset();
    FSnap->Segments.clear();
  }
  std::erase_if(FLocked, [AComponent](TControl* C) { return static_cast<TComponent*>(C) == AComponent; });
  // A handle freed by someone else (with its parent, for one) must not be
  // freed again; the set is made anew when next needed.
  for (TGrabHandle*& H : FGrabHandles)
    if (H && static_cast<TComponent*>(H) == AComponent) {
      H = nullptr;
      FHandlesCreated = false;
    }
  // Nothing keeps a control that is gone: the handles are placed again
  // later, and the confinement is lifted and restored around the host's
  // answers.
  for (TGrabHandle* H : FGrabHandles)
    if (H && static_cast<TComponent*>(H->Control) == AComponent) H->Control = nullptr;
  if (static_cast<TComponent*>(FCursorClipControl) == AComponent) LimitCursorTo(nullptr);
  if (AComponent == FBaseControl) SetBaseControl(nullptr);
  // A popup menu handed over by the host may be freed before the designer.
  if (static_cast<TComponent*>(FDesignPopup) == AComponent) FDesignPopup = nullptr;
  // The component is past its control part by now: it leaves the list
  // before the selection is brought in step, so that nothing touches it.
  auto It = std::find_if(FSelection.begin(), FSelection.end(),
                         [AComponent](TControl* S) { return static_cast<TComponent*>(S) == AComponent; });
  if (It == FSelection.end()) return;
  TSelectionCommand Command(this);
  FSelectedFreed = true;
  TControl* Gone = *It;
  FSelection.erase(It);
  FSelectedSet.erase(Gone);
  // Freed with a container that is being deleted: the others go too.
  LeaveSelection(Gone, !FFreeingSelection);
}

// ---------------------------------------------------------------- base control and edit mode

void TPlanora::SetBaseControl(TWinControl* Value) {
  if (IsDestroying(this)) {
    FBaseControl = nullptr;
    return;
  }
  TDesignChange Change(this);
  if (Value != FBaseControl) {
    // Silently: a base control changes (or goes) while the host is made or
    // taken down, when its handlers cannot be called.
    FUndoList.clear();
    FRedoList.clear();
    FRunStep = nullptr;
    // The old base control need not tell us of its end any more; the new
    // one must, also when it belongs to another owner than this designer.
    if (FBaseControl) FBaseControl->RemoveFreeNotification(this);
    if (Value) Value->FreeNotification(this);
  }
  FBaseControl = Value;
  if (Value) SendMessage(Value->Handle(), WM_PAINT, 0, 0);
  if (FHandlesCreated) {
    DestroyHandles();
    CreateHandles();
  }
}

void TPlanora::SetEditMode(bool Value) {
  if (IsDestroying(this)) return;
  FEditMode = Value;
  if (IsDesigning(this)) return;
  TSelectionCommand Command(this);
  if (!Value) {
    EndDrag();
    SelectNone();
  }
  if (FBaseControl) FBaseControl->Invalidate();
  if (OnEditModeChange) OnEditModeChange(this);
}

// ---------------------------------------------------------------- designability

TWinControl* TPlanora::AssumedOwner() const {
  if (!FBaseControl) return nullptr;
  // Asked for every name a paste or an undo gives: the meta-object's cast
  // is cheaper than the language's across the libraries.
  if (qobject_cast<TForm*>(FBaseControl)) return FBaseControl;
  return qobject_cast<TWinControl*>(FBaseControl->Owner());
}

TWinControl* TPlanora::BaseControlParentForm() const {
  if (!FBaseControl) return nullptr;
  if (dynamic_cast<TCustomForm*>(FBaseControl)) return FBaseControl;
  for (TWinControl* P = FBaseControl->Parent(); P; P = P->Parent())
    if (dynamic_cast<TCustomForm*>(P)) return P;
  return nullptr;
}

bool TPlanora::GetActive() const {
  if (!FBaseControl || !Screen) return false;
  TCustomForm* Active = Screen->ActiveForm();
  if (dynamic_cast<TCustomForm*>(FBaseControl)) return FBaseControl == Active;
  TWinControl* F = BaseControlParentForm();
  return F && F == Active;
}

bool TPlanora::ControlOnBaseControl(TControl* Control) const {
  if (!FBaseControl || !Control || !Control->Parent()) return false;
  // Without an assumed owner nothing is designable, ownerless controls
  // least of all.
  TWinControl* Owner = AssumedOwner();
  if (!Owner || Control->Owner() != Owner) return false;
  for (TWinControl* P = Control->Parent(); P; P = P->Parent())
    if (P == FBaseControl) return true;
  return false;
}

std::vector<TControl*> TPlanora::DesignedControls(TWinControl* Container) const {
  std::vector<TControl*> Result;
  if (!Container || (Container != FBaseControl && !ControlOnBaseControl(Container))) return Result;
  for (int i = 0; i < Container->ControlCount(); ++i) {
    TControl* C = Container->Controls(i);
    if (!IsGrabHandle(C) && ControlOnBaseControl(C)) Result.push_back(C);
  }
  return Result;
}

// ---------------------------------------------------------------- listeners

void TPlanora::AddListener(TPlanoraListener* Listener) {
  if (Listener && std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
    FListeners.push_back(Listener);
}

void TPlanora::RemoveListener(TPlanoraListener* Listener) {
  FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), Listener), FListeners.end());
}

bool TPlanora::Relink(TPlanora*& Link, TPlanora* Value, TComponent* Companion, TPlanoraListener* Listener) {
  if (Value == Link) return false;
  if (Link) {
    Link->RemoveListener(Listener);
    Link->RemoveFreeNotification(Companion);
  }
  Link = Value;
  if (Link) {
    Link->FreeNotification(Companion);
    Link->AddListener(Listener);
  }
  return true;
}

void TPlanora::DesignChanged() {
  if (FDesignChanging > 0 || IsDestroying(this) || FDesignerState.Contains(dsDestroying)) return;
  // A copy: a listener may come or go while the others hear.
  const std::vector<TPlanoraListener*> Listeners = FListeners;
  for (TPlanoraListener* L : Listeners)
    if (std::find(FListeners.begin(), FListeners.end(), L) != FListeners.end()) L->PlanoraDesignChanged(this);
}

// ---------------------------------------------------------------- version

// The build sets PLANORA_VERSION from the project version.
String PlanoraVersionStr() { return String(PLANORA_VERSION); }
String TPlanora::GetVer() const { return PlanoraVersionStr(); }

namespace {
int GridStep(int Value) {
  if (Value > TControl::MaxCoordinate || Value < -TControl::MaxCoordinate)
    throw EInvalidOperation(String("Grid step %1 is out of range").arg(Value));
  return Value;
}
}  // namespace

void TPlanora::SetGridX(int Value) { GridX = GridStep(Value); }
void TPlanora::SetGridY(int Value) { GridY = GridStep(Value); }
void TPlanora::SetVer(const String&) {}

// ---------------------------------------------------------------- the control under the cursor

TRect ControlScreenRect(TControl* K) {
  // Client point (X, Y) lies at ClientOrigin + (X, Y) on the screen.
  const TPoint O = K->ClientOrigin();
  return Rect(O.X, O.Y, O.X + K->Width(), O.Y + K->Height());
}

TControl* FindDeepestControl(TWinControl* W, const TPoint& P) {
  // A control without a window lies at its bounds on its parent's client
  // area: the parent's origin, asked once, places all of them.
  bool HaveOrigin = false;
  TPoint WO;
  const auto& Children = W->ControlList();
  for (size_t I = Children.size(); I-- > 0;) {
    TControl* K = Children[I];
    // A hidden grab handle keeps its last place; it must not catch a press
    // meant for the base control or a control below it.
    if (!K->Visible() && TPlanora::IsGrabHandle(K)) continue;
    auto* KW = dynamic_cast<TWinControl*>(K);
    TRect R;
    if (KW) {
      R = ControlScreenRect(K);
    } else {
      if (!HaveOrigin) WO = W->ClientOrigin();
      HaveOrigin = true;
      R = Bounds(WO.X + K->Left(), WO.Y + K->Top(), K->Width(), K->Height());
    }
    if (!PtInRect(R, P)) continue;
    if (KW) return FindDeepestControl(KW, P);
    return K;
  }
  return W;
}

TControl* GetControlUnderMouse() {
  TPoint P;
  GetCursorPos(P);
  TControl* C = FindDragTarget(P, true);
  if (!C) return nullptr;
  if (auto* W = dynamic_cast<TWinControl*>(C)) return FindDeepestControl(W, P);
  return C;
}

void TPlanora::ValuesChanged() {
  if (IsDestroying(this) || FDesignerState.Contains(dsDestroying)) return;
  const std::vector<TPlanoraListener*> Listeners = FListeners;
  for (TPlanoraListener* L : Listeners)
    if (std::find(FListeners.begin(), FListeners.end(), L) != FListeners.end()) L->PlanoraValuesChanged(this);
}
