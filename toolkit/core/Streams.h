#pragma once
// Streams: memory and file.
#include <QByteArray>
#include <cstdint>
#include <memory>

#include "toolkit/core/Classes.h"

class QFile;

/// Where Seek counts its offset from.
enum TSeekOrigin {
  soBeginning,  ///< The start of the stream.
  soCurrent,    ///< The present position.
  soEnd         ///< The end of the stream.
};

/// A sequence of bytes with a position. Read and Write move as far as they
/// can and answer how far; ReadBuffer and WriteBuffer insist.
class TStream {
 public:
  /// Closes the stream.
  virtual ~TStream() = default;
  /// Reads up to Count bytes into Buffer from the position, moving past them; answers how many were read.
  virtual std::int64_t Read(void* Buffer, std::int64_t Count) = 0;
  /// Writes Count bytes of Buffer at the position, moving past them; answers how many were written.
  virtual std::int64_t Write(const void* Buffer, std::int64_t Count) = 0;
  /// Answers the new position; positions before 0 are clamped to 0.
  virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) = 0;

  /// The position, in bytes from the start.
  std::int64_t Position() { return Seek(0, soCurrent); }
  /// Moves to Pos bytes from the start.
  void SetPosition(std::int64_t Pos) { Seek(Pos, soBeginning); }
  /// The length in bytes.
  virtual std::int64_t Size();
  /// Makes the stream NewSize bytes long, cutting or extending it.
  virtual void SetSize(std::int64_t NewSize) = 0;

  /// Reads all Count bytes into Buffer or raises EReadError "Stream read error".
  void ReadBuffer(void* Buffer, std::int64_t Count);
  /// Writes all Count bytes of Buffer or raises EWriteError "Stream write error".
  void WriteBuffer(const void* Buffer, std::int64_t Count);
  /// Copies Count bytes from Source's position; Count 0 copies all of Source
  /// from its start. Answers the number of bytes copied.
  std::int64_t CopyFrom(TStream* Source, std::int64_t Count);
};

/// A stream of bytes in memory, growing as it is written.
class TMemoryStream : public TStream {
 public:
  /// An empty stream.
  TMemoryStream() = default;
  /// Reads from the bytes in memory.
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  /// Writes into memory, growing the stream past its end.
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  /// Moves the position; it may lie past the end, where a write extends the stream.
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  /// The number of bytes held.
  std::int64_t Size() override { return FData.size(); }
  /// Makes the stream NewSize bytes long; the position stays within it.
  void SetSize(std::int64_t NewSize) override;

  /// Empties the stream and moves to its start.
  void Clear();
  /// The bytes, writable in place.
  char* Memory() { return FData.data(); }
  /// The bytes.
  const char* Memory() const { return FData.constData(); }
  /// The whole content (shared, not copied).
  const QByteArray& Bytes() const { return FData; }
  /// Replaces the bytes by all of Stream, read from its start; the position goes to 0.
  void LoadFromStream(TStream* Stream);
  /// Writes all the bytes to Stream at its position.
  void SaveToStream(TStream* Stream) const;
  /// Replaces the bytes by a file's; raises EFOpenError when it cannot be opened.
  void LoadFromFile(const String& FileName);
  /// Replaces the file's contents with the stream's, keeping the old ones
  /// when anything fails. The file is the one the name resolves to (symbolic
  /// links followed), written beside and renamed over; a file with other hard
  /// links, or in a folder where nothing new can be made, is rewritten in
  /// place. Raises EFCreateError ("Cannot create file "x". reason") or
  /// EWriteError.
  void SaveToFile(const String& FileName) const;

 private:
  QByteArray FData;
  std::int64_t FPos = 0;
};

/// The modes of TFileStream: one access mode, or fmCreate.
enum : Word {
  fmOpenRead = 0x0000,        ///< Reading only.
  fmOpenWrite = 0x0001,       ///< Writing only.
  fmOpenReadWrite = 0x0002,   ///< Reading and writing.
  fmShareCompat = 0x0000,     ///< Sharing: accepted and ignored.
  fmShareExclusive = 0x0010,  ///< Sharing: accepted and ignored.
  fmShareDenyWrite = 0x0020,  ///< Sharing: accepted and ignored.
  fmShareDenyRead = 0x0030,   ///< Sharing: accepted and ignored.
  fmShareDenyNone = 0x0040,   ///< Sharing: accepted and ignored.
  /// Creates the file or empties an existing one, then opens it for writing.
  fmCreate = 0xFFFF,
};

/// A file opened for the lifetime of the stream. Raises EFCreateError
/// ("Cannot create file "x". reason") or EFOpenError ("Cannot open file "x".
/// reason"). Sharing flags are accepted and ignored.
class TFileStream : public TStream {
 public:
  /// Opens or creates FileName in Mode (fmOpenRead, fmOpenWrite, fmOpenReadWrite, fmCreate).
  TFileStream(const String& FileName, Word Mode);
  /// Closes the file.
  ~TFileStream() override;
  /// Reads from the file at the position.
  std::int64_t Read(void* Buffer, std::int64_t Count) override;
  /// Writes into the file at the position.
  std::int64_t Write(const void* Buffer, std::int64_t Count) override;
  /// Moves the position; before 0 counts as 0.
  std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
  /// The file's length in bytes.
  std::int64_t Size() override;
  /// Cuts or extends the file; raises EWriteError when it cannot.
  void SetSize(std::int64_t NewSize) override;
  /// The name the file was opened by.
  const String& FileName() const { return FFileName; }

 private:
  String FFileName;
  std::unique_ptr<QFile> FFile;
};

// String lists come with the streams, where hosts have always found them.
#include "toolkit/core/StringLists.h"
