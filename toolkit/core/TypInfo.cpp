/*
 * Gives access to an object's Qt properties by kind, as numbers, strings, objects or text.
 * GetPropInfos sorts each property into a kind and records the meta-object and index by which the
 * other functions find it again. Ordinal kinds all travel as a 64-bit integer: the raw bits for
 * integers, colours and enumerations, 0 or 1 for Booleans, a bit mask for sets. The text functions
 * sit on top of the typed ones, and setting from text validates before anything is written.
 */
#include "toolkit/core/TypInfo.h"

#include <QMetaProperty>
#include <QVariant>
#include <cstring>
#include <limits>

#include "toolkit/core/Colors.h"
#include "toolkit/core/Compat.h"

namespace {

// Index counts within Declaring, so the two are only meaningful together.
QMetaProperty MetaOf(const TPropInfo& Prop) { return Prop.Declaring->property(Prop.Index); }

// Decides whether RawInt extends the sign of a narrow value.
bool IsUnsignedType(int Id) {
  return Id == QMetaType::UInt || Id == QMetaType::UShort || Id == QMetaType::UChar || Id == QMetaType::ULong ||
         Id == QMetaType::ULongLong;
}

// The range of an integer meta-type; false for any other type.
bool IntegerRange(int Id, std::int64_t& Min, std::int64_t& Max) {
  switch (Id) {
    case QMetaType::Int:
      Min = INT32_MIN;
      Max = INT32_MAX;
      return true;
    case QMetaType::UInt:
      Min = 0;
      Max = UINT32_MAX;
      return true;
    case QMetaType::Short:
      Min = INT16_MIN;
      Max = INT16_MAX;
      return true;
    case QMetaType::UShort:
      Min = 0;
      Max = UINT16_MAX;
      return true;
    case QMetaType::Char:
    case QMetaType::SChar:
      Min = INT8_MIN;
      Max = INT8_MAX;
      return true;
    case QMetaType::UChar:
      Min = 0;
      Max = UINT8_MAX;
      return true;
    case QMetaType::Long:
    case QMetaType::LongLong:
      Min = std::numeric_limits<std::int64_t>::min();
      Max = std::numeric_limits<std::int64_t>::max();
      return true;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      Min = 0;
      // Values travel as signed 64-bit integers, so the upper half of the unsigned 64-bit range
      // cannot be expressed and the limit is the signed maximum.
      Max = std::numeric_limits<std::int64_t>::max();
      return true;
    default: return false;
  }
}

String IntegerTypeName(int Id) {
  switch (Id) {
    case QMetaType::UChar: return QStringLiteral("Byte");
    case QMetaType::UShort: return QStringLiteral("Word");
    case QMetaType::UInt: return QStringLiteral("Cardinal");
    case QMetaType::Short: return QStringLiteral("SmallInt");
    case QMetaType::Char:
    case QMetaType::SChar: return QStringLiteral("ShortInt");
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return QStringLiteral("Int64");
    default: return QStringLiteral("Integer");
  }
}

// "TkControls::TAlign" -> "TAlign", "TFont*" -> "TFont".
String BareTypeName(const char* Name) {
  String S = QString::fromLatin1(Name);
  if (S.endsWith(QLatin1Char('*'))) S.chop(1);
  S = S.trimmed();
  const int Colons = S.lastIndexOf(QLatin1String("::"));
  return Colons >= 0 ? S.mid(Colons + 2) : S;
}

// Integers, enumerations and colours travel as the raw bits of the
// property's own size, which spares Qt's conversions between them.
std::int64_t RawInt(const QVariant& V, int TypeId) {
  const int Size = tk::TypeSize(TypeId);
  std::uint64_t Bits = 0;
  // Only types of 1 to 8 bytes fit into Bits; others read as 0.
  if (Size <= 0 || Size > 8) return 0;
  std::memcpy(&Bits, V.constData(), size_t(Size));
  // Extends the sign of a narrow signed value: the byte 0xFE has its top bit set, so the bits
  // above it are filled and the result is -2, while an unsigned byte stays 254. Size 8 is left out
  // because it has no higher bits, and a shift by 64 is undefined.
  if (Size < 8 && !IsUnsignedType(TypeId) && (Bits >> (Size * 8 - 1)) & 1) Bits |= ~std::uint64_t(0) << (Size * 8);
  return std::int64_t(Bits);
}

QVariant IntVariant(int TypeId, std::int64_t Value) {
  const int Size = tk::TypeSize(TypeId);
  char Buf[16] = {};
  // The reverse of RawInt: keeps the low bytes the type has room for, so -2 for a one-byte type
  // becomes 0xFE. The bound stops the copy from reading beyond the 8 bytes of Value.
  std::memcpy(Buf, &Value, size_t(qBound(0, Size, 8)));
  return tk::MakeVariant(TypeId, Buf);
}

const tk::SetTypeInfo* SetInfoOf(const TPropInfo& Prop) { return tk::FindSetType(tk::MetaTypeId(MetaOf(Prop))); }

QMetaEnum EnumOf(const TPropInfo& Prop) {
  // A set property's own type is the set, so the enumeration of its members is looked up by the
  // scope and name in its set information. When that fails the result is an invalid QMetaEnum,
  // which callers must test with isValid.
  if (Prop.Kind == tkSet) {
    const tk::SetTypeInfo* Info = SetInfoOf(Prop);
    if (!Info || !Info->enumScope) return {};
    const int I = Info->enumScope->indexOfEnumerator(Info->enumName);
    return I >= 0 ? Info->enumScope->enumerator(I) : QMetaEnum();
  }
  return MetaOf(Prop).enumerator();
}

// Boolean properties have the enumeration kind but no QMetaEnum behind them, so the functions that
// handle enumerations test for them before calling EnumOf or using raw bits.
bool IsBoolean(const TPropInfo& Prop) {
  return Prop.Kind == tkEnumeration && Prop.TypeName == QLatin1String("Boolean");
}
bool IsColor(const TPropInfo& Prop) { return Prop.TypeName == QLatin1String("TColor"); }

// Object pointers are read and written through the meta-call, which needs
// no registered meta-type.
TObject* ReadPointer(TObject* Instance, const TPropInfo& Prop) {
  QObject* V = nullptr;
  int Status = -1, Flags = 0;
  // The first slot is the address the value is stored at. V starts as null, so a call that stores
  // nothing answers null.
  void* Argv[] = {&V, nullptr, &Status, &Flags};
  QMetaObject::metacall(Instance, QMetaObject::ReadProperty, MetaOf(Prop).propertyIndex(), Argv);
  return V;
}

EConvertError NotAValue(const String& Text, const TPropInfo& Prop) {
  return EConvertError(QStringLiteral("'%1' is not a valid value of %2").arg(Text, Prop.TypeName));
}

}  // namespace

std::vector<TPropInfo> GetPropInfos(const TObject* Instance) {
  std::vector<TPropInfo> Result;
  if (!Instance) return Result;
  const QMetaObject* Mo = Instance->metaObject();
  // Starts behind QObject's own properties, which keeps objectName out of the result.
  for (int I = QObject::staticMetaObject.propertyCount(); I < Mo->propertyCount(); ++I) {
    const QMetaProperty P = Mo->property(I);
    // A class that declares a property again hides the base's.
    if (Mo->indexOfProperty(P.name()) != I) continue;
    TPropInfo Info;
    Info.Name = QString::fromLatin1(P.name());
    // The index is the instance class's: so is the meta-object kept.
    Info.Declaring = Mo;
    Info.Index = I;
    Info.Writable = P.isWritable();
    const int Id = tk::MetaTypeId(P);
    // The order of these tests matters: a type is given the first kind that fits. Colours and sets
    // are therefore recognised before the general enumeration and integer tests could claim them.
    if (Id == QMetaType::Bool) {
      Info.Kind = tkEnumeration;
      Info.TypeName = QStringLiteral("Boolean");
    } else if (Id == qMetaTypeId<TColor>()) {
      Info.Kind = tkInteger;
      Info.TypeName = QStringLiteral("TColor");
      // The range spans both the signed and the unsigned reading of 32 bits, so 0xFF000000 is
      // accepted as 4278190080 and as -16777216.
      Info.MinValue = INT32_MIN;
      Info.MaxValue = UINT32_MAX;
    } else if (Id == qMetaTypeId<TMethod>()) {
      Info.Kind = tkMethod;
      Info.TypeName = QStringLiteral("TMethod");
    } else if (tk::FindSetType(Id)) {
      Info.Kind = tkSet;
      Info.TypeName = BareTypeName(P.typeName());
    } else if (P.isEnumType()) {
      Info.Kind = tkEnumeration;
      Info.TypeName = BareTypeName(P.typeName());
    } else if (IntegerRange(Id, Info.MinValue, Info.MaxValue)) {
      // The test that led here has also filled MinValue and MaxValue, which SetOrdProp and
      // ParseOrd check against.
      Info.Kind = tkInteger;
      Info.TypeName = IntegerTypeName(Id);
    } else if (Id == QMetaType::Double || Id == QMetaType::Float) {
      Info.Kind = tkFloat;
      Info.TypeName = Id == QMetaType::Double ? QStringLiteral("Double") : QStringLiteral("Single");
    } else if (Id == QMetaType::QString) {
      Info.Kind = tkString;
      Info.TypeName = QStringLiteral("String");
    } else if (QByteArray(P.typeName()).endsWith('*')) {
      Info.TypeName = BareTypeName(P.typeName());
      // The class is sought in three steps: from the property itself, from GetClass by the bare
      // type name, and last from the object the property holds now. The last step gives nothing
      // while the property is null, so the outcome can depend on the instance.
      Info.ClassType = tk::PropertyMetaObject(P);
      if (!Info.ClassType) Info.ClassType = GetClass(Info.TypeName);
      if (!Info.ClassType)
        if (TObject* Current = ReadPointer(const_cast<TObject*>(Instance), Info))
          Info.ClassType = Current->metaObject();
      // Pointers to classes outside TPersistent, or of no known class, do not get tkClass.
      if (Info.ClassType && InheritsFrom(Info.ClassType, &TPersistent::staticMetaObject)) Info.Kind = tkClass;
    }
    // A property of kind tkUnknown is left out of the list instead of being reported.
    if (Info.Kind != tkUnknown) Result.push_back(std::move(Info));
  }
  return Result;
}

const TPropInfo* FindPropInfo(const std::vector<TPropInfo>& Props, const String& Name) {
  // The answer points into Props, so it is valid only while that vector lives unchanged.
  for (const TPropInfo& P : Props)
    if (SameText(P.Name, Name)) return &P;
  return nullptr;
}

std::int64_t GetOrdProp(TObject* Instance, const TPropInfo& Prop) {
  const QMetaProperty P = MetaOf(Prop);
  const QVariant V = P.read(Instance);
  if (Prop.Kind == tkSet) {
    const tk::SetTypeInfo* Info = SetInfoOf(Prop);
    // Converts the set to its bit mask; a set type without information reads as 0.
    return Info ? std::int64_t(Info->toBits(V.constData())) : 0;
  }
  if (IsBoolean(Prop)) return V.toBool() ? 1 : 0;
  return RawInt(V, tk::MetaTypeId(P));
}

void SetOrdProp(TObject* Instance, const TPropInfo& Prop, std::int64_t Value) {
  const QMetaProperty P = MetaOf(Prop);
  const int Id = tk::MetaTypeId(P);
  // Only integers are range-checked here. An enumeration value goes through as it is, so callers
  // with numbers of their own must make sure they fit.
  if (Prop.Kind == tkInteger && (Value < Prop.MinValue || Value > Prop.MaxValue))
    throw EConvertError(QStringLiteral("Value must be between %1 and %2").arg(Prop.MinValue).arg(Prop.MaxValue));
  if (Prop.Kind == tkSet) {
    const tk::SetTypeInfo* Info = SetInfoOf(Prop);
    if (!Info) return;
    // The current value is read to obtain a variant of the right set type; its bits are then
    // replaced in place and the variant is written back.
    QVariant V = P.read(Instance);
    Info->fromBits(V.data(), std::uint32_t(Value));
    P.write(Instance, V);
    return;
  }
  if (IsBoolean(Prop)) {
    P.write(Instance, QVariant(Value != 0));
    return;
  }
  P.write(Instance, IntVariant(Id, Value));
}

String GetStrProp(TObject* Instance, const TPropInfo& Prop) { return MetaOf(Prop).read(Instance).toString(); }

void SetStrProp(TObject* Instance, const TPropInfo& Prop, const String& Value) {
  MetaOf(Prop).write(Instance, QVariant(Value));
}

double GetFloatProp(TObject* Instance, const TPropInfo& Prop) { return MetaOf(Prop).read(Instance).toDouble(); }

void SetFloatProp(TObject* Instance, const TPropInfo& Prop, double Value) {
  const QMetaProperty P = MetaOf(Prop);
  // Narrows the value so that the variant has the property's own type. A Single set to 0.1
  // therefore reads back as about 0.10000000149.
  if (tk::MetaTypeId(P) == QMetaType::Float) P.write(Instance, QVariant(float(Value)));
  else P.write(Instance, QVariant(Value));
}

TObject* GetObjectProp(TObject* Instance, const TPropInfo& Prop) { return ReadPointer(Instance, Prop); }

void SetObjectProp(TObject* Instance, const TPropInfo& Prop, TObject* Value) {
  // The counterpart of ReadPointer: the first slot holds the address of the pointer to store.
  // Value is not compared with the property's class, so the caller must pass an object that fits.
  int Status = -1, Flags = 0;
  void* Argv[] = {&Value, nullptr, &Status, &Flags};
  QMetaObject::metacall(Instance, QMetaObject::WriteProperty, MetaOf(Prop).propertyIndex(), Argv);
}

TMethod GetMethodProp(TObject* Instance, const TPropInfo& Prop) { return MetaOf(Prop).read(Instance).value<TMethod>(); }

std::vector<String> GetEnumNames(const TPropInfo& Prop) {
  if (IsBoolean(Prop)) return {QStringLiteral("False"), QStringLiteral("True")};
  std::vector<String> Names;
  const QMetaEnum E = EnumOf(Prop);
  // The names come in order of declaration; a name's place in the list need not be its numeric
  // value. An invalid enumeration gives an empty list.
  for (int I = 0; E.isValid() && I < E.keyCount(); ++I) Names.push_back(QString::fromLatin1(E.key(I)));
  return Names;
}

String GetEnumName(const TPropInfo& Prop, std::int64_t Value) {
  if (IsBoolean(Prop)) return Value ? QStringLiteral("True") : QStringLiteral("False");
  const QMetaEnum E = EnumOf(Prop);
  // A value that matches no key gives an empty string.
  const char* Key = E.isValid() ? E.valueToKey(int(Value)) : nullptr;
  return Key ? QString::fromLatin1(Key) : String();
}

bool GetEnumValue(const TPropInfo& Prop, const String& Name, std::int64_t& Value) {
  if (IsBoolean(Prop)) {
    if (SameText(Name, QStringLiteral("True"))) Value = 1;
    else if (SameText(Name, QStringLiteral("False"))) Value = 0;
    else return false;
    return true;
  }
  const QMetaEnum E = EnumOf(Prop);
  // Keys are compared one by one because names match here without regard to case, which Qt's own
  // key lookup does not do. Value is left untouched when no name matches.
  for (int I = 0; E.isValid() && I < E.keyCount(); ++I)
    if (SameText(QString::fromLatin1(E.key(I)), Name)) {
      Value = E.value(I);
      return true;
    }
  return false;
}

std::uint32_t GetSetMemberBit(const TPropInfo& Prop, const String& Name) {
  std::int64_t V = 0;
  // A mask has 32 bits, so only members with values 0 to 31 have one: value 3 gives 8. Since a
  // real member's bit is never 0, callers can take 0 to mean that there is no such member.
  if (Prop.Kind != tkSet || !GetEnumValue(Prop, Name, V) || V < 0 || V > 31) return 0;
  return 1u << unsigned(V);
}

String GetPropText(TObject* Instance, const TPropInfo& Prop) {
  switch (Prop.Kind) {
    case tkInteger:
      if (IsColor(Prop)) return ColorToString(TColor(std::int32_t(GetOrdProp(Instance, Prop))));
      return QString::number(GetOrdProp(Instance, Prop));
    case tkEnumeration: return GetEnumName(Prop, GetOrdProp(Instance, Prop));
    case tkSet: {
      const std::uint32_t Bits = std::uint32_t(GetOrdProp(Instance, Prop));
      QStringList Members;
      // Lists the members in order of declaration: with a, b and c valued 0, 1 and 2, the mask 5
      // gives "[a,c]". Bits that belong to no name are not shown.
      for (const String& Name : GetEnumNames(Prop))
        if (Bits & GetSetMemberBit(Prop, Name)) Members << Name;
      return QLatin1Char('[') + Members.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // Fifteen significant digits show a Double of 0.1 as "0.1", while a Single of 0.1 shows its
    // rounding, 0.100000001490116.
    case tkFloat: return QString::number(GetFloatProp(Instance, Prop), 'g', 15);
    case tkString: return GetStrProp(Instance, Prop);
    case tkClass: {
      TObject* O = GetObjectProp(Instance, Prop);
      if (!O) return String();
      // A component must be tested before TPersistent so that it appears by its name; other
      // persistent objects appear as their class name in parentheses, and null as empty text.
      if (auto* C = qobject_cast<TComponent*>(O)) return C->Name();
      if (auto* P = qobject_cast<TPersistent*>(O)) return QLatin1Char('(') + P->ClassName() + QLatin1Char(')');
      return String();
    }
    case tkMethod: return QString::fromLatin1(GetMethodProp(Instance, Prop).Name);
    case tkUnknown: break;
  }
  return String();
}

namespace {

// Text as the number that the property takes: integers in range, colours,
// enumeration names, sets as [a,b]; raises EConvertError otherwise.
std::int64_t ParseOrd(const TPropInfo& Prop, const String& Text) {
  const String T = Text.trimmed();
  if (Prop.Kind == tkInteger) {
    // Colours return before the range check; the cast gives the signed 32-bit form that
    // GetPropText also uses.
    if (IsColor(Prop)) return std::int32_t(StringToColor(T));
    bool Ok = false;
    // A leading $ means hexadecimal, as in StrToInt: "$FF" gives 255.
    const qlonglong V = T.startsWith(QLatin1Char('$')) ? T.mid(1).toLongLong(&Ok, 16) : T.toLongLong(&Ok, 10);
    if (!Ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    // Repeats the limits of SetOrdProp so that text can be rejected without touching an object.
    if (V < Prop.MinValue || V > Prop.MaxValue)
      throw EConvertError(QStringLiteral("Value must be between %1 and %2").arg(Prop.MinValue).arg(Prop.MaxValue));
    return V;
  }
  if (Prop.Kind == tkEnumeration) {
    std::int64_t V = 0;
    if (!GetEnumValue(Prop, T, V)) throw NotAValue(Text, Prop);
    return V;
  }
  String Inner = T;
  // The brackets are optional but only come off as a pair; a single one stays part of a member
  // name, which then matches nothing.
  if (Inner.startsWith(QLatin1Char('[')) && Inner.endsWith(QLatin1Char(']'))) Inner = Inner.mid(1, Inner.size() - 2);
  std::uint32_t Bits = 0;
  for (const String& Part : Inner.split(QLatin1Char(','))) {
    const String Name = Part.trimmed();
    // Skipping empty parts makes "[]" the empty set. With a and c valued 0 and 2, "[a, c]" gives 1
    // + 4 = 5.
    if (Name.isEmpty()) continue;
    const std::uint32_t Bit = GetSetMemberBit(Prop, Name);
    // The error names the offending member, not the whole text.
    if (!Bit) throw NotAValue(Name, Prop);
    Bits |= Bit;
  }
  return Bits;
}

double ParseFloat(const String& Text) {
  bool Ok = false;
  const double V = Text.trimmed().toDouble(&Ok);
  if (!Ok) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
  return V;
}

}  // namespace

void CheckPropText(const TPropInfo& Prop, const String& Text) {
  switch (Prop.Kind) {
    case tkInteger:
    case tkEnumeration:
    // Parses only for the exception a bad text raises; the number itself is discarded.
    case tkSet: ParseOrd(Prop, Text); return;
    case tkFloat: ParseFloat(Text); return;
    case tkString: return;
    case tkClass:
    case tkMethod:
    case tkUnknown: break;
  }
  // Object and method properties end up here, so they are refused whatever the text is.
  throw EConvertError(QStringLiteral("%1 is not set from text").arg(Prop.Name));
}

std::int64_t ParseOrdProp(const TPropInfo& Prop, const String& Text) {
  // ParseOrd treats every kind other than integer and enumeration as a set, so other kinds must be
  // stopped before it.
  if (Prop.Kind != tkInteger && Prop.Kind != tkEnumeration && Prop.Kind != tkSet)
    throw EConvertError(QStringLiteral("%1 is not an ordinal property").arg(Prop.Name));
  return ParseOrd(Prop, Text);
}

void SetPropText(TObject* Instance, const TPropInfo& Prop, const String& Text) {
  // Raises before anything is written, so a bad text leaves the property as it was. It also
  // refuses the kinds that merely break out of the switch below.
  CheckPropText(Prop, Text);
  switch (Prop.Kind) {
    case tkInteger:
    case tkEnumeration:
    case tkSet: SetOrdProp(Instance, Prop, ParseOrd(Prop, Text)); return;
    case tkFloat: SetFloatProp(Instance, Prop, ParseFloat(Text)); return;
    case tkString: SetStrProp(Instance, Prop, Text); return;
    case tkClass:
    case tkMethod:
    case tkUnknown: break;
  }
}
