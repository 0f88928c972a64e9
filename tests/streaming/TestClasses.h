/*
 * Gives the streaming tests components whose properties are reachable through Qt's meta-object
 * system, from plain numbers to nested objects, references and events. Parent links are kept apart
 * from ownership: a child sits in its ParentItem's Kids, while GetChildren passes on those Kids
 * that the given root owns. Members such as LoadedCount record what the loader called, so a test
 * can check it afterwards. RegisterTestClasses has to run before a stream that names these classes
 * is read into components.
 */
#pragma once
// Components with one published property of every kind the streams carry.
#include <algorithm>
#include <ostream>
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/core/Colors.h"
#include "toolkit/core/Streams.h"

namespace TestTypes {
Q_NAMESPACE
enum TKind { kNone, kOne, kTwo };
Q_ENUM_NS(TKind)
enum TStyle { stBold, stItalic, stUnder };
Q_ENUM_NS(TStyle)
}  // namespace TestTypes
using namespace TestTypes;
using TStyles = TSet<TStyle>;
TK_DECLARE_SET(TStyles)

class TTestFont : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(String Name MEMBER Name)
  Q_PROPERTY(int Size MEMBER Size)
  Q_PROPERTY(TColor Color MEMBER Color)
 public:
  String Name = QStringLiteral("Sans");
  int Size = 8;
  TColor Color = clWindowText;
};

// A container of other items, like a control: parented items are written
// nested in their parent's record.
class TItem : public TComponent {
  Q_OBJECT
  Q_PROPERTY(int Number MEMBER Number)
  Q_PROPERTY(bool Flag MEMBER Flag)
  Q_PROPERTY(String Caption MEMBER Caption)
  Q_PROPERTY(TestTypes::TKind Kind MEMBER Kind)
  Q_PROPERTY(TStyles Styles MEMBER Styles)
  Q_PROPERTY(TColor Color MEMBER Color)
  Q_PROPERTY(double Ratio MEMBER Ratio)
  Q_PROPERTY(qlonglong Big MEMBER Big)
  Q_PROPERTY(uchar Small MEMBER Small)
  Q_PROPERTY(TTestFont* Font READ Font)
  Q_PROPERTY(TStrings* Lines READ Lines)
  Q_PROPERTY(TComponent* Buddy MEMBER Buddy)
  Q_PROPERTY(TMethod OnFire READ GetOnFire WRITE SetOnFire)
  Q_PROPERTY(int Hidden MEMBER Hidden STORED false)
 public:
  Q_INVOKABLE explicit TItem(TComponent* AOwner) : TComponent(AOwner) {}
  ~TItem() override;

  int Number = 0;
  bool Flag = false;
  String Caption;
  TKind Kind = kNone;
  TStyles Styles;
  TColor Color = clBtnFace;
  double Ratio = 0;
  qlonglong Big = 0;
  uchar Small = 0;
  int Hidden = 0;
  TComponent* Buddy = nullptr;
  TNotifyEvent OnFire;
  TK_EVENT_ACCESSORS(OnFire)
  TTestFont* Font() { return &FFont; }
  TStrings* Lines() { return &FLines; }

  int LoadedCount = 0;
  // Overwritten by each SetParentComponent call, so it tells whether csLoading was set during the
  // latest one.
  bool WasLoadingWhenRead = false;
  TItem* ParentItem = nullptr;
  std::vector<TItem*> Kids;

  void Loaded() override;
  // True even while ParentItem is null, so the answer does not mean that a parent is set.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return ParentItem; }
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // Q_INVOKABLE puts the method in the meta-object, where it can be found by name; the sender is
  // kept for checking.
  Q_INVOKABLE void Fire(TObject* Sender) { Fired = Sender; }
  TObject* Fired = nullptr;

 private:
  // Both objects are held by value and exposed without a setter, so a reader has to fill them in
  // place and callers must not delete them.
  TTestFont FFont;
  TStringList FLines;
};

// Everything written, as a designer component asks.
class TAllStored : public TComponent {
  Q_OBJECT
  Q_CLASSINFO("StoredAlways", "*")
  Q_PROPERTY(int Number MEMBER Number)
  Q_PROPERTY(String Caption MEMBER Caption)
 public:
  Q_INVOKABLE explicit TAllStored(TComponent* AOwner) : TComponent(AOwner) {}
  int Number = 0;
  String Caption;
};

// Some always, the rest when changed.
class TBounded : public TItem {
  Q_OBJECT
  Q_CLASSINFO("StoredAlways", "Number,Flag")
 public:
  Q_INVOKABLE explicit TBounded(TComponent* AOwner) : TItem(AOwner) {}
};

void RegisterTestClasses();

// Readable failures.
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toStdString(); }
// GoogleTest finds these overloads by argument-dependent lookup, so they stay in the global
// namespace with the Qt types.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
