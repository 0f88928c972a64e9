/*
 * Builds the toolkit's base objects on Qt's meta-objects: it copies properties, calls event
 * handlers by name, and finds and creates classes at run time. A component owns those in
 * FComponents, finds them by name through the hash table FNameIndex and deletes them from the
 * newest back. FListeners holds the owned components whose Listens() is true, so that Notification
 * visits those alone; code that may change Listens() reads it first and passes the old value to
 * ListeningChanged afterwards. FFreeNotifies links components whatever their owners, so that one
 * hears when the other goes.
 */
#include "toolkit/core/Classes.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "toolkit/core/Compat.h"

#if !TK_QT6
// Qt 5 finds property types by the name moc recorded; the toolkit's own
// names for common types are taught to it once.
static const bool kTypeNamesRegistered = [] {
  qRegisterMetaType<QString>("String");
  qRegisterMetaType<TMethod>("TMethod");
  qRegisterMetaType<std::int32_t>("Integer");
  qRegisterMetaType<std::int32_t>("LongInt");
  qRegisterMetaType<std::uint32_t>("Cardinal");
  qRegisterMetaType<std::uint16_t>("Word");
  qRegisterMetaType<std::uint8_t>("Byte");
  return true;
}();
#endif

// ---------------------------------------------------------------- persistent

void TPersistent::Assign(TPersistent* Source) {
  if (Source == this) return;
  // The classes must be the same, not merely related, so that property i means the same thing on
  // both sides.
  if (Source == nullptr || Source->metaObject() != metaObject())
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(Source ? Source->ClassName() : QStringLiteral("nil"), ClassName()));
  const QMetaObject* mo = metaObject();
  for (int i = 0; i < mo->propertyCount(); ++i) {
    QMetaProperty p = mo->property(i);
    if (!p.isReadable() || !p.isWritable() || !p.isStored()) continue;
    // A name must be unique within an owner, so a copy keeps its own.
    if (qstrcmp(p.name(), "objectName") == 0 || qstrcmp(p.name(), "Name") == 0) continue;
    // A property that points at a component is a link, not a part: it falls through to the plain
    // write below, and both objects then refer to the same component.
    const QMetaObject* pmo = tk::PropertyMetaObject(p);
    if (pmo && !InheritsFrom(pmo, &TComponent::staticMetaObject) && InheritsFrom(pmo, &TPersistent::staticMetaObject)) {
      // A nested persistent object (a font, a string list) is copied, not shared.
      auto* mine = qobject_cast<TPersistent*>(p.read(this).value<QObject*>());
      auto* theirs = qobject_cast<TPersistent*>(p.read(Source).value<QObject*>());
      if (mine && theirs) mine->Assign(theirs);
      continue;
    }
    p.write(this, p.read(Source));
  }
}

String ClassNameOf(TComponentClass Class) {
  if (Class == nullptr) return String();
  // Made once per class: undo snapshots and streams ask for it per control.
  thread_local std::unordered_map<const QMetaObject*, String> known;
  thread_local const QMetaObject* lastClass = nullptr;
  thread_local String last;
  // Repeated calls for one class end here without a hash lookup.
  if (Class == lastClass) return last;
  auto [it, added] = known.try_emplace(Class);
  if (added) {
    const char* n = Class->className();
    // Drops the namespace: a class recorded as tk::TSample gives TSample.
    const char* colon = std::strrchr(n, ':');
    it->second = QString::fromLatin1(colon ? colon + 1 : n);
  }
  lastClass = Class;
  last = it->second;
  return last;
}

// metaObject() is virtual, so a call through a base pointer still names the object's own class.
String TPersistent::ClassName() const { return ClassNameOf(metaObject()); }

// A class counts as inheriting from itself; a null Class or a null Base gives false.
bool InheritsFrom(TComponentClass Class, TComponentClass Base) {
  for (const QMetaObject* m = Class; m; m = m->superClass())
    if (m == Base) return true;
  return false;
}

// ---------------------------------------------------------------- events

namespace tk {

static int FindMethod(const QMetaObject* mo, const QByteArray& name, int argc) {
  // Qt numbers inherited methods first, so going from the end finds a derived class's method
  // before one of the same name in a base. A negative argc accepts any number of parameters.
  for (int i = mo->methodCount() - 1; i >= 0; --i) {
    QMetaMethod m = mo->method(i);
    if (m.name() == name && (argc < 0 || m.parameterCount() == argc)) return i;
  }
  return -1;
}

bool HasMethod(QObject* data, const QByteArray& name, int argc) {
  return data != nullptr && !name.isEmpty() && FindMethod(data->metaObject(), name, argc) >= 0;
}

// argv has Qt's metacall layout: argv[0] is for the return value and the arguments start at
// argv[1], while argc counts the arguments alone. A null method does nothing; a name that is not
// found throws.
void InvokeMethod(const TMethod& m, void** argv, int argc) {
  if (m.IsNull()) return;
  int index = FindMethod(m.Data->metaObject(), m.Name, argc);
  if (index < 0) throw EInvalidOperation(QStringLiteral("Method %1 not found").arg(QString::fromUtf8(m.Name)));
  QMetaObject::metacall(m.Data, QMetaObject::InvokeMetaMethod, index, argv);
}

// ---------------------------------------------------------------- set types

static std::vector<SetTypeInfo>& SetTypes() {
  static std::vector<SetTypeInfo> types;
  return types;
}

void RegisterSetType(const SetTypeInfo& info) {
  // The first registration of a type stays; later ones are ignored.
  if (FindSetType(info.metaTypeId) == nullptr) SetTypes().push_back(info);
}

// The pointer leads into the vector, so it holds only until RegisterSetType adds another entry and
// perhaps moves them all.
const SetTypeInfo* FindSetType(int metaTypeId) {
  for (const SetTypeInfo& t : SetTypes())
    if (t.metaTypeId == metaTypeId) return &t;
  return nullptr;
}

}  // namespace tk

// ---------------------------------------------------------------- components

TComponent::TComponent(TComponent* AOwner) {
  // The new component has no name yet, so no clash can arise, and its derived parts are not built
  // when the owner hears of opInsert.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks the whole tree of owned components before the first one goes, so that anyone notified
  // can see what is on its way out.
  Destroying();
  // Those who asked hear of the removal first; the lists are unlinked here so
  // that an override of Notification that skips the base does no harm.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    // The link is removed on both sides before the call, and the list is read afresh each round,
    // since Notification may change it.
    FFreeNotifies.pop_back();
    auto& theirs = other->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // FOwner is null here when the owner itself is deleting this component; see DestroyComponents.
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  // The owner's other components are not told: they all go together.
  const bool Before = Listens();
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    FComponents.pop_back();
    if (c->Listens()) Unlisten(c);
    // With the owner cleared, the destructor of c does not call RemoveComponent on this list. The
    // name is taken out of the index before the delete, while it can still be read.
    c->FOwner = nullptr;
    UnindexName(c);
    delete c;
  }
  ListeningChanged(Before);
}

void TComponent::Unlisten(TComponent* c) {
  // From the end: components mostly go newest first.
  auto it = std::find(FListeners.rbegin(), FListeners.rend(), c);
  // base() of a reverse iterator points one past its element, so std::next(it).base() is the
  // element itself.
  if (it != FListeners.rend()) FListeners.erase(std::next(it).base());
}

void TComponent::ListeningChanged(bool Before) {
  // Acts on a real change only, so a component is not entered in its owner's list twice.
  if (!FOwner || Before == Listens()) return;
  if (Before) FOwner->Unlisten(this);
  else FOwner->FListeners.push_back(this);
}

void TComponent::SetOwnerNotifications(bool Value) {
  const bool Before = Listens();
  FOwnerNotifications = Value;
  ListeningChanged(Before);
}

namespace {

// Hashed a character at a time, folded as the comparison folds (Kelvin's K
// folds to k, too), so that no folded copy of a name is made.
size_t NameHash(const String& Name) {
  size_t h = 14695981039346656037ull;
  for (const QChar c : Name) {
    char16_t u = c.unicode();
    // Names that SameName calls equal must hash alike, so letters are folded first: A is 65 and
    // becomes 97, a.
    if (u < 0x80) u = u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u;
    else u = c.toCaseFolded().unicode();
    h ^= u;
    h *= 1099511628211ull;
  }
  // The slot comes from the low bits: the last characters, the ones that
  // tell Label12 from Label13, reach them.
  return h ^ (h >> 29);
}

bool SameName(const String& A, const String& B) { return A == B || A.compare(B, Qt::CaseInsensitive) == 0; }

}  // namespace

TComponent::TNameIndex::TSlot TComponent::TNameIndex::SlotOf(size_t Hash, TComponent* C) {
  TSlot S{Hash, C};
  // A short name is copied into the slot, so that a lookup can compare it without going to the
  // component.
  if (C->FName.size() <= TSlot::HeadSize) {
    S.Length = int(C->FName.size());
    std::copy_n(reinterpret_cast<const char16_t*>(C->FName.utf16()), S.Length, S.Head);
  }
  return S;
}

bool TComponent::TNameIndex::Holds(const TSlot& S, size_t Hash, const String& Name) {
  if (S.Hash != Hash) return false;
  if (S.Length == Name.size() && std::equal(S.Head, S.Head + S.Length, reinterpret_cast<const char16_t*>(Name.utf16())))
    return true;
  // Reached when the hashes agree but the copy in the slot does not settle it: the name is long,
  // is written in other case, or merely shares the hash.
  return SameName(S.Component->FName, Name);
}

TComponent* TComponent::TNameIndex::Find(const String& Name) const {
  if (FSlots.empty()) return nullptr;
  const size_t H = NameHash(Name);
  // Ends at a match or a free slot; Insert keeps at least half the slots free, so there is one.
  for (size_t I = Home(H);; I = Next(I)) {
    const TSlot& S = FSlots[I];
    if (!S.Component) return nullptr;
    if (Holds(S, H, Name)) return S.Component;
  }
}

void TComponent::TNameIndex::Insert(TComponent* C) {
  // At most half the slots are used. The first name makes 16 slots, the eighth still fits (8 * 2
  // is not above 16), and the ninth doubles them to 32.
  if ((FUsed + 1) * 2 > FSlots.size()) Grow();
  const size_t H = NameHash(C->FName);
  for (size_t I = Home(H);; I = Next(I)) {
    TSlot& S = FSlots[I];
    if (!S.Component) {
      S = SlotOf(H, C);
      ++FUsed;
      return;
    }
    // The name is already there: the newer component takes over the slot and the count stays.
    if (Holds(S, H, C->FName)) {
      S = SlotOf(H, C);
      return;
    }
  }
}

void TComponent::TNameIndex::Erase(const TComponent* C) {
  if (FSlots.empty()) return;
  // The search starts from the hash of the current name, so a component must be erased before its
  // name changes.
  size_t Hole = Home(NameHash(C->FName));
  // Compares components, not names, so one whose slot was taken over by another is not found and
  // nothing is removed.
  for (; FSlots[Hole].Component != C; Hole = Next(Hole))
    if (!FSlots[Hole].Component) return;
  // The slots after it up to the next free one move back into the hole
  // where that keeps them reachable from their home slot.
  const size_t Mask = FSlots.size() - 1;
  for (size_t J = Next(Hole); FSlots[J].Component; J = Next(J)) {
    // Moves the entry if its home is no nearer to J than the hole is; the mask lets distances wrap
    // round. With the hole at 5, an entry at 7 with home 4 moves (3 >= 2), one with home 6 stays
    // (1 < 2).
    if (((J - Home(FSlots[J].Hash)) & Mask) >= ((J - Hole) & Mask)) {
      FSlots[Hole] = FSlots[J];
      Hole = J;
    }
  }
  FSlots[Hole] = TSlot{};
  --FUsed;
}

void TComponent::TNameIndex::Grow() {
  const std::vector<TSlot> Old = std::exchange(FSlots, std::vector<TSlot>(std::max<size_t>(16, FSlots.size() * 2)));
  for (const TSlot& S : Old) {
    if (!S.Component) continue;
    // The stored hash saves reading the names again, and as the entries are known to differ, the
    // first free slot will do.
    size_t I = Home(S.Hash);
    while (FSlots[I].Component) I = Next(I);
    FSlots[I] = S;
  }
}

void TComponent::IndexName(TComponent* c) {
  // Nameless components stay out of the index, so an owner may have many of them.
  if (!c->FName.isEmpty()) FNameIndex.Insert(c);
}

void TComponent::UnindexName(TComponent* c) {
  if (!c->FName.isEmpty()) FNameIndex.Erase(c);
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& l = FOwner->FComponents;
  auto it = std::find(l.begin(), l.end(), this);
  return it == l.end() ? -1 : int(it - l.begin());
}

// Looks among the directly owned components, ignoring case.
TComponent* TComponent::FindComponent(const String& AName) const {
  return AName.isEmpty() ? nullptr : FNameIndex.Find(AName);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  // Checked before anything changes, so that on an error the component stays with its old owner.
  if (!AComponent->FName.isEmpty() && FindComponent(AComponent->FName))
    throw EComponentError(QStringLiteral("A component named %1 already exists").arg(AComponent->FName));
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  const bool Before = Listens();
  FComponents.push_back(AComponent);
  if (AComponent->Listens()) FListeners.push_back(AComponent);
  ListeningChanged(Before);  // owning now, this one passes its owner's on
  IndexName(AComponent);
  AComponent->FOwner = this;
  if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
  // Comes last, so that an override of Notification finds the component owned and named in the
  // index.
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  // Sent while the component is still owned and can still be found by name.
  Notification(AComponent, opRemove);
  // From the end: components mostly go newest first.
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
  const bool Before = Listens();
  if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
  if (AComponent->Listens()) Unlisten(AComponent);
  ListeningChanged(Before);
  UnindexName(AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::ValidateRename(const String& NewName) const {
  if (!IsValidIdent(NewName)) throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(NewName));
  // A change of case alone, such as label1 to Label1, must not clash with the component's own
  // entry.
  if (FOwner && FName.compare(NewName, Qt::CaseInsensitive) != 0 && FOwner->FindComponent(NewName))
    throw EComponentError(QStringLiteral("A component named %1 already exists").arg(NewName));
}

void TComponent::SetName(const String& NewName) {
  if (NewName == FName) return;
  if (!NewName.isEmpty()) ValidateRename(NewName);
  // Taken out under the old name and entered under the new one; the other way round, Erase would
  // search with the wrong hash.
  if (FOwner) FOwner->UnindexName(this);
  FName = NewName;
  if (FOwner) FOwner->IndexName(this);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& theirs = AComponent->FFreeNotifies;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent), FFreeNotifies.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
  if (SetChildren)
    for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Links are kept on both sides: without any of ours there is none to undo.
  if (Operation == opRemove && AComponent && !FFreeNotifies.empty()) RemoveFreeNotification(AComponent);
  // Passed on to the owned components that hear it; the list may shrink
  // meanwhile.
  for (size_t i = FListeners.size(); i-- > 0;) {
    // If five listeners shrink to two during the first call, i is 3 here and drops to 1, the new
    // last one.
    if (i >= FListeners.size()) {
      if (FListeners.empty()) break;
      i = FListeners.size() - 1;
    }
    FListeners[i]->Notification(AComponent, Operation);
  }
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // A plain component root writes what it owns that has no parent; controls
  // list their children themselves.
  if (Root != this) return;
  // Walks a copy, since Proc may add or remove components.
  for (TComponent* c : std::vector<TComponent*>(FComponents))
    if (!c->HasParent()) Proc(c);
}

TComponent* CreateComponent(TComponentClass Class, TComponent* AOwner) {
  if (Class == nullptr || !InheritsFrom(Class, &TComponent::staticMetaObject))
    throw EInvalidOperation(QStringLiteral("Cannot create an instance of %1").arg(ClassNameOf(Class)));
  // The constructor taking the owner, looked up once per class: streams
  // create the same few classes thousands of times.
  thread_local std::unordered_map<const QMetaObject*, int> constructors;
  // A class without a fitting constructor keeps -1, so its failure is remembered, too.
  auto [known, added] = constructors.try_emplace(Class, -1);
  if (added) {
    QByteArray signature = Class->className();
    // The constructor is listed without the namespace; when there is no colon, lastIndexOf gives
    // -1 and the whole name is kept.
    signature = signature.mid(signature.lastIndexOf(':') + 1) + "(TComponent*)";
    known->second = Class->indexOfConstructor(signature.constData());
  }
  QObject* o = nullptr;
  if (known->second >= 0) {
    // The first entry receives the new object, the second points at the argument.
    void* args[] = {&o, &AOwner};
    if (Class->static_metacall(QMetaObject::CreateInstance, known->second, args) >= 0) o = nullptr;
  }
  auto* c = qobject_cast<TComponent*>(o);
  if (c == nullptr) {
    // An object that is no component is freed before the error is thrown.
    delete o;
    throw EInvalidOperation(QStringLiteral("Cannot create an instance of %1").arg(ClassNameOf(Class)));
  }
  return c;
}

// ---------------------------------------------------------------- class registry

namespace {
struct Registry {
  std::map<String, TPersistentClass> byName;  // upper-cased class names
  std::vector<std::pair<String, TComponentClass>> palette;
};
Registry& TheRegistry() {
  // Made at first use, so classes can be registered while other statics are still being set up.
  static Registry r;
  return r;
}
}  // namespace

void RegisterClass(TPersistentClass AClass) {
  if (AClass == nullptr) return;
  const String name = ClassNameOf(AClass);
  auto& m = TheRegistry().byName;
  auto it = m.find(name.toUpper());
  if (it != m.end()) {
    // Registering the same class again is harmless, but another class with this name throws, even
    // if only case or namespace differs.
    if (it->second == AClass) return;
    throw EFilerError(QStringLiteral("A class named %1 already exists").arg(name));
  }
  m.emplace(name.toUpper(), AClass);
}

void RegisterClasses(std::initializer_list<TPersistentClass> AClasses) {
  for (TPersistentClass c : AClasses) RegisterClass(c);
}

void UnRegisterClass(TPersistentClass AClass) {
  auto& m = TheRegistry().byName;
  auto it = m.find(ClassNameOf(AClass).toUpper());
  // Removes the entry only if the name stands for this very class; the palette is left as it is.
  if (it != m.end() && it->second == AClass) m.erase(it);
}

TPersistentClass GetClass(const String& ClassName) {
  auto& m = TheRegistry().byName;
  auto it = m.find(ClassName.toUpper());
  return it == m.end() ? nullptr : it->second;
}

TPersistentClass FindClass(const String& ClassName) {
  TPersistentClass c = GetClass(ClassName);
  if (c == nullptr) throw EClassNotFound(QStringLiteral("Class %1 not found").arg(ClassName));
  return c;
}

void RegisterComponents(const String& Page, std::initializer_list<TComponentClass> Classes) {
  for (TComponentClass c : Classes) {
    // Comes first, so that a class whose name clashes throws before it gets into the palette.
    RegisterClass(c);
    TheRegistry().palette.emplace_back(Page, c);
  }
}

const std::vector<std::pair<String, TComponentClass>>& RegisteredComponents() { return TheRegistry().palette; }
