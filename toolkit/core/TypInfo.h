#pragma once
// Run-time type information of published properties, for code that lists and
// edits them by name (a property inspector): which properties an object
// publishes, of what kind, and their values read and written as numbers,
// names, objects or text. Built on the same meta-object system that the
// component streams use.
#include <cstdint>
#include <vector>

#include "toolkit/core/Classes.h"

/// What a published property holds. Booleans are enumerations of False and
/// True; colours are integers whose TypeName is "TColor".
enum TTypeKind {
  tkUnknown,      ///< None the toolkit lists; GetPropInfos leaves it out.
  tkInteger,      ///< An integer, a colour among them.
  tkEnumeration,  ///< A Q_ENUM value, or a Boolean.
  tkSet,          ///< A TSet of a Q_ENUM.
  tkFloat,        ///< A floating-point number.
  tkString,       ///< A string.
  tkClass,        ///< An object: a nested persistent (TFont) or a referenced component.
  tkMethod        ///< An event, bound to a published method by name.
};

/// A published property as the run-time type information sees it; GetPropInfos lists them.
struct TPropInfo {
  /// The property's name as published ("Caption", "Font").
  String Name;
  /// What it holds.
  TTypeKind Kind = tkUnknown;
  /// The declared type as the class library names it: "Integer", "Byte",
  /// "Boolean", "String", "TColor", "TAlign", "TFontStyles", "TFont"...
  String TypeName;
  /// The class that a tkClass property holds.
  TPersistentClass ClassType = nullptr;
  /// Whether it can be set (a read-only property answers false).
  bool Writable = false;
  /// The least value of a tkInteger property (a colour takes any 32-bit value).
  std::int64_t MinValue = 0, MaxValue = 0;  ///< The greatest value of a tkInteger property.
  /// Toolkit-internal: the instance's class and the property's index in it.
  /// An info holds for objects of that class only.
  const QMetaObject* Declaring = nullptr;
  /// The property's index in Declaring's meta-object.
  int Index = -1;
};

/// The published properties of Instance's class (those beyond QObject's), in
/// declaration order, base classes first; tkUnknown ones left out.
std::vector<TPropInfo> GetPropInfos(const TObject* Instance);
/// The one of that name (case-insensitive), or nullptr.
const TPropInfo* FindPropInfo(const std::vector<TPropInfo>& Props, const String& Name);

/// Integers, enumeration values, set bits (bit n for member n), Booleans and
/// colours as one number.
std::int64_t GetOrdProp(TObject* Instance, const TPropInfo& Prop);
/// Raises EConvertError "Value must be between Min and Max" out of range.
void SetOrdProp(TObject* Instance, const TPropInfo& Prop, std::int64_t Value);
/// A string property's value.
String GetStrProp(TObject* Instance, const TPropInfo& Prop);
/// Sets a string property.
void SetStrProp(TObject* Instance, const TPropInfo& Prop, const String& Value);
/// A floating-point property's value.
double GetFloatProp(TObject* Instance, const TPropInfo& Prop);
/// Sets a floating-point property.
void SetFloatProp(TObject* Instance, const TPropInfo& Prop, double Value);
/// The object a tkClass property holds (a nested TFont, a referenced component), or nullptr.
TObject* GetObjectProp(TObject* Instance, const TPropInfo& Prop);
/// Sets a tkClass property through its setter: a nested object copies Value, a reference points at it.
void SetObjectProp(TObject* Instance, const TPropInfo& Prop, TObject* Value);
/// The published method a tkMethod (event) property is bound to; null when unbound.
TMethod GetMethodProp(TObject* Instance, const TPropInfo& Prop);

/// The names of an enumeration's values, or of a set's members, in
/// declaration order.
std::vector<String> GetEnumNames(const TPropInfo& Prop);
/// The name of an enumeration value (empty when it has none); the value of a
/// name (case-insensitive; false when none).
String GetEnumName(const TPropInfo& Prop, std::int64_t Value);
/// Looks Name up among the enumeration's values (case-insensitive) into Value; false when none matches.
bool GetEnumValue(const TPropInfo& Prop, const String& Name, std::int64_t& Value);
/// The bit of a set member by its name (0 when none).
std::uint32_t GetSetMemberBit(const TPropInfo& Prop, const String& Name);

/// A value as the object text shows it: numbers, enumeration names, [a,b]
/// for sets, colour names ($00BBGGRR without one), strings as they are, a
/// referenced component by its name, a nested object as (TFont), a method by
/// its name.
String GetPropText(TObject* Instance, const TPropInfo& Prop);
/// Parses Text and sets it: integers in range, names of the enumeration,
/// colours by name or number, sets as [a,b], floats. Raises EConvertError
/// with a message for the user and leaves the property as it was when Text
/// does not fit. Classes and methods are not set from text.
void SetPropText(TObject* Instance, const TPropInfo& Prop, const String& Text);
/// Raises what SetPropText would for Text, and sets nothing.
void CheckPropText(const TPropInfo& Prop, const String& Text);
/// The ordinal value that SetPropText sets for Text on an integer, colour,
/// enumeration or set property (parsed once, set on many); raises as it does.
std::int64_t ParseOrdProp(const TPropInfo& Prop, const String& Text);
