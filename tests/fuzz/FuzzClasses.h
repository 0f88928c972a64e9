/*
 * Gives a component reader something to fill: registration makes the classes known, and the
 * property entries lead from a name to the member or accessor behind it. RegisterFuzzClasses has
 * to run before a stream is read.
 */
#pragma once
// A component with a property of each kind, for the reader to fill.
#include "toolkit/core/Classes.h"
#include "toolkit/core/Colors.h"
#include "toolkit/core/Streams.h"

namespace FuzzTypes {
// Q_ENUM_NS needs this; together they make the enum's value names available at run time.
Q_NAMESPACE
enum TFuzzKind { fkA, fkB };
Q_ENUM_NS(TFuzzKind)
}  // namespace FuzzTypes
using namespace FuzzTypes;
using TFuzzKinds = TSet<TFuzzKind>;
TK_DECLARE_SET(TFuzzKinds)

class TFuzzItem : public TComponent {
  Q_OBJECT
  Q_PROPERTY(int Number MEMBER Number)
  Q_PROPERTY(bool Flag MEMBER Flag)
  Q_PROPERTY(String Caption MEMBER Caption)
  Q_PROPERTY(FuzzTypes::TFuzzKind Kind MEMBER Kind)
  Q_PROPERTY(TFuzzKinds Kinds MEMBER Kinds)
  Q_PROPERTY(TColor Color MEMBER Color)
  Q_PROPERTY(double Ratio MEMBER Ratio)
  Q_PROPERTY(TStrings* Lines READ Lines)
  Q_PROPERTY(TComponent* Buddy MEMBER Buddy)
  Q_PROPERTY(TMethod OnFire READ GetOnFire WRITE SetOnFire)
 public:
  Q_INVOKABLE explicit TFuzzItem(TComponent* AOwner) : TComponent(AOwner) {}
  int Number = 0;
  bool Flag = false;
  String Caption;
  TFuzzKind Kind = fkA;
  TFuzzKinds Kinds;
  TColor Color = clBlack;
  double Ratio = 0;
  TComponent* Buddy = nullptr;
  TNotifyEvent OnFire;
  TK_EVENT_ACCESSORS(OnFire)
  TStrings* Lines() { return &FLines; }
  // Invokable, so that the method can be found by its name.
  Q_INVOKABLE void Fire(TObject*) {}

 private:
  // Lines has no setter, so the list is filled in place through the pointer.
  TStringList FLines;
};

inline void RegisterFuzzClasses() { RegisterClasses({ClassOf<TFuzzItem>(), ClassOf<TComponent>()}); }
