/*
 * Writes component trees to the tagged binary format and reads them back, finding the published
 * properties through Qt's meta-objects. Classify sorts a property's type into a Kind, and that
 * decides how TWriter::WriteProperty stores the value and how TReader::ReadPropValue restores it.
 * The writer leaves out values equal to those of a pristine instance of the same class and then
 * goes on to the children. The reader creates or finds the components, sets their properties,
 * queues references by name until the tree is complete, and calls Loaded() last. Per-class
 * findings are kept in thread-local caches, while pristine instances and registered integer names
 * are kept for the whole process.
 */
#include "toolkit/core/Streaming.h"

#include <QHash>
#include <QMetaProperty>
#include <QVariant>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/core/Colors.h"
#include "toolkit/core/Compat.h"

namespace tk {

// How a property's value travels in the stream. Pointer is provisional: the declared type did not
// reveal the class, so the object found at run time decides, through PointerKind.
enum class Kind {
  Unsupported,
  Bool,
  Integer,
  Enum,
  Set,
  Color,
  Float,
  String,
  Bytes,
  Method,
  Reference,
  Nested,
  Pointer
};

// The result of Classify. set is filled in for Kind::Set alone, and typeId tells the integer kinds
// how many bytes the value has and whether it is signed.
struct PropInfo {
  Kind kind = Kind::Unsupported;
  int typeId = 0;
  const QMetaObject* objectClass = nullptr;
  const SetTypeInfo* set = nullptr;
};

}  // namespace tk

namespace {

using tk::Kind;
using tk::PropInfo;

using tk::kMaxDepth;

// These build the exception and leave the throw to the caller, so the end of the path shows at
// each place of use.
EReadError InvalidFormat() { return EReadError(QStringLiteral("Invalid stream format")); }
EReadError ReadError() { return EReadError(QStringLiteral("Stream read error")); }
EReadError InvalidValue() { return EReadError(QStringLiteral("Invalid property value")); }

// ---------------------------------------------------------------- property kinds

bool IsIntegerType(int id) {
  switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
  }
}

PropInfo ClassifyUncached(const QMetaProperty& p);

// What a property is depends on its declaring class alone; designs write the
// same few classes thousands of times.
PropInfo Classify(const QMetaProperty& p) {
  const QMetaObject* mo = p.enclosingMetaObject();
  // The key is the declaring class with the index inside it, so a property inherited by many
  // classes is classified once for all of them.
  const std::pair<const QMetaObject*, int> key{mo, p.propertyIndex() - (mo ? mo->propertyOffset() : 0)};
  thread_local std::map<std::pair<const QMetaObject*, int>, PropInfo> known;
  if (auto it = known.find(key); it != known.end()) return it->second;
  const PropInfo r = ClassifyUncached(p);
  // A class pointer may be registered later (Qt 5): not remembered.
  if (mo && r.kind != Kind::Unsupported && r.kind != Kind::Pointer) known.emplace(key, r);
  return r;
}

PropInfo ClassifyUncached(const QMetaProperty& p) {
  PropInfo r;
  // Special types are tested before general ones. A registered set type, for instance, is a Set
  // even if Qt also regards it as an enumeration, and TColor is recognised before the integer
  // test.
  r.typeId = tk::MetaTypeId(p);
  if (r.typeId == QMetaType::Bool) r.kind = Kind::Bool;
  else if (r.typeId == qMetaTypeId<TColor>()) r.kind = Kind::Color;
  else if (r.typeId == qMetaTypeId<TMethod>()) r.kind = Kind::Method;
  else if ((r.set = tk::FindSetType(r.typeId))) r.kind = Kind::Set;
  else if (p.isEnumType()) r.kind = Kind::Enum;
  else if (IsIntegerType(r.typeId)) r.kind = Kind::Integer;
  else if (r.typeId == QMetaType::Double || r.typeId == QMetaType::Float) r.kind = Kind::Float;
  else if (r.typeId == QMetaType::QString) r.kind = Kind::String;
  else if (r.typeId == QMetaType::QByteArray) r.kind = Kind::Bytes;
  else if ((r.objectClass = tk::PropertyMetaObject(p))) {
    // Components are persistent objects as well, so this test has to come first: a component is
    // stored as a reference by name, another persistent object with its own properties inline.
    if (InheritsFrom(r.objectClass, &TComponent::staticMetaObject)) r.kind = Kind::Reference;
    else if (InheritsFrom(r.objectClass, &TPersistent::staticMetaObject)) r.kind = Kind::Nested;
  } else if (QByteArray(p.typeName()).endsWith('*')) {
    // A pointer to a class that Qt 5 has not registered: what it points to
    // tells (see ReadPointer).
    r.kind = Kind::Pointer;
  }
  return r;
}

// A property's meta-call made straight to the class that declares it, not
// down the chain of qt_metacall of every class between: reading and writing
// designs makes tens of these per control.
void PropertyCall(QObject* obj, const QMetaProperty& p, QMetaObject::Call call, void** argv) {
  // The direct call is allowed only if the object really is of the declaring class. It takes the
  // index relative to that class, while the general route below takes the absolute one.
  const QMetaObject* m = p.enclosingMetaObject();
  if (m && m->d.static_metacall && obj->metaObject()->inherits(m))
    m->d.static_metacall(obj, call, p.relativePropertyIndex(), argv);
  else QMetaObject::metacall(obj, call, p.propertyIndex(), argv);
}

// Object pointers are read and written through the meta-call, which needs
// no registered meta-type.
QObject* ReadPointer(QObject* obj, const QMetaProperty& p) {
  // The getter stores a pointer of its own class here. That works because Qt requires QObject to
  // be the first base, so both pointers hold the same address. v stays null when the call writes
  // nothing.
  QObject* v = nullptr;
  int status = -1, flags = 0;
  void* argv[] = {&v, nullptr, &status, &flags};
  PropertyCall(obj, p, QMetaObject::ReadProperty, argv);
  return v;
}

// The pointer is handed over without a type check. FixupReferences asks FitsPointer before calling
// this; a null pointer needs no check.
void WritePointer(QObject* obj, const QMetaProperty& p, QObject* value) {
  int status = -1, flags = 0;
  void* argv[] = {&value, nullptr, &status, &flags};
  PropertyCall(obj, p, QMetaObject::WriteProperty, argv);
}

// Whether obj is of the class that the property's pointer type names.
bool FitsPointer(const QObject* obj, const QMetaProperty& p) {
  QByteArray want = p.typeName();
  // Drops the star from a type name such as TButton*, then the blanks. What is left is compared
  // with the class of the object and each of its ancestors, by Qt's name and by the name that
  // ClassNameOf gives.
  want.chop(1);
  want = want.trimmed();
  for (const QMetaObject* m = obj->metaObject(); m; m = m->superClass())
    if (want == m->className() || ClassNameOf(m).toLatin1() == want) return true;
  return false;
}

Kind PointerKind(const QObject* o) {
  // A null pointer fails both casts and is Unsupported, so the writer drops such a property when
  // neither the object nor its pristine counterpart has a value.
  if (qobject_cast<const TComponent*>(o)) return Kind::Reference;
  if (qobject_cast<const TPersistent*>(o)) return Kind::Nested;
  return Kind::Unsupported;
}

// Integers, enumerations and colours travel as raw little-endian bits of the
// property's own size, which spares Qt's conversions between them.
std::int64_t RawInt(const QVariant& v, int typeId) {
  const int size = tk::TypeSize(typeId);
  const bool isUnsigned = typeId == QMetaType::UInt || typeId == QMetaType::UShort || typeId == QMetaType::UChar ||
                          typeId == QMetaType::ULong || typeId == QMetaType::ULongLong;
  std::uint64_t bits = 0;
  // Sizes outside 1 to 8 bytes give 0. The copy below fills the low bytes of bits, which presumes
  // a little-endian machine.
  if (size <= 0 || size > 8) return 0;
  std::memcpy(&bits, v.constData(), size_t(size));
  // Extends the sign: a short of -2 is read as FFFE, bit 15 is set, and the upper 48 bits are
  // filled with ones. An unsigned short with the same bits stays 65534. Eight bytes are left out
  // because a shift by 64 is undefined.
  if (size < 8 && !isUnsigned && (bits >> (size * 8 - 1)) & 1) bits |= ~std::uint64_t(0) << (size * 8);
  return std::int64_t(bits);
}

QVariant IntVariant(int typeId, std::int64_t value) {
  const int size = tk::TypeSize(typeId);
  // Zeroed, so bytes of the type beyond the copied ones are zero and not left over from the stack.
  char buf[16] = {};
  std::memcpy(buf, &value, size_t(std::clamp(size, 0, 8)));
  return tk::MakeVariant(typeId, buf);
}

bool IsStoredAlwaysUncached(const QMetaObject* mo, const char* name);

bool IsStoredAlways(const QMetaObject* mo, const char* name) {
  thread_local std::map<std::pair<const QMetaObject*, QByteArray>, bool> known;
  // Looks up with a key that borrows the caller's characters, which saves an allocation on each
  // hit.
  std::pair<const QMetaObject*, QByteArray> key{mo, QByteArray::fromRawData(name, int(std::strlen(name)))};
  if (auto it = known.find(key); it != known.end()) return it->second;
  const bool r = IsStoredAlwaysUncached(mo, name);
  // The stored key must own its text, since the caller's may go away. The content is the same, so
  // the order in the map is not affected.
  key.second = QByteArray(name);
  known.emplace(std::move(key), r);
  return r;
}

bool IsStoredAlwaysUncached(const QMetaObject* mo, const char* name) {
  // The class info is a single star for all properties, or a comma-separated list of names in
  // which blanks are ignored. Qt also finds one declared by a base class; the most derived
  // declaration counts.
  const int i = mo->indexOfClassInfo("StoredAlways");
  if (i < 0) return false;
  const QByteArray list = mo->classInfo(i).value();
  if (list == "*") return true;
  for (const QByteArray& n : list.split(','))
    if (n.trimmed() == name) return true;
  return false;
}

// A class that stores everything needs no pristine instance for comparison, so Pristine() does not
// create one.
bool StoresAll(const QMetaObject* mo) {
  const int i = mo->indexOfClassInfo("StoredAlways");
  return i >= 0 && qstrcmp(mo->classInfo(i).value(), "*") == 0;
}

// Case-insensitive, as the class library looks names up.
int FindPropertyUncached(const QMetaObject* mo, const QByteArray& name) {
  // The exact spelling is tried first, as Qt can look that up itself. The slower loop runs from
  // the most derived property down and stops before those of QObject.
  int i = mo->indexOfProperty(name.constData());
  if (i >= 0) return i;
  for (i = mo->propertyCount() - 1; i >= QObject::staticMetaObject.propertyCount(); --i)
    if (qstricmp(mo->property(i).name(), name.constData()) == 0) return i;
  return -1;
}

// A property as a stream names it, found once per class and spelling:
// streams name the same few properties of the same few classes over and over.
struct NamedProperty {
  int index = -1;  // -1: the class has none of that name
  QMetaProperty prop;
  bool infoKnown = false;  // info holds for good (see Classify)
  PropInfo info;
};

const NamedProperty& FindProperty(const QMetaObject* mo, const QByteArray& name) {
  thread_local std::unordered_map<const QMetaObject*, QHash<QByteArray, NamedProperty>> byClass;
  thread_local const QMetaObject* lastClass = nullptr;
  thread_local QHash<QByteArray, NamedProperty>* last = nullptr;
  if (mo != lastClass) {
    // References into an unordered_map survive later insertions, so the pointer to the last
    // class's table stays good while other classes are added.
    last = &byClass[mo];
    lastClass = mo;
  }
  // Names that do not exist are kept too, with index -1. The returned reference lasts until the
  // next insertion into this class's table, so a caller that goes on to look up more names has to
  // copy the entry.
  auto it = last->constFind(name);
  if (it != last->constEnd()) return *it;
  // The name may lie unterminated in the reader's buffer: the key is a
  // copy of its own.
  const QByteArray key(name.constData(), name.size());
  NamedProperty found;
  found.index = FindPropertyUncached(mo, key);
  if (found.index >= 0) {
    found.prop = mo->property(found.index);
    found.info = Classify(found.prop);
    // When this is false the caller has to classify the property again at each use.
    found.infoKnown = found.info.kind != Kind::Unsupported && found.info.kind != Kind::Pointer;
  }
  return *last->insert(key, found);
}

// Ignores case. ok is needed because 0 is also a legitimate value.
int EnumValue(const QMetaEnum& me, const QByteArray& key, bool& ok) {
  for (int i = 0; i < me.keyCount(); ++i)
    if (qstricmp(me.key(i), key.constData()) == 0) {
      ok = true;
      return me.value(i);
    }
  ok = false;
  return 0;
}

QMetaEnum EnumOfSet(const tk::SetTypeInfo* s) {
  const int i = s->enumScope ? s->enumScope->indexOfEnumerator(s->enumName) : -1;
  // The result may be an invalid QMetaEnum, which both the writer and the reader test for before
  // using it.
  return i >= 0 ? s->enumScope->enumerator(i) : QMetaEnum();
}

struct IntConsts {
  TIdentToInt identToInt;
  TIntToIdent intToIdent;
};
std::map<std::pair<const QMetaObject*, QByteArray>, IntConsts>& IntConstsTable() {
  // A local static is built at the first call, so registrations made during static initialisation
  // do not depend on the order of the source files.
  static std::map<std::pair<const QMetaObject*, QByteArray>, IntConsts> m;
  return m;
}
// Bumped by each registration: what the writer's plans found before is stale.
unsigned gIntConstsVersion = 1;
const IntConsts* FindIntConsts(const QMetaObject* mo, const char* prop) {
  auto& m = IntConstsTable();
  if (m.empty()) return nullptr;
  // Goes from the class itself up to its ancestors, so a registration for a derived class hides
  // one for its base.
  for (; mo; mo = mo->superClass()) {
    auto it = m.find({mo, QByteArray(prop)});
    if (it != m.end()) return &it->second;
  }
  return nullptr;
}

// One untouched instance per class: properties equal to its values are
// not written.
std::map<const QMetaObject*, TComponent*>& PristineCache() {
  static std::map<const QMetaObject*, TComponent*> cache;
  return cache;
}

TComponent* Pristine(const QMetaObject* mo) {
  // No instance means no comparison: the writer then treats each property as changed.
  if (StoresAll(mo)) return nullptr;
  auto& cache = PristineCache();
  auto it = cache.find(mo);
  if (it != cache.end()) return it->second;
  TComponent* c = nullptr;
  try {
    c = CreateComponent(mo, nullptr);
  } catch (const Exception&) {
    c = nullptr;  // everything of such a class is written
  }
  // A failure is remembered as null as well, so a constructor that throws is tried once and not
  // for each component of the class.
  cache[mo] = c;
  return c;
}

// What the writer needs of one property of one class, worked out once:
// designs write the same few classes thousands of times.
struct WriteEntry {
  QMetaProperty prop;
  // Lives as long as the meta-object, so it can be passed on without copying.
  const char* cname = nullptr;  // the meta-object's own copy of the name
  bool candidate = false;       // readable and stored
  bool writable = false;
  bool storedAlways = false;
  bool infoKnown = false;  // info holds for good (see Classify)
  PropInfo info;
  QString name;
  QByteArray utf8Name;
  // The meta-call of the declaring class and the property's index there
  // (see PropertyCall): a plan's instances are all of its class.
  decltype(std::declval<QMetaObject>().d.static_metacall) call = nullptr;
  int relativeIndex = 0;
  // Integers, enumerations, colours and booleans: the size of the value
  // (0 when not a plain one) and whether it is unsigned, asked of Qt once.
  int size = 0;
  bool isUnsigned = false;
  // The property's identifiers for integers, looked up again only after a
  // registration (see gIntConstsVersion).
  mutable const IntConsts* intConsts = nullptr;
  mutable unsigned intConstsVersion = 0;
};

struct WritePlan {
  QByteArray className;
  std::vector<WriteEntry> props;
};

const WritePlan& WritePlanOf(const QMetaObject* mo) {
  thread_local std::map<const QMetaObject*, WritePlan> known;
  thread_local const QMetaObject* lastClass = nullptr;
  thread_local const WritePlan* last = nullptr;
  // Successive components are often of the same class. The remembered pointer stays valid because
  // map nodes do not move when others are added.
  if (mo == lastClass) return *last;
  auto it = known.find(mo);
  if (it != known.end()) {
    lastClass = mo;
    last = &it->second;
    return *last;
  }
  WritePlan plan;
  plan.className = ClassNameOf(mo).toUtf8();
  // Starts behind QObject's own properties, so objectName is not streamed.
  for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
    WriteEntry e;
    e.prop = mo->property(i);
    e.candidate = e.prop.isReadable() && e.prop.isStored();
    e.writable = e.prop.isWritable();
    e.storedAlways = IsStoredAlways(mo, e.prop.name());
    e.info = Classify(e.prop);
    e.infoKnown = e.info.kind != Kind::Unsupported && e.info.kind != Kind::Pointer;
    e.cname = e.prop.name();
    e.name = QString::fromLatin1(e.cname);
    e.utf8Name = e.name.toUtf8();
    if (const QMetaObject* m = e.prop.enclosingMetaObject()) e.call = m->d.static_metacall;
    e.relativeIndex = e.prop.relativePropertyIndex();
    if (e.infoKnown && (e.info.kind == Kind::Bool || e.info.kind == Kind::Integer || e.info.kind == Kind::Enum ||
                        e.info.kind == Kind::Color)) {
      const int size = tk::TypeSize(e.info.typeId);
      // Size 0 switches off the raw reading in ReadRawInt, and WriteProperty then goes through a
      // QVariant.
      e.size = size > 0 && size <= 8 ? size : 0;
      const int t = e.info.typeId;
      e.isUnsigned = t == QMetaType::UInt || t == QMetaType::UShort || t == QMetaType::UChar || t == QMetaType::ULong ||
                     t == QMetaType::ULongLong;
    }
    // An entry is added even for a property that will not be written: its place in the plan is
    // also its index into PristineValues.
    plan.props.push_back(std::move(e));
  }
  lastClass = mo;
  last = &known.emplace(mo, std::move(plan)).first->second;
  return *last;
}

// FindIntConsts for a property of a plan, kept with the plan.
const IntConsts* IntConstsOf(const QMetaObject* mo, const WriteEntry& e) {
  // One comparison replaces a walk over the ancestors. A null result is kept as well, until the
  // version changes.
  if (e.intConstsVersion != gIntConstsVersion) {
    e.intConsts = FindIntConsts(mo, e.cname);
    e.intConstsVersion = gIntConstsVersion;
  }
  return e.intConsts;
}

// A property of a plan read from an instance of the plan's class (or its
// pristine one), through the declaring class's meta-call.
void ReadCall(QObject* obj, const WriteEntry& e, void** argv) {
  // obj has to be an instance of the plan's class, as the direct call does not check it.
  if (e.call) e.call(obj, QMetaObject::ReadProperty, e.relativeIndex, argv);
  else QMetaObject::metacall(obj, QMetaObject::ReadProperty, e.prop.propertyIndex(), argv);
}

// Integers, enumerations, colours and booleans read straight into their raw
// bits, without a QVariant; false when the size is not a plain one.
bool ReadRawInt(QObject* obj, const WriteEntry& e, std::int64_t& out) {
  const int size = e.size;
  if (size == 0) return false;
  // Large enough and aligned for any plain value up to 8 bytes, into which the getter writes.
  alignas(8) char buf[16] = {};
  int status = -1, flags = 0;
  void* argv[] = {buf, nullptr, &status, &flags};
  ReadCall(obj, e, argv);
  std::uint64_t bits = 0;
  // Read through argv[0] and not from buf, since a meta-call may redirect that slot to storage of
  // its own.
  std::memcpy(&bits, argv[0], size_t(size));
  // The same sign extension as in RawInt, so both ways of reading give equal numbers for equal
  // values.
  if (size < 8 && !e.isUnsigned && (bits >> (size * 8 - 1)) & 1) bits |= ~std::uint64_t(0) << (size * 8);
  out = std::int64_t(bits);
  return true;
}

// A property whose type is exactly T, read straight into out.
template <typename T>
void ReadInto(QObject* obj, const WriteEntry& e, T& out) {
  // The getter assigns through a T*, so the caller must have made sure of the type, here by the
  // property's Kind.
  int status = -1, flags = 0;
  void* argv[] = {&out, nullptr, &status, &flags};
  ReadCall(obj, e, argv);
}

// ... and written the same way.
bool WriteRawInt(QObject* obj, const QMetaProperty& p, int typeId, std::int64_t value) {
  const int size = tk::TypeSize(typeId);
  if (size <= 0 || size > 8) return false;
  alignas(8) char buf[16] = {};
  std::memcpy(buf, &value, size_t(size));
  int status = -1, flags = 0;
  void* argv[] = {buf, nullptr, &status, &flags};
  PropertyCall(obj, p, QMetaObject::WriteProperty, argv);
  return true;
}

// The values of a pristine instance (or of an object nested in one) never
// change: each is read once.
struct PristineValue {
  // Tells whether the value has been read. Which of the other members holds it depends on the
  // property's Kind, and WriteProperty uses the matching one.
  bool known = false;
  std::int64_t raw = 0;
  QVariant value;
  String text;         // strings
  QByteArray handler;  // methods: the handler's name
};

std::vector<PristineValue>& PristineValues(const QObject* ancestor, size_t count) {
  thread_local std::map<const QObject*, std::vector<PristineValue>> known;
  thread_local const QObject* lastAncestor = nullptr;
  thread_local std::vector<PristineValue>* last = nullptr;
  // The values are filed under the object's address, so this relies on pristine objects staying
  // alive: a new object at an old address would be given the old values.
  if (ancestor != lastAncestor) {
    last = &known[ancestor];
    lastAncestor = ancestor;
  }
  std::vector<PristineValue>& v = *last;
  // The count is the number of properties in the plan, so an entry's index is valid here too. New
  // entries start as not yet known.
  if (v.size() < count) v.resize(count);
  return v;
}

}  // namespace

void RegisterIntegerConsts(TPersistentClass Class, const char* PropName, TIdentToInt IdentToInt,
                           TIntToIdent IntToIdent) {
  // A second registration for the same class and property replaces the first. The version step
  // then makes the plans look again.
  IntConstsTable()[{Class, QByteArray(PropName)}] = IntConsts{std::move(IdentToInt), std::move(IntToIdent)};
  ++gIntConstsVersion;
}

void DoubleToExtended(long double Value, std::uint8_t Out[10]) {
#if LDBL_MANT_DIG == 64
  // Here a long double already is the 80-bit format: its first ten bytes are the mantissa with its
  // explicit top bit, then the sign and the 15-bit exponent.
  std::memcpy(Out, &Value, 10);
#else
  // Elsewhere the value goes through a double and is rebuilt by hand, so precision beyond a double
  // is lost.
  const double d = double(Value);
  std::uint64_t bits;
  std::memcpy(&bits, &d, 8);
  const unsigned sign = unsigned(bits >> 63);
  int exp = int((bits >> 52) & 0x7FF);
  std::uint64_t frac = bits & ((std::uint64_t(1) << 52) - 1);
  std::uint64_t mant;
  int e80;
  if (exp == 0 && frac == 0) {
    mant = 0;
    e80 = 0;
  } else if (exp == 0x7FF) {
    // Infinity has a zero fraction and NaN a non-zero one. Shifting the fraction up keeps the two
    // apart.
    mant = (std::uint64_t(1) << 63) | (frac << 11);
    e80 = 0x7FFF;
  } else if (exp == 0) {  // subnormal double: normalize
    int shift = 0;
    // Moves the leading one up to bit 52, where a normal number has its hidden bit, and counts the
    // steps. The smallest subnormal, 2 to the power of -1074, takes 52 steps and gets the exponent
    // 1 - 1023 - 52 + 16383 = 15309.
    while (!(frac & (std::uint64_t(1) << 52))) {
      frac <<= 1;
      ++shift;
    }
    mant = frac << 11;
    e80 = 1 - 1023 - shift + 16383;
  } else {
    // The extended format stores the top bit that a double leaves out. For 1.0 the stored exponent
    // is 1023 and the fraction 0, which gives a mantissa with just the top bit set and the
    // exponent 16383.
    mant = (std::uint64_t(1) << 63) | (frac << 11);
    e80 = exp - 1023 + 16383;
  }
  std::memcpy(Out, &mant, 8);
  const std::uint16_t se = std::uint16_t((sign << 15) | unsigned(e80));
  std::memcpy(Out + 8, &se, 2);
#endif
}

long double ExtendedToDouble(const std::uint8_t In[10]) {
#if LDBL_MANT_DIG == 64
  // Cleared first, because a long double takes more storage than the ten bytes copied into it.
  long double v = 0;
  std::memcpy(&v, In, 10);
  // Bit patterns that the hardware calls invalid (no integer bit) read as NaN.
  return v;
#else
  std::uint64_t mant;
  std::uint16_t se;
  std::memcpy(&mant, In, 8);
  std::memcpy(&se, In + 8, 2);
  const int e = se & 0x7FFF;
  const double sign = (se & 0x8000) ? -1.0 : 1.0;
  if (e == 0 && mant == 0) return sign * 0.0;
  // The shift drops the explicit top bit. If anything is left the value is a NaN, otherwise an
  // infinity.
  if (e == 0x7FFF) return (mant << 1) ? NAN : sign * INFINITY;
  // The mantissa is taken as a whole number although its point lies behind the top bit, hence the
  // further 63. For 1.0 this is 2 to the 63rd scaled by -63. The conversion to double rounds it to
  // 53 bits.
  return sign * std::ldexp(double(mant), e - 16383 - 63);
#endif
}

// ---------------------------------------------------------------- TFiler

TFiler::TFiler(TStream* Stream, int BufSize) : FStream(Stream), FBuffer(std::max(BufSize, 16), Qt::Uninitialized) {}

TFiler::~TFiler() = default;

// ---------------------------------------------------------------- TWriter

TWriter::TWriter(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {}

TWriter::~TWriter() {
  // An exception must not leave a destructor, so an Exception from this last flush ends here.
  try {
    FlushBuffer();
  } catch (const Exception&) {
  }
}

void TWriter::FlushBuffer() {
  if (FBufPos == 0) return;
  const int n = FBufPos;
  // Reset before the write: if that throws, the destructor does not send the same bytes a second
  // time.
  FBufPos = 0;
  FStream->WriteBuffer(FBuffer.constData(), n);
}

void TWriter::Write(const void* Buf, std::int64_t Count) {
  const char* p = static_cast<const char*>(Buf);
  const int cap = int(FBuffer.size());
  // Most writes are a byte or a few: straight into the buffer.
  if (Count <= cap - FBufPos) {
    char* d = FBuffer.data() + FBufPos;
    if (Count == 1) *d = *p;
    else std::memcpy(d, p, size_t(Count));
    FBufPos += int(Count);
    return;
  }
  while (Count > 0) {
    if (FBufPos == cap) FlushBuffer();
    // A large block skips the buffer, but only once the buffer is empty, as otherwise it would
    // overtake earlier bytes. With 4000 of 4096 bytes used, a block of 5000 first fills the last
    // 96, then the buffer is flushed and the remaining 4904 go straight to the stream.
    if (FBufPos == 0 && Count >= cap) {
      FStream->WriteBuffer(p, Count);
      return;
    }
    const int n = int(std::min<std::int64_t>(Count, cap - FBufPos));
    std::memcpy(FBuffer.data() + FBufPos, p, size_t(n));
    FBufPos += n;
    p += n;
    Count -= n;
  }
}

// Counts the bytes still in the buffer, so the result does not depend on when it was flushed.
std::int64_t TWriter::Position() const { return FStream->Position() + FBufPos; }

void TWriter::WriteValue(TValueType Value) {
  const std::uint8_t b = Value;
  Write(&b, 1);
}

void TWriter::WriteSignature() { Write("TPF0", 4); }

void TWriter::WriteListBegin() { WriteValue(vaList); }
void TWriter::WriteListEnd() { WriteValue(vaNull); }

void TWriter::WritePrefix(TFilerFlags Flags, int ChildPos) {
  // Without flags no byte is written at all, and the record starts directly with the class name's
  // length. ChildPos is ignored unless ffChildPos is set.
  if (Flags.Empty()) return;
  const std::uint8_t b = std::uint8_t(0xF0 | Flags.Bits());
  Write(&b, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(ChildPos);
}

void TWriter::WriteStr(const QByteArray& Utf8) {
  // The limit is 255 bytes of UTF-8, not characters. It is checked before the length byte goes
  // out, so a failure does not leave half a name.
  if (Utf8.size() > 255) throw EWriteError(QStringLiteral("Name too long: %1").arg(QString::fromUtf8(Utf8.left(40))));
  const std::uint8_t n = std::uint8_t(Utf8.size());
  Write(&n, 1);
  Write(Utf8.constData(), n);
}

void TWriter::WriteInteger(std::int64_t Value) {
  // Picks the smallest size that holds the value: -128 takes vaInt8, -129 takes vaInt16.
  if (Value >= -128 && Value <= 127) {
    const std::int8_t v = std::int8_t(Value);
    WriteValue(vaInt8);
    Write(&v, 1);
  } else if (Value >= -32768 && Value <= 32767) {
    const std::int16_t v = std::int16_t(Value);
    WriteValue(vaInt16);
    Write(&v, 2);
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    const std::int32_t v = std::int32_t(Value);
    WriteValue(vaInt32);
    Write(&v, 4);
  } else {
    WriteValue(vaInt64);
    Write(&Value, 8);
  }
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteString(const String& Value) {
  bool ascii = true;
  for (QChar c : Value)
    if (c.unicode() > 127) {
      ascii = false;
      break;
    }
  // One byte for the tag, one for the length and up to 255 characters: the whole value goes out in
  // a single Write().
  if (ascii && Value.size() <= 255) {
    // Names and short texts, the most written: their bytes made on the
    // stack, not in a QByteArray of their own.
    char bytes[1 + 1 + 255];
    bytes[0] = char(vaString);
    bytes[1] = char(std::uint8_t(Value.size()));
    const char16_t* u = reinterpret_cast<const char16_t*>(Value.utf16());
    for (qsizetype i = 0; i < Value.size(); ++i) bytes[2 + i] = char(u[i]);
    Write(bytes, 2 + Value.size());
    return;
  }
  // Reached by texts that are longer than 255 or not plain ASCII. A single accented letter already
  // goes out as vaUTF8String with a four-byte length.
  const QByteArray bytes = ascii ? Value.toLatin1() : Value.toUtf8();
  const std::int32_t n = std::int32_t(bytes.size());
  if (!ascii) {
    WriteValue(vaUTF8String);
    Write(&n, 4);
  } else if (n <= 255) {
    WriteValue(vaString);
    const std::uint8_t b = std::uint8_t(n);
    Write(&b, 1);
  } else {
    WriteValue(vaLString);
    Write(&n, 4);
  }
  Write(bytes.constData(), n);
}

void TWriter::WriteWideString(const String& Value) {
  WriteValue(vaWString);
  // The count is in UTF-16 units, not bytes, and the reader doubles it when skipping.
  const std::int32_t n = std::int32_t(Value.size());
  Write(&n, 4);
  for (QChar c : Value) {
    const std::uint16_t u = c.unicode();
    Write(&u, 2);
  }
}

void TWriter::WriteIdent(const String& Ident) {
  // These three words have tags of their own, whatever their case. ReadIdent turns the tags back
  // into the standard spelling.
  if (SameText(Ident, QStringLiteral("False"))) WriteValue(vaFalse);
  else if (SameText(Ident, QStringLiteral("True"))) WriteValue(vaTrue);
  else if (SameText(Ident, QStringLiteral("nil"))) WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident.toUtf8());
  }
}

void TWriter::WriteFloat(long double Value) {
  std::uint8_t ext[10];
  // Float properties come this way whether they are float or double; the sized variants below are
  // separate calls.
  DoubleToExtended(Value, ext);
  WriteValue(vaExtended);
  Write(ext, 10);
}

void TWriter::WriteSingle(float Value) {
  WriteValue(vaSingle);
  Write(&Value, 4);
}

void TWriter::WriteDouble(double Value) {
  WriteValue(vaDouble);
  Write(&Value, 8);
}

void TWriter::WriteCurrency(std::int64_t Value) {
  WriteValue(vaCurrency);
  Write(&Value, 8);
}

void TWriter::WriteDate(double Value) {
  WriteValue(vaDate);
  Write(&Value, 8);
}

void TWriter::WriteBinary(const void* Data, std::int32_t Count) {
  WriteValue(vaBinary);
  Write(&Count, 4);
  Write(Data, Count);
}

void TWriter::WriteRootComponent(TComponent* Root) {
  // Has to come before the component: GetChildren is given FRoot, and ComponentRefName compares
  // owners with FLookupRoot.
  SetRoot(Root);
  WriteSignature();
  WriteComponent(Root);
}

void TWriter::WriteComponent(TComponent* Component) {
  // Remembered so that a nested write of a component that is already being written does not clear
  // the flag too early. Both ways out restore it.
  const bool wasWriting = Component->ComponentState().Contains(csWriting);
  Component->IncludeState(csWriting);
  try {
    WriteData(Component);
  } catch (...) {
    if (!wasWriting) Component->ExcludeState(csWriting);
    throw;
  }
  if (!wasWriting) Component->ExcludeState(csWriting);
}

void TWriter::WriteData(TComponent* Instance) {
  // The order of a record is prefix, class, name, properties, null marker, children, null marker.
  // Of the flags, just the inline one is set here.
  TFilerFlags flags;
  if (Instance->ComponentState().Contains(csInline)) flags.Include(ffInline);
  WritePrefix(flags, 0);
  WriteStr(WritePlanOf(Instance->metaObject()).className);
  WriteStr(Instance->Name().toUtf8());
  WriteProperties(Instance);
  WriteListEnd();
  // The component itself decides which children it reports. Each comes back through
  // WriteComponent, which is where the recursion happens.
  Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
  WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* Instance) {
  QObject* ancestor = nullptr;
  // Only components have a pristine counterpart. With StoreDefaults set none is used, so default
  // values are written too.
  if (auto* c = qobject_cast<TComponent*>(Instance); c && !StoreDefaults) ancestor = Pristine(c->metaObject());
  WritePublished(Instance, ancestor);
  TPersistent* saved = FAncestor;
  // Set just around DefineProperties, for code there that compares with the ancestor.
  // WritePublished receives its ancestor as an argument.
  FAncestor = qobject_cast<TPersistent*>(ancestor);
  try {
    Instance->DefineProperties(this);
  } catch (...) {
    FAncestor = saved;
    throw;
  }
  FAncestor = saved;
}

// What stays the same while the properties of one object are written. Both pointers lead into map
// nodes, which stay put when nested objects add plans and values.
struct TWriter::TPropertyPass {
  const WritePlan* Plan;
  std::vector<PristineValue>* Pristine;  // of the ancestor, nullptr without one
};

void TWriter::WritePublished(TPersistent* Instance, QObject* Ancestor) {
  // The reference stays valid through the nested calls below, although these may add plans for
  // other classes.
  const WritePlan& plan = WritePlanOf(Instance->metaObject());
  const size_t n = plan.props.size();
  const TPropertyPass pass{&plan, Ancestor ? &PristineValues(Ancestor, n) : nullptr};
  for (size_t i = 0; i < n; ++i) WriteProperty(Instance, pass, int(i), Ancestor);
}

// FPropPath is empty at the top level and ends in a point inside a nested object: "Font." and
// "Name" make Font.Name. The whole path has to fit into 255 bytes.
void TWriter::WritePropName(const String& Name) { WriteStr((FPropPath + Name).toUtf8()); }

String TWriter::ComponentRefName(TComponent* Component) const {
  // The names form four cases: a plain name for a component that the look-up root owns, Owner for
  // the root itself, Form2.Button1 for one owned by another named component, and Form2.Owner
  // otherwise. An empty result is written as nil. ResolveName is the way back.
  if (Component->Owner() == FLookupRoot) return Component->Name();
  if (Component == FLookupRoot) return QStringLiteral("Owner");
  if (Component->Owner() && !Component->Owner()->Name().isEmpty() && !Component->Name().isEmpty())
    return Component->Owner()->Name() + QLatin1Char('.') + Component->Name();
  if (!Component->Name().isEmpty()) return Component->Name() + QStringLiteral(".Owner");
  return String();
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropertyPass& Pass, int Index, QObject* Ancestor) {
  const WriteEntry& entry = Pass.Plan->props[size_t(Index)];
  const QMetaProperty& Prop = entry.prop;
  // candidate was settled for the class; IsPropertyStored asks this very instance, so its answer
  // can differ from one object to the next.
  if (!entry.candidate || !Instance->IsPropertyStored(entry.cname)) return;
  PropInfo info = entry.infoKnown ? entry.info : Classify(Prop);
  if (info.kind == Kind::Unsupported) return;
  // Ancestor is a local copy, so clearing it switches off the comparison for this property alone.
  if (Ancestor && entry.storedAlways) Ancestor = nullptr;
  QObject* pointer = nullptr;
  QObject* oldPointer = nullptr;
  if (info.kind == Kind::Pointer || info.kind == Kind::Reference || info.kind == Kind::Nested) {
    pointer = ReadPointer(Instance, Prop);
    if (Ancestor) oldPointer = ReadPointer(Ancestor, Prop);
    if (info.kind == Kind::Pointer) {
      // If the property is null now, the pristine object's value still tells its kind, so that a
      // cleared reference can be written as nil.
      info.kind = PointerKind(pointer ? pointer : oldPointer);
      if (info.kind == Kind::Unsupported) return;
    }
  }
  // A nested object is written through its own properties and needs no setter. Any other read-only
  // property could not be read back.
  if (!entry.writable && info.kind != Kind::Nested) return;
  const auto writeName = [&] {
    if (FPropPath.isEmpty()) WriteStr(entry.utf8Name);
    else WritePropName(entry.name);
  };

  // The pristine instance's value of this property, read once.
  const auto pristineValue = [&]() -> PristineValue& { return (*Pass.Pristine)[size_t(Index)]; };
  const bool plainInt =
      info.kind == Kind::Bool || info.kind == Kind::Integer || info.kind == Kind::Enum || info.kind == Kind::Color;
  std::int64_t v = 0, w = 0;
  bool haveRaw = false;
  QVariant value, old;
  if (plainInt && !pointer && !oldPointer) {
    // Same bits as a QVariant read gives (see RawInt), without making one.
    haveRaw = entry.infoKnown && ReadRawInt(Instance, entry, v);
    // Reduced to 0 or 1, as a bool's byte is compared as a number further down.
    if (haveRaw && info.kind == Kind::Bool) v = v != 0;
    if (haveRaw && Ancestor) {
      PristineValue& pv = pristineValue();
      if (!pv.known) {
        std::int64_t raw = 0;
        ReadRawInt(Ancestor, entry, raw);
        pv.raw = info.kind == Kind::Bool ? std::int64_t(raw != 0) : raw;
        pv.known = true;
      }
      w = pv.raw;
    }
  }
  // Strings and methods, the most frequent after integers, are read where
  // they are written, without a QVariant either.
  const bool direct = info.kind == Kind::Reference || info.kind == Kind::Nested || info.kind == Kind::String ||
                      info.kind == Kind::Method;
  // The slower way through QVariant: for floats, sets and byte arrays, and for integers that could
  // not be read raw.
  if (!haveRaw && !pointer && !oldPointer && !direct) {
    value = Prop.read(Instance);
    if (Ancestor) {
      PristineValue& pv = pristineValue();
      if (!pv.known) {
        pv.value = Prop.read(Ancestor);
        pv.known = true;
      }
      old = pv.value;
    }
    if (plainInt) {
      v = info.kind == Kind::Bool ? std::int64_t(value.toBool()) : RawInt(value, info.typeId);
      if (Ancestor) w = info.kind == Kind::Bool ? std::int64_t(old.toBool()) : RawInt(old, info.typeId);
    }
  }

  switch (info.kind) {
    case Kind::Nested: {
      auto* sub = qobject_cast<TPersistent*>(pointer);
      if (!sub) return;
      QObject* subAncestor = Ancestor ? oldPointer : nullptr;
      // Values are compared by their index in the class's plan, so a counterpart of another class
      // would not match up. In that case the object is written in full.
      if (subAncestor && subAncestor->metaObject() != sub->metaObject()) subAncestor = nullptr;
      const String savedPath = FPropPath;
      TPersistent* savedAncestor = FAncestor;
      // From here on the names written carry this property's name in front. The path is put back
      // both after success and after an exception.
      FPropPath += entry.name + QLatin1Char('.');
      try {
        // Runs before FAncestor changes, as the published properties take their ancestor from the
        // argument; DefineProperties reads the member.
        WritePublished(sub, subAncestor);
        FAncestor = qobject_cast<TPersistent*>(subAncestor);
        sub->DefineProperties(this);
      } catch (...) {
        FPropPath = savedPath;
        FAncestor = savedAncestor;
        throw;
      }
      FPropPath = savedPath;
      FAncestor = savedAncestor;
      return;
    }
    case Kind::Reference: {
      auto* c = qobject_cast<TComponent*>(pointer);
      QObject* was = Ancestor ? oldPointer : nullptr;
      // With an ancestor, an unchanged reference is left out. Without one, was is null, so a null
      // reference is skipped unless StoreDefaults asks for it.
      if (c == was && (Ancestor || !StoreDefaults)) return;
      writeName();
      const String ref = c ? ComponentRefName(c) : String();
      if (ref.isEmpty()) WriteValue(vaNil);
      else WriteIdent(ref);
      return;
    }
    case Kind::Method: {
      TMethod m;
      ReadInto(Instance, entry, m);
      QByteArray was;
      if (Ancestor) {
        PristineValue& pv = pristineValue();
        if (!pv.known) {
          TMethod a;
          ReadInto(Ancestor, entry, a);
          pv.handler = a.Name;
          pv.known = true;
        }
        was = pv.handler;
      }
      // Nothing is set on either side, so nothing is written, even without an ancestor.
      if (m.IsNull() && was.isEmpty()) return;
      // Handlers are compared by name and not by the object they belong to, since the name is all
      // that is stored.
      if (!m.IsNull() && m.Name == was) return;
      writeName();
      // The pristine object has a handler that this one has cleared; nil makes the reader clear it
      // too.
      if (m.IsNull()) WriteValue(vaNil);
      else WriteIdent(QString::fromUtf8(m.Name));
      return;
    }
    case Kind::Set: {
      const std::uint32_t bits = info.set->toBits(value.constData());
      if (Ancestor && info.set->toBits(old.constData()) == bits) return;
      writeName();
      WriteValue(vaSet);
      const QMetaEnum me = EnumOfSet(info.set);
      // Bit b stands for the enumeration value b. A bit without a name leaves no trace in the
      // stream.
      for (int b = 0; b < 32; ++b)
        if (bits & (1u << b)) {
          const char* key = me.isValid() ? me.valueToKey(b) : nullptr;
          if (key) WriteStr(QByteArray(key));
        }
      // An empty name closes the set.
      WriteStr(QByteArray());
      return;
    }
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Enum:
    case Kind::Color: {
      // Equal to the pristine value, so the reader gets the same result from the constructor.
      if (Ancestor && v == w) return;
      writeName();
      if (info.kind == Kind::Bool) {
        WriteBoolean(v != 0);
      } else if (info.kind == Kind::Enum) {
        const char* key = Prop.enumerator().valueToKey(int(v));
        if (key) WriteIdent(QString::fromLatin1(key));
        else WriteInteger(v);
      } else {
        String ident;
        // Names are preferred to numbers: for a colour first its colour name, then an identifier
        // registered for the property. The plain number is the last resort.
        if (info.kind == Kind::Color && ColorToIdent(std::int32_t(v), ident)) {
          WriteIdent(ident);
        } else if (const IntConsts* ic = IntConstsOf(Instance->metaObject(), entry);
                   ic && ic->intToIdent && ic->intToIdent(int(v), ident)) {
          WriteIdent(ident);
        } else {
          WriteInteger(v);
        }
      }
      return;
    }
    case Kind::Float: {
      const double d = value.toDouble();
      // A NaN is not equal to itself, so it is written each time.
      if (Ancestor && old.toDouble() == d) return;
      writeName();
      WriteFloat(d);
      return;
    }
    case Kind::String: {
      String str;
      ReadInto(Instance, entry, str);
      if (Ancestor) {
        PristineValue& pv = pristineValue();
        if (!pv.known) {
          ReadInto(Ancestor, entry, pv.text);
          pv.known = true;
        }
        if (pv.text == str) return;
      }
      writeName();
      WriteString(str);
      return;
    }
    case Kind::Bytes: {
      const QByteArray bytes = value.toByteArray();
      if (Ancestor && old.toByteArray() == bytes) return;
      writeName();
      WriteBinary(bytes.constData(), std::int32_t(bytes.size()));
      return;
    }
    case Kind::Pointer:
    case Kind::Unsupported: return;
  }
}

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
  // Without data nothing appears in the stream, not even the name, because a name must be followed
  // by a value.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  // The length stands before the bytes, so the data is collected in memory first. An exception
  // from WriteData also comes before the name is written.
  TMemoryStream data;
  WriteData(&data);
  WritePropName(Name);
  WriteBinary(data.Memory(), std::int32_t(data.Size()));
}

// ---------------------------------------------------------------- TReader

TReader::TReader(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {}

TReader::~TReader() {
  // Gives back what was read ahead: with 4096 bytes buffered and 100 used, the stream moves back
  // by 3996 and stands right behind the last value read.
  if (FBufEnd > FBufPos) FStream->Seek(std::int64_t(FBufPos) - FBufEnd, soCurrent);
}

void TReader::Refill() {
  // Overwrites the buffer, so it may be called only once the old content is used up. At the end of
  // the stream both positions are 0 and the error is raised.
  const std::int64_t n = FStream->Read(FBuffer.data(), FBuffer.size());
  FBufPos = 0;
  FBufEnd = int(std::max<std::int64_t>(0, n));
  if (FBufEnd == 0) throw ReadError();
}

std::uint8_t TReader::ReadByte() {
  if (FBufPos == FBufEnd) Refill();
  // At least one byte has been taken from the buffer now, even right after a refill. The readers
  // rely on this when they step back with --FBufPos to a tag just read.
  return std::uint8_t(FBuffer.at(FBufPos++));
}

void TReader::ReadBytes(void* Buf, std::int64_t Count) {
  char* p = static_cast<char*>(Buf);
  while (Count > 0) {
    if (FBufPos == FBufEnd) {
      // When the buffer is empty and the rest is at least as large, it is read straight into the
      // caller's memory.
      if (Count >= FBuffer.size()) {
        FStream->ReadBuffer(p, Count);
        return;
      }
      Refill();
    }
    const int n = int(std::min<std::int64_t>(Count, FBufEnd - FBufPos));
    std::memcpy(p, FBuffer.constData() + FBufPos, size_t(n));
    FBufPos += n;
    p += n;
    Count -= n;
  }
}

void TReader::Read(void* Buf, std::int64_t Count) { ReadBytes(Buf, Count); }

// The stream itself is ahead by the bytes not yet used, so these are taken off.
std::int64_t TReader::Position() const { return FStream->Position() - (FBufEnd - FBufPos); }

TValueType TReader::NextValue() {
  if (FBufPos == FBufEnd) Refill();
  return TValueType(std::uint8_t(FBuffer.at(FBufPos)));
}

TValueType TReader::ReadValue() { return TValueType(ReadByte()); }

bool TReader::EndOfList() { return NextValue() == vaNull; }

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) {
    // Steps back to the tag and passes over the whole value before raising, so the stream then
    // stands behind it and not in its middle.
    --FBufPos;
    SkipValue();
    throw InvalidValue();
  }
}

void TReader::ReadListBegin() { CheckValue(vaList); }
void TReader::ReadListEnd() { CheckValue(vaNull); }

void TReader::ReadSignature() {
  char sig[4];
  try {
    ReadBytes(sig, 4);
  } catch (const EReadError&) {
    // A stream shorter than the signature is reported as one of the wrong format, not as a read
    // error.
    throw InvalidFormat();
  }
  if (std::memcmp(sig, "TPF0", 4) != 0) throw InvalidFormat();
}

void TReader::ReadPrefix(TFilerFlags& Flags, int& ChildPos) {
  Flags = {};
  ChildPos = 0;
  // The length byte of a class name shorter than 240 has another upper half, so nothing is
  // consumed when there is no prefix. The flags and the position then stay cleared.
  if ((NextValue() & 0xF0) != 0xF0) return;
  Flags = TFilerFlags::FromBits(ReadByte() & 0x07);
  if (Flags.Contains(ffChildPos)) ChildPos = ReadInteger();
}

QByteArray TReader::ReadStr() {
  const int n = ReadByte();
  QByteArray s(n, Qt::Uninitialized);
  ReadBytes(s.data(), n);
  return s;
}

std::int64_t TReader::ReadInt64() {
  switch (ReadValue()) {
    case vaInt8: {
      std::int8_t v;
      ReadBytes(&v, 1);
      return v;
    }
    case vaInt16: {
      std::int16_t v;
      ReadBytes(&v, 2);
      return v;
    }
    case vaInt32: {
      std::int32_t v;
      ReadBytes(&v, 4);
      return v;
    }
    case vaInt64: {
      std::int64_t v;
      ReadBytes(&v, 8);
      return v;
    }
    default:
      // As in CheckValue: back to the tag, over the whole value, then raise.
      --FBufPos;
      SkipValue();
      throw InvalidValue();
  }
}

int TReader::ReadInteger() {
  const std::int64_t v = ReadInt64();
  // Values that take more than 32 bits are refused, not cut off. The value has been read by then,
  // so the stream stands behind it.
  if (v < INT32_MIN || v > INT32_MAX) throw InvalidValue();
  return int(v);
}

bool TReader::ReadBoolean() {
  const TValueType t = ReadValue();
  if (t == vaTrue) return true;
  if (t == vaFalse) return false;
  --FBufPos;
  SkipValue();
  throw InvalidValue();
}

namespace {
std::int32_t CheckedLength(std::int32_t n, TStream* stream, std::int64_t buffered, std::int64_t unit) {
  // A length that the rest of the stream cannot hold is damage, not a reason
  // to allocate.
  if (n < 0) throw ReadError();
  // The size of the stream is asked for only when the buffered bytes do not suffice. With 10 bytes
  // buffered and 500 behind them, a wide string of 1000 units needs 2000 and is refused.
  if (std::int64_t(n) * unit > buffered) {
    const std::int64_t left = buffered + std::max<std::int64_t>(0, stream->Size() - stream->Position());
    if (std::int64_t(n) * unit > left) throw ReadError();
  }
  return n;
}
}  // namespace

String TReader::ReadString() {
  const TValueType t = ReadValue();
  std::int32_t n = 0;
  switch (t) {
    case vaString: n = ReadByte(); break;
    case vaLString:
    case vaUTF8String:
    case vaWString:
      ReadBytes(&n, 4);
      // The unit is 2 for wide strings because their length counts UTF-16 units.
      n = CheckedLength(n, FStream, FBufEnd - FBufPos, t == vaWString ? 2 : 1);
      break;
    default:
      --FBufPos;
      SkipValue();
      throw InvalidValue();
  }
  if (t == vaWString) {
    String s(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) {
      std::uint16_t u;
      ReadBytes(&u, 2);
      s[i] = QChar(u);
    }
    return s;
  }
  QByteArray bytes(n, Qt::Uninitialized);
  ReadBytes(bytes.data(), n);
  // Both narrow forms are decoded as UTF-8 too; for the ASCII text that WriteString puts there
  // this makes no difference.
  return QString::fromUtf8(bytes);
}

String TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return QString::fromUtf8(ReadStr());
    // Tags for constants come back as words, so callers can treat them like any other identifier.
    case vaFalse: return QStringLiteral("False");
    case vaTrue: return QStringLiteral("True");
    case vaNil: return QStringLiteral("nil");
    case vaNull: return QStringLiteral("Null");
    default:
      --FBufPos;
      SkipValue();
      throw InvalidValue();
  }
}

long double TReader::ReadFloat() {
  // Only looks at the tag, as the functions called check it themselves. Integers are accepted for
  // a float; other tags end in the error of ReadInt64.
  switch (NextValue()) {
    case vaExtended: {
      ReadValue();
      std::uint8_t ext[10];
      ReadBytes(ext, 10);
      return ExtendedToDouble(ext);
    }
    case vaDouble: return ReadDouble();
    case vaSingle: return ReadSingle();
    case vaDate: return ReadDate();
    // Currency is stored as a whole number of ten-thousandths: 12345 is 1.2345.
    case vaCurrency: return (long double)ReadCurrency() / 10000;
    default: return (long double)ReadInt64();
  }
}

float TReader::ReadSingle() {
  CheckValue(vaSingle);
  float v;
  ReadBytes(&v, 4);
  return v;
}

double TReader::ReadDouble() {
  CheckValue(vaDouble);
  double v;
  ReadBytes(&v, 8);
  return v;
}

double TReader::ReadDate() {
  CheckValue(vaDate);
  double v;
  ReadBytes(&v, 8);
  return v;
}

std::int64_t TReader::ReadCurrency() {
  CheckValue(vaCurrency);
  std::int64_t v;
  ReadBytes(&v, 8);
  return v;
}

QByteArray TReader::ReadBinary() {
  CheckValue(vaBinary);
  std::int32_t n;
  ReadBytes(&n, 4);
  // Checked before the array is allocated.
  n = CheckedLength(n, FStream, FBufEnd - FBufPos, 1);
  QByteArray data(n, Qt::Uninitialized);
  ReadBytes(data.data(), n);
  return data;
}

void TReader::SkipValue() {
  // Discards bytes by way of the buffer and does not seek, so a value cut off by the end of the
  // stream raises in Refill().
  auto skip = [this](std::int64_t n) {
    while (n > 0) {
      if (FBufPos == FBufEnd) Refill();
      const int k = int(std::min<std::int64_t>(n, FBufEnd - FBufPos));
      FBufPos += k;
      n -= k;
    }
  };
  // FDepth is shared with ReadComponent and SkipComponentData, so the limit holds for components
  // and values nested in one another together.
  if (++FDepth > kMaxDepth) {
    // The guards of the outer levels lower the count only while it is above 0, so after this error
    // it ends at 0 and the reader starts afresh.
    FDepth = 0;
    throw InvalidFormat();
  }
  struct Leave {
    int& d;
    ~Leave() {
      if (d > 0) --d;
    }
  } leave{FDepth};
  std::int32_t n = 0;
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil: break;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadByte();
      break;
    case vaInt8: skip(1); break;
    case vaInt16: skip(2); break;
    case vaInt32:
    case vaSingle: skip(4); break;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency: skip(8); break;
    case vaExtended: skip(10); break;
    case vaString:
    case vaIdent: skip(ReadByte()); break;
    case vaLString:
    case vaUTF8String:
    case vaBinary:
      ReadBytes(&n, 4);
      if (n < 0) throw ReadError();
      skip(n);
      break;
    case vaWString:
      ReadBytes(&n, 4);
      if (n < 0) throw ReadError();
      skip(std::int64_t(n) * 2);
      break;
    case vaSet:
      // The byte read is the length of a name, and zero ends the set. Otherwise it is stepped back
      // and read again as the count to skip.
      while (ReadByte() != 0) {
        --FBufPos;
        skip(ReadByte());
      }
      break;
    case vaCollection:
      while (!EndOfList()) {
        // An item may have a number before its property list; it is a value of its own and is
        // skipped as one.
        const TValueType t = NextValue();
        if (t == vaInt8 || t == vaInt16 || t == vaInt32) SkipValue();
        if (ReadValue() != vaList) throw InvalidFormat();
        while (!EndOfList()) {
          skip(ReadByte());  // property name
          SkipValue();
        }
        ReadByte();
      }
      ReadByte();
      break;
    default: throw InvalidFormat();
  }
}

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  // FPropName holds the name of a property still looking for its reader. ReadProperty calls
  // DefineProperties, which offers its names here one after the other, and those that do not match
  // do nothing.
  if (FPropName.isEmpty() || !ReadData || !SameText(Name, FPropName)) return;
  // An empty name tells ReadProperty that the property was taken, and keeps later calls from
  // matching.
  FPropName.clear();
  ReadData(this);
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool) {
  if (FPropName.isEmpty() || !ReadData || !SameText(Name, FPropName)) return;
  FPropName.clear();
  // The data is read whole before the callback sees it, so the callback cannot leave the reader in
  // the middle of the value, however little it uses.
  const QByteArray data = ReadBinary();
  TMemoryStream ms;
  ms.WriteBuffer(data.constData(), data.size());
  ms.SetPosition(0);
  ReadData(&ms);
}

// ---------------------------------------------------------------- reading components

void TReader::CallLoaded() {
  std::vector<QPointer<TComponent>> loaded;
  // The list is emptied before any handler runs, so components added meanwhile are not mixed in.
  // The guarded pointers turn null when one Loaded() deletes another component.
  loaded.swap(FLoaded);
  for (const QPointer<TComponent>& c : loaded)
    if (c) {
      c->ExcludeState(csReading);
      // Runs while csLoading is still set and csReading is already gone. Parents come before their
      // children, as they were added in the order of reading.
      c->Loaded();
      c->ExcludeState(csLoading);
    }
}

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  ReadSignature();
  TFilerFlags flags;
  int pos;
  ReadPrefix(flags, pos);
  const QByteArray className = ReadStr();
  const String name = QString::fromUtf8(ReadStr());
  bool created = false;
  // With a Root given, the class name in the stream is read but not compared with it. Without one
  // the class is looked up and the new object belongs to the caller.
  if (Root == nullptr) {
    TPersistentClass cls = FindClass(QString::fromUtf8(className));
    Root = CreateComponent(cls, nullptr);
    created = true;
  }
  QPointer<TComponent> guard(Root);
  SetRoot(Root);
  FOwner = Root;
  try {
    Root->IncludeState(csLoading);
    Root->IncludeState(csReading);
    FLoaded.push_back(Root);
    Root->SetName(name);
    if (FParent && Root->HasParent()) Root->SetParentComponent(FParent);
    ReadData(Root);
    // After the whole tree, because a reference may name a component further on in the stream, and
    // before Loaded(), so that handlers find their references set.
    FixupReferences();
  } catch (...) {
    // References still waiting are dropped, but Loaded() is called for what was read, so no
    // component keeps csLoading. The guard covers a Root deleted meanwhile; one passed in by the
    // caller is left alone.
    FFixups.clear();
    CallLoaded();
    if (created && guard) delete Root;
    throw;
  }
  CallLoaded();
  return Root;
}

void TReader::ReadComponents(TComponent* AOwner, TComponent* AParent, const TReadComponentsProc& Proc) {
  SetRoot(AOwner);
  FOwner = AOwner;
  FParent = AParent;
  try {
    // Each component comes with its own signature, and a null marker ends the sequence.
    while (!EndOfList()) {
      ReadSignature();
      TComponent* c = ReadComponent(nullptr);
      // ReadComponent returns null for a component that was passed over after a handled error;
      // Proc is not called then.
      QPointer<TComponent> guard(c);
      if (Proc && guard) Proc(c);
    }
    ReadListEnd();
    // Done once for the whole sequence, so its components can refer to one another in either
    // direction.
    FixupReferences();
  } catch (...) {
    FFixups.clear();
    CallLoaded();
    throw;
  }
  CallLoaded();
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  if (++FDepth > kMaxDepth) {
    FDepth = 0;
    throw InvalidFormat();
  }
  struct Leave {
    int& d;
    ~Leave() {
      if (d > 0) --d;
    }
  } leave{FDepth};

  TFilerFlags flags;
  int pos;
  ReadPrefix(flags, pos);
  const QByteArray className = ReadStr();
  String name = QString::fromUtf8(ReadStr());
  TComponent* result = Component;
  bool created = false;
  if (result == nullptr) {
    if (flags.Contains(ffInherited)) {
      // An inherited component already exists, made by its owner, and is looked up by name;
      // nothing is created.
      result = FOwner ? FOwner->FindComponent(name) : nullptr;
      if (!result) {
        const String message = QStringLiteral("Ancestor for '%1' not found").arg(name);
        if (!ErrorHandled(message)) throw EReadError(message);
        // Prefix, class and name have been read, so what remains is the rest of the record. It has
        // to be passed over for the next component to be found.
        SkipComponentData();
        return nullptr;
      }
    } else {
      // A design names the same few classes over and over.
      auto known = std::find_if(FClasses.begin(), FClasses.end(), [&](const auto& k) { return k.first == className; });
      // An unknown class is remembered as null as well. The iterator is taken from insert because
      // the vector may have moved.
      if (known == FClasses.end()) known = FClasses.insert(known, {className, GetClass(QString::fromUtf8(className))});
      TPersistentClass cls = known->second;
      if (!cls || !InheritsFrom(cls, &TComponent::staticMetaObject)) {
        const String message = QStringLiteral("Class %1 not found").arg(QString::fromUtf8(className));
        if (!ErrorHandled(message)) throw EClassNotFound(message);
        SkipComponentData();
        return nullptr;
      }
      String refusal;
      OnCreateComponent(this, cls, name, refusal);
      // A non-empty text refuses the component and serves as the error message.
      if (!refusal.isEmpty()) {
        if (!ErrorHandled(refusal)) throw EReadError(refusal);
        SkipComponentData();
        return nullptr;
      }
      result = CreateComponent(cls, FOwner);
      created = true;
    }
  }
  QPointer<TComponent> guard(result);
  try {
    result->IncludeState(csLoading);
    // An inherited component keeps the name by which it was found.
    if (!flags.Contains(ffInherited)) {
      OnSetName(this, result, name);
      result->SetName(name);
    }
    result->IncludeState(csReading);
    // Listed before its data is read, so that CallLoaded() also reaches it when a later part of
    // the stream fails.
    FLoaded.push_back(result);
    if (FParent && result->HasParent()) result->SetParentComponent(FParent);
    ReadData(result);
    // csReading ends with the component's own data; csLoading stays until CallLoaded().
    if (guard) result->ExcludeState(csReading);
  } catch (...) {
    // Only what was created here is deleted. It is taken off the list first, so that CallLoaded()
    // does not meet it.
    if (created && guard) {
      FLoaded.erase(std::remove_if(FLoaded.begin(), FLoaded.end(),
                                   [result](const QPointer<TComponent>& p) { return p.data() == result; }),
                    FLoaded.end());
      delete result;
    }
    throw;
  }
  return result;
}

void TReader::ReadData(TComponent* Instance) {
  QPointer<TComponent> guard(Instance);
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  TComponent* oldParent = FParent;
  TComponent* oldOwner = FOwner;
  // Children take this component as their parent. Their owner is the one it names, or else the
  // root. Both are put back afterwards, also after an exception, for the siblings that follow.
  FParent = Instance;
  FOwner = Instance->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  try {
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
  } catch (...) {
    FParent = oldParent;
    FOwner = oldOwner;
    throw;
  }
  FParent = oldParent;
  FOwner = oldOwner;
}

void TReader::ReadProperty(TComponent* Instance) {
  // The name is read into a buffer of this frame: nothing keeps it.
  char name[256];
  const int length = ReadByte();
  ReadBytes(name, length);
  // Borrows the buffer without a copy and has no terminator, which is why FindProperty makes its
  // own key.
  const QByteArray path = QByteArray::fromRawData(name, length);
  // Remembered so that after an error the value can be skipped from its start.
  const std::int64_t valueStart = Position();
  try {
    QObject* obj = Instance;
    const QList<QByteArray> parts = path.contains('.') ? path.split('.') : QList<QByteArray>{};
    // All parts but the last must lead to nested objects: in Font.Name, Font is followed and Name
    // is the property to set.
    for (int i = 0; i + 1 < parts.size(); ++i) {
      const NamedProperty found = FindProperty(obj->metaObject(), parts[i]);
      QObject* next = nullptr;
      if (found.index >= 0) {
        const Kind k = found.infoKnown ? found.info.kind : Classify(found.prop).kind;
        if (k == Kind::Nested || k == Kind::Pointer) next = qobject_cast<TPersistent*>(ReadPointer(obj, found.prop));
        // A path does not lead into a component, because that is a reference to an object with a
        // record of its own.
        if (next && qobject_cast<TComponent*>(next)) next = nullptr;
      }
      if (!next) throw EReadError(QStringLiteral("Property %1 does not exist").arg(QString::fromUtf8(parts[i])));
      obj = next;
    }
    const QByteArray last = parts.isEmpty() ? path : parts.last();
    // A copy: reading the value may look up more names.
    const NamedProperty found = FindProperty(obj->metaObject(), last);
    // Names that are not published, or that have no setter, are offered to DefineProperties
    // instead.
    if (found.index >= 0 && found.prop.isWritable()) {
      ReadPropValue(obj, found.prop, found.infoKnown ? found.info : Classify(found.prop));
      return;
    }
    FPropName = QString::fromUtf8(last);
    if (auto* p = qobject_cast<TPersistent*>(obj)) p->DefineProperties(this);
    // Still set, so no DefineProperty call recognised the name.
    if (!FPropName.isEmpty()) {
      const String n = FPropName;
      FPropName.clear();
      throw EReadError(QStringLiteral("Property %1 does not exist").arg(n));
    }
  } catch (const Exception& e) {
    FPropName.clear();
    const String message =
        QStringLiteral("Error reading %1.%2: %3").arg(Instance->Name(), QString::fromUtf8(path), e.Message());
    if (!ErrorHandled(message)) throw EReadError(message);
    // The value is passed over whole, however much of it was read.
    SeekTo(valueStart);
    // The reader now stands at the next property and the component goes on loading.
    SkipValue();
  }
}

bool TReader::ErrorHandled(const String& Message) {
  // Without a handler an error is never handled. With one, it has to set handled itself, as the
  // default is to raise.
  if (!OnError) return false;
  bool handled = false;
  OnError(this, Message, handled);
  return handled;
}

void TReader::SeekTo(std::int64_t Position) {
  FStream->Seek(Position, soBeginning);
  // The buffer holds bytes from another place and is declared empty, so the next read fetches from
  // the new position.
  FBufPos = FBufEnd = 0;
}

// Expects prefix, class and name to have been read. For the children it reads these itself before
// each recursive call.
void TReader::SkipComponentData() {
  if (++FDepth > kMaxDepth) {
    FDepth = 0;
    throw InvalidFormat();
  }
  struct Leave {
    int& d;
    ~Leave() {
      if (d > 0) --d;
    }
  } leave{FDepth};
  while (!EndOfList()) {
    ReadStr();
    SkipValue();
  }
  ReadListEnd();
  while (!EndOfList()) {
    TFilerFlags flags;
    int pos;
    ReadPrefix(flags, pos);
    ReadStr();
    ReadStr();
    SkipComponentData();
  }
  ReadListEnd();
}

void TReader::ReadPropValue(QObject* Instance, const QMetaProperty& Prop, const PropInfo& info) {
  auto set = [&](const QVariant& v) {
    // Qt reports a refused value through the result alone, so it is turned into an exception here.
    if (!Prop.write(Instance, v)) throw InvalidValue();
  };
  auto setInt = [&](std::int64_t v) {
    // The raw write comes first; the QVariant is made only for a type whose size does not suit it.
    if (!WriteRawInt(Instance, Prop, info.typeId, v)) set(IntVariant(info.typeId, v));
  };
  switch (info.kind) {
    case Kind::Bool: {
      const TValueType t = NextValue();
      // Booleans are accepted as identifiers too, not just by their own tags.
      if (t == vaIdent) {
        const String id = ReadIdent();
        if (SameText(id, QStringLiteral("True"))) setInt(true);
        else if (SameText(id, QStringLiteral("False"))) setInt(false);
        else throw InvalidValue();
      } else {
        setInt(ReadBoolean());
      }
      return;
    }
    case Kind::Integer:
    case Kind::Color: {
      if (NextValue() == vaIdent) {
        const String id = ReadIdent();
        std::int32_t c = 0;
        int v = 0;
        // Looked up from the instance's class upward, so a registration for a base class serves
        // its descendants.
        const IntConsts* ic = FindIntConsts(Instance->metaObject(), Prop.name());
        if (info.kind == Kind::Color && IdentToColor(id, c)) setInt(c);
        else if (ic && ic->identToInt && ic->identToInt(id, v)) setInt(v);
        else throw InvalidValue();
        return;
      }
      setInt(ReadInt64());
      return;
    }
    case Kind::Enum: {
      const String id = ReadIdent();
      bool ok = false;
      const int v = EnumValue(Prop.enumerator(), id.toUtf8(), ok);
      if (!ok) throw InvalidValue();
      setInt(v);
      return;
    }
    case Kind::Set: {
      CheckValue(vaSet);
      const QMetaEnum me = EnumOfSet(info.set);
      std::uint32_t bits = 0;
      bool bad = false;
      // Reads on to the closing empty name even after a bad one, so the stream stands behind the
      // value when the error is raised.
      for (QByteArray key = ReadStr(); !key.isEmpty(); key = ReadStr()) {
        bool ok = false;
        const int v = me.isValid() ? EnumValue(me, key, ok) : 0;
        // A set is carried in 32 bits, so only the values 0 to 31 have a place.
        if (!ok || v < 0 || v > 31) bad = true;
        else bits |= 1u << v;
      }
      if (bad) throw InvalidValue();
      // Makes a default value of the set's type first, which fromBits then fills in.
      QVariant v = tk::MakeVariant(info.typeId, nullptr);
      info.set->fromBits(v.data(), bits);
      set(v);
      return;
    }
    case Kind::Float: {
      // Goes through double even for a float property; the extended value is rounded here.
      const double d = double(ReadFloat());
      if (info.typeId == QMetaType::Float) set(QVariant(float(d)));
      else set(QVariant(d));
      return;
    }
    case Kind::String: set(QVariant(ReadString())); return;
    case Kind::Bytes: set(QVariant(ReadBinary())); return;
    case Kind::Method: {
      if (NextValue() == vaNil) {
        ReadValue();
        set(QVariant::fromValue(TMethod{}));
        return;
      }
      const QByteArray name = ReadIdent().toUtf8();
      // Handlers live on the root, or on whoever owns it (a control
      // restored on its own keeps the form's handlers).
      for (TComponent* r = FLookupRoot; r; r = r->Owner())
        if (tk::HasMethod(r, name, -1)) {
          set(QVariant::fromValue(TMethod{r, name}));
          return;
        }
      // A handler that neither the look-up root nor its owners have is an error, not a silent nil.
      throw InvalidValue();
    }
    case Kind::Reference:
    case Kind::Pointer: {
      // nil can be set at once. A name has to wait in FFixups, since its component may not have
      // been read yet.
      if (NextValue() == vaNil) {
        ReadValue();
        WritePointer(Instance, Prop, nullptr);
        return;
      }
      const String name = ReadIdent();
      FFixups.push_back(Fixup{Instance, Prop.propertyIndex(), name});
      return;
    }
    case Kind::Nested:
    case Kind::Unsupported: SkipValue(); throw InvalidValue();
  }
}

TComponent* TReader::ResolveName(const String& Name) const {
  if (!FRoot) return nullptr;
  // Reverses ComponentRefName: Owner stands for the root itself.
  if (SameText(Name, QStringLiteral("Owner"))) return FRoot;
  const int dot = int(Name.indexOf(QLatin1Char('.')));
  if (dot < 0) {
    // A component of that name goes before the root when both have the same name.
    if (TComponent* c = FRoot->FindComponent(Name)) return c;
    return SameText(FRoot->Name(), Name) ? FRoot : nullptr;
  }
  // Owner.Name: a component of another root, looked up among the roots
  // that share our root's owner.
  const String head = Name.left(dot), tail = Name.mid(dot + 1);
  TComponent* other = nullptr;
  // The part before the first point names either our own root or one beside it under the same
  // owner. Behind the point, Owner means that root and any other text one of its components.
  if (SameText(FRoot->Name(), head)) other = FRoot;
  else if (FRoot->Owner()) other = FRoot->Owner()->FindComponent(head);
  if (!other) return nullptr;
  if (SameText(tail, QStringLiteral("Owner"))) return other;
  return other->FindComponent(tail);
}

// For callers that read with DeferReferences set: the queued references are resolved against Root
// at a time of their choosing.
void TReader::ResolveReferences(TComponent* Root) {
  SetRoot(Root);
  const bool Deferring = DeferReferences;
  // FixupReferences does nothing while this is set, so it is switched off for the one call and
  // then put back.
  DeferReferences = false;
  FixupReferences();
  DeferReferences = Deferring;
}

void TReader::FixupReferences() {
  // The queue is kept as it is, to be worked through by a later ResolveReferences().
  if (DeferReferences) return;
  std::vector<Fixup> fixups;
  // Works on a copy of the queue, so a setter that leads to more reading does not change the
  // vector under the loop.
  fixups.swap(FFixups);
  for (const Fixup& f : fixups) {
    if (!f.Instance) continue;
    TComponent* target = ResolveName(f.Name);
    if (!target) continue;  // unresolved references stay nil
    const QMetaProperty p = f.Instance->metaObject()->property(f.PropIndex);
    // The name may belong to a component of an unsuitable class. WritePointer would hand it over
    // unchecked, so such a reference is left as it was.
    if (!FitsPointer(target, p)) continue;
    WritePointer(f.Instance, p, target);
  }
}
