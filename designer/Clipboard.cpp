// Copy, paste and delete of the selected controls. The clipboard carries the
// controls as object text, one block per top-level control.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "designer/internal/Machinery.h"
#include "designer/Planoracnsts.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/core/ObjectText.h"

namespace {

// The paste buffer holds 10 MiB including the terminating zero.
constexpr int kPasteBufferSize = 10 * 1024 * 1024;

bool AcceptsControls(TControl* Control) {
  return dynamic_cast<TWinControl*>(Control) && Control->ControlStyle().Contains(csAcceptsControls);
}

// While one paste reads, the owner's names are only taken, never given up:
// the search for a free number resumes, per class, where it stopped.
struct TNameSearch {
  struct TClassNames {
    String Stem;   // the class name without its T
    int Next = 0;  // the last number given
  };
  bool Active = false;
  std::map<TPersistentClass, TClassNames> Next;
};
TNameSearch gPasteNames;

bool LiesOn(TControl* Control, TControl* Container) {
  for (TControl* P = Control->Parent(); P; P = P->Parent())
    if (P == Container) return true;
  return false;
}

}  // namespace

void TPlanora::CopyToClipboard() {
  if (Selection.empty()) return;
  TSelectionCommand Command(this);
  RemoveUnnecceceryControlsFromSelection();
  PaintSelection();
  TMemoryStream Binary;
  {
    TWriter Writer(&Binary, 4096);
    Writer.SetRoot(AssumedOwner());
    for (TControl* Control : Selection) {
      Writer.WriteSignature();
      Writer.WriteComponent(Control);
    }
    Writer.WriteListEnd();
    Writer.FlushBuffer();
  }
  Binary.SetPosition(0);
  TMemoryStream Text;
  while (Binary.Position() < Binary.Size() - 1) ObjectBinaryToText(&Binary, &Text);
  // The converter ends every line with CR LF, as the clipboard text has it.
  Clipboard()->SetTextBuf(String::fromUtf8(Text.Bytes()));
}

void TPlanora::PasteFromClipboard() {
  TWinControl* Owner = AssumedOwner();
  if (!BaseControl() || !Owner) return;
  TSelectionCommand Command(this);
  TDesignChange Change(this);
  TWinControl* Target = BaseControl();
  if (GetControlCount() == 1 && AcceptsControls(GetControl(0))) Target = dynamic_cast<TWinControl*>(GetControl(0));
  Target = DropTarget(Target);

  // Text to binary first: text that is not object blocks changes nothing.
  TMemoryStream Text;
  {
    // One byte more than the buffer takes tells a text that does not fit,
    // which cut short would only fail somewhere in its middle.
    const std::unique_ptr<char[]> Buffer(new char[kPasteBufferSize + 1]);
    const int Length = Clipboard()->GetTextBuf(Buffer.get(), kPasteBufferSize + 1);
    if (Length >= kPasteBufferSize)
      throw EParserError(String("The clipboard text is too long to paste (the paste buffer holds %1 bytes)")
                             .arg(kPasteBufferSize - 1));
    // The converter takes any line breaks; the last line gets one.
    Text.WriteBuffer(Buffer.get(), Length);
    if (Length == 0 || Buffer[Length - 1] != '\n') Text.WriteBuffer("\n", 1);
  }
  Text.SetPosition(0);
  TMemoryStream Binary;
  // Errors name lines of the whole text, counted from its top.
  int Line = 1;
  while (Text.Position() < Text.Size() - 1) {
    const auto From = Text.Position();
    ObjectTextToBinary(&Text, &Binary, Line);
    // A line at a time: counting byte by byte was a twenty-fifth of a paste.
    const char* const End = Text.Memory() + Text.Position();
    for (const char* P = Text.Memory() + From; (P = static_cast<const char*>(std::memchr(P, '\n', size_t(End - P))));
         ++P)
      ++Line;
  }
  {
    TWriter Writer(&Binary, 4096);
    Writer.WriteListEnd();
    Writer.FlushBuffer();
  }
  Binary.SetPosition(0);

  const std::vector<TControl*> OldSelection = Selection;
  const int OldCount = Owner->ComponentCount();
  TRepaintBatch Later(this, true);
  SelectNone();
  FRenamedComponents = std::make_unique<std::vector<TComponent*>>();
  struct Search {
    Search() { gPasteNames = {true, {}}; }
    ~Search() { gPasteNames = {}; }
  };
  try {
    Search search;
    TReader Reader(&Binary, 4096);
    Reader.OnSetName = [this](TReader* R, TComponent* C, String& N) { ReaderSetName(R, C, N); };
    if (OnReadError) Reader.OnError = [this](TReader*, const String& M, bool& Ignore) { OnReadError(this, M, Ignore); };
    Reader.OnCreateComponent = [this](TReader* R, TPersistentClass C, const String& N, String& Refusal) {
      Refusal = DesignRecordRefusal(R, C, N);
    };
    TSelectBatch Batch(this);
    // Each control read moves before it gets its window, which then needs
    // no move.
    Reader.ReadComponents(Owner, Target, [this](TComponent* C) {
      ShiftRenamedComponents();
      ReadComponentsProc(C);
    });
  } catch (...) {
    // A paste that fails part-way takes back what it created, newest first
    // (children were created after their containers).
    FRenamedComponents.reset();
    SelectNone();
    std::vector<TComponent*> Created;
    for (int I = OldCount; I < Owner->ComponentCount(); ++I) Created.push_back(Owner->Components(I));
    for (auto It = Created.rbegin(); It != Created.rend(); ++It) delete *It;
    for (TControl* Control : OldSelection) AddToSelection(Control);
    ShowSelection(GetControlCount() == 1);
    throw;
  }
  ShiftRenamedComponents();
  FRenamedComponents.reset();
  RefreshHandlesPos();
  ShowSelection(GetControlCount() == 1);
  AddUndo(ukInsert);
}

void TPlanora::DeleteSelection() { DeleteSelected(false); }

bool TPlanora::DeleteSelected(bool Cut) {
  TSelectionCommand Command(this);
  std::vector<TControl*> Kept;
  if (OnDeleteControlQuery) {
    std::unordered_set<TControl*> Refused;
    for (TControl* Control : std::vector<TControl*>(Selection)) {
      bool Allow = true;
      OnDeleteControlQuery(this, Control, Allow);
      if (!Allow) Refused.insert(Control);
    }
    // A container that goes frees what lies on it.
    for (TControl* Control : Selection)
      if (Refused.count(Control) ||
          std::any_of(Refused.begin(), Refused.end(), [Control](TControl* R) { return LiesOn(R, Control); }))
        Kept.push_back(Control);
    if (!Selection.empty() && Kept.size() == Selection.size()) return false;
  }
  // A deletion the host refuses leaves the clipboard as it was.
  if (!DeleteAllowed()) return false;
  // The kept controls step out of the selection while the rest goes, and
  // come back as they were: admitted before, they are not asked again.
  for (TControl* Control : Kept) LeaveSelection(Control, false);
  if (Cut) CopyToClipboard();
  const bool Freed = FreeSelection();
  for (TControl* Control : Kept) {
    FSelection.push_back(Control);
    FSelectedSet.insert(Control);
  }
  if (!Kept.empty()) {
    if (Selection.size() == 1) SelectNewControl(Selection.front());
    ShowSelection(Selection.size() == 1);
    PaintSelection();
  }
  return Freed;
}

bool TPlanora::DeleteAllowed() {
  bool DoDelete = true;
  OnDeleteQuery(this, DoDelete);
  return DoDelete;
}

bool TPlanora::FreeSelection(bool Record) {
  TSelectionCommand Command(this);
  TDesignChange Change(this);
  if (Record) AddUndo(ukDelete);
  bool Freed = false;
  // Every member goes, and its marks with it: those on a member's own window
  // with the window, those on its parent with the repaint of its place.
  // The last one left is not shown as the single selection on its way out:
  // its handles and its repaint would flash on screen for nothing.
  FMarks->Gone();
  struct TFreeing {
    bool& Flag;
    explicit TFreeing(bool& F) : Flag(F) { Flag = true; }
    ~TFreeing() { Flag = false; }
  };
  try {
    TFreeing Freeing(FFreeingSelection);
    while (!Selection.empty()) {
      TControl* Control = Selection.back();
      LeaveSelection(Control, false);
      // Selected controls lying on it stay selected until they go with it,
      // without an event of their own.
      std::vector<TControl*> Nested;
      if (auto* W = dynamic_cast<TWinControl*>(Control); W && !W->ControlList().empty())
        for (TControl* Member : Selection)
          if (LiesOn(Member, Control)) Nested.push_back(Member);
      OnRemoveControl(this, Control);
      delete Control;
      Freed = true;
      // Gone with it: the free notification took them out, unless the
      // designer does not share their owner. Compared only, never touched.
      for (TControl* Gone : Nested) {
        auto It = std::find(FSelection.begin(), FSelection.end(), Gone);
        if (It == FSelection.end()) continue;
        FSelection.erase(It);
        FSelectedSet.erase(Gone);
        if (Selection.empty()) {
          SelectNewControl(nullptr);
          ShowSelection(false);
        }
      }
    }
  } catch (...) {
    // A handler that throws stops the deletion: what is left stays
    // selected, and shows so.
    if (Selection.size() == 1) SelectNewControl(Selection.front());
    if (!Selection.empty()) ShowSelection(true);
    throw;
  }
  FSelection.clear();
  FSelectedSet.clear();
  return Freed;
}

void TPlanora::ShiftRenamedComponents() {
  // In one step: each move of a window repaints what it uncovers.
  // Wide sums: a position and a grid step far out may not add up in an int;
  // the bounds then refuse them.
  const auto Shifted = [](int Position, int Step) {
    return int(std::clamp<std::int64_t>(std::int64_t(Position) + Step, INT_MIN, INT_MAX));
  };
  for (TComponent* C : *FRenamedComponents)
    if (auto* Control = qobject_cast<TControl*>(C))
      Control->SetBounds(Shifted(Control->Left(), GridX), Shifted(Control->Top(), GridY), Control->Width(),
                         Control->Height());
  FRenamedComponents->clear();
}

void TPlanora::ReaderSetName(TReader* Reader, TComponent* Component, String& Name) {
  TWinControl* Owner = AssumedOwner();
  if (!Owner) return;
  // The component being read has no name yet, so it never holds Name.
  auto Taken = [&](const String& N) {
    TComponent* Found = Owner->FindComponent(N);
    return Found && Found != Component;
  };
  if (!Taken(Name)) return;
  TNameSearch::TClassNames Fresh;
  TNameSearch::TClassNames& Class = gPasteNames.Active ? gPasteNames.Next[Component->metaObject()] : Fresh;
  if (Class.Stem.isEmpty()) Class.Stem = Component->ClassName().mid(1);
  // Each candidate is written over the last one's number, in one string.
  String Candidate = Class.Stem;
  Candidate.reserve(Class.Stem.size() + 11);
  do {
    char Digits[12];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, ++Class.Next).ptr;
    Candidate.truncate(Class.Stem.size());
    Candidate.append(QLatin1String(Digits, int(End - Digits)));
  } while (Taken(Candidate));
  Name = Candidate;
  if (FRenamedComponents) FRenamedComponents->push_back(Component);
}

String TPlanora::DesignRecordRefusal(TReader* Reader, TPersistentClass Class, const String& Name) const {
  // Asked for every control read: the words are put together only for a
  // refusal.
  const auto What = [&] { return Name.isEmpty() ? ClassNameOf(Class) : Name + ": " + ClassNameOf(Class); };
  // Anything else would stay on the form outside the design: never saved,
  // never cleared, in the way of the next load.
  if (InheritsFrom(Class, ClassOf<TPlanora>())) return String(PlanoraOneDesignerMessage);
  if (!InheritsFrom(Class, ClassOf<TControl>()))
    return String("%1 is not a control; a design holds controls only").arg(What());
  TComponent* Parent = Reader->Parent();
  if (!qobject_cast<TWinControl*>(Parent))
    return String("%1 cannot lie on %2, which holds no controls")
        .arg(What(), Parent ? Parent->Name() + ": " + Parent->ClassName() : String("nothing"));
  if (InheritsFrom(Class, ClassOf<TPage>()) && !qobject_cast<TNotebook*>(Parent))
    return String("%1 is a notebook's page; it lies on a notebook only").arg(What());
  return String();
}

void TPlanora::ReadComponentsProc(TComponent* Component) {
  if (FDesignerState.Contains(dsLoading)) return;
  if (auto* Control = qobject_cast<TControl*>(Component)) AddToSelection(Control);
}
