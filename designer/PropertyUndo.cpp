// Undo steps that keep a few properties of each control and its bounds,
// not its whole record: one edit in the inspector changes no more, and the
// records of a thousand selected controls cost more than the edit itself.

#include "designer/internal/Machinery.h"
#include "designer/internal/Properties.h"

namespace {

// Appends the value of P of O: a nested object as a flag of whether it is
// there and then each of its writable members.
void Keep(TObject* O, const TPropInfo& P, std::vector<TUndoValue>& Out) {
  switch (P.Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet: Out.push_back({GetOrdProp(O, P), 0, {}}); break;
    case tkFloat: Out.push_back({0, GetFloatProp(O, P), {}}); break;
    case tkString: Out.push_back({0, 0, GetStrProp(O, P)}); break;
    case tkClass: {
      TObject* Nested = GetObjectProp(O, P);
      if (IsReference(P)) {
        auto* C = qobject_cast<TComponent*>(Nested);
        Out.push_back({0, 0, C ? C->Name() : String()});
        break;
      }
      Out.push_back({Nested ? 1 : 0, 0, {}});
      if (Nested)
        for (const TPropInfo& M : PropsOf(Nested).List)
          if (M.Writable && M.Kind != tkMethod) Keep(Nested, M, Out);
      break;
    }
    case tkMethod:
    case tkUnknown: break;
  }
}

// Sets P of O from the values Keep appended, from At on; answers where the
// next value is.
size_t PutBack(TPlanora* D, TObject* O, const TPropInfo& P, const std::vector<TUndoValue>& In, size_t At) {
  switch (P.Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
      if (GetOrdProp(O, P) != In[At].Ord) SetOrdProp(O, P, In[At].Ord);
      return At + 1;
    case tkFloat:
      if (GetFloatProp(O, P) != In[At].Float) SetFloatProp(O, P, In[At].Float);
      return At + 1;
    case tkString:
      if (GetStrProp(O, P) != In[At].Text) SetStrProp(O, P, In[At].Text);
      return At + 1;
    case tkClass: {
      TObject* Nested = GetObjectProp(O, P);
      if (IsReference(P)) {
        TWinControl* Owner = D->AssumedOwner();
        TComponent* C = In[At].Text.isEmpty() || !Owner ? nullptr : Owner->FindComponent(In[At].Text);
        if (Nested != C) SetObjectProp(O, P, C);
        return At + 1;
      }
      const bool Was = In[At++].Ord != 0;
      if (Was && Nested)
        for (const TPropInfo& M : PropsOf(Nested).List)
          if (M.Writable && M.Kind != tkMethod) At = PutBack(D, Nested, M, In, At);
      return At;
    }
    case tkMethod:
    case tkUnknown: break;
  }
  return At;
}

}  // namespace

std::unique_ptr<TUndoObject> TPlanora::TakeProperties(TUndoKind Kind, const std::vector<String>& Names,
                                                      const std::vector<TControl*>& Controls) {
  auto Step = std::make_unique<TUndoObject>(Kind);
  Step->PropertyNames = Names;
  Step->Values.reserve(Controls.size());
  for (TControl* Control : Controls) {
    Step->ControlNames->Add(Control->Name());
    Step->ClassNames.push_back(Control->ClassName());
    std::vector<TUndoValue>& Values = Step->Values.emplace_back();
    for (const String& Name : Names)
      if (const TPropInfo* P = PropOf(Control, Name)) Keep(Control, *P, Values);
    for (int V : {Control->Left(), Control->Top(), Control->Width(), Control->Height()}) Values.push_back({V, 0, {}});
  }
  return Step;
}

void TPlanora::RestoreProperties(TUndoObject& Step) {
  RestoreInPlace(Step, [&](TControl* Control, int I) {
    const std::vector<TUndoValue>& Values = Step.Values[size_t(I)];
    size_t At = 0;
    for (const String& Name : Step.PropertyNames)
      if (const TPropInfo* P = PropOf(Control, Name)) At = PutBack(this, Control, *P, Values, At);
    if (At + 4 <= Values.size())
      Control->SetBounds(int(Values[At].Ord), int(Values[At + 1].Ord), int(Values[At + 2].Ord),
                         int(Values[At + 3].Ord));
  });
}

void TPlanora::AddPropertyUndo(const std::vector<String>& Names) {
  FRedoList.clear();
  PushStep(FUndoList, TakeProperties(ukPropertiesChanged, Names, Selection));
  OnUndoChange(this);
  ValuesChanged();
}
