#pragma once
// Streams (memory and file) and string lists.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "toolkit/core/Classes.h"

class QFile;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position. Read and Write move as far as they
// can and answer how far; ReadBuffer and WriteBuffer insist.
class TStream {
 public:
  virtual ~TStream() = default;
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
  // Answers the new position; positions before 0 are clamped to 0.
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t Pos) { Seek(Pos, soBeginning); }
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t NewSize) = 0;

  // Raise EReadError "Stream read error" / EWriteError "Stream write error".
  void ReadBuffer(void* Buffer, std::int64_t Count);
  void WriteBuffer(const void* Buffer, std::int64_t Count);
  // Copies Count bytes from Source's position; Count 0 copies all of Source
  // from its start. Answers the number of bytes copied.
  std::int64_t CopyFrom(TStream* Source, std::int64_t Count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override { return FData.size(); }
  void SetSize(std::int64_t NewSize) override;

  void Clear();
  char* Memory() { return FData.data(); }
  const char* Memory() const { return FData.constData(); }
  // The whole content (shared, not copied).
  const QByteArray& Bytes() const { return FData; }
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  // Replaces the file's contents with the stream's, keeping the old ones
  // when anything fails. The file is the one the name resolves to (symbolic
  // links followed), written beside and renamed over; a file with other hard
  // links, or in a folder where nothing new can be made, is rewritten in
  // place. Raises EFCreateError ("Cannot create file "x". reason") or
  // EWriteError.
  void SaveToFile(const String& FileName) const;

 private:
  QByteArray FData;
  std::int64_t FPos = 0;
};

enum : Word {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
  // Creates the file or empties an existing one, then opens it for writing.
  fmCreate = 0xFFFF,
};

// A file opened for the lifetime of the stream. Raises EFCreateError
// ("Cannot create file "x". reason") or EFOpenError ("Cannot open file "x".
// reason"). Sharing flags are accepted and ignored.
class TFileStream : public TStream {
 public:
  TFileStream(const String& FileName, Word Mode);
  ~TFileStream() override;
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t NewSize) override;
  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
  std::unique_ptr<QFile> FFile;
};

// ---------------------------------------------------------------- string lists

// A list of strings. Text joins the lines with CRLF; streams and files hold
// the text in UTF-8. Streamed by the writer as the defined property
// "Strings" (so a memo's lines appear as Lines.Strings).
class TStrings : public TPersistent {
  Q_OBJECT
 public:
  TStrings() = default;
  virtual int Count() const = 0;
  virtual String Get(int Index) const = 0;
  virtual void Put(int Index, const String& S);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  String Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const String& S) { Put(Index, S); }
  String operator[](int Index) const { return Get(Index); }
  int Add(const String& S);
  void AddStrings(const TStrings* Strings);
  // Case-insensitive, as the class library compares; -1 when absent.
  virtual int IndexOf(const String& S) const;
  bool Equals(const TStrings* Strings) const;

  String Text() const;
  // Splits at CRLF, CR or LF; a final line break adds no empty line.
  virtual void SetText(const String& Text);
  QStringList ToStringList() const;

  // Changes between the calls are reported once, at the outer EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

 protected:
  virtual void SetUpdateState(bool Updating) {}

 private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
  Q_OBJECT
 public:
  Q_INVOKABLE TStringList() = default;
  int Count() const override { return int(FList.size()); }
  String Get(int Index) const override;
  void Put(int Index, const String& S) override;
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void SetText(const String& Text) override;

  // Raised after each change (once per BeginUpdate/EndUpdate bracket).
  TNotifyEvent OnChange;

 protected:
  void SetUpdateState(bool Updating) override;

 private:
  void CheckIndex(int Index, bool AllowEnd) const;
  void Changed();
  QStringList FList;
  bool FChangedWhileUpdating = false;
};
