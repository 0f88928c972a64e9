/*
 * Implements string lists in two layers. The abstract layer builds adding, searching, text
 * conversion, stream and file access and property streaming on a few virtual methods, and counts
 * nested update brackets. The concrete list keeps the strings and checks indexes, and its mutators
 * end in one common notification step. That step either calls OnChange at once or, inside a
 * bracket, sets a flag that is acted on when the outermost bracket closes.
 */
#include "toolkit/core/StringLists.h"

#include <algorithm>

#include "toolkit/core/Streaming.h"
#include "toolkit/core/Streams.h"

// ---------------------------------------------------------------- TStrings

void TStrings::Put(int Index, const String& S) {
  // The bracket makes the removal and the insertion count as one change.
  BeginUpdate();
  Delete(Index);
  Insert(Index, S);
  EndUpdate();
}

int TStrings::Add(const String& S) {
  const int i = Count();
  Insert(i, S);
  return i;
}

void TStrings::AddStrings(const TStrings* Strings) {
  if (!Strings) return;
  BeginUpdate();
  for (int i = 0; i < Strings->Count(); ++i) Add(Strings->Get(i));
  EndUpdate();
}

int TStrings::IndexOf(const String& S) const {
  // The first match wins: in a list of "a", "A" a search for "A" answers 0.
  for (int i = 0; i < Count(); ++i)
    if (Get(i).compare(S, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool TStrings::Equals(const TStrings* Strings) const {
  // Equal counts are settled first, so the loop can use the same index on both lists.
  if (!Strings || Strings->Count() != Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

String TStrings::Text() const {
  String s;
  for (int i = 0; i < Count(); ++i) {
    s += Get(i);
    // The last line is ended too, which keeps an empty list ("") distinct from a list of one empty
    // string (a lone CRLF) when the text is split again.
    s += QLatin1String("\r\n");
  }
  return s;
}

static QStringList SplitLines(const String& Text) {
  QStringList lines;
  const int n = int(Text.size());
  int start = 0;
  for (int i = 0; i < n; ++i) {
    const QChar c = Text.at(i);
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(Text.mid(start, i - start));
    // Steps over the LF of a CRLF pair, which would otherwise add an empty line. Thus "a", CRLF,
    // "b", LF, LF, "c" splits into "a", "b", "" and "c".
    if (c == QLatin1Char('\r') && i + 1 < n && Text.at(i + 1) == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // Only text after the last break makes a further line, so "a" followed by LF is one line.
  if (start < n) lines.append(Text.mid(start));
  return lines;
}

void TStrings::SetText(const String& Text) {
  BeginUpdate();
  Clear();
  for (const String& line : SplitLines(Text)) Add(line);
  EndUpdate();
}

QStringList TStrings::ToStringList() const {
  QStringList l;
  for (int i = 0; i < Count(); ++i) l.append(Get(i));
  return l;
}

void TStrings::BeginUpdate() {
  // Only the step from 0 to 1 is told to the derived class; the count is already 1 when
  // SetUpdateState runs.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // The count is back at 0 before SetUpdateState(false) runs. An EndUpdate without a matching
  // BeginUpdate does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream* Stream) {
  // The position may lie past the end: at 15 in a stream of 10 bytes the difference is -5, which
  // must become 0 before it sizes the array.
  const std::int64_t n = std::max<std::int64_t>(0, Stream->Size() - Stream->Position());
  QByteArray data(qsizetype(n), Qt::Uninitialized);
  Stream->ReadBuffer(data.data(), n);
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  SetText(QString::fromUtf8(data));
}

void TStrings::SaveToStream(TStream* Stream) const {
  const QByteArray data = Text().toUtf8();
  // The size is that of the UTF-8 bytes, which can exceed the number of characters.
  Stream->WriteBuffer(data.constData(), data.size());
}

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream f(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&f);
}

void TStrings::SaveToFile(const String& FileName) const {
  TFileStream f(FileName, fmCreate);
  SaveToStream(&f);
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* s = qobject_cast<TStrings*>(Source)) {
    // Without this test, Clear would empty the very list that is to be copied.
    if (s == this) return;
    BeginUpdate();
    Clear();
    AddStrings(s);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

void TStrings::DefineProperties(TFiler* Filer) {
  auto* ancestor = qobject_cast<TStrings*>(Filer->Ancestor());
  // With an ancestor, an empty list is still written if the ancestor's is not, so that the
  // emptying is recorded. Without one, an empty list is written only under StoreDefaults.
  const bool hasData = ancestor ? !Equals(ancestor) : Count() > 0 || Filer->StoreDefaults;
  Filer->DefineProperty(
      QStringLiteral("Strings"),
      [this](TReader* Reader) {
        // Reads in the order the writer below produces: list begin, the strings, list end. The old
        // strings are cleared first, so the stream's replace them.
        Reader->ReadListBegin();
        BeginUpdate();
        Clear();
        while (!Reader->EndOfList()) Add(Reader->ReadString());
        EndUpdate();
        Reader->ReadListEnd();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (int i = 0; i < Count(); ++i) Writer->WriteString(Get(i));
        Writer->WriteListEnd();
      },
      hasData);
}

// ---------------------------------------------------------------- TStringList

void TStringList::CheckIndex(int Index, bool AllowEnd) const {
  // AllowEnd admits the position after the last string: with 3 strings, index 3 is valid for
  // Insert but not for Get, Put or Delete.
  if (Index < 0 || Index > Count() || (Index == Count() && !AllowEnd))
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

String TStringList::Get(int Index) const {
  CheckIndex(Index, false);
  return FList.at(Index);
}

void TStringList::Put(int Index, const String& S) {
  CheckIndex(Index, false);
  // Replaces the string in place with a single Changed, where the inherited Put removes and
  // inserts.
  FList[Index] = S;
  Changed();
}

void TStringList::Insert(int Index, const String& S) {
  CheckIndex(Index, true);
  FList.insert(Index, S);
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, false);
  FList.removeAt(Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list is no change and raises no OnChange.
  if (FList.isEmpty()) return;
  FList.clear();
  Changed();
}

void TStringList::SetText(const String& Text) {
  FList = SplitLines(Text);
  Changed();
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) {
    FChangedWhileUpdating = false;
  } else if (FChangedWhileUpdating) {
    // The flag is reset before the handler runs. No bracket is open by then, so a change the
    // handler makes to this list raises OnChange again at once.
    FChangedWhileUpdating = false;
    OnChange(this);
  }
}

void TStringList::Changed() {
  if (UpdateCount() > 0) FChangedWhileUpdating = true;
  else OnChange(this);
}
