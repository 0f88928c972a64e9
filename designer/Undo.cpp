// The undo history: snapshots of the selected controls, taken before a change
// that alters them and after one that creates them.
//
// Snapshot layout: per captured control, in Selection order, the parent's
// name, the class name and the control as a stream root. A deletion also
// keeps what lay on the deleted controls: after those records come the same
// three values for every control of the owner nested in them (parents
// before their children), so that undoing brings them back too. One list-end
// marker closes the stream.
#include <algorithm>

#include "designer/Planora.h"

const String CUndoString[6] = {String(), "Move", "Size", "Properties changed", "Delete", "Insert"};

TUndoObject::TUndoObject(TUndoKind AKind)
    : ControlNames(std::make_unique<TStringList>()), EntryKind(AKind), Snapshot(std::make_unique<TMemoryStream>()) {}

TUndoObject::~TUndoObject() = default;

namespace {

void WriteRecord(TWriter& Writer, TControl* Control) {
  Writer.WriteString(Control->Parent() ? Control->Parent()->Name() : String());
  Writer.WriteString(Control->ClassName());
  Writer.WriteRootComponent(Control);
}

// The controls of Owner lying on Container, parents first; the selected ones
// (and what lies on them) have records of their own.
void WriteNested(TPlanora* Designer, TWriter& Writer, TWinControl* Container, TComponent* Owner) {
  for (TControl* Child : std::vector<TControl*>(Container->ControlList())) {
    if (TPlanora::IsGrabHandle(Child) || Child->Owner() != Owner || Designer->Selected(Child)) continue;
    WriteRecord(Writer, Child);
    if (auto* W = dynamic_cast<TWinControl*>(Child)) WriteNested(Designer, Writer, W, Owner);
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
// it is gone; answers the stored parent name too.
TControl* Restore(TPlanora* Designer, TReader* Reader, const String& Name, String& ParentName) {
  TControl* Control = Designer->FindControlByName(Name);
  ParentName = Reader->ReadString();
  auto* Parent = dynamic_cast<TWinControl*>(Designer->FindControlByName(ParentName));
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
  while (UndoList.size() > size_t(UndoLimit)) UndoList.erase(UndoList.begin());
  UndoList.push_back(std::make_unique<TUndoObject>(Kind));
  TUndoObject* Entry = UndoList.back().get();
  {
    TWriter Writer(Entry->Snapshot.get(), 4096);
    for (int I = 0; I < GetControlCount(); ++I) {
      TControl* Control = GetControl(I);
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
  if (UndoList.empty()) return;
  const size_t Index = UndoList.size() - 1;
  TUndoObject* Entry = UndoList[Index].get();
  Entry->Snapshot->SetPosition(0);
  RenamedComponents = std::make_unique<std::vector<TComponent*>>();
  struct Drop {
    std::unique_ptr<std::vector<TComponent*>>& List;
    ~Drop() { List.reset(); }
  } drop{RenamedComponents};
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
        std::vector<std::pair<TControl*, String>> Restored;
        for (int I = 0; I < Count; ++I) {
          String ParentName;
          TControl* Control = Restore(this, &Reader, Entry->ControlNames->Strings(I), ParentName);
          Restored.emplace_back(Control, ParentName);
        }
        // Controls that lay on deleted ones, parents first.
        while (!Reader.EndOfList()) {
          const String ParentName = Reader.ReadString();
          const String ClassName = Reader.ReadString();
          auto* Parent = dynamic_cast<TWinControl*>(FindControlByName(ParentName));
          TControl* Control = AddControl(FindClass(ClassName), Parent, 0, 0, String(), true);
          Reader.SetParent(Parent ? Parent : BaseControl());
          Reader.ReadRootComponent(Control);
          Control->SetParent(Parent);
        }
        // A control restored before its deleted container gets its place now.
        for (const auto& [Control, ParentName] : Restored)
          if (!Control->Parent())
            if (auto* Parent = dynamic_cast<TWinControl*>(FindControlByName(ParentName))) Control->SetParent(Parent);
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
          auto& L = *RenamedComponents;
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
  RenamedComponents.reset();
  UndoList.erase(UndoList.begin() + std::ptrdiff_t(Index));
  OnUndoChange(this);
}

void TPlanora::ResetUndo() {
  if (UndoList.empty()) return;
  UndoList.clear();
  OnUndoChange(this);
}

TUndoKind TPlanora::GetUndoKind() const { return UndoList.empty() ? ukNone : UndoList.back()->EntryKind; }

String TPlanora::GetUndoString() const { return "Undo " + CUndoString[GetUndoKind()]; }

TControl* TPlanora::RestoreSnapshotControl(TReader* Reader, const String& Name) {
  String ParentName;
  return Restore(this, Reader, Name, ParentName);
}

TControl* TPlanora::FindControlByName(const String& Name) const {
  if (BaseControl() && Name == BaseControl()->Name()) return BaseControl();
  TWinControl* Owner = AssumedOwner();
  return Owner ? dynamic_cast<TControl*>(Owner->FindComponent(Name)) : nullptr;
}
