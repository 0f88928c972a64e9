// Locked controls: selectable, copyable and deletable, but fixed in place
// and size. The lock belongs to the design; it is kept in a block after the
// design's records, which a reader of the records never reaches, so that a
// design with locks reads as before everywhere else.
#include <cstdint>
#include <cstring>
#include <string>

#include "designer/internal/Machinery.h"

namespace {

// Opens the lock block; a design without locks has none.
constexpr char kLockBlockTag[4] = {'P', 'L', 'C', 'K'};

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
