#pragma once
// The binary component stream: TWriter writes components with their
// published properties, TReader creates and fills them again.
//
// Format: the signature "TPF0", then one component record: an optional flag
// prefix, the class name and the component name as short strings, the
// properties (a short-string name and a typed value each), a zero byte, the
// child records, a zero byte.
#include <QByteArray>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/core/Classes.h"
#include "toolkit/core/Streams.h"

class TReader;
class TWriter;
class QMetaProperty;
namespace tk {
struct PropInfo;
/// How deep records, lists and collections may nest, in a stream and in its
/// object text: deeper input is refused as damaged rather than read by a
/// recursion that could exhaust the stack.
inline constexpr int kMaxDepth = 256;
}  // namespace tk

/// The tag byte before each value of a stream, saying what follows.
enum TValueType : std::uint8_t {
  vaNull,        ///< No value: the end of a list, or of a record's properties or children.
  vaList,        ///< A list of values, up to vaNull.
  vaInt8,        ///< An 8-bit integer.
  vaInt16,       ///< A 16-bit integer.
  vaInt32,       ///< A 32-bit integer.
  vaExtended,    ///< An 80-bit floating-point number.
  vaString,      ///< A string of at most 255 bytes, its length in one byte.
  vaIdent,       ///< An identifier (an enumeration value, a handler's name, a reference), as a short string.
  vaFalse,       ///< False.
  vaTrue,        ///< True.
  vaBinary,      ///< Raw bytes, their number in four bytes.
  vaSet,         ///< A set: the member names as short strings, up to an empty one.
  vaLString,     ///< A string, its length in four bytes.
  vaNil,         ///< No object (a reference that is empty).
  vaCollection,  ///< A collection of items, each a list of properties.
  vaSingle,      ///< A 32-bit floating-point number.
  vaCurrency,    ///< A currency amount: a 64-bit integer of 1/10000 units.
  vaDate,        ///< A date and time: a 64-bit floating-point number of days.
  vaWString,     ///< A UTF-16 string, its length in characters in four bytes.
  vaInt64,       ///< A 64-bit integer.
  vaUTF8String,  ///< A UTF-8 string, its length in bytes in four bytes.
  vaDouble       ///< A 64-bit floating-point number.
};

/// Record prefix flags (the byte 0xF0 | flags precedes the class name).
enum TFilerFlag {
  ffInherited,  ///< The component comes from an ancestor; the reader finds it rather than creating it.
  ffChildPos,   ///< The record's place among its siblings follows the flags.
  ffInline      ///< The component is a frame written inline.
};
/// The flags of a record's prefix.
using TFilerFlags = TSet<TFilerFlag>;

/// Reads the value of a defined property from the reader.
using TReaderProc = std::function<void(TReader*)>;
/// Writes the value of a defined property with the writer.
using TWriterProc = std::function<void(TWriter*)>;
/// Reads or writes the value of a defined binary property from or to the stream.
using TStreamProc = std::function<void(TStream*)>;

/// What readers and writers share: the stream, a buffer, the root whose
/// components are written or read, and the defined-property protocol.
class TFiler {
 public:
  /// A filer over Stream with a buffer of BufSize bytes.
  TFiler(TStream* Stream, int BufSize);
  /// Frees the buffer; the stream stays open.
  virtual ~TFiler();
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;

  /// A property that is not published: the reader calls ReadData when the
  /// stream holds a property of that name; the writer calls WriteData when
  /// HasData is true.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                              bool HasData) = 0;
  /// Same, with the data as a binary value (a length and raw bytes).
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                    bool HasData) = 0;

  /// The component whose record is being read or written at the top.
  TComponent* Root() const { return FRoot; }
  /// Sets the root, which also becomes the lookup root.
  virtual void SetRoot(TComponent* Value) {
    FRoot = Value;
    FLookupRoot = Value;
  }
  /// The component whose owned components are referred to by plain name.
  TComponent* LookupRoot() const { return FLookupRoot; }
  /// While a persistent object's properties are written: its pristine
  /// counterpart, which the object compares itself against (nullptr when
  /// everything is written).
  TPersistent* Ancestor() const { return FAncestor; }
  /// The stream read or written.
  TStream* Stream() const { return FStream; }
  /// The writer writes every property, those at their defaults and empty
  /// references and lists too, so that reading the stream back into an
  /// object that changed since restores it whole.
  bool StoreDefaults = false;

 protected:
  /// The stream read or written.
  TStream* FStream;
  /// The buffer between the filer and the stream.
  QByteArray FBuffer;
  /// The next byte of the buffer.
  int FBufPos = 0;
  /// The end of what the buffer holds.
  int FBufEnd = 0;
  /// The root.
  TComponent* FRoot = nullptr;
  /// The component whose owned components are referred to by plain name.
  TComponent* FLookupRoot = nullptr;
  /// The pristine counterpart of what is being written, or nullptr.
  TPersistent* FAncestor = nullptr;
};

// ---------------------------------------------------------------- writer

/// Writes components, their published properties and defined properties to a stream in the binary format.
class TWriter : public TFiler {
 public:
  /// A writer onto Stream with a buffer of BufSize bytes.
  explicit TWriter(TStream* Stream, int BufSize = 4096);
  /// Flushes what is buffered; errors then are swallowed (a destructor must
  /// not throw): call FlushBuffer first to see them.
  ~TWriter() override;

  /// The signature, then Root's record with the components Root owns.
  void WriteRootComponent(TComponent* Root);
  /// Writes the signature "TPF0".
  void WriteSignature();
  /// One record; which children it holds, the writer's Root decides (see
  /// TComponent::GetChildren).
  void WriteComponent(TComponent* Component);
  /// Writes the published properties of Instance that differ from a pristine one (all with StoreDefaults), then its
  /// defined properties, and an end marker.
  void WriteProperties(TPersistent* Instance);

  /// Begins a list (vaList).
  void WriteListBegin();
  /// Ends a list, a record's properties or its children (vaNull).
  void WriteListEnd();
  /// Writes a value tag alone.
  void WriteValue(TValueType Value);
  /// Writes the record prefix when Flags are not empty; ChildPos follows with ffChildPos.
  void WritePrefix(TFilerFlags Flags, int ChildPos);
  /// A short string without value tag (names, set members); at most 255 bytes.
  void WriteStr(const QByteArray& Utf8);
  /// Smallest of Int8, Int16, Int32, Int64 that holds the value.
  void WriteInteger(std::int64_t Value);
  /// Writes vaTrue or vaFalse.
  void WriteBoolean(bool Value);
  /// vaString or vaLString for ASCII text, vaUTF8String otherwise.
  void WriteString(const String& Value);
  /// Writes a vaWString: UTF-16 code units.
  void WriteWideString(const String& Value);
  /// False, True, nil and Null get their own value kinds, like the text.
  void WriteIdent(const String& Ident);
  /// Writes an 80-bit extended value.
  void WriteFloat(long double Value);
  /// Writes a 32-bit float value.
  void WriteSingle(float Value);
  /// Writes a 64-bit float value.
  void WriteDouble(double Value);
  /// The currency's raw value: units of 1/10000.
  void WriteCurrency(std::int64_t Value);
  /// Writes a date and time as a 64-bit float of days.
  void WriteDate(double Value);
  /// Writes Count raw bytes as a vaBinary value.
  void WriteBinary(const void* Data, std::int32_t Count);

  /// Writes the property Name with WriteData when HasData is true.
  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  /// Writes the binary property Name with WriteData when HasData is true.
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  /// Writes Count raw bytes through the buffer.
  void Write(const void* Buf, std::int64_t Count);
  /// Writes what is buffered to the stream; raises EWriteError when it cannot.
  void FlushBuffer();
  /// The stream position that the next byte will have.
  std::int64_t Position() const;

 private:
  void WriteData(TComponent* Instance);
  // The published properties, each against Ancestor's value.
  void WritePublished(TPersistent* Instance, QObject* Ancestor);
  // What WritePublished looks up once for all properties of an object: its
  // class's plan and the pristine values (defined in Streaming.cpp).
  struct TPropertyPass;
  // Index counts from the first property after QObject's.
  void WriteProperty(TPersistent* Instance, const TPropertyPass& Pass, int Index, QObject* Ancestor);
  void WritePropName(const String& Name);
  String ComponentRefName(TComponent* Component) const;

  String FPropPath;
  std::int64_t FStreamBase = 0;
};

// ---------------------------------------------------------------- reader

/// OnSetName: (Reader, the component, in-out: its name as stored).
using TSetNameEvent = TEvent<TReader*, TComponent*, String&>;
/// OnCreateComponent: (Reader, the class, the stored name, out: a refusal's message).
using TCreateComponentEvent = TEvent<TReader*, TPersistentClass, const String&, String&>;
/// OnError: (Reader, the error's message, in-out: handled).
using TReaderError = TEvent<TReader*, const String&, bool&>;
/// Called with each top-level component that ReadComponents has read.
using TReadComponentsProc = std::function<void(TComponent*)>;

/// Reads components from a stream in the binary format, creating them and setting their properties.
class TReader : public TFiler {
 public:
  /// A reader from Stream with a buffer of BufSize bytes.
  explicit TReader(TStream* Stream, int BufSize = 4096);
  /// Leaves the stream positioned just after what was read.
  ~TReader() override;

  /// Reads the signature and one record into Root (which keeps its class;
  /// the stored name is applied as it stands, the stored class name is not
  /// compared). The components of nested records are created with Root as
  /// owner. Loaded is called on all of them at the end.
  TComponent* ReadRootComponent(TComponent* Root);
  /// Reads (signature, record) pairs up to a list-end marker: each component
  /// is created by its stored class name (FindClass) with owner AOwner, gets
  /// AParent as parent and, after it and everything nested in it have been
  /// read, is passed to Proc.
  void ReadComponents(TComponent* AOwner, TComponent* AParent, const TReadComponentsProc& Proc);
  /// Reads one record into Component, or creates the component of the stored class when it is nullptr; answers it
  /// (nullptr when OnError passed over the record).
  TComponent* ReadComponent(TComponent* Component);
  /// Reads the signature "TPF0"; raises EReadError "Invalid stream format" when it is not there.
  void ReadSignature();

  /// Called with every component created from a record and its stored name,
  /// before its properties are read; the name it leaves is applied.
  TSetNameEvent OnSetName;
  /// Called with the class and the stored name of every component about to
  /// be created from a record, while Parent() is what it will lie on. A
  /// handler that sets the last argument refuses the record, with that
  /// message, before anything of it exists; the refusal is an error like any
  /// other (OnError may pass over the record).
  TCreateComponentEvent OnCreateComponent;

  /// Asked, with the error's message, when a property cannot be read (it does
  /// not exist, its value does not fit, its handler is not there) or a
  /// record's class is not registered. Setting Handled skips the property or
  /// the whole record, with what is nested in it, and reading goes on;
  /// unassigned or left false, the error is raised.
  TReaderError OnError;

  /// References by name are resolved when a read is done, against its root.
  /// With DeferReferences they are kept instead, for ResolveReferences to
  /// resolve against another root: components read under a scratch owner
  /// then refer to what they will find once moved to their real one.
  bool DeferReferences = false;
  /// Resolves the references kept with DeferReferences against Root's components.
  void ResolveReferences(TComponent* Root);

  /// The owner of the components created from records.
  TComponent* Owner() const { return FOwner; }
  /// Sets the owner of the components to be created.
  void SetOwner(TComponent* Value) { FOwner = Value; }
  /// The parent of the components created from records, while they are read.
  TComponent* Parent() const { return FParent; }
  /// Sets the parent of the components to be read.
  void SetParent(TComponent* Value) { FParent = Value; }

  /// The tag of the next value, not consumed.
  TValueType NextValue();
  /// Reads a value tag.
  TValueType ReadValue();
  /// Whether the next value ends a list (vaNull), not consumed.
  bool EndOfList();
  /// Reads the start of a list; raises EReadError "Invalid property value" when none is there.
  void ReadListBegin();
  /// Reads the end of a list; raises EReadError "Invalid property value" when it is not there.
  void ReadListEnd();
  /// Reads a value tag; when it is not Value, skips the value and raises EReadError "Invalid property value".
  void CheckValue(TValueType Value);
  /// Reads a record prefix if there is one; empty Flags and ChildPos 0 when there is none.
  void ReadPrefix(TFilerFlags& Flags, int& ChildPos);
  /// A short string without value tag.
  QByteArray ReadStr();
  /// Any integer kind, as 64 bits.
  std::int64_t ReadInt64();
  /// Any integer kind; raises EReadError "Invalid property value" beyond 32 bits.
  int ReadInteger();
  /// vaTrue or vaFalse.
  bool ReadBoolean();
  /// Any of the string kinds; short and long strings are taken as UTF-8.
  String ReadString();
  /// An identifier, or False, True, nil or Null by their value kinds.
  String ReadIdent();
  /// Any float kind (or an integer).
  long double ReadFloat();
  /// A vaSingle value; raises EReadError "Invalid property value" for any other kind.
  float ReadSingle();
  /// A vaDouble value; raises EReadError "Invalid property value" for any other kind.
  double ReadDouble();
  /// A vaDate value: a date and time, in days.
  double ReadDate();
  /// A vaCurrency value, in units of 1/10000.
  std::int64_t ReadCurrency();
  /// A vaBinary value's bytes.
  QByteArray ReadBinary();
  /// Skips the next value whatever its kind, nested lists and collections too.
  void SkipValue();

  /// Reads Count raw bytes; raises EReadError "Stream read error" at the end of the stream.
  void Read(void* Buf, std::int64_t Count);
  /// The stream position of the next byte to be read.
  std::int64_t Position() const;

  /// Calls ReadData when the property being read is Name.
  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  /// Calls ReadData with the stream when the property being read is the binary property Name.
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

 private:
  struct Fixup {
    QPointer<QObject> Instance;
    int PropIndex;
    String Name;
  };
  void ReadData(TComponent* Instance);
  // The record after its class and name: properties and nested records.
  void SkipComponentData();
  // True when OnError lets reading go on after Message.
  bool ErrorHandled(const String& Message);
  // Where the next byte is read from; drops what is buffered.
  void SeekTo(std::int64_t Position);
  void ReadProperty(TComponent* Instance);
  void ReadPropValue(QObject* Instance, const QMetaProperty& Prop, const tk::PropInfo& Info);
  void FixupReferences();
  void CallLoaded();
  void ReadBytes(void* Buf, std::int64_t Count);
  std::uint8_t ReadByte();
  void Refill();
  TComponent* ResolveName(const String& Name) const;

  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  String FPropName;
  String FReadingName;
  bool FReadingRootName = false;
  std::vector<Fixup> FFixups;
  std::vector<QPointer<TComponent>> FLoaded;
  // The classes this read has named so far, by the names as written.
  std::vector<std::pair<QByteArray, TPersistentClass>> FClasses;
  int FDepth = 0;
  std::int64_t FStreamBase = 0;
};

/// Identifiers for the values of an integer property (a font's Charset as
/// DEFAULT_CHARSET): the writer writes the identifier where IntToIdent finds
/// one, the reader accepts identifiers that IdentToInt knows.
using TIdentToInt = std::function<bool(const String& Ident, int& Value)>;
/// Finds the identifier of an integer property's value; false when it has none.
using TIntToIdent = std::function<bool(int Value, String& Ident)>;
/// Registers the identifiers of the integer property PropName of Class for the writer and the reader.
void RegisterIntegerConsts(TPersistentClass Class, const char* PropName, TIdentToInt IdentToInt,
                           TIntToIdent IntToIdent);

/// The 80-bit extended value of the stream format.
void DoubleToExtended(long double Value, std::uint8_t Out[10]);
/// The number an 80-bit extended value stands for.
long double ExtendedToDouble(const std::uint8_t In[10]);
