/*
 * Implements byte streams over memory and over files behind one interface. The base class builds
 * its exact-count reads and writes and its copying on the virtual Read, Write and Seek, so a
 * derived class supplies only the primitive moves, and a short count from them becomes an
 * exception here. Both kinds keep one position that reading and writing share. The memory stream
 * loads and saves whole contents through the same interface, so it works with either kind at the
 * other end.
 */
#include "toolkit/core/Streams.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

// ---------------------------------------------------------------- TStream

std::int64_t TStream::Size() {
  // The old position is noted first because finding the length moves to the end; the last Seek
  // puts it back.
  const std::int64_t pos = Seek(0, soCurrent);
  const std::int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* Buffer, std::int64_t Count) {
  // A zero Count succeeds without calling Read. After a short read the position has already moved
  // past the bytes that did arrive.
  if (Count < 0 || (Count != 0 && Read(Buffer, Count) != Count)) throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* Buffer, std::int64_t Count) {
  if (Count < 0 || (Count != 0 && Write(Buffer, Count) != Count))
    throw EWriteError(QStringLiteral("Stream write error"));
}

std::int64_t TStream::CopyFrom(TStream* Source, std::int64_t Count) {
  if (Count == 0) {
    Source->SetPosition(0);
    Count = Source->Size();
  }
  const std::int64_t total = Count;
  char buf[65536];
  // Goes through the buffer in pieces: 150000 bytes travel as 65536, 65536 and 18928. If Source
  // runs out, ReadBuffer raises, and the pieces written before that stay in this stream.
  while (Count > 0) {
    const std::int64_t n = std::min<std::int64_t>(Count, sizeof buf);
    Source->ReadBuffer(buf, n);
    WriteBuffer(buf, n);
    Count -= n;
  }
  return total;
}

// ---------------------------------------------------------------- TMemoryStream

std::int64_t TMemoryStream::Read(void* Buffer, std::int64_t Count) {
  if (Count <= 0 || FPos >= FData.size()) return 0;
  const std::int64_t n = std::min<std::int64_t>(Count, FData.size() - FPos);
  std::memcpy(Buffer, FData.constData() + FPos, size_t(n));
  FPos += n;
  return n;
}

std::int64_t TMemoryStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  const std::int64_t end = FPos + Count;
  if (end > FData.size()) {
    // At least doubles the capacity so that many small writes don't reallocate each time: with
    // capacity 100, an end of 101 reserves 200, and an end of 500 reserves 500.
    if (end > FData.capacity()) FData.reserve(qsizetype(std::max<std::int64_t>(end, FData.capacity() * 2)));
    FData.resize(qsizetype(end));
  }
  std::memcpy(FData.data() + FPos, Buffer, size_t(Count));
  FPos = end;
  return Count;
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPos : FData.size();
  // Only the lower side is limited. With 10 bytes held, Seek(-20, soEnd) gives 0 and Seek(5,
  // soEnd) gives 15.
  FPos = std::max<std::int64_t>(0, base + Offset);
  return FPos;
}

void TMemoryStream::SetSize(std::int64_t NewSize) {
  FData.resize(qsizetype(std::max<std::int64_t>(0, NewSize)));
  if (FPos > FData.size()) FPos = FData.size();
}

void TMemoryStream::Clear() {
  FData.clear();
  FPos = 0;
}

void TMemoryStream::LoadFromStream(TStream* Stream) {
  Stream->SetPosition(0);
  const std::int64_t n = Stream->Size();
  // Reads into a separate array, so a ReadBuffer that raises leaves the present bytes and position
  // as they were.
  QByteArray data(qsizetype(n), Qt::Uninitialized);
  Stream->ReadBuffer(data.data(), n);
  FData = std::move(data);
  FPos = 0;
}

void TMemoryStream::SaveToStream(TStream* Stream) const {
  if (!FData.isEmpty()) Stream->WriteBuffer(FData.constData(), FData.size());
}

void TMemoryStream::LoadFromFile(const String& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&f);
}

void TMemoryStream::SaveToFile(const String& FileName) const {
  const auto CannotCreate = [&](const QFileDevice& File) {
    return EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, File.errorString()));
  };
  // A new file renamed over the old one would leave the other names of a
  // hard-linked file with the old contents.
  const QFileInfo Info(FileName);
  std::error_code Ec;
  // The links are counted on the canonical path, that is, on the target of a symbolic link. On
  // failure hard_link_count answers the largest value, which also passes the test for more than 1,
  // so Ec must be checked after it.
  if (Info.exists() && std::filesystem::hard_link_count(Info.canonicalFilePath().toStdString(), Ec) > 1 && !Ec) {
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw CannotCreate(File);
    // The result is kept before close, which can change the error the file records; the flush
    // brings out write errors that buffering would hide.
    const bool Written = File.write(FData) == FData.size() && File.flush();
    File.close();
    if (!Written || File.error() != QFileDevice::NoError)
      throw EWriteError(QStringLiteral("Stream write error. %1").arg(File.errorString()));
    return;
  }
  QSaveFile File(FileName);
  // Lets QSaveFile write straight into the file when it cannot create its temporary one in that
  // folder.
  File.setDirectWriteFallback(true);
  if (!File.open(QIODevice::WriteOnly)) throw CannotCreate(File);
  // commit, which does the renaming, runs only after a complete write; otherwise the temporary
  // file is dropped with the object.
  if (File.write(FData) != FData.size() || !File.commit())
    throw EWriteError(QStringLiteral("Stream write error. %1").arg(File.errorString()));
}

// ---------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const String& FileName, Word Mode) : FFileName(FileName), FFile(new QFile(FileName)) {
  // Must come before the masking below: the low two bits of fmCreate are 3, which the switch would
  // take for read-only.
  if (Mode == fmCreate) {
    if (!FFile->open(QIODevice::ReadWrite | QIODevice::Truncate))
      throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, FFile->errorString()));
    return;
  }
  QIODevice::OpenMode m;
  // The mask drops the sharing flags: fmOpenRead with fmShareDenyWrite is 0x0020, which leaves 0.
  // ExistingOnly keeps the writing modes from creating a missing file.
  switch (Mode & 3) {
    case fmOpenWrite: m = QIODevice::WriteOnly | QIODevice::ExistingOnly; break;
    case fmOpenReadWrite: m = QIODevice::ReadWrite | QIODevice::ExistingOnly; break;
    default: m = QIODevice::ReadOnly; break;
  }
  if (!FFile->open(m))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, FFile->errorString()));
}

// Defined here because the header only declares QFile, and unique_ptr needs the complete type to
// delete it.
TFileStream::~TFileStream() = default;

std::int64_t TFileStream::Read(void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  const qint64 n = FFile->read(static_cast<char*>(Buffer), Count);
  // Qt's -1 for an error becomes 0, so ReadBuffer sees a short count and raises.
  return n < 0 ? 0 : n;
}

std::int64_t TFileStream::Write(const void* Buffer, std::int64_t Count) {
  if (Count <= 0) return 0;
  const qint64 n = FFile->write(static_cast<const char*>(Buffer), Count);
  return n < 0 ? 0 : n;
}

std::int64_t TFileStream::Seek(std::int64_t Offset, TSeekOrigin Origin) {
  std::int64_t base = Origin == soBeginning ? 0 : Origin == soCurrent ? FFile->pos() : FFile->size();
  FFile->seek(std::max<std::int64_t>(0, base + Offset));
  // Asks the file instead of returning the target, so a refused seek shows in the result.
  return FFile->pos();
}

std::int64_t TFileStream::Size() { return FFile->size(); }

void TFileStream::SetSize(std::int64_t NewSize) {
  if (!FFile->resize(std::max<std::int64_t>(0, NewSize))) throw EWriteError(QStringLiteral("Stream write error"));
}
