// Damaged streams and garbage text end in the toolkit's errors, quickly and
// without a crash; the fuzzers' regression corpus is replayed here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "TestClasses.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"

namespace {

// The sample mixes value kinds and nesting so that a cut or a changed byte can land in different
// ones: 70000 needs more than 16 bits, Caption holds a line break, and Buddy refers back to the
// root by name.
const QByteArray kSample =
    "object Form1: TItem\r\n"
    "  Number = 70000\r\n"
    "  Caption = 'Hello'#13#10'World'\r\n"
    "  Styles = [stBold]\r\n"
    "  Lines.Strings = (\r\n"
    "    'a')\r\n"
    "  object Item1: TItem\r\n"
    "    Ratio = 0.500000000000000000\r\n"
    "    Buddy = Form1\r\n"
    "  end\r\n"
    "end\r\n";

// Either a clean result or one of the toolkit's errors.
template <class F>
void expectCleanOutcome(F f, const QByteArray& input) {
  try {
    // An EXPECT that fails inside f records its own failure, so this helper judges only what
    // escapes as an exception.
    f();
  } catch (const Exception&) {
  } catch (...) {
    ADD_FAILURE() << "foreign exception for input of " << input.size() << " bytes";
  }
}

void readAll(const QByteArray& bin) {
  TMemoryStream m;
  m.WriteBuffer(bin.constData(), bin.size());
  m.SetPosition(0);
  TItem root(nullptr);
  TReader r(&m, 16);
  r.ReadRootComponent(&root);
}

TEST(BadInput, EveryTruncationOfAStreamIsAReadError) {
  RegisterTestClasses();
  const QByteArray bin = ObjectTextToBinary(kSample);
  readAll(bin);  // whole, it reads
  // n runs from 0, the empty input, to one byte short of the whole; the full stream is left out
  // because it is valid.
  for (int n = 0; n < bin.size(); ++n) {
    const QByteArray cut = bin.left(n);
    EXPECT_THROW(ObjectBinaryToText(cut), EReadError) << n;
    EXPECT_THROW(readAll(cut), Exception) << n;
  }
}

TEST(BadInput, DamagedBytesAndAbsurdLengthsEndInErrors) {
  RegisterTestClasses();
  const QByteArray bin = ObjectTextToBinary(kSample);
  // The fixed seed gives the same damage on each run, so a failure can be reproduced.
  QRandomGenerator rng(7);
  for (int i = 0; i < 3000; ++i) {
    QByteArray b = bin;
    // Makes 1 to 4 changes, for example 3 when i is 6. A position may come up twice and a new byte
    // may equal the old one, so the result can still be valid and neither outcome is demanded.
    for (int k = 0; k < 1 + i % 4; ++k) b[int(rng.bounded(int(b.size())))] = char(rng.bounded(256));
    expectCleanOutcome([&] { ObjectBinaryToText(b); }, b);
    expectCleanOutcome([&] { readAll(b); }, b);
  }
  // A long string that claims 2 GiB, a binary value that claims -1 bytes.
  for (const QByteArray& tail : {QByteArray("\x0c\xff\xff\xff\x7f", 5), QByteArray("\x12\xff\xff\xff\x7f", 5),
                                 QByteArray("\x0a\xff\xff\xff\xff", 5), QByteArray("\x14\x00\x00\x00\x40", 5)}) {
    // The 14 bytes are the signature (4), the class name with its length byte (6), and the names X
    // and P with theirs (2 each). The tail then starts the value of P, and only three bytes follow
    // its claimed length.
    const QByteArray b = QByteArray("TPF0\x05TItem\x01X\x01P", 14) + tail + "abc";
    EXPECT_THROW(ObjectBinaryToText(b), EReadError);
    EXPECT_THROW(readAll(b), Exception);
  }
}

TEST(BadInput, AbsurdNestingIsRefusedWithoutExhaustingTheStack) {
  RegisterTestClasses();
  const int depth = 100000;
  // The parentheses balance, so depth alone is what can be refused here.
  QByteArray text = "object A: TB\r\n  X = " + QByteArray(depth, '(') + QByteArray(depth, ')') + "\r\nend\r\n";
  EXPECT_THROW(ObjectTextToBinary(text), EParserError);
  QByteArray objects;
  for (int i = 0; i < depth; ++i) objects += "object A: TB\r\n";
  EXPECT_THROW(ObjectTextToBinary(objects), EParserError);
  QByteArray lists = "TPF0\x05TItem\x01X\x01P" + QByteArray(depth, '\x01');
  EXPECT_THROW(ObjectBinaryToText(lists), EReadError);
  QByteArray records = "TPF0";
  // The explicit 8 keeps the two closing zero bytes, an empty name and an empty property list; the
  // next record then stands where a child would.
  for (int i = 0; i < depth; ++i) records += QByteArray("\x05TItem\x00\x00", 8);
  EXPECT_THROW(ObjectBinaryToText(records), EReadError);
  EXPECT_THROW(readAll(records), EReadError);
}

TEST(BadInput, AClassNameWhoseLengthReadsAsAPrefixIsRefused) {
  // A length byte of 0xF0 or more at the start of an object would read back
  // as the flags of an inherited or inline object.
  for (const int n : {239, 240, 255}) {
    // The leading T counts too: n = 239 gives T and 238 x, length byte 0xEF, the longest that
    // still passes.
    const QByteArray text = "object A: T" + QByteArray(n - 1, 'x') + "\r\nend\r\n";
    if (n < 0xF0) {
      EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(text)), text) << n;
    } else {
      EXPECT_THROW(ObjectTextToBinary(text), EParserError) << n;
    }
  }
  // With a prefix the length byte is unambiguous.
  const QByteArray inherited = "inherited A: T" + QByteArray(249, 'x') + "\r\nend\r\n";
  // This class name has 250 characters, length byte 0xFA, which would be refused without the
  // prefix.
  EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(inherited)), inherited);
}

TEST(BadInput, TenMebibytesOfGarbageTextIsAParserError) {
  QRandomGenerator rng(11);
  QByteArray garbage(10 * 1024 * 1024, Qt::Uninitialized);
  for (char& c : garbage) c = char(rng.bounded(256));
  EXPECT_THROW(ObjectTextToBinary(garbage), EParserError);
  // Garbage that looks like text to the tokenizer goes no further.
  QByteArray words = "object A: TB\r\n";
  while (words.size() < 10 * 1024 * 1024) words += "x = y z = 'w' ";
  EXPECT_THROW(ObjectTextToBinary(words), EParserError);
}

TEST(BadInput, RegressionCorpusOfTheFuzzers) {
  RegisterTestClasses();
  const QByteArray src = qgetenv("PLANORA_SOURCE_DIR");
  const QDir corpus(QString::fromLocal8Bit(src.isEmpty() ? QByteArray(".") : src) +
                    QStringLiteral("/tests/fuzz/corpus"));
  int n = 0;
  for (const QString& kind : {QStringLiteral("binary"), QStringLiteral("text")}) {
    const QDir d(corpus.filePath(kind));
    for (const QString& name : d.entryList(QDir::Files)) {
      QFile f(d.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray input = f.readAll();
      expectCleanOutcome([&] { ObjectBinaryToText(input); }, input);
      expectCleanOutcome([&] { readAll(input); }, input);
      expectCleanOutcome(
          [&] {
            // The first conversion settles the layout, so the input itself need not match; only
            // its output must survive a second trip unchanged. Input that fails to convert leaves
            // by exception before the comparison.
            const QByteArray text = ObjectBinaryToText(ObjectTextToBinary(input));
            EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(text)), text) << name.toStdString();
          },
          input);
      ++n;
    }
  }
  if (n == 0) GTEST_SKIP() << "corpus not found";
}

}  // namespace
