// Locked controls: selectable, copyable and deletable, but fixed in place
// and size. The lock belongs to the design; it is kept in a block after the
// design's records, which a reader of the records never reaches, so that a
// design with locks reads as before everywhere else. In object text the
// block is a last object block after the records' (see DesignBinaryToText).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "designer/internal/Machinery.h"
#include "toolkit/core/ObjectText.h"

namespace {

// Opens the lock block; a design without locks has none.
constexpr char kLockBlockTag[4] = {'P', 'L', 'C', 'K'};

// The block itself; nothing for no names.
void WriteLockBlock(TStream* Stream, const std::vector<std::string>& Names) {
  if (Names.empty()) return;
  Stream->WriteBuffer(kLockBlockTag, 4);
  const std::int32_t Count = std::int32_t(Names.size());
  unsigned char Bytes[4] = {Byte(Count), Byte(Count >> 8), Byte(Count >> 16), Byte(Count >> 24)};
  Stream->WriteBuffer(Bytes, 4);
  for (const std::string& N : Names) {
    const Byte Length = Byte(N.size());
    Stream->WriteBuffer(&Length, 1);
    Stream->WriteBuffer(N.data(), Length);
  }
}

void WalkDesign(const TPlanora* D, TWinControl* Container, std::vector<TControl*>& Out) {
  for (TControl* C : D->DesignedControls(Container)) {
    Out.push_back(C);
    if (auto* W = dynamic_cast<TWinControl*>(C)) WalkDesign(D, W, Out);
  }
}

}  // namespace

void TPlanora::SetLockControls(bool Value) {
  if (FLockControls == Value) return;
  FLockControls = Value;
  RepaintLockMarks(Selection);
}

void TPlanora::SetLocked(TControl* Control, bool Value) {
  if (!Control || Control == FBaseControl) return;
  if (Value) {
    if (!FLocked.insert(Control).second) return;
    Control->FreeNotification(this);
  } else {
    if (!FLocked.erase(Control)) return;
  }
  if (Selected(Control)) RepaintLockMarks({Control});
}

bool TPlanora::Locked(TControl* Control) const {
  if (!Control || Control == FBaseControl) return false;
  return FLockControls || FLocked.count(Control) > 0;
}

std::vector<TControl*> TPlanora::UnlockedSelection() const {
  std::vector<TControl*> Free;
  for (TControl* C : Selection)
    if (!Locked(C)) Free.push_back(C);
  return Free;
}

// Handles and marks show whether their control is locked: they are drawn
// anew when that changes.
void TPlanora::RepaintLockMarks(const std::vector<TControl*>& Members) {
  if (FMouseStatus != msNone || Members.empty()) return;
  if (Selection.size() == 1) {
    for (TGrabHandle* H : FGrabHandles)
      if (H && H->Visible()) H->Repaint();
    return;
  }
  {
    TRepaintBatch Batch(this);
    for (TControl* C : Members)
      if (Selected(C)) RepaintControl(C, false);
  }
  PaintSelection();
}

void TPlanora::WriteLocks(TStream* Stream) {
  std::vector<TControl*> All;
  if (FBaseControl) WalkDesign(this, FBaseControl, All);
  // Names are short strings, as in the records.
  std::vector<std::string> Names;
  for (TControl* C : All)
    if (FLocked.count(C) && !C->Name().isEmpty()) Names.push_back(C->Name().toStdString().substr(0, 255));
  WriteLockBlock(Stream, Names);
}

std::vector<String> TPlanora::ReadLocks(TStream* Stream) {
  std::vector<String> Names;
  const std::int64_t Start = Stream->Position();
  char Tag[4] = {};
  if (Stream->Size() - Start < 4 || Stream->Read(Tag, 4) != 4 || std::memcmp(Tag, kLockBlockTag, 4) != 0) {
    Stream->SetPosition(Start);
    return Names;
  }
  const auto Damaged = [] { return EReadError(String("The design's list of locked controls is damaged")); };
  unsigned char Bytes[4];
  if (Stream->Read(Bytes, 4) != 4) throw Damaged();
  const std::uint32_t Count = Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 | std::uint32_t(Bytes[3]) << 24;
  // Each name takes at least its length byte.
  if (Count > std::uint64_t(Stream->Size() - Stream->Position())) throw Damaged();
  for (std::uint32_t I = 0; I < Count; ++I) {
    Byte Length = 0;
    if (Stream->Read(&Length, 1) != 1) throw Damaged();
    std::string N(Length, '\0');
    if (Stream->Read(N.data(), Length) != Length) throw Damaged();
    Names.push_back(String::fromStdString(N));
  }
  return Names;
}

// ---------------------------------------------------------------- object text

namespace {

// In object text the lock block is one more object block after the
// records, of a class no design holds, the names in a list of strings: text
// that any reader of object blocks takes.
const char kLockClass[] = "TPlanoraLocks";
const char kLockList[] = "Names";

String LineText(int Line) { return String(" on line %1").arg(Line); }

// The lines that the text from From to Text's position ends.
int LinesRead(TStream* Text, std::int64_t From) {
  const std::int64_t To = Text->Position();
  std::string Bytes(size_t(To - From), '\0');
  Text->SetPosition(From);
  Text->ReadBuffer(Bytes.data(), To - From);
  return int(std::count(Bytes.begin(), Bytes.end(), '\n'));
}

void WriteLockText(const std::vector<String>& Names, TStream* Text) {
  TMemoryStream Record;
  {
    TWriter Writer(&Record, 4096);
    Writer.WriteSignature();
    Writer.WriteStr(kLockClass);
    Writer.WriteStr("");  // no name
    Writer.WriteStr(kLockList);
    Writer.WriteListBegin();
    for (const String& N : Names) Writer.WriteString(N);
    Writer.WriteListEnd();
    Writer.WriteListEnd();  // the properties
    Writer.WriteListEnd();  // the children
    Writer.FlushBuffer();
  }
  Record.SetPosition(0);
  ObjectBinaryToText(&Record, Text);
}

bool IsLockRecord(TMemoryStream& Record) {
  Record.SetPosition(0);
  TReader Reader(&Record, 4096);
  Reader.ReadSignature();
  TFilerFlags Flags;
  int Pos;
  Reader.ReadPrefix(Flags, Pos);
  return Reader.ReadStr() == kLockClass;
}

// The names of a lock block's record, which holds the list and nothing else.
std::vector<std::string> ReadLockRecord(TMemoryStream& Record, int Line) {
  const auto Damaged = [Line] {
    return EParserError("The design's list of locked controls is damaged" + LineText(Line));
  };
  std::vector<std::string> Names;
  try {
    Record.SetPosition(0);
    TReader Reader(&Record, 4096);
    Reader.ReadSignature();
    ReadRecordHead(Reader);
    if (Reader.EndOfList() || Reader.ReadStr() != kLockList) throw Damaged();
    Reader.ReadListBegin();
    while (!Reader.EndOfList()) {
      std::string N = Reader.ReadString().toStdString();
      // Short strings in the block.
      if (N.size() > 255) throw Damaged();
      Names.push_back(std::move(N));
    }
    Reader.ReadListEnd();
    if (!Reader.EndOfList()) throw Damaged();
    Reader.ReadListEnd();
    if (!Reader.EndOfList()) throw Damaged();
  } catch (const EReadError&) {
    throw Damaged();
  }
  return Names;
}

}  // namespace

void TPlanora::DesignBinaryToText(TStream* Binary, TStream* Text, bool Component) {
  TMemoryStream Out;
  if (Component) {
    ObjectBinaryToText(Binary, &Out);
  } else {
    for (;;) {
      Byte Next = 0;
      if (Binary->Read(&Next, 1) != 1) throw EReadError(String("The design ends without its list end"));
      if (Next == 0) break;
      Binary->SetPosition(Binary->Position() - 1);
      ObjectBinaryToText(Binary, &Out);
    }
  }
  const std::vector<String> Locks = ReadLocks(Binary);
  if (Binary->Position() != Binary->Size()) throw EReadError(String("Data after the design"));
  if (!Locks.empty()) WriteLockText(Locks, &Out);
  Text->CopyFrom(&Out, 0);
}

void TPlanora::DesignTextToBinary(TStream* Text, TStream* Binary, bool Component) {
  TMemoryStream Out;
  std::vector<std::string> Locks;
  bool LocksRead = false;
  int Records = 0;
  int Line = 1;
  do {
    if (LocksRead) throw EParserError("The list of locked controls must be the design's last object" + LineText(Line));
    const std::int64_t From = Text->Position();
    TMemoryStream Record;
    ObjectTextToBinary(Text, &Record, Line);
    const int BlockLine = Line;
    Line += LinesRead(Text, From);
    if (Records > 0 && IsLockRecord(Record)) {
      Locks = ReadLockRecord(Record, BlockLine);
      LocksRead = true;
      continue;
    }
    if (Component && Records > 0) throw EParserError("A component stream holds one object only" + LineText(BlockLine));
    Out.CopyFrom(&Record, 0);
    ++Records;
  } while (Text->Position() < Text->Size());
  if (!Component) Out.WriteBuffer("", 1);
  WriteLockBlock(&Out, Locks);
  Binary->CopyFrom(&Out, 0);
}
