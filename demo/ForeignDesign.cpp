/*
 * Finds what a design names that panelpad lacks, by reading it for trial into throwaway controls
 * and sorting the reader's error messages, and words the question about it. FindUnknownParts
 * passes each message through Classify and then puts the stream back where it was, so the caller
 * can read the same stream again. The sorting rests on the exact wording of the messages.
 * PasteTextToBinary makes the binary records for such a read from pasted text.
 */
#include "demo/ForeignDesign.h"

#include <algorithm>
#include <memory>

#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"

namespace {

void AddOnce(std::vector<String>& List, const String& S) {
  if (std::find(List.begin(), List.end(), S) == List.end()) List.push_back(S);
}

// Sorts a reader's message into the parts it names. A handler the design's
// form lacks is no property panelpad lacks: it is dropped without a word.
void Classify(const String& Message, TUnknownParts& Parts) {
  static const String ClassPrefix = QStringLiteral("Class "), ClassSuffix = QStringLiteral(" not found");
  if (Message.startsWith(ClassPrefix) && Message.endsWith(ClassSuffix)) {
    AddOnce(Parts.Classes, Message.mid(ClassPrefix.size(), Message.size() - ClassPrefix.size() - ClassSuffix.size()));
    return;
  }
  static const String ReadingPrefix = QStringLiteral("Error reading ");
  if (!Message.startsWith(ReadingPrefix)) return;
  const int Colon = Message.indexOf(QStringLiteral(": "), ReadingPrefix.size());
  const int Dot = Message.indexOf(QLatin1Char('.'), ReadingPrefix.size());
  if (Colon < 0 || Dot < 0 || Dot > Colon) return;
  // "Error reading Panel1.Font.Charset: ..." gives Font.Charset, the text between the first dot
  // and the first colon that a space follows.
  const String Path = Message.mid(Dot + 1, Colon - Dot - 1);
  const String Last = Path.section(QLatin1Char('.'), -1);
  // A name such as OnClick counts as a handler unless the message ends in "does not exist"; then
  // the event itself is missing, and it is reported like a property.
  const bool Handler = Last.size() > 2 && Last.startsWith(QStringLiteral("On")) && Last[2].isUpper() &&
                       !Message.endsWith(QStringLiteral("does not exist"));
  if (!Handler) AddOnce(Parts.Properties, Path);
}

}  // namespace

TUnknownParts FindUnknownParts(TStream* Binary, bool DesignStream) {
  TUnknownParts Parts;
  const std::int64_t Start = Binary->Position();
  // Read under an owner of its own that takes everything with it.
  auto Owner = std::make_unique<TComponent>(nullptr);
  auto* Base = new TPanel(Owner.get());
  try {
    TReader Reader(Binary, 4096);
    Reader.OnError = [&Parts](TReader*, const String& M, bool& Ignore) {
      Classify(M, Parts);
      Ignore = true;
    };
    if (DesignStream) Reader.ReadRootComponent(Base);
    Reader.ReadComponents(Owner.get(), Base, nullptr);
  } catch (const Exception&) {
    Parts.Readable = false;
  }
  Binary->SetPosition(Start);
  return Parts;
}

String UnknownPartsQuestion(const TUnknownParts& Parts, const String& Verb) {
  const auto Count = [](size_t N, const char* One, const char* Many) {
    return QStringLiteral("%1 %2").arg(N).arg(QString::fromLatin1(N == 1 ? One : Many));
  };
  String Uses;
  if (!Parts.Properties.empty()) Uses = Count(Parts.Properties.size(), "property", "properties");
  if (!Parts.Classes.empty())
    Uses += (Uses.isEmpty() ? String() : QStringLiteral(" and ")) + Count(Parts.Classes.size(), "class", "classes");
  std::vector<String> Names(Parts.Properties);
  Names.insert(Names.end(), Parts.Classes.begin(), Parts.Classes.end());
  String List;
  for (size_t I = 0; I < Names.size() && I < 3; ++I) List += (I ? QStringLiteral(", ") : String()) + Names[I];
  if (Names.size() > 3) List += QStringLiteral(", ...");
  return QStringLiteral("This design uses %1 that panelpad does not know (%2). %3 without them?").arg(Uses, List, Verb);
}

void PasteTextToBinary(const String& Text, TMemoryStream& Binary) {
  QByteArray Bytes = Text.toUtf8();
  // The loop below stops one byte before the end, so the last byte must be a newline and not part
  // of an object.
  if (Bytes.isEmpty() || !Bytes.endsWith('\n')) Bytes += '\n';
  TMemoryStream In;
  In.WriteBuffer(Bytes.constData(), Bytes.size());
  In.SetPosition(0);
  while (In.Position() < In.Size() - 1) ObjectTextToBinary(&In, &Binary);
  // The zero byte is the list end at which the reader stops.
  Binary.WriteBuffer("", 1);
  Binary.SetPosition(0);
}
