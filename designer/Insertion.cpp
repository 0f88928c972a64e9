// Inserting new controls: the host chooses the class at a left press (or the
// Insert key); the designer creates, names, places, selects and records it.
#include <cmath>

#include "designer/internal/Machinery.h"

namespace {

// Restores the cursor confinement of a drag when the host's answer is done,
// also when the host raises.
class TConfinementLift {
 public:
  // The clip control is saved in the initializer list, before the body lifts the limit, so the
  // destructor can hand the same one back.
  explicit TConfinementLift(TPlanora* Designer) : FDesigner(Designer), FControl(Designer->CursorClipControl) {
    FDesigner->LimitCursorTo(nullptr);
  }
  ~TConfinementLift() { FDesigner->LimitCursorTo(FControl); }
  TConfinementLift(const TConfinementLift&) = delete;
  TConfinementLift& operator=(const TConfinementLift&) = delete;

 private:
  TPlanora* FDesigner;
  TControl* FControl;
};

}  // namespace

// Drops the class name's first letter and counts up from 1 until the owner has no component of
// that name: with Button1 and Button3 taken, a TButton becomes Button2. Without an owner the first
// candidate is returned unchecked.
String TPlanora::GenerateControlName(TControlClass AClass) const {
  const String Base = ClassNameOf(AClass).mid(1);
  TWinControl* Owner = AssumedOwner();
  for (long long N = 1;; ++N) {
    const String Name = Base + IntToStr(N);
    if (!Owner || !Owner->FindComponent(Name)) return Name;
  }
}

// Throws when there is no owner or the class is not a control class, before anything is created.
TControl* TPlanora::AddControl(TControlClass AClass, TWinControl* AParent, int ALeft, int ATop, const String& AName,
                               bool AVisible) {
  TDesignChange Change(this);
  TWinControl* Owner = AssumedOwner();
  if (!Owner) throw EInvalidOperation(String("Cannot add a control: the base control has no owner"));
  if (!AClass || !InheritsFrom(AClass, ClassOf<TControl>()))
    throw EInvalidOperation(
        String("Cannot add %1: it is not a control class").arg(AClass ? ClassNameOf(AClass) : String("nil")));
  auto* Control = dynamic_cast<TControl*>(CreateComponent(AClass, Owner));
  try {
    Control->SetName(AName.isEmpty() ? GenerateControlName(AClass) : AName);
  } catch (...) {
    // A refused name leaves no nameless control behind in the owner.
    delete Control;
    throw;
  }
  // -1 keeps the coordinate the control was created with.
  if (ALeft != -1) Control->SetLeft(ALeft);
  if (ATop != -1) Control->SetTop(ATop);
  Control->SetParent(AParent);
  Control->SetVisible(AVisible);
  return Control;
}

// Walks down from Container to the innermost visible part that accepts controls and is owned by
// the container around it. The designed controls' own owner is not searched, since what it owns
// are separate controls and not its parts.
TWinControl* TPlanora::DropTarget(TWinControl* Container) const {
  for (bool Deeper = true; Deeper;) {
    Deeper = false;
    for (TControl* C : Container->ControlList())
      if (auto* Part = dynamic_cast<TWinControl*>(C); Part && Part->Owner() == Container &&
                                                      Container != AssumedOwner() && Part->Visible() &&
                                                      Part->ControlStyle().Contains(csAcceptsControls)) {
        Container = Part;
        Deeper = true;
        // Container has changed, so the search starts again in the new one's list.
        break;
      }
  }
  return Container;
}

// X and Y are in Control's client coordinates and are converted through the screen whenever the
// target changes. False means nothing was inserted.
bool TPlanora::DoInsertEvent(TControl* Control, int X, int Y) {
  if (!Control || !AssumedOwner()) return false;
  TWinControl* Target = dynamic_cast<TWinControl*>(Control);
  TPoint P = Point(X, Y);
  if (!Target || !Target->ControlStyle().Contains(csAcceptsControls)) {
    Target = Control->Parent();
    if (!Target) return false;
    P = Target->ScreenToClient(Control->ClientToScreen(P));
  }
  if (TWinControl* Part = DropTarget(Target); Part != Target) {
    P = Part->ScreenToClient(Target->ClientToScreen(P));
    Target = Part;
  }

  TConfinementLift Lift(this);
  TControlClass Class = nullptr;
  OnInsertQuery(this, Target, Class);
  // The host declined by leaving the class null; the selection and undo list are still untouched.
  if (!Class) return false;

  TSelectionCommand Command(this);
  // With a step of 8, 13 goes to 16 and 11 to 8; a step below 1 leaves the coordinate alone.
  if (Options.Contains(planoraSnapToGridPoints)) {
    // On the grid point nearest to the press.
    const auto Nearest = [](int V, int Step) { return Step < 1 ? V : int(std::nearbyint(double(V) / Step)) * Step; };
    P = Point(Nearest(P.X, GridX), Nearest(P.Y, GridY));
  }
  // The empty name makes AddControl generate one.
  TControl* NewControl = AddControl(Class, Target, P.X, P.Y, String(), true);
  SelectNone();
  AddToSelection(NewControl);
  ShowSelection(true);
  AddUndo(ukInsert);
  AfterInsert(this, NewControl);
  return true;
}
