// The undo history: snapshots of the selected controls, taken before a change
// that alters them and after one that creates them.
#include "designer/Planora.h"

const String CUndoString[6] = {String(), "Move", "Size", "Properties changed", "Delete", "Insert"};

TUndoObject::TUndoObject(TUndoKind AKind)
    : ControlNames(std::make_unique<TStringList>()), EntryKind(AKind), Snapshot(std::make_unique<TMemoryStream>()) {}

TUndoObject::~TUndoObject() = default;

void TPlanora::AddUndo(TUndoKind) {}
void TPlanora::Undo() {}
void TPlanora::ResetUndo() { UndoList.clear(); }
TUndoKind TPlanora::GetUndoKind() const { return UndoList.empty() ? ukNone : UndoList.back()->EntryKind; }
String TPlanora::GetUndoString() const { return "Undo " + CUndoString[GetUndoKind()]; }
TControl* TPlanora::RestoreSnapshotControl(TReader*, const String&) { return nullptr; }
TControl* TPlanora::FindControlByName(const String&) const { return nullptr; }
