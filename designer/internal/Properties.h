#pragma once
// The published properties of the classes in a design, found once per class
// (a selection holds the same few classes many times over), for the
// inspector and for the undo steps that keep a few properties.
#include <QHash>
#include <unordered_map>
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/core/TypInfo.h"

struct TClassProps {
  std::vector<TPropInfo> List;
  QHash<QString, int> ByName;  // lower-case name -> index in List
};

inline const TClassProps& PropsOf(const TObject* O) {
  thread_local std::unordered_map<const QMetaObject*, TClassProps> Known;
  if (auto It = Known.find(O->metaObject()); It != Known.end()) return It->second;
  TClassProps P;
  P.List = GetPropInfos(O);
  for (int I = 0; I < int(P.List.size()); ++I) P.ByName.insert(P.List[size_t(I)].Name.toLower(), I);
  return Known.emplace(O->metaObject(), std::move(P)).first->second;
}

// O's property of that name, in any case; nullptr if it has none.
inline const TPropInfo* PropOf(const TObject* O, const String& Name) {
  const TClassProps& P = PropsOf(O);
  const int I = P.ByName.value(Name.toLower(), -1);
  return I < 0 ? nullptr : &P.List[size_t(I)];
}

// A property that names another component rather than holding an object.
inline bool IsReference(const TPropInfo& P) {
  return P.Kind == tkClass && P.ClassType && InheritsFrom(P.ClassType, ClassOf<TComponent>());
}
