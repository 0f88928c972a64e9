// Streams and string lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "toolkit/core/Streams.h"

namespace {

TEST(MemoryStream, ReadsWritesSeeksAndRefusesShortReads) {
  TMemoryStream m;
  m.WriteBuffer("abcdef", 6);
  EXPECT_EQ(m.Size(), 6);
  EXPECT_EQ(m.Position(), 6);
  m.SetPosition(2);
  char buf[8] = {};
  // Eight bytes are asked for from position 2 of 6, so Read gives the four that remain. The zeroed
  // buffer ends the string for the comparison.
  EXPECT_EQ(m.Read(buf, 8), 4);
  EXPECT_STREQ(buf, "cdef");
  // Three back from the end of 6 is position 3, so the four bytes written replace "def" and add
  // one, making 7.
  m.Seek(-3, soEnd);
  m.WriteBuffer("XYZW", 4);  // past the end grows the stream
  EXPECT_EQ(m.Bytes(), QByteArray("abcXYZW"));
  m.SetPosition(5);
  // Two bytes remain after position 5. Unlike Read, ReadBuffer takes a short read as an error.
  EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
  m.SetSize(2);
  // Shrinking pulls the position back to the new end.
  EXPECT_EQ(m.Position(), 2);
  TMemoryStream copy;
  // A count of 0 copies the whole source from its start; m stands at its end here, yet both bytes
  // arrive.
  EXPECT_EQ(copy.CopyFrom(&m, 0), 2);
  EXPECT_EQ(copy.Bytes(), QByteArray("ab"));
}

TEST(FileStream, CreateEmptiesAndMissingFilesAreNamedInTheError) {
  QTemporaryDir dir;
  const String name = dir.filePath(QStringLiteral("a.pnl"));
  {
    // Each stream has its own block, so the file is closed before the next one opens it.
    TFileStream f(name, fmCreate);
    f.WriteBuffer("12345", 5);
  }
  {
    TFileStream f(name, fmCreate);
    EXPECT_EQ(f.Size(), 0);
    f.WriteBuffer("9", 1);
  }
  {
    TFileStream f(name, fmOpenRead);
    char c = 0;
    f.ReadBuffer(&c, 1);
    EXPECT_EQ(c, '9');
    EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
  }
  const String missing = dir.filePath(QStringLiteral("none.pnl"));
  try {
    TFileStream f(missing, fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    // Only the start is compared, as the reason after it may differ between systems.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing))) << e.what();
  }
  const String badDir = dir.filePath(QStringLiteral("no/such/dir/x.pnl"));
  try {
    TFileStream f(badDir, fmCreate);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(badDir))) << e.what();
  }
}

TEST(StringList, TextSplitsAtEveryLineBreakAndJoinsWithCRLF) {
  struct Case {
    const char* text;
    QStringList lines;
  };
  // CR, LF and CRLF each count as one break, so "c\r\n\r\nd" holds one empty line between c and d.
  // A break at the end closes the last line without starting another: "a\r\n" is one line, and
  // "\r\n" is one empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {"\r\n", {""}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(l.ToStringList(), c.lines) << c.text;
  }
  TStringList l;
  l.Add(QStringLiteral("x"));
  l.Add(QStringLiteral("y"));
  // The last line gets a break as well.
  EXPECT_EQ(l.Text(), QStringLiteral("x\r\ny\r\n"));
}

TEST(StringList, EditingAndBounds) {
  TStringList l;
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.Add(QStringLiteral("one"));
  l.Insert(0, QStringLiteral("zero"));
  l.Add(QStringLiteral("two"));
  l.Delete(1);
  EXPECT_EQ(l.ToStringList(), QStringList({"zero", "two"}));
  EXPECT_EQ(l.IndexOf(QStringLiteral("TWO")), 1);
  EXPECT_EQ(l.IndexOf(QStringLiteral("one")), -1);
  // Three insertions and one deletion, each reported once; the lookups report nothing.
  EXPECT_EQ(changes, 4);
  l.BeginUpdate();
  l.Add(QStringLiteral("a"));
  l.Add(QStringLiteral("b"));
  l.EndUpdate();
  // The two additions between BeginUpdate and EndUpdate are reported as a single change.
  EXPECT_EQ(changes, 5);
  // The list holds zero, two, a and b, so 4 is the first index past the end.
  EXPECT_THROW(l.Strings(4), EStringListError);
  EXPECT_THROW(l.Insert(-1, QString()), EStringListError);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, StreamsAndFilesHoldUtf8) {
  TStringList l;
  l.Add(QStringLiteral("Привет"));
  l.Add(QStringLiteral("b"));
  TMemoryStream m;
  l.SaveToStream(&m);
  EXPECT_EQ(m.Bytes(), QStringLiteral("Привет\r\nb\r\n").toUtf8());
  // Saving left the position at the end, from where loading would find nothing.
  m.SetPosition(0);
  TStringList back;
  back.LoadFromStream(&m);
  EXPECT_TRUE(back.Equals(&l));
  QTemporaryDir dir;
  const String name = dir.filePath(QStringLiteral("l.txt"));
  l.SaveToFile(name);
  TStringList fromFile;
  fromFile.LoadFromFile(name);
  EXPECT_TRUE(fromFile.Equals(&l));
  EXPECT_THROW(fromFile.LoadFromFile(dir.filePath(QStringLiteral("none"))), EFOpenError);
  EXPECT_EQ(fromFile.Count(), 2);  // a failed load keeps the lines
}

}  // namespace
