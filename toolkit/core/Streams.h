#pragma once
// Streams: memory and file.
#include <QByteArray>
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

// String lists come with the streams, where hosts have always found them.
#include "toolkit/core/StringLists.h"
