#pragma once
// Persistent objects, components and their ownership, the class registry and
// events bound to objects.
//
// Reflection is Qt's meta-object system: published properties are
// Q_PROPERTY declarations, enumerations Q_ENUM, sets TSet<E> declared with
// TK_DECLARE_SET, class references are meta-objects, and a stored handler
// name is bound to a Q_INVOKABLE method of the root component.
#include <QObject>
#include <QByteArray>
#include <QHash>
#include <QMetaEnum>
#include <QMetaType>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/core/SysUtils.h"
#include "toolkit/core/Types.h"

/// The root of every object: Qt's object, whose meta-object is the run-time type information.
using TObject = QObject;
class TFiler;

/// An object with published properties that the streams store and Assign copies.
class TPersistent : public QObject {
  Q_OBJECT
 public:
  /// A persistent with nothing of its own.
  TPersistent() = default;
  /// Copies the published properties of Source when it is of the same class.
  virtual void Assign(TPersistent* Source);
  /// The name the object text uses for this class ("TFont", "TLabel").
  String ClassName() const;
  /// Properties that are not Q_PROPERTYs (a string list's Strings, grid cells).
  virtual void DefineProperties(TFiler* Filer) {}
  /// Whether the writer stores a published property now (a colour taken from
  /// the parent is not stored, for example). Qt 6 has no STORED functions.
  virtual bool IsPropertyStored(const char* Name) const { return true; }
};

class TComponent;
/// A class reference: the meta-object of a class derived from TComponent.
/// Every creatable class declares `Q_INVOKABLE explicit TFoo(TComponent* AOwner)`.
using TComponentClass = const QMetaObject*;
/// A class reference to a persistent class: its meta-object.
using TPersistentClass = const QMetaObject*;
/// The class reference of T.
template <class T>
TComponentClass ClassOf() {
  return &T::staticMetaObject;
}
/// Whether Class is Base or derives from it.
bool InheritsFrom(TComponentClass Class, TComponentClass Base);
/// The name of a class ("TLabel").
String ClassNameOf(TComponentClass Class);

// ---------------------------------------------------------------- events

/// A handler as the object text stores it: the instance and the name of one of
/// its Q_INVOKABLE methods.
struct TMethod {
  /// The object whose method is bound; nullptr for none.
  QObject* Data = nullptr;
  /// The method's name.
  QByteArray Name;
  /// Whether no method is bound.
  bool IsNull() const { return Data == nullptr || Name.isEmpty(); }
  /// Whether both name the same method of the same object.
  friend bool operator==(const TMethod& a, const TMethod& b) { return a.Data == b.Data && a.Name == b.Name; }
};
Q_DECLARE_METATYPE(TMethod)

namespace tk {
/// Calls the Q_INVOKABLE method Name of Data with the given argument addresses
/// (argv[0] is the return slot, unused). Raises EInvalidOperation when there is
/// no such method with that many parameters.
void InvokeMethod(const TMethod& m, void** argv, int argc);
/// argc < 0: a method of that name with any number of parameters.
bool HasMethod(QObject* data, const QByteArray& name, int argc);
}  // namespace tk

/// An event: a callback bound to an object. Assign a lambda or std::function
/// from code, or Bind a published method by name (the reader does this for
/// stored handler names). Parameters that the class library passes by `var`
/// are references here, and so in the Q_INVOKABLE handlers too.
template <class... Args>
class TEvent {
 public:
  /// An unassigned event.
  TEvent() = default;
  /// An unassigned event, as from nullptr.
  TEvent(std::nullptr_t) {}
  /// An event that calls f.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
  TEvent(F f) : FFn(std::move(f)) {}
  /// Unassigns the event.
  TEvent& operator=(std::nullptr_t) {
    FFn = nullptr;
    FMethod = {};
    return *this;
  }
  /// Assigns the callable f; the event is no longer bound to a published method.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
  TEvent& operator=(F f) {
    FFn = std::move(f);
    FMethod = {};
    return *this;
  }

  /// Whether the event is assigned.
  explicit operator bool() const { return static_cast<bool>(FFn); }
  /// Calls the handler, if one is assigned.
  void operator()(Args... args) const {
    if (FFn) FFn(std::forward<Args>(args)...);
  }

  /// The published method this event is bound to (null when unbound or bound
  /// to a plain callback, which is never streamed).
  const TMethod& Method() const { return FMethod; }
  /// Binds the event to a published method, which the writer then stores by name; a null method unassigns it.
  void Bind(const TMethod& m) {
    FMethod = m;
    if (m.IsNull()) {
      FFn = nullptr;
      return;
    }
    FFn = [m](Args... args) {
      void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
      tk::InvokeMethod(m, argv, int(sizeof...(Args)));
    };
  }
  /// Binds a member function of a component: `OnClick.Bind(this, &TMainForm::New1Click)`.
  template <class C>
  void Bind(C* obj, void (C::*fn)(Args...)) {
    FFn = [obj, fn](Args... args) { (obj->*fn)(std::forward<Args>(args)...); };
    FMethod = {};
  }

 private:
  std::function<void(Args...)> FFn;
  TMethod FMethod;
};

/// An event with only its sender.
using TNotifyEvent = TEvent<TObject*>;

/// Published event properties are Q_PROPERTY(TMethod OnFoo READ GetOnFoo WRITE SetOnFoo);
/// this macro writes the two accessors for the TEvent member of the same name.
#define TK_EVENT_ACCESSORS(Name)                             \
  const TMethod& Get##Name() const { return Name.Method(); } \
  void Set##Name(const TMethod& m) { Name.Bind(m); }

// ---------------------------------------------------------------- components

/// A state a component is in; ComponentState holds them.
enum TComponentStateItem {
  csLoading,           ///< Being read from a stream: Loaded has not run yet.
  csReading,           ///< Its properties are being read.
  csWriting,           ///< Being written to a stream.
  csDestroying,        ///< Being destroyed.
  csDesigning,         ///< In a design: being designed rather than used.
  csAncestor,          ///< Part of an ancestor's design.
  csUpdating,          ///< Its inherited parts are being updated.
  csFixups,            ///< Its references by name are not resolved yet.
  csFreeNotification,  ///< Others asked to hear of its destruction.
  csInline             ///< A frame inside another design.
};
/// The states a component is in.
using TComponentState = TSet<TComponentStateItem>;
/// What Notification reports: a component was inserted into an owner or removed from it.
enum TOperation {
  opInsert,  ///< It was inserted.
  opRemove   ///< It was removed, or is being destroyed.
};

/// Called with each child component that GetChildren reports.
using TGetChildProc = std::function<void(TComponent*)>;

/// A component: an object with a name and an owner that destroys it; the unit the streams write and read.
class TComponent : public TPersistent {
  Q_OBJECT
  Q_PROPERTY(String Name READ Name WRITE SetName STORED false)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)
 public:
  /// Creates the component and gives it to AOwner (nullptr: no owner), which destroys it with itself.
  Q_INVOKABLE explicit TComponent(TComponent* AOwner);
  /// Marks the component as being destroyed, destroys the components it owns,
  /// tells the owner's components (Notification opRemove) and everyone who asked
  /// for a free notification, and leaves the owner.
  ~TComponent() override;

  /// The component that destroys this one with itself; nullptr for none.
  TComponent* Owner() const { return FOwner; }
  /// The name, unique among the owner's components (case-insensitive); may be empty.
  String Name() const { return FName; }
  /// Raises EComponentError for an invalid identifier ("'1x' is not a valid
  /// component name") or a name taken in the owner ("A component named Label1
  /// already exists").
  virtual void SetName(const String& NewName);
  /// Raises what SetName raises for NewName without renaming; an empty name,
  /// which SetName takes, counts as invalid here.
  void ValidateRename(const String& NewName) const;
  /// A number free for the program's own use.
  int Tag() const { return FTag; }
  /// Sets Tag.
  void SetTag(int v) { FTag = v; }

  /// The number of components this one owns.
  int ComponentCount() const { return int(FComponents.size()); }
  /// The owned component at Index, in the order they were inserted.
  TComponent* Components(int Index) const { return FComponents.at(size_t(Index)); }
  /// The owned components, in the order they were inserted.
  const std::vector<TComponent*>& ComponentList() const { return FComponents; }
  /// The place of this component among its owner's, -1 without owner.
  int ComponentIndex() const;
  /// Case-insensitive, as the class library compares names.
  TComponent* FindComponent(const String& AName) const;
  /// Makes this component the owner of AComponent; raises EComponentError when its name is taken here.
  void InsertComponent(TComponent* AComponent);
  /// Gives up ownership of AComponent, which then has no owner.
  void RemoveComponent(TComponent* AComponent);
  /// Destroys every owned component.
  void DestroyComponents();
  /// Marks the component and those it owns as being destroyed (csDestroying).
  void Destroying();

  /// Asks that this component hear, through Notification opRemove, when AComponent is destroyed.
  void FreeNotification(TComponent* AComponent);
  /// Takes back a FreeNotification request.
  void RemoveFreeNotification(TComponent* AComponent);

  /// The states the component is in.
  TComponentState ComponentState() const { return FComponentState; }
  /// Marks the component as designed (csDesigning) or not, and its owned components too unless SetChildren is false.
  void SetDesigning(bool Value, bool SetChildren = true);

  /// Called by the reader once the component and all it holds have been read.
  virtual void Loaded();
  /// The owner passes each insertion and removal on to the components it owns
  /// that hear it (see SetOwnerNotifications) and to those that own others.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

  /// Streaming: the components written as children of this one's record when
  /// Root is the writer's root, and the parent relation that the reader sets.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  /// Whether the component is written inside a parent's record rather than the root's.
  virtual bool HasParent() const { return false; }
  /// The component whose record holds this one's; nullptr when it has none.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  /// Makes Value the component whose record holds this one, as the reader does.
  virtual void SetParentComponent(TComponent* Value) {}
  /// The owner of the components read as this one's children; nullptr: the
  /// reader's root. A container whose children are parts of it answers itself.
  virtual TComponent* GetChildOwner() { return nullptr; }

  /// Toolkit-internal: state changes made by the reader.
  void SetComponentState(TComponentState s) { FComponentState = s; }
  /// Toolkit-internal: adds a state.
  void IncludeState(TComponentStateItem i) { FComponentState.Include(i); }
  /// Toolkit-internal: removes a state.
  void ExcludeState(TComponentStateItem i) { FComponentState.Exclude(i); }

 protected:
  /// Whether the owner's notifications reach this component. Every component
  /// hears them unless it says otherwise; controls do not, as they learn of
  /// removals through FreeNotification links. Telling thousands of controls
  /// of each insertion and removal made loading a design quadratic. A
  /// control subclass that relies on its owner's notifications sets it again.
  void SetOwnerNotifications(bool Value);

 private:
  void IndexName(TComponent* c);
  void UnindexName(TComponent* c);
  // Whether the owner must pass its notifications on to this component.
  bool Listens() const { return FOwnerNotifications || !FComponents.empty(); }
  void Unlisten(TComponent* c);
  // Brings the owner's list in step after Listens() may have changed.
  void ListeningChanged(bool Before);

  TComponent* FOwner = nullptr;
  String FName;
  int FTag = 0;
  TComponentState FComponentState;
  std::vector<TComponent*> FComponents;
  // Those of FComponents that Listen(), in the order they began to.
  std::vector<TComponent*> FListeners;
  bool FOwnerNotifications = true;
  // The named ones of FComponents by name, compared as the owner compares
  // them, without case: designs own thousands of components, and every new
  // name is looked up. Open addressing over each name's hash and its
  // component, whose name is the key: a lookup touches one or two slots
  // next to each other, and a name indexed allocates nothing.
  class TNameIndex {
   public:
    TComponent* Find(const String& Name) const;
    // One of an equal name gives way.
    void Insert(TComponent* C);
    // C with the name it was indexed under.
    void Erase(const TComponent* C);

   private:
    struct TSlot {
      size_t Hash = 0;
      TComponent* Component = nullptr;  // nullptr: free
      // A short name's characters as indexed, so that finding it reads no
      // component: a paste looks up thousands of names, most of them taken.
      static constexpr int HeadSize = 12;
      int Length = -1;  // -1: longer than the head
      char16_t Head[HeadSize] = {};
    };
    static TSlot SlotOf(size_t Hash, TComponent* C);
    static bool Holds(const TSlot& S, size_t Hash, const String& Name);
    size_t Next(size_t I) const { return (I + 1) & (FSlots.size() - 1); }
    size_t Home(size_t Hash) const { return Hash & (FSlots.size() - 1); }
    void Grow();
    std::vector<TSlot> FSlots;  // a power of two, at most half used
    size_t FUsed = 0;
  };
  TNameIndex FNameIndex;
  std::vector<TComponent*> FFreeNotifies;
};

/// Creates an instance of a registered or known class with the given owner.
TComponent* CreateComponent(TComponentClass Class, TComponent* AOwner);
/// Destroys p and sets it to nullptr; answers nullptr.
template <class T>
T* FreeAndNil(T*& p) {
  delete p;
  p = nullptr;
  return nullptr;
}

// ---------------------------------------------------------------- class registry

/// Makes AClass known by name to the streams and the clipboard.
void RegisterClass(TPersistentClass AClass);
/// Registers several classes, as RegisterClass does.
void RegisterClasses(std::initializer_list<TPersistentClass> AClasses);
/// Forgets a registered class.
void UnRegisterClass(TPersistentClass AClass);
/// nullptr when the name is not registered.
TPersistentClass GetClass(const String& ClassName);
/// Raises EClassNotFound "Class TFoo not found".
TPersistentClass FindClass(const String& ClassName);
/// Registers component classes on a palette page of a development environment.
void RegisterComponents(const String& Page, std::initializer_list<TComponentClass> Classes);
/// The palette: page name -> classes, as RegisterComponents left it.
const std::vector<std::pair<String, TComponentClass>>& RegisteredComponents();

// ---------------------------------------------------------------- sets as properties

// Makes TSet<Enum> usable as a published property type. Enum must be a Q_ENUM
// or Q_ENUM_NS; the object text writes the set as [name, name]. Declare with
// TK_DECLARE_SET(SetType) at namespace scope, which also registers the set
// with the streaming machinery at load time.
namespace tk {
/// How the streaming machinery reads and writes one set type.
struct SetTypeInfo {
  int metaTypeId;                          ///< The set's meta-type.
  const QMetaObject* enumScope;            ///< The meta-object that declares the set's enumeration.
  const char* enumName;                    ///< The enumeration's name.
  std::uint32_t (*toBits)(const void*);    ///< The set's bits, bit n for member n.
  void (*fromBits)(void*, std::uint32_t);  ///< Sets the set from bits.
};
/// Registers a set type (TkRegisterSet does it).
void RegisterSetType(const SetTypeInfo& info);
/// The set type of a meta-type, or nullptr when it is none.
const SetTypeInfo* FindSetType(int metaTypeId);
/// The enumeration of a set type.
template <class S>
struct SetEnum;
/// The enumeration E of TSet<E>.
template <class E>
struct SetEnum<TSet<E>> {
  using type = E;  ///< E.
};
}  // namespace tk

/// Registers the set type with the streaming machinery; safe to call more than
/// once. TK_DECLARE_SET already does it at load time.
template <class SetType>
bool TkRegisterSet() {
  using E = typename tk::SetEnum<SetType>::type;
  const QMetaEnum me = QMetaEnum::fromType<E>();
  tk::SetTypeInfo info;
  info.metaTypeId = qRegisterMetaType<SetType>();
  info.enumScope = me.enclosingMetaObject();
  info.enumName = me.name();
  info.toBits = [](const void* p) { return static_cast<const SetType*>(p)->Bits(); };
  info.fromBits = [](void* p, std::uint32_t bits) { *static_cast<SetType*>(p) = SetType::FromBits(bits); };
  tk::RegisterSetType(info);
  return true;
}

/// Declares SetType, a TSet of a Q_ENUM, as a published property type and registers it at load time.
#define TK_DECLARE_SET(SetType) \
  Q_DECLARE_METATYPE(SetType)   \
  inline const bool tkSetRegistered_##SetType = TkRegisterSet<SetType>();
