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
// How deep records, lists and collections may nest, in a stream and in its
// object text: deeper input is refused as damaged rather than read by a
// recursion that could exhaust the stack.
inline constexpr int kMaxDepth = 256;
}  // namespace tk

enum TValueType : std::uint8_t {
  vaNull,
  vaList,
  vaInt8,
  vaInt16,
  vaInt32,
  vaExtended,
  vaString,
  vaIdent,
  vaFalse,
  vaTrue,
  vaBinary,
  vaSet,
  vaLString,
  vaNil,
  vaCollection,
  vaSingle,
  vaCurrency,
  vaDate,
  vaWString,
  vaInt64,
  vaUTF8String,
  vaDouble
};

// Record prefix flags (the byte 0xF0 | flags precedes the class name).
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

using TReaderProc = std::function<void(TReader*)>;
using TWriterProc = std::function<void(TWriter*)>;
using TStreamProc = std::function<void(TStream*)>;

// What readers and writers share: the stream, a buffer, the root whose
// components are written or read, and the defined-property protocol.
class TFiler {
 public:
  TFiler(TStream* Stream, int BufSize);
  virtual ~TFiler();
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;

  // A property that is not published: the reader calls ReadData when the
  // stream holds a property of that name; the writer calls WriteData when
  // HasData is true.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                              bool HasData) = 0;
  // Same, with the data as a binary value (a length and raw bytes).
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                                    bool HasData) = 0;

  TComponent* Root() const { return FRoot; }
  virtual void SetRoot(TComponent* Value) {
    FRoot = Value;
    FLookupRoot = Value;
  }
  // The component whose owned components are referred to by plain name.
  TComponent* LookupRoot() const { return FLookupRoot; }
  // While a persistent object's properties are written: its pristine
  // counterpart, which the object compares itself against (nullptr when
  // everything is written).
  TPersistent* Ancestor() const { return FAncestor; }
  TStream* Stream() const { return FStream; }
  // The writer writes every property, those at their defaults and empty
  // references and lists too, so that reading the stream back into an
  // object that changed since restores it whole.
  bool StoreDefaults = false;

 protected:
  TStream* FStream;
  QByteArray FBuffer;
  int FBufPos = 0;
  int FBufEnd = 0;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
};

// ---------------------------------------------------------------- writer

class TWriter : public TFiler {
 public:
  explicit TWriter(TStream* Stream, int BufSize = 4096);
  // Flushes what is buffered; errors then are swallowed (a destructor must
  // not throw): call FlushBuffer first to see them.
  ~TWriter() override;

  // The signature, then Root's record with the components Root owns.
  void WriteRootComponent(TComponent* Root);
  void WriteSignature();
  // One record; which children it holds, the writer's Root decides (see
  // TComponent::GetChildren).
  void WriteComponent(TComponent* Component);
  void WriteProperties(TPersistent* Instance);

  void WriteListBegin();
  void WriteListEnd();
  void WriteValue(TValueType Value);
  void WritePrefix(TFilerFlags Flags, int ChildPos);
  // A short string without value tag (names, set members); at most 255 bytes.
  void WriteStr(const QByteArray& Utf8);
  // Smallest of Int8, Int16, Int32, Int64 that holds the value.
  void WriteInteger(std::int64_t Value);
  void WriteBoolean(bool Value);
  // vaString or vaLString for ASCII text, vaUTF8String otherwise.
  void WriteString(const String& Value);
  void WriteWideString(const String& Value);
  // False, True, nil and Null get their own value kinds, like the text.
  void WriteIdent(const String& Ident);
  void WriteFloat(long double Value);
  void WriteSingle(float Value);
  void WriteDouble(double Value);
  // The currency's raw value: units of 1/10000.
  void WriteCurrency(std::int64_t Value);
  void WriteDate(double Value);
  void WriteBinary(const void* Data, std::int32_t Count);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  void Write(const void* Buf, std::int64_t Count);
  void FlushBuffer();
  // The stream position that the next byte will have.
  std::int64_t Position() const;

 private:
  void WriteData(TComponent* Instance);
  // The published properties, each against Ancestor's value.
  void WritePublished(TPersistent* Instance, QObject* Ancestor);
  // Index counts from the first property after QObject's.
  void WriteProperty(TPersistent* Instance, int Index, QObject* Ancestor);
  void WritePropName(const String& Name);
  String ComponentRefName(TComponent* Component) const;

  String FPropPath;
  std::int64_t FStreamBase = 0;
};

// ---------------------------------------------------------------- reader

using TSetNameEvent = TEvent<TReader*, TComponent*, String&>;
using TCreateComponentEvent = TEvent<TReader*, TPersistentClass, const String&, String&>;
using TReaderError = TEvent<TReader*, const String&, bool&>;
using TReadComponentsProc = std::function<void(TComponent*)>;

class TReader : public TFiler {
 public:
  explicit TReader(TStream* Stream, int BufSize = 4096);
  // Leaves the stream positioned just after what was read.
  ~TReader() override;

  // Reads the signature and one record into Root (which keeps its class;
  // the stored name is applied as it stands, the stored class name is not
  // compared). The components of nested records are created with Root as
  // owner. Loaded is called on all of them at the end.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads (signature, record) pairs up to a list-end marker: each component
  // is created by its stored class name (FindClass) with owner AOwner, gets
  // AParent as parent and, after it and everything nested in it have been
  // read, is passed to Proc.
  void ReadComponents(TComponent* AOwner, TComponent* AParent, const TReadComponentsProc& Proc);
  TComponent* ReadComponent(TComponent* Component);
  void ReadSignature();

  // Called with every component created from a record and its stored name,
  // before its properties are read; the name it leaves is applied.
  TSetNameEvent OnSetName;
  // Called with the class and the stored name of every component about to
  // be created from a record, while Parent() is what it will lie on. A
  // handler that sets the last argument refuses the record, with that
  // message, before anything of it exists; the refusal is an error like any
  // other (OnError may pass over the record).
  TCreateComponentEvent OnCreateComponent;

  // Asked, with the error's message, when a property cannot be read (it does
  // not exist, its value does not fit, its handler is not there) or a
  // record's class is not registered. Setting Handled skips the property or
  // the whole record, with what is nested in it, and reading goes on;
  // unassigned or left false, the error is raised.
  TReaderError OnError;

  // References by name are resolved when a read is done, against its root.
  // With DeferReferences they are kept instead, for ResolveReferences to
  // resolve against another root: components read under a scratch owner
  // then refer to what they will find once moved to their real one.
  bool DeferReferences = false;
  void ResolveReferences(TComponent* Root);

  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }
  TComponent* Parent() const { return FParent; }
  void SetParent(TComponent* Value) { FParent = Value; }

  TValueType NextValue();
  TValueType ReadValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  void CheckValue(TValueType Value);
  void ReadPrefix(TFilerFlags& Flags, int& ChildPos);
  // A short string without value tag.
  QByteArray ReadStr();
  std::int64_t ReadInt64();
  int ReadInteger();
  bool ReadBoolean();
  // Any of the string kinds; short and long strings are taken as UTF-8.
  String ReadString();
  // An identifier, or False, True, nil or Null by their value kinds.
  String ReadIdent();
  // Any float kind (or an integer).
  long double ReadFloat();
  float ReadSingle();
  double ReadDouble();
  double ReadDate();
  std::int64_t ReadCurrency();
  QByteArray ReadBinary();
  void SkipValue();

  void Read(void* Buf, std::int64_t Count);
  std::int64_t Position() const;

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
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

// Identifiers for the values of an integer property (a font's Charset as
// DEFAULT_CHARSET): the writer writes the identifier where IntToIdent finds
// one, the reader accepts identifiers that IdentToInt knows.
using TIdentToInt = std::function<bool(const String& Ident, int& Value)>;
using TIntToIdent = std::function<bool(int Value, String& Ident)>;
void RegisterIntegerConsts(TPersistentClass Class, const char* PropName, TIdentToInt IdentToInt,
                           TIntToIdent IntToIdent);

// The 80-bit extended value of the stream format.
void DoubleToExtended(long double Value, std::uint8_t Out[10]);
long double ExtendedToDouble(const std::uint8_t In[10]);
