// The inspector: rows of the selection's common published properties, and
// edits applied to every member as one undo step.
#include <algorithm>

#include "designer/PlanoraInspector.h"
#include "designer/internal/Machinery.h"
#include "designer/internal/Properties.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/core/Colors.h"

namespace {

// Nested objects deeper than this are not unfolded (a font's own members
// are as deep as designs go).
const int kMaxDepth = 3;

bool IsColor(const TPropInfo& P) { return P.TypeName == QLatin1String("TColor"); }
bool Inherits(TPersistentClass Class, TPersistentClass Base) { return Class && InheritsFrom(Class, Base); }
bool IsStrings(const TPropInfo& P) { return P.Kind == tkClass && Inherits(P.ClassType, ClassOf<TStrings>()); }
bool IsFont(const TPropInfo& P) { return P.Kind == tkClass && Inherits(P.ClassType, ClassOf<TFont>()); }

// Objects of the same class together, in the order they first come.
struct TGroup {
  const TPropInfo* Prop = nullptr;
  std::vector<TObject*> Objects;
};

// The groups of Objects for the property Name, each with its class's
// property; empty when one class has none of that name and kind.
std::vector<TGroup> GroupsFor(const std::vector<TObject*>& Objects, const TPropInfo& Like) {
  std::vector<TGroup> Groups;
  const QMetaObject* Last = nullptr;
  TGroup* Current = nullptr;
  for (TObject* O : Objects) {
    if (O->metaObject() != Last) {
      Last = O->metaObject();
      Current = nullptr;
      for (TGroup& G : Groups)
        if (G.Objects.front()->metaObject() == Last) Current = &G;
      if (!Current) {
        const TPropInfo* P = PropOf(O, Like.Name);
        if (!P || P->Kind != Like.Kind || P->TypeName != Like.TypeName) return {};
        Groups.push_back({P, {}});
        Current = &Groups.back();
      }
    }
    Current->Objects.push_back(O);
  }
  return Groups;
}

// The value where every object agrees, else empty; Read gives one object's.
template <class F>
String Agreed(const std::vector<TGroup>& Groups, F Read) {
  bool First = true;
  String Value;
  for (const TGroup& G : Groups)
    for (TObject* O : G.Objects) {
      String V = Read(O, *G.Prop);
      if (First) {
        Value = std::move(V);
        First = false;
      } else if (V != Value) {
        return String();
      }
    }
  return Value;
}

// The same for numbers and enumerations, compared as numbers: the text of
// one is made once, not once per object.
String AgreedOrd(const std::vector<TGroup>& Groups) {
  const TGroup& First = Groups.front();
  const std::int64_t Value = GetOrdProp(First.Objects.front(), *First.Prop);
  for (const TGroup& G : Groups)
    for (TObject* O : G.Objects)
      if (GetOrdProp(O, *G.Prop) != Value) return String();
  return GetPropText(First.Objects.front(), *First.Prop);
}

size_t CountOf(const std::vector<TGroup>& Groups) {
  size_t N = 0;
  for (const TGroup& G : Groups) N += G.Objects.size();
  return N;
}

std::vector<String> ReferenceChoices(TPlanora* D, TPersistentClass Class) {
  std::vector<String> Names{String()};
  if (TWinControl* Owner = D->AssumedOwner())
    for (TComponent* C : Owner->ComponentList())
      if (!C->Name().isEmpty() && InheritsFrom(C->metaObject(), Class)) Names.push_back(C->Name());
  std::sort(Names.begin() + 1, Names.end(),
            [](const String& A, const String& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
  return Names;
}

// Whether the row at a path is unfolded.
using TIsOpen = std::function<bool(const String& Path)>;

std::vector<TPropertyRow> RowsOf(TPlanora* D, const std::vector<TObject*>& Objects, int Depth, const String& Prefix,
                                 const TIsOpen& IsOpen, const std::vector<String>* Only = nullptr);

void Blank(std::vector<TPropertyRow>& Rows) {
  for (TPropertyRow& R : Rows) {
    R.Value.clear();
    Blank(R.Rows);
  }
}

TPropertyRow RowOf(TPlanora* D, const std::vector<TGroup>& Groups, const TPropInfo& P, int Depth, const String& Path,
                   const TIsOpen& IsOpen) {
  TPropertyRow R;
  R.Name = P.Name;
  R.EditStyle = P.Writable ? esText : esReadOnly;
  switch (P.Kind) {
    case tkInteger:
      R.Value = AgreedOrd(Groups);
      if (IsColor(P) && P.Writable) {
        R.EditStyle = esPickList;
        R.PickList = ColorIdents();
        R.HasDialog = true;
      }
      break;
    case tkFloat:
    case tkString:
      R.Value = Agreed(Groups, [](TObject* O, const TPropInfo& I) { return GetPropText(O, I); });
      if (IsColor(P) && P.Writable) {
        R.EditStyle = esPickList;
        R.PickList = ColorIdents();
        R.HasDialog = true;
      }
      break;
    case tkEnumeration:
      R.Value = AgreedOrd(Groups);
      if (P.Writable) {
        R.EditStyle = esPickList;
        R.PickList = GetEnumNames(P);
      }
      break;
    case tkSet: {
      // Each object's members read once; the set and each member agree or not.
      std::vector<std::uint32_t> Bits;
      for (const TGroup& G : Groups)
        for (TObject* O : G.Objects) Bits.push_back(std::uint32_t(GetOrdProp(O, *G.Prop)));
      const bool AllSame = std::all_of(Bits.begin(), Bits.end(), [&](std::uint32_t B) { return B == Bits.front(); });
      R.Value = AllSame ? GetPropText(Groups.front().Objects.front(), *Groups.front().Prop) : String();
      for (const String& Name : GetEnumNames(P)) {
        const std::uint32_t Bit = GetSetMemberBit(P, Name);
        TPropertyRow M;
        M.Name = Name;
        const bool On = Bits.front() & Bit;
        const bool Agree = std::all_of(Bits.begin(), Bits.end(), [&](std::uint32_t B) { return bool(B & Bit) == On; });
        M.Value = Agree ? (On ? QStringLiteral("True") : QStringLiteral("False")) : String();
        M.EditStyle = P.Writable ? esPickList : esReadOnly;
        M.PickList = {QStringLiteral("False"), QStringLiteral("True")};
        R.Rows.push_back(std::move(M));
      }
      break;
    }
    case tkMethod:
      R.EditStyle = esReadOnly;
      R.Value = Agreed(Groups, [](TObject* O, const TPropInfo& I) { return GetPropText(O, I); });
      break;
    case tkClass: {
      if (IsReference(P)) {
        R.Value = Agreed(Groups, [](TObject* O, const TPropInfo& I) { return GetPropText(O, I); });
        if (P.Writable) {
          R.EditStyle = esPickList;
          R.PickList = ReferenceChoices(D, P.ClassType);
        }
        break;
      }
      if (IsStrings(P)) {
        R.EditStyle = esMultiLine;
        R.Value = Agreed(Groups, [](TObject* O, const TPropInfo& I) {
          auto* S = qobject_cast<TStrings*>(GetObjectProp(O, I));
          return S ? S->ToStringList().join(QLatin1Char('\n')) : String();
        });
        break;
      }
      // A nested object is changed in place, written or not.
      R.EditStyle = esReadOnly;
      R.Value = QLatin1Char('(') + ClassNameOf(P.ClassType) + QLatin1Char(')');
      R.HasDialog = IsFont(P);
      if (Depth >= kMaxDepth) break;
      if (IsOpen(Path)) {
        std::vector<TObject*> Nested;
        for (const TGroup& G : Groups)
          for (TObject* O : G.Objects)
            if (TObject* N = GetObjectProp(O, *G.Prop)) Nested.push_back(N);
        if (Nested.size() == CountOf(Groups)) R.Rows = RowsOf(D, Nested, Depth + 1, Path, IsOpen);
      } else if (TObject* N = GetObjectProp(Groups.front().Objects.front(), *Groups.front().Prop)) {
        // Folded, its rows are read when it unfolds (a thousand fonts cost
        // more than the rest of the rows): till then the names of the
        // first member's, without values, so that it can unfold.
        R.Rows = RowsOf(D, {N}, Depth + 1, Path, [](const String&) { return false; });
        Blank(R.Rows);
      }
      break;
    }
    case tkUnknown: break;
  }
  return R;
}

// The common properties of Objects, by name (a control's Name only when it
// is alone: names are one a control).
std::vector<TPropertyRow> RowsOf(TPlanora* D, const std::vector<TObject*>& Objects, int Depth, const String& Prefix,
                                 const TIsOpen& IsOpen, const std::vector<String>* Only) {
  std::vector<TPropertyRow> Rows;
  if (Objects.empty()) return Rows;
  for (const TPropInfo& P : PropsOf(Objects.front()).List) {
    if (Depth == 0 && Objects.size() > 1 && P.Name == QLatin1String("Name")) continue;
    if (Only && std::find(Only->begin(), Only->end(), P.Name) == Only->end()) continue;
    const std::vector<TGroup> Groups = GroupsFor(Objects, P);
    if (Groups.empty()) continue;
    Rows.push_back(RowOf(D, Groups, P, Depth, Prefix.isEmpty() ? P.Name : Prefix + QLatin1Char('.') + P.Name, IsOpen));
  }
  std::sort(Rows.begin(), Rows.end(), [](const TPropertyRow& A, const TPropertyRow& B) {
    return A.Name.compare(B.Name, Qt::CaseInsensitive) < 0;
  });
  return Rows;
}

// The object and property that a path names from Root; Bit is the set
// member its last name names, 0 for none.
struct TTarget {
  TObject* Object = nullptr;
  const TPropInfo* Prop = nullptr;
  std::uint32_t Bit = 0;
};

bool Resolve(TObject* Root, const QStringList& Names, TTarget& T) {
  TObject* O = Root;
  for (int I = 0; I < Names.size(); ++I) {
    const TPropInfo* P = PropOf(O, Names[I]);
    if (!P) return false;
    if (I == Names.size() - 1) {
      T = {O, P, 0};
      return true;
    }
    if (P->Kind == tkSet && I == Names.size() - 2) {
      T = {O, P, GetSetMemberBit(*P, Names[I + 1])};
      return T.Bit != 0;
    }
    if (P->Kind != tkClass || IsReference(*P)) return false;
    O = GetObjectProp(O, *P);
    if (!O) return false;
  }
  return false;
}

bool ParseBoolean(const String& Text) {
  if (SameText(Text.trimmed(), QStringLiteral("True"))) return true;
  if (SameText(Text.trimmed(), QStringLiteral("False"))) return false;
  throw EConvertError(QStringLiteral("'%1' is not a valid value of Boolean").arg(Text));
}

TComponent* FindReference(TPlanora* D, const TPropInfo& P, const String& Name) {
  if (Name.trimmed().isEmpty()) return nullptr;
  TWinControl* Owner = D->AssumedOwner();
  TComponent* C = Owner ? Owner->FindComponent(Name.trimmed()) : nullptr;
  if (!C || !InheritsFrom(C->metaObject(), P.ClassType))
    throw EConvertError(QStringLiteral("The design has no %1 named '%2'").arg(ClassNameOf(P.ClassType), Name));
  return C;
}

// The properties whose setters change nothing of the control beyond
// themselves, the property's Parent... twin (ParentFont for Font and the
// other way round) and the bounds (an AutoSize, an Align, a caption of a
// label that sizes itself). An edit of one of them is undone by putting
// back those alone; any other edit keeps the members' whole records.
bool ChangesItselfAlone(const String& Name) {
  static const char* const Alone[] = {
      "Align", "Alignment", "Anchors", "AutoSize", "Brush",       "Caption", "Color",     "Cursor",      "Enabled",
      "Font",  "Height",    "Hint",    "Layout",   "Left",        "Pen",     "PopupMenu", "ParentColor", "ParentFont",
      "Shape", "ShowHint",  "Tag",     "Top",      "Transparent", "Visible", "Width",     "WordWrap"};
  return std::any_of(std::begin(Alone), std::end(Alone), [&](const char* A) { return Name == QLatin1String(A); });
}

// What an undo step of an edit at Path keeps of each of Objects (see
// ChangesItselfAlone): the edited property, its twin after it, so that
// the twin is put back last; empty where the whole records are needed.
std::vector<String> KeptFor(const std::vector<TControl*>& Objects, const QStringList& Names) {
  const String& Top = Names.front();
  if (!ChangesItselfAlone(Top)) return {};
  const bool IsParentTwin = Top.startsWith(QLatin1String("Parent"));
  const String Own = IsParentTwin ? Top.mid(6) : Top;
  const String Twin = QLatin1String("Parent") + Own;
  std::vector<String> Kept{Own};
  if (std::any_of(Objects.begin(), Objects.end(), [&](TControl* C) { return PropOf(C, Twin); })) Kept.push_back(Twin);
  return Kept;
}

}  // namespace

TPlanoraInspector::TPlanoraInspector(TComponent* AOwner) : TPropertyGrid(AOwner) {}

TPlanoraInspector::~TPlanoraInspector() { SetDesigner(nullptr); }

void TPlanoraInspector::SetDesigner(TPlanora* Value) {
  if (!TPlanora::Relink(FDesigner, Value, this, this)) return;
  if (!ComponentState().Contains(csDestroying)) RefreshProperties();
}

void TPlanoraInspector::Notification(TComponent* AComponent, TOperation Operation) {
  TPropertyGrid::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDesigner) {
    FDesigner = nullptr;
    if (!ComponentState().Contains(csDestroying)) SetRows({});
  }
}

void TPlanoraInspector::PlanoraSelectionChanged(TPlanora*) { QueueRefresh(); }

void TPlanoraInspector::PlanoraDesignChanged(TPlanora*) { QueueRefresh(); }

void TPlanoraInspector::PlanoraValuesChanged(TPlanora*) { QueueRefresh(); }

void TPlanoraInspector::RowUnfolded(const String&) { QueueRefresh(); }

bool TPlanoraInspector::PlanoraHasKeyboardFocus() const { return ContainsFocus(); }

void TPlanoraInspector::QueueRefresh() {
  if (FApplying || FRefreshQueued) return;
  FRefreshQueued = true;
  Application->QueueCall(this, [this] {
    if (FRefreshQueued) RefreshProperties();
  });
}

void TPlanoraInspector::RefreshProperties() {
  FRefreshQueued = false;
  std::vector<TObject*> Objects;
  if (FDesigner) Objects.assign(FDesigner->Selection.begin(), FDesigner->Selection.end());
  SetRows(RowsOf(FDesigner, Objects, 0, String(), [this](const String& Path) { return Expanded(Path); }));
}

void TPlanoraInspector::RefreshRows(const std::vector<String>& Names) {
  std::vector<TObject*> Objects(FDesigner->Selection.begin(), FDesigner->Selection.end());
  std::vector<TPropertyRow> Fresh = RowsOf(
      FDesigner, Objects, 0, String(), [this](const String& Path) { return Expanded(Path); }, &Names);
  std::vector<TPropertyRow> All = Rows();
  for (TPropertyRow& F : Fresh)
    for (TPropertyRow& R : All)
      if (R.Name == F.Name) R = std::move(F);
  SetRows(std::move(All));
}

void TPlanoraInspector::Apply(const String& Path, const TCheck& Check, const TSetter& Set) {
  if (!FDesigner || FDesigner->Selection.empty()) return;
  const std::vector<TControl*> Members = FDesigner->Selection;
  const QStringList Names = Path.split(QLatin1Char('.'));
  std::vector<TTarget> Targets;
  for (TControl* C : Members) {
    TTarget T;
    if (!Resolve(C, Names, T)) return;
    Targets.push_back(T);
  }
  Check(*Targets.front().Prop, Targets.front().Bit);

  FApplying = true;
  struct TEnd {
    bool& Flag;
    ~TEnd() { Flag = false; }
  } End{FApplying};
  // Rows shown for this selection, no refresh on its way: an edit of a
  // property that changes itself alone needs only its rows read again.
  const bool RowsUpToDate = !FRefreshQueued;
  std::vector<String> Kept = KeptFor(Members, Names);
  if (!Kept.empty()) FDesigner->AddPropertyUndo(Kept);
  else FDesigner->AddUndo(ukPropertiesChanged);
  std::vector<TRect> Was;
  Was.reserve(Members.size());
  for (TControl* C : Members) Was.push_back(C->BoundsRect());
  const unsigned Paints = Application->PaintCount();
  try {
    bool Moved = false;
    {
      // As for aligning: what the changes uncover comes with the next paint,
      // and the marks after it.
      TRepaintBatch Batch(FDesigner, true);
      if (TWinControl* Base = FDesigner->BaseControl()) Batch.AddPending(Base);
      for (const TTarget& T : Targets) Set(T.Object, *T.Prop, T.Bit);
      for (size_t I = 0; I < Members.size() && !Moved; ++I) Moved = Members[I]->BoundsRect() != Was[I];
      // Marks that move come once, after the batch's paint; painted after
      // it, they came at once and twice over (each a walk of the selection).
      if (Moved) {
        FDesigner->RefreshHandlesPos();
        FDesigner->PaintSelection();
      }
    }
    // Marks left in place go only with a paint of the windows under them:
    // after the batch's own, they come again; after a later one, the paint
    // brings them back. An edit that paints nothing (a cursor) leaves them.
    if (!Moved && Application->PaintCount() != Paints) FDesigner->PaintSelection();
  } catch (...) {
    // A setter refused the value (bounds out of reach): everything back as
    // it was, the step with it.
    FDesigner->Undo();
    // Nothing was done, so there is nothing to redo.
    FDesigner->FRedoList.clear();
    FDesigner->OnUndoChange(FDesigner);
    RefreshProperties();
    throw;
  }
  if (Kept.empty() || !RowsUpToDate) {
    RefreshProperties();
    return;
  }
  for (const char* Bound : {"Left", "Top", "Width", "Height"}) Kept.push_back(QLatin1String(Bound));
  RefreshRows(Kept);
}

void TPlanoraInspector::SetValue(const String& Path, const String& Value) {
  if (!FDesigner) return;
  if (Path == QLatin1String("Name")) {
    if (FDesigner->Selection.size() != 1) return;
    TControl* Control = FDesigner->Selection.front();
    const String Old = Control->Name();
    if (Value == Old) return;
    Apply(
        Path, [&](const TPropInfo&, std::uint32_t) { Control->ValidateRename(Value); },
        [&](TObject*, const TPropInfo&, std::uint32_t) { Control->SetName(Value); });
    if (Control->Name() != Value) return;
    // The step just taken, and those before it, know the control by its old name.
    FDesigner->RenameInHistory(Old, Value);
    FDesigner->DesignChanged();
    return;
  }
  // Parsed once per class's property: the text of a thousand members is the
  // same, and their classes take turns.
  std::vector<std::pair<const TPropInfo*, std::int64_t>> Parsed;
  Apply(
      Path,
      [&](const TPropInfo& P, std::uint32_t Bit) {
        if (Bit) ParseBoolean(Value);
        else if (IsReference(P)) FindReference(FDesigner, P, Value);
        else if (!IsStrings(P)) CheckPropText(P, Value);
      },
      [&](TObject* O, const TPropInfo& P, std::uint32_t Bit) {
        if (Bit) {
          const std::uint32_t Bits = std::uint32_t(GetOrdProp(O, P));
          SetOrdProp(O, P, ParseBoolean(Value) ? (Bits | Bit) : (Bits & ~Bit));
        } else if (IsReference(P)) {
          SetObjectProp(O, P, FindReference(FDesigner, P, Value));
        } else if (IsStrings(P)) {
          if (auto* S = qobject_cast<TStrings*>(GetObjectProp(O, P))) S->SetText(Value);
        } else if (P.Kind == tkInteger || P.Kind == tkEnumeration || P.Kind == tkSet) {
          auto It = std::find_if(Parsed.begin(), Parsed.end(), [&](const auto& E) { return E.first == &P; });
          if (It == Parsed.end()) It = Parsed.insert(It, {&P, ParseOrdProp(P, Value)});
          SetOrdProp(O, P, It->second);
        } else {
          SetPropText(O, P, Value);
        }
      });
}

void TPlanoraInspector::EditDialog(const String& Path) {
  if (!FDesigner || FDesigner->Selection.empty()) return;
  TTarget First;
  if (!Resolve(FDesigner->Selection.front(), Path.split(QLatin1Char('.')), First)) return;
  if (IsColor(*First.Prop)) {
    TColorDialog Dialog(nullptr);
    Dialog.SetColor(TColor(std::int32_t(GetOrdProp(First.Object, *First.Prop))));
    if (Dialog.Execute()) SetValue(Path, ColorToString(Dialog.Color()));
  } else if (IsFont(*First.Prop)) {
    TFontDialog Dialog(nullptr);
    if (auto* F = qobject_cast<TFont*>(GetObjectProp(First.Object, *First.Prop))) Dialog.Font()->Assign(F);
    if (!Dialog.Execute()) return;
    Apply(
        Path, [](const TPropInfo&, std::uint32_t) {},
        [&](TObject* O, const TPropInfo& P, std::uint32_t) {
          if (auto* F = qobject_cast<TFont*>(GetObjectProp(O, P))) F->Assign(Dialog.Font());
        });
  }
}
