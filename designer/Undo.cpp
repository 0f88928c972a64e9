// The undo history: snapshots of the selected controls, taken before a change
// that alters them and after one that creates them. Undoing a step files
// what takes it back again on the redo list, and redoing it files the same
// on the undo history: each list holds steps that the other's apply.
//
// Snapshot layout: per captured control, in Selection order, the parent
// (see WriteParent), the class name and the control as a stream root. A deletion also
// keeps what lay on the deleted controls: after those records come the same
// three values for every control of the owner nested in them (parents
// before their children), so that undoing brings them back too. One list-end
// marker closes the stream.
#include <algorithm>
#include <array>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include "designer/internal/Machinery.h"

const String CUndoString[7] = {String(), "Move", "Size", "Properties changed", "Delete", "Insert", "Z-order"};

TUndoObject::TUndoObject(TUndoKind AKind)
    : ControlNames(std::make_unique<TStringList>()), EntryKind(AKind), Snapshot(std::make_unique<TMemoryStream>()) {}

TUndoObject::~TUndoObject() = default;

namespace {

// A parent is stored by its name, or, being a part of its container without
// a name of its own (a notebook's page), by the container's name and its
// place among the container's parts.
struct TParentRef {
  String Name;
  int Part = -1;
};

void WriteParent(TWriter& Writer, TControl* Control) {
  TWinControl* Parent = Control->Parent();
  int Part = -1;
  if (TWinControl* Container = Parent ? Parent->Parent() : nullptr;
      Container && Parent->Name().isEmpty() && Parent->Owner() == Container) {
    Part = 0;
    for (TControl* C : Container->ControlList()) {
      if (C == Parent) break;
      if (C->Owner() == Container) ++Part;
    }
    Parent = Container;
  }
  Writer.WriteString(Parent ? Parent->Name() : String());
  Writer.WriteInteger(Part);
}

TParentRef ReadParent(TReader& Reader) {
  TParentRef Ref;
  Ref.Name = Reader.ReadString();
  Ref.Part = Reader.ReadInteger();
  return Ref;
}

TWinControl* FindParent(const TPlanora* Designer, const TParentRef& Ref) {
  auto* Parent = dynamic_cast<TWinControl*>(Designer->FindControlByName(Ref.Name));
  if (!Parent || Ref.Part < 0) return Parent;
  int Part = 0;
  for (TControl* C : Parent->ControlList())
    if (C->Owner() == Parent && Part++ == Ref.Part) return dynamic_cast<TWinControl*>(C);
  return nullptr;
}

void WriteRecord(TWriter& Writer, TControl* Control) {
  WriteParent(Writer, Control);
  Writer.WriteString(Control->ClassName());
  Writer.WriteRootComponent(Control);
}

// The controls of Owner lying on Container, parents first; the selected ones
// (and what lies on them) have records of their own. The container's own
// parts (its pages) are in its record, what lies on them is not.
void WriteNested(const std::unordered_set<TControl*>& Captured, TWriter& Writer, TWinControl* Container,
                 TComponent* Owner) {
  for (TControl* Child : std::vector<TControl*>(Container->ControlList())) {
    if (TPlanora::IsGrabHandle(Child)) continue;
    auto* W = dynamic_cast<TWinControl*>(Child);
    if (W && Child->Owner() == Container) {
      WriteNested(Captured, Writer, W, Owner);
      continue;
    }
    if (Child->Owner() != Owner || Captured.count(Child)) continue;
    WriteRecord(Writer, Child);
    if (W) WriteNested(Captured, Writer, W, Owner);
  }
}

// Place of each of Controls among its parent's controls, grab handles not
// counted. One walk per parent: a walk per control took time that grows
// with the square of the siblings.
std::vector<int> PlacesOf(const std::vector<TControl*>& Controls) {
  std::unordered_map<TWinControl*, std::unordered_map<TControl*, int>> Parents;
  std::vector<int> Places;
  Places.reserve(Controls.size());
  for (TControl* Control : Controls) {
    TWinControl* Parent = Control->Parent();
    if (!Parent) {
      Places.push_back(0);
      continue;
    }
    auto [It, Fresh] = Parents.try_emplace(Parent);
    if (Fresh) {
      int Place = 0;
      for (TControl* C : Parent->ControlList())
        if (!TPlanora::IsGrabHandle(C)) It->second.emplace(C, Place++);
    }
    const auto Found = It->second.find(Control);
    Places.push_back(Found == It->second.end() ? 0 : Found->second);
  }
  return Places;
}

// Puts the restored controls back at their places among their siblings,
// lowest place first so that each lands where it lay.
void RestorePlaces(const std::vector<std::pair<TControl*, int>>& Restored) {
  std::vector<std::pair<TControl*, int>> Order(Restored);
  std::stable_sort(Order.begin(), Order.end(), [](const auto& A, const auto& B) { return A.second < B.second; });
  std::vector<TWinControl*> Parents;
  for (const auto& Item : Order)
    if (TWinControl* P = Item.first->Parent(); P && std::find(Parents.begin(), Parents.end(), P) == Parents.end())
      Parents.push_back(P);
  for (TWinControl* Parent : Parents) {
    std::vector<TControl*> Siblings, Handles;
    for (TControl* C : Parent->ControlList()) {
      if (TPlanora::IsGrabHandle(C)) Handles.push_back(C);
      else if (std::find_if(Order.begin(), Order.end(), [C](const auto& I) { return I.first == C; }) == Order.end())
        Siblings.push_back(C);
    }
    for (const auto& [Control, Place] : Order)
      if (Control->Parent() == Parent)
        Siblings.insert(Siblings.begin() + std::min<std::ptrdiff_t>(Place, std::ptrdiff_t(Siblings.size())), Control);
    // Bringing each to the front in turn leaves them stacked in that order.
    for (TControl* C : Siblings) C->BringToFront();
    for (TControl* C : Handles) C->BringToFront();
  }
}

bool LiesWithin(TComponent* Component, TControl* Control) {
  for (TComponent* C = Component; C; C = C->Owner())
    if (C == Control) return true;
  for (auto* C = dynamic_cast<TControl*>(Component); C; C = C->Parent())
    if (C == Control) return true;
  return false;
}

// Reads one snapshot record into the control of that name, created anew when
// it is gone; answers the stored parent too.
TControl* Restore(TPlanora* Designer, TReader* Reader, const String& Name, TParentRef& ParentRef) {
  TControl* Control = Designer->FindControlByName(Name);
  ParentRef = ReadParent(*Reader);
  TWinControl* Parent = FindParent(Designer, ParentRef);
  const String ClassName = Reader->ReadString();
  if (!Control) Control = Designer->AddControl(FindClass(ClassName), Parent, 0, 0, Name, true);
  // Read in place: a control taken off its parent and put back would come
  // back on top of its siblings.
  Reader->SetParent(Parent ? Parent : Designer->BaseControl());
  Reader->ReadRootComponent(Control);
  Control->SetParent(Parent);
  return Control;
}

// The controls of a step's names that exist now, in the step's order.
std::vector<TControl*> NamedControls(const TPlanora* Designer, const TUndoObject& Step) {
  std::vector<TControl*> Controls;
  for (int I = 0; I < Step.ControlNames->Count(); ++I)
    if (TControl* C = Designer->FindControlByName(Step.ControlNames->Strings(I)); C && C != Designer->BaseControl())
      Controls.push_back(C);
  return Controls;
}

EComponentError NameTaken(const String& Name) {
  return EComponentError(String("A component named %1 already exists").arg(Name));
}

}  // namespace

std::unique_ptr<TUndoObject> TPlanora::TakeStep(TUndoKind Kind, const std::vector<TControl*>& Controls, bool Nested) {
  auto Step = std::make_unique<TUndoObject>(Kind);
  {
    TWriter Writer(Step->Snapshot.get(), 4096);
    // Properties change from their defaults too: taking them back needs
    // those written.
    Writer.StoreDefaults = Kind == ukPropertiesChanged;
    Step->Places = PlacesOf(Controls);
    for (TControl* Control : Controls) {
      Step->ControlNames->Add(Control->Name());
      Step->ClassNames.push_back(Control->ClassName());
      WriteRecord(Writer, Control);
    }
    if (Nested && AssumedOwner()) {
      const std::unordered_set<TControl*> Captured(Controls.begin(), Controls.end());
      for (TControl* Control : Controls)
        if (auto* W = dynamic_cast<TWinControl*>(Control)) WriteNested(Captured, Writer, W, AssumedOwner());
    }
    // A step that keeps what lies on its controls makes them all again when
    // applied: their locks go with it.
    if (Nested)
      for (TControl* L : FLocked)
        if (std::any_of(Controls.begin(), Controls.end(), [L](TControl* C) { return LiesWithin(L, C); }))
          Step->LockedNames.push_back(L->Name());
    Writer.WriteListEnd();
    Writer.FlushBuffer();
  }
  Step->Snapshot->SetPosition(0);
  return Step;
}

std::unique_ptr<TUndoObject> TPlanora::TakeBounds(TUndoKind Kind, const std::vector<TControl*>& Controls) {
  auto Step = std::make_unique<TUndoObject>(Kind);
  Step->BoundsOnly = true;
  {
    TWriter Writer(Step->Snapshot.get(), 4096);
    for (TControl* Control : Controls) {
      Step->ControlNames->Add(Control->Name());
      Step->ClassNames.push_back(Control->ClassName());
      for (int V : {Control->Left(), Control->Top(), Control->Width(), Control->Height()}) Writer.WriteInteger(V);
    }
    Writer.FlushBuffer();
  }
  Step->Snapshot->SetPosition(0);
  return Step;
}

void TPlanora::RestoreBounds(TUndoObject& Step) {
  Step.Snapshot->SetPosition(0);
  TReader Reader(Step.Snapshot.get(), 4096);
  std::vector<std::array<int, 4>> Bounds(size_t(Step.ControlNames->Count()));
  for (std::array<int, 4>& B : Bounds)
    for (int& V : B) V = Reader.ReadInteger();
  RestoreInPlace(Step, [&](TControl* C, int I) {
    const std::array<int, 4>& B = Bounds[size_t(I)];
    C->SetBounds(B[0], B[1], B[2], B[3]);
  });
}

void TPlanora::RestoreInPlace(const TUndoObject& Step, const std::function<void(TControl*, int)>& Put) {
  struct TPlace {
    TControl* Control;
    int Depth;
    int Index;
  };
  std::vector<TPlace> Places;
  std::vector<TControl*> Restored;
  SelectNone();
  for (int I = 0; I < Step.ControlNames->Count(); ++I) {
    TPlace Place{FindControlByName(Step.ControlNames->Strings(I)), 0, I};
    if (!Place.Control || Place.Control == BaseControl()) continue;
    for (TWinControl* P = Place.Control->Parent(); P; P = P->Parent()) ++Place.Depth;
    Places.push_back(Place);
    Restored.push_back(Place.Control);
  }
  // Containers first: what a container passes on to its children (its
  // font, its new size moving anchored ones) comes before their own.
  std::stable_sort(Places.begin(), Places.end(), [](const TPlace& A, const TPlace& B) { return A.Depth < B.Depth; });
  for (const TPlace& P : Places) Put(P.Control, P.Index);
  {
    TSelectBatch Batch(this);
    for (TControl* C : Restored) AddToSelection(C);
  }
  RefreshHandlesPos();
  ShowSelection(GetControlCount() == 1);
}

void TPlanora::PushStep(std::vector<std::unique_ptr<TUndoObject>>& List, std::unique_ptr<TUndoObject> Step) {
  FRunStep = nullptr;
  while (List.size() > size_t(UndoLimit)) List.erase(List.begin());
  List.push_back(std::move(Step));
}

void TPlanora::AddUndo(TUndoKind Kind) {
  FRedoList.clear();
  PushStep(FUndoList, TakeStep(Kind, Selection, Kind == ukDelete));
  OnUndoChange(this);
  ValuesChanged();
}

void TPlanora::AddBoundsUndo(TUndoKind Kind) {
  FRedoList.clear();
  std::unique_ptr<TUndoObject> Step = TakeBounds(Kind, Selection);
  Step->BoundsEachWay = true;
  PushStep(FUndoList, std::move(Step));
  OnUndoChange(this);
  ValuesChanged();
}

void TPlanora::CheckStep(TUndoObject& Step, bool Makes) {
  TWinControl* Owner = AssumedOwner();
  // Records read back into controls of the classes they were written from
  // hold no property unknown there: such a step is checked by its names.
  // So is a step of bounds, which makes nothing.
  if (!Makes && Step.ClassNames.size() == size_t(Step.ControlNames->Count())) {
    bool AllThere = true;
    for (int I = 0; I < Step.ControlNames->Count(); ++I) {
      const String& Name = Step.ControlNames->Strings(I);
      TControl* Target = FindControlByName(Name);
      if (Target && Target->ClassName() != Step.ClassNames[size_t(I)]) throw NameTaken(Name);
      AllThere = AllThere && Target;
    }
    if (AllThere || Step.BoundsOnly || !Step.PropertyNames.empty()) return;
  }
  // Scratch controls have an owner of their own: the names they read
  // collide with nothing, and they go with it.
  TComponent Scratch(nullptr);
  Step.Snapshot->SetPosition(0);
  TReader Reader(Step.Snapshot.get(), 4096);
  const auto ReadOne = [&](const String& Name, bool Known) {
    ReadParent(Reader);
    const String ClassName = Reader.ReadString();
    TPersistentClass Class = FindClass(ClassName);
    if (Known) {
      // Read into a control of another class, or made beside a component
      // of that name, the record would fail halfway.
      TControl* Target = FindControlByName(Name);
      TComponent* Named = Owner ? Owner->FindComponent(Name) : nullptr;
      if ((Target && Target->ClassName() != ClassName) || (Named && !Target)) throw NameTaken(Name);
      if (Target) {
        // Read back into a control of the class it was written from: no
        // property it holds is unknown there. Only what is made anew is
        // read into scratch.
        Reader.ReadSignature();
        ReadRecordHead(Reader);
        SkipRecordBody(Reader);
        return;
      }
    }
    auto* Control = qobject_cast<TControl*>(CreateComponent(Class, &Scratch));
    if (!Control) throw EReadError(String("%1 is not a control").arg(ClassName));
    Reader.ReadRootComponent(Control);
    if (!Known && Owner && !Control->Name().isEmpty() && Owner->FindComponent(Control->Name()))
      throw NameTaken(Control->Name());
  };
  for (int I = 0; I < Step.ControlNames->Count(); ++I) ReadOne(Step.ControlNames->Strings(I), true);
  while (!Reader.EndOfList()) ReadOne(String(), false);
  Step.Snapshot->SetPosition(0);
}

void TPlanora::RestoreStep(TUndoObject& Step, bool Places) {
  Step.Snapshot->SetPosition(0);
  TReader Reader(Step.Snapshot.get(), 4096);
  Reader.SetRoot(BaseControl());
  Reader.SetOwner(AssumedOwner());
  Reader.SetParent(BaseControl());
  Reader.OnSetName = [this](TReader* R, TComponent* C, String& N) { ReaderSetName(R, C, N); };
  const int Count = Step.ControlNames->Count();
  SelectNone();
  std::vector<std::pair<TControl*, TParentRef>> Restored;
  for (int I = 0; I < Count; ++I) {
    TParentRef ParentRef;
    const String Name = Step.ControlNames->Strings(I);
    TControl* Control = Restore(this, &Reader, Name, ParentRef);
    // A rename taken back or done again: the other steps know the control
    // by the name it had.
    if (Control->Name() != Name) FStepRenames.emplace_back(Name, Control->Name());
    Restored.emplace_back(Control, ParentRef);
  }
  // Controls that lay on deleted ones, parents first.
  while (!Reader.EndOfList()) {
    const TParentRef ParentRef = ReadParent(Reader);
    const String ClassName = Reader.ReadString();
    TWinControl* Parent = FindParent(this, ParentRef);
    TControl* Control = AddControl(FindClass(ClassName), Parent, 0, 0, String(), true);
    Reader.SetParent(Parent ? Parent : BaseControl());
    Reader.ReadRootComponent(Control);
    Control->SetParent(Parent);
  }
  // A control restored before its deleted container gets its place now.
  for (const auto& [Control, ParentRef] : Restored)
    if (!Control->Parent())
      if (TWinControl* Parent = FindParent(this, ParentRef)) Control->SetParent(Parent);
  for (const String& Name : Step.LockedNames)
    if (TControl* C = FindControlByName(Name)) SetLocked(C, true);
  if (Places) {
    std::vector<std::pair<TControl*, int>> At;
    for (int I = 0; I < Count; ++I) At.emplace_back(Restored[size_t(I)].first, Step.Places[size_t(I)]);
    RestorePlaces(At);
  }
  {
    TSelectBatch Batch(this);
    for (const auto& Item : Restored) AddToSelection(Item.first);
  }
  RefreshHandlesPos();
  ShowSelection(GetControlCount() == 1);
}

void TPlanora::FreeStep(TUndoObject& Step) {
  Step.Snapshot->SetPosition(0);
  TReader Reader(Step.Snapshot.get(), 4096);
  Reader.SetRoot(BaseControl());
  Reader.SetOwner(AssumedOwner());
  Reader.SetParent(BaseControl());
  Reader.OnSetName = [this](TReader* R, TComponent* C, String& N) { ReaderSetName(R, C, N); };
  for (int I = 0; I < Step.ControlNames->Count(); ++I) {
    TControl* Control = RestoreSnapshotControl(&Reader, Step.ControlNames->Strings(I));
    if (!Control) continue;
    RemoveFromSelection(Control);
    auto& L = *FRenamedComponents;
    L.erase(std::remove_if(L.begin(), L.end(), [Control](TComponent* C) { return LiesWithin(C, Control); }), L.end());
    delete Control;
  }
  RefreshHandlesPos();
  ShowSelection(GetControlCount() == 1);
}

// Undoing and redoing differ only in what a step of each kind does:
//  move, size, properties, z-order: the records go back into the controls,
//    and what they hold now is the step that takes it back;
//  a deletion undone (an insertion redone) makes its controls again at
//    their places; the other way back deletes them;
//  an insertion undone (a deletion redone) frees its controls, first kept
//    with what lies on them, which is the way back.
void TPlanora::ApplyStep(std::vector<std::unique_ptr<TUndoObject>>& From, std::vector<std::unique_ptr<TUndoObject>>& To,
                         bool Undoing) {
  if (From.empty()) return;
  TSelectionCommand Command(this);
  TDesignChange Change(this);
  TUndoObject& Step = *From.back();
  const TUndoKind Kind = Step.EntryKind;
  // Which way this step goes: make controls (Restore with places), free
  // them, or put records back into them.
  const bool Makes = Undoing ? Kind == ukDelete : Kind == ukInsert;
  const bool Frees = Undoing ? Kind == ukInsert : Kind == ukDelete;
  try {
    // A deletion redone needs no record: it takes the controls as they are.
    if (!(Frees && !Undoing) && Kind != ukNone) CheckStep(Step, Makes);
  } catch (...) {
    // Dropped, so that the steps behind it stay within reach.
    From.pop_back();
    FRunStep = nullptr;
    OnUndoChange(this);
    throw;
  }
  FRenamedComponents = std::make_unique<std::vector<TComponent*>>();
  struct Drop {
    std::unique_ptr<std::vector<TComponent*>>& List;
    ~Drop() { List.reset(); }
  } drop{FRenamedComponents};
  std::unique_ptr<TUndoObject> Back;
  {
    TRepaintBatch Later(this, true);
    if (Kind == ukNone) {
      Back = std::make_unique<TUndoObject>(ukNone);
    } else if (Makes) {
      RestoreStep(Step, true);
      Back = TakeStep(Kind, Selection, false);
    } else if (Frees && Undoing) {
      Back = TakeStep(Kind, NamedControls(this, Step), true);
      FreeStep(Step);
    } else if (Frees) {
      // A deletion again: the controls and what lies on them go as the
      // Delete key takes them, and the step that brings them back is kept.
      {
        TSelectBatch Batch(this);
        SelectNone();
        for (TControl* C : NamedControls(this, Step)) AddToSelection(C);
      }
      Back = TakeStep(ukDelete, Selection, true);
      FreeSelection(false);
    } else {
      // A move or a size changed the bounds alone: they are what a redo
      // puts back (the whole records would cost the undo as much again).
      // A step of bounds each way keeps to bounds in both directions, and
      // a step of a few properties to them.
      if (!Step.PropertyNames.empty()) {
        Back = TakeProperties(Kind, Step.PropertyNames, NamedControls(this, Step));
      } else if ((Undoing || Step.BoundsEachWay) && (Kind == ukMove || Kind == ukSize)) {
        Back = TakeBounds(Kind, NamedControls(this, Step));
        Back->BoundsEachWay = Step.BoundsEachWay;
      } else {
        Back = TakeStep(Kind, NamedControls(this, Step), false);
      }
      if (!Step.PropertyNames.empty()) RestoreProperties(Step);
      else if (Step.BoundsOnly) RestoreBounds(Step);
      else RestoreStep(Step, Kind == ukZOrder);
    }
  }
  ShiftRenamedComponents();
  FRenamedComponents.reset();
  From.pop_back();
  PushStep(To, std::move(Back));
  for (const auto& [Old, New] : std::exchange(FStepRenames, {})) RenameInHistory(Old, New);
  OnUndoChange(this);
  ValuesChanged();
}

void TPlanora::RenameInHistory(const String& OldName, const String& NewName) {
  for (auto* List : {&FUndoList, &FRedoList})
    for (const auto& Step : *List)
      for (int I = 0; I < Step->ControlNames->Count(); ++I)
        if (Step->ControlNames->Strings(I) == OldName) Step->ControlNames->SetStrings(I, NewName);
}

void TPlanora::Undo() { ApplyStep(FUndoList, FRedoList, true); }

void TPlanora::Redo() { ApplyStep(FRedoList, FUndoList, false); }

void TPlanora::ResetUndo() {
  FRunStep = nullptr;
  if (FUndoList.empty() && FRedoList.empty()) return;
  FUndoList.clear();
  FRedoList.clear();
  OnUndoChange(this);
}

void TPlanora::RecordNudge(TUndoKind Kind) {
  if (!Options.Contains(planoraUndoNudgesAndZOrder) || Selection.empty()) return;
  if (FRunStep && !FUndoList.empty() && FUndoList.back().get() == FRunStep && FRunStep->EntryKind == Kind &&
      FRunSelection == FSelection)
    return;
  AddUndo(Kind);
  FRunStep = FUndoList.back().get();
  FRunSelection = FSelection;
}

TUndoKind TPlanora::GetUndoKind() const { return FUndoList.empty() ? ukNone : FUndoList.back()->EntryKind; }

String TPlanora::GetUndoString() const { return "Undo " + CUndoString[GetUndoKind()]; }

TUndoKind TPlanora::GetRedoKind() const { return FRedoList.empty() ? ukNone : FRedoList.back()->EntryKind; }

String TPlanora::GetRedoString() const { return "Redo " + CUndoString[GetRedoKind()]; }

TControl* TPlanora::RestoreSnapshotControl(TReader* Reader, const String& Name) {
  TParentRef ParentRef;
  return Restore(this, Reader, Name, ParentRef);
}

TControl* TPlanora::FindControlByName(const String& Name) const {
  if (BaseControl() && Name == BaseControl()->Name()) return BaseControl();
  TWinControl* Owner = AssumedOwner();
  return Owner ? dynamic_cast<TControl*>(Owner->FindComponent(Name)) : nullptr;
}
