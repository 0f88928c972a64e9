// Saving and loading the design: the base control and what lies on it.
//
// A load reads the whole design into scratch components first, and only
// when that succeeds (and no stored name would clash with a component that
// stays) empties the base control and puts the scratch components in place
// (a form's design is read again), so that a damaged or foreign design
// leaves the current one as it was.
#include <set>

#include "designer/internal/Machinery.h"

namespace {

bool IsForm(TControl* Control) { return dynamic_cast<TForm*>(Control) != nullptr; }

TWinControl* RequireBase(TPlanora* Designer, const char* What) {
  TWinControl* Base = Designer->BaseControl();
  if (!Base) throw EInvalidOperation(String("Cannot %1 the design: there is no base control").arg(What));
  if (!Designer->AssumedOwner())
    throw EInvalidOperation(String("Cannot %1 the design: the base control has no owner").arg(What));
  return Base;
}

// Whether ClearBaseControl frees the component: a control lying on Base.
bool ClearedWith(TComponent* Component, TWinControl* Base) {
  auto* Control = dynamic_cast<TControl*>(Component);
  if (!Control || TPlanora::IsGrabHandle(Control)) return false;
  for (TControl* P = Control->Parent(); P; P = P->Parent())
    if (P == Base) return true;
  return false;
}

String Key(const String& Name) { return Name.toUpper(); }

// A form's record without the records of the components that the form
// keeps through a load (Keep answers for a stored class and name).
template <class F>
void FilterFormRecord(TStream* Stream, TMemoryStream& Out, F Keep) {
  const auto Start = Stream->Position();
  std::vector<std::pair<std::int64_t, std::int64_t>> Ranges;
  {
    TReader Reader(Stream, 4096);
    Reader.ReadSignature();
    ReadRecordHead(Reader);
    while (!Reader.EndOfList()) {
      Reader.ReadStr();
      Reader.SkipValue();
    }
    Reader.ReadListEnd();
    Ranges.emplace_back(Start, Reader.Position());
    while (!Reader.EndOfList()) {
      const auto From = Reader.Position();
      QByteArray RecordName;
      const String ClassName = String::fromUtf8(ReadRecordHead(Reader, &RecordName));
      const String Name = String::fromUtf8(RecordName);
      SkipRecordBody(Reader);
      if (!Keep(ClassName, Name)) Ranges.emplace_back(From, Reader.Position());
    }
    Reader.ReadListEnd();
  }
  const auto End = Stream->Position();
  for (const auto& [From, To] : Ranges) {
    Stream->SetPosition(From);
    Out.CopyFrom(Stream, To - From);
  }
  const char ListEnd = 0;
  Out.WriteBuffer(&ListEnd, 1);
  Stream->SetPosition(End);
  Out.SetPosition(0);
}

// A design read into scratch components: the base control's record into a
// scratch instance of its class, and (the base not being a form) the records
// of what lies on it onto that instance, owned by a scratch owner. The
// scratch owner hangs below the real one, unnamed, so that stored handler
// names resolve on the owner as they will for real; references by name wait
// in the reader until the components have moved to the real owner.
struct TScratchDesign {
  std::unique_ptr<TComponent> Owner;     // the base not being a form
  std::unique_ptr<TComponent> FormRoot;  // the base being a form
  TComponent* Root = nullptr;
  std::unique_ptr<TReader> Reader;
  String RootName;
  std::vector<String> Names;  // of the components the design gives the owner
};

void ReadScratch(TPlanora* Designer, TStream* Stream, TWinControl* Base, bool Form, TScratchDesign& Scratch) {
  if (!Form) Scratch.Owner.reset(new TComponent(Designer->AssumedOwner()));
  Scratch.Root = CreateComponent(Base->metaObject(), Scratch.Owner.get());
  if (Form) Scratch.FormRoot.reset(Scratch.Root);
  Scratch.Reader = std::make_unique<TReader>(Stream, 4096);
  TReader& Reader = *Scratch.Reader;
  if (Designer->OnReadError)
    Reader.OnError = [Designer](TReader*, const String& M, bool& Ignore) {
      Designer->OnReadError(Designer, M, Ignore);
    };
  if (!Form)
    Reader.OnCreateComponent = [Designer](TReader* R, TPersistentClass C, const String& N, String& Refusal) {
      Refusal = Designer->DesignRecordRefusal(R, C, N);
    };
  Reader.ReadRootComponent(Scratch.Root);
  Scratch.RootName = Scratch.Root->Name();
  if (!Form) {
    Reader.DeferReferences = true;
    Reader.ReadComponents(Scratch.Owner.get(), Scratch.Root,
                          [Designer](TComponent* C) { Designer->ReadComponentsProc(C); });
  }
  for (TComponent* C : (Form ? Scratch.Root : Scratch.Owner.get())->ComponentList())
    if (C != Scratch.Root) Scratch.Names.push_back(C->Name());
}

// Hands the components of a scratch design to the real owner and what lay
// on the scratch base to the real one, in their order, as a read would have
// made them; their windows are made as they arrive.
void MoveScratchDesign(TScratchDesign& Scratch, TComponent* Owner, TWinControl* Base) {
  const std::vector<TComponent*> Read(Scratch.Owner->ComponentList());
  // Taken off from the end, where an owner finds them at once.
  for (auto It = Read.rbegin(); It != Read.rend(); ++It)
    if (*It != Scratch.Root) Scratch.Owner->RemoveComponent(*It);
  for (TComponent* C : Read)
    if (C != Scratch.Root) Owner->InsertComponent(C);
  auto* ScratchBase = static_cast<TWinControl*>(Scratch.Root);
  for (TControl* C : std::vector<TControl*>(ScratchBase->ControlList())) C->SetParent(Base);
  Scratch.Reader->ResolveReferences(Owner);
}

}  // namespace

void TPlanora::SaveBCToStream(TStream* Stream) {
  TWinControl* Base = RequireBase(this, "save");
  TWriter Writer(Stream, 4096);
  Writer.WriteRootComponent(Base);
  if (!IsForm(Base)) {
    Writer.SetRoot(AssumedOwner());
    for (int I = 0; I < Base->ControlCount(); ++I) {
      TControl* Child = Base->Controls(I);
      if (IsGrabHandle(Child)) continue;
      Writer.WriteSignature();
      Writer.WriteComponent(Child);
    }
    Writer.WriteListEnd();
  }
  Writer.FlushBuffer();
  WriteLocks(Stream);
}

void TPlanora::SaveBCToFile(const String& FileName) {
  RequireBase(this, "save");
  // Complete before the file is touched, so that a failed save keeps it.
  TMemoryStream Design;
  SaveBCToStream(&Design);
  Design.SaveToFile(FileName);
}

void TPlanora::LoadBCFromStream(TStream* Stream) {
  TWinControl* Base = RequireBase(this, "load");
  TSelectionCommand Command(this);
  TDesignChange Change(this);
  TWinControl* Owner = AssumedOwner();
  const bool Form = IsForm(Base);
  FDesignerState.Include(dsLoading);
  struct Leave {
    TDesignerState& State;
    ~Leave() { State.Exclude(dsLoading); }
  } leave{FDesignerState};

  // What stays through the load: the owner's components that do not lie on
  // the base control (and, the base control being a form, its records of
  // them and of any designer are passed over).
  std::set<String> Staying;
  for (TComponent* C : Owner->ComponentList())
    if (C != Base && !ClearedWith(C, Base)) Staying.insert(Key(C->Name()));
  TMemoryStream Filtered;
  TStream* Source = Stream;
  if (Form) {
    FilterFormRecord(Stream, Filtered, [&](const String& ClassName, const String& Name) {
      TPersistentClass Class = GetClass(ClassName);
      return Staying.count(Key(Name)) > 0 || (Class && InheritsFrom(Class, ClassOf<TPlanora>()));
    });
    Source = &Filtered;
  }

  const auto Start = Source->Position();
  TScratchDesign Scratch;
  ReadScratch(this, Source, Base, Form, Scratch);
  // Where the design ends: the scratch reader has read ahead of it.
  const auto End = Scratch.Reader->Position();
  Source->SetPosition(End);
  // The lock block follows the design in the stream read from (a form's
  // record was copied out of it, up to its end); a damaged one stops the
  // load before anything changes.
  const std::vector<String> LockedNames = ReadLocks(Stream);
  const auto AfterLocks = Stream->Position();
  for (const String& Name : Scratch.Names)
    if (!Name.isEmpty() && (Staying.count(Key(Name)) || (!Form && SameText(Name, Scratch.RootName))))
      throw EComponentError(String("A component named %1 already exists").arg(Name));
  if (TComponent* BaseOwner = Base->Owner())
    if (TComponent* Other = BaseOwner->FindComponent(Scratch.RootName);
        Other && Other != Base && !ClearedWith(Other, Base))
      throw EComponentError(String("A component named %1 already exists").arg(Scratch.RootName));

  ClearBaseControl();
  Source->SetPosition(Start);
  {
    // A form's design is read again, for real; otherwise the base control's
    // own record is, and what lies on it moves over from the scratch design.
    TReader Reader(Source, 4096);
    // The scratch read has asked about every error of this record already.
    if (OnReadError) Reader.OnError = [](TReader*, const String&, bool& Ignore) { Ignore = true; };
    Reader.ReadRootComponent(Base);
    if (!Form) MoveScratchDesign(Scratch, Owner, Base);
  }
  Scratch.Reader.reset();
  Source->SetPosition(End);
  Stream->SetPosition(AfterLocks);
  for (const String& Name : LockedNames)
    if (auto* C = dynamic_cast<TControl*>(Owner->FindComponent(Name)); C && ControlOnBaseControl(C)) SetLocked(C, true);
}

void TPlanora::LoadBCFromFile(const String& FileName) {
  TFileStream File(FileName, fmOpenRead | fmShareCompat);
  LoadBCFromStream(&File);
}

void TPlanora::ClearBaseControl() {
  TWinControl* Base = BaseControl();
  if (!Base) return;
  TSelectionCommand Command(this);
  TDesignChange Change(this);
  SelectNone();
  for (int I = Base->ControlCount() - 1; I >= 0; --I) {
    if (I >= Base->ControlCount()) continue;
    TControl* Child = Base->Controls(I);
    if (IsGrabHandle(Child)) continue;
    OnRemoveControl(this, Child);
    delete Child;
  }
  // The entries name controls of the design that is gone.
  ResetUndo();
  AfterBaseControlClear(this);
}

QByteArray ReadRecordHead(TReader& Reader, QByteArray* Name) {
  TFilerFlags Flags;
  int Pos;
  Reader.ReadPrefix(Flags, Pos);
  QByteArray ClassName = Reader.ReadStr();
  QByteArray RecordName = Reader.ReadStr();
  if (Name) *Name = std::move(RecordName);
  return ClassName;
}

void SkipRecordBody(TReader& Reader) {
  while (!Reader.EndOfList()) {
    Reader.ReadStr();
    Reader.SkipValue();
  }
  Reader.ReadListEnd();
  while (!Reader.EndOfList()) {
    ReadRecordHead(Reader);
    SkipRecordBody(Reader);
  }
  Reader.ReadListEnd();
}
