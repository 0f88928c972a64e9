// The undo history: snapshots of the selected controls, taken before a change
// that alters them and after one that creates them.
//
// Snapshot layout: per captured control, in Selection order, the parent
// (see WriteParent), the class name and the control as a stream root. A deletion also
// keeps what lay on the deleted controls: after those records come the same
// three values for every control of the owner nested in them (parents
// before their children), so that undoing brings them back too. One list-end
// marker closes the stream.
#include <algorithm>
#include <unordered_map>

#include "designer/internal/Machinery.h"

const String CUndoString[6] = {String(), "Move", "Size", "Properties changed", "Delete", "Insert"};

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
void WriteNested(TPlanora* Designer, TWriter& Writer, TWinControl* Container, TComponent* Owner) {
  for (TControl* Child : std::vector<TControl*>(Container->ControlList())) {
    if (TPlanora::IsGrabHandle(Child)) continue;
    auto* W = dynamic_cast<TWinControl*>(Child);
    if (W && Child->Owner() == Container) {
      WriteNested(Designer, Writer, W, Owner);
      continue;
    }
    if (Child->Owner() != Owner || Designer->Selected(Child)) continue;
    WriteRecord(Writer, Child);
    if (W) WriteNested(Designer, Writer, W, Owner);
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

}  // namespace

void TPlanora::AddUndo(TUndoKind Kind) {
  while (FUndoList.size() > size_t(UndoLimit)) FUndoList.erase(FUndoList.begin());
  FUndoList.push_back(std::make_unique<TUndoObject>(Kind));
  TUndoObject* Entry = FUndoList.back().get();
  {
    TWriter Writer(Entry->Snapshot.get(), 4096);
    Entry->Places = PlacesOf(Selection);
    for (TControl* Control : Selection) {
      Entry->ControlNames->Add(Control->Name());
      WriteRecord(Writer, Control);
    }
    if (Kind == ukDelete && AssumedOwner())
      for (int I = 0; I < GetControlCount(); ++I)
        if (auto* W = dynamic_cast<TWinControl*>(GetControl(I))) WriteNested(this, Writer, W, AssumedOwner());
    Writer.WriteListEnd();
    Writer.FlushBuffer();
  }
  Entry->Snapshot->SetPosition(0);
  OnUndoChange(this);
}

void TPlanora::Undo() {
  if (FUndoList.empty()) return;
  TDesignChange Change(this);
  const size_t Index = FUndoList.size() - 1;
  TUndoObject* Entry = FUndoList[Index].get();
  Entry->Snapshot->SetPosition(0);
  FRenamedComponents = std::make_unique<std::vector<TComponent*>>();
  struct Drop {
    std::unique_ptr<std::vector<TComponent*>>& List;
    ~Drop() { List.reset(); }
  } drop{FRenamedComponents};
  {
    TRepaintBatch Later(this, true);
    TReader Reader(Entry->Snapshot.get(), 4096);
    Reader.SetRoot(BaseControl());
    Reader.SetOwner(AssumedOwner());
    Reader.SetParent(BaseControl());
    Reader.OnSetName = [this](TReader* R, TComponent* C, String& N) { ReaderSetName(R, C, N); };
    const int Count = Entry->ControlNames->Count();
    switch (Entry->EntryKind) {
      case ukMove:
      case ukSize:
      case ukPropertiesChanged:
      case ukDelete: {
        SelectNone();
        std::vector<std::pair<TControl*, TParentRef>> Restored;
        for (int I = 0; I < Count; ++I) {
          TParentRef ParentRef;
          TControl* Control = Restore(this, &Reader, Entry->ControlNames->Strings(I), ParentRef);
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
        if (Entry->EntryKind == ukDelete) {
          std::vector<std::pair<TControl*, int>> Places;
          for (int I = 0; I < Count; ++I) Places.emplace_back(Restored[size_t(I)].first, Entry->Places[size_t(I)]);
          RestorePlaces(Places);
        }
        {
          TSelectBatch Batch(this);
          for (const auto& Item : Restored) AddToSelection(Item.first);
        }
        RefreshHandlesPos();
        ShowSelection(GetControlCount() == 1);
        break;
      }
      case ukInsert:
        for (int I = 0; I < Count; ++I) {
          TControl* Control = RestoreSnapshotControl(&Reader, Entry->ControlNames->Strings(I));
          if (!Control) continue;
          RemoveFromSelection(Control);
          auto& L = *FRenamedComponents;
          L.erase(std::remove_if(L.begin(), L.end(), [Control](TComponent* C) { return LiesWithin(C, Control); }),
                  L.end());
          delete Control;
        }
        RefreshHandlesPos();
        ShowSelection(GetControlCount() == 1);
        break;
      case ukNone:
        break;
    }
  }
  ShiftRenamedComponents();
  FRenamedComponents.reset();
  FUndoList.erase(FUndoList.begin() + std::ptrdiff_t(Index));
  OnUndoChange(this);
}

void TPlanora::ResetUndo() {
  if (FUndoList.empty()) return;
  FUndoList.clear();
  OnUndoChange(this);
}

TUndoKind TPlanora::GetUndoKind() const { return FUndoList.empty() ? ukNone : FUndoList.back()->EntryKind; }

String TPlanora::GetUndoString() const { return "Undo " + CUndoString[GetUndoKind()]; }

TControl* TPlanora::RestoreSnapshotControl(TReader* Reader, const String& Name) {
  TParentRef ParentRef;
  return Restore(this, Reader, Name, ParentRef);
}

TControl* TPlanora::FindControlByName(const String& Name) const {
  if (BaseControl() && Name == BaseControl()->Name()) return BaseControl();
  TWinControl* Owner = AssumedOwner();
  return Owner ? dynamic_cast<TControl*>(Owner->FindComponent(Name)) : nullptr;
}
