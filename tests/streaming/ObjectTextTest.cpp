// Object text: byte equality with the reference converter (built from
// ../shared/tools/refconv when fpc is installed), text that comes back
// unchanged, parser errors and the positions the conversions leave.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestClasses.h"
#include "toolkit/core/ObjectText.h"

namespace {

// Turns texts written with bare line feeds into the CRLF layout that the converter writes. The
// argument must not hold CRLF already, or it would become CR CR LF.
QByteArray crlf(const char* text) { return QByteArray(text).replace("\n", "\r\n"); }

QString sharedDir() {
  const QByteArray src = qgetenv("PLANORA_SOURCE_DIR");
  return QDir(QString::fromLocal8Bit(src.isEmpty() ? QByteArray(".") : src))
      .absoluteFilePath(QStringLiteral("../shared"));
}

// The reference converter's path, or empty (then the reason is printed once).
QString refconv() {
  // The lambda runs once per process, on the first call; later calls get the same path, or the
  // same empty string, without building again.
  static QString path = [] {
    const QString script = sharedDir() + QStringLiteral("/tools/refconv/build.sh");
    if (!QFile::exists(script) || QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty()) return QString();
    QProcess p;
    p.start(QStringLiteral("sh"), {script, QDir::tempPath() + QStringLiteral("/planora-refconv")});
    p.waitForFinished(300000);
    // The script's standard output is taken whole, apart from outer white space, as the path of
    // the built program, so the script may print nothing else there.
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return p.exitCode() == 0 && QFile::exists(out) ? out : QString();
  }();
  return path;
}

// Texts covering every value kind, written the way the class library writes
// them, so each must come back unchanged.
const char* const kTexts[] = {
    "object Form1: TForm1\n"
    "  Left = 0\n"
    "  Top = -1\n"
    "  Width = 127\n"
    "  Height = 128\n"
    "  A = -128\n"
    "  B = -129\n"
    "  C = 32767\n"
    "  D = 32768\n"
    "  E = -32769\n"
    "  F = 2147483647\n"
    "  G = 2147483648\n"
    "  H = -9223372036854775808\n"
    "end\n",
    "object A: TB\n"
    "  F1 = 1.500000000000000000\n"
    "  F2 = -0.100000000000000000\n"
    "  F3 = 42891.000000000000000000\n"
    "  F4 = 2958465.999988426000000000\n"
    "  F5 = 1.7E308\n"
    "  F6 = 0.000000000000000000\n"
    "  F7 = 0.001250000000000000\n"
    "  F8 = 1234567890123456.000000000000000000\n"
    "  F9 = 1.234567890123457E16\n"
    "end\n",
    "object A: TB\n"
    "  S1 = 'abc'\n"
    "  S2 = ''\n"
    "  S3 = 'it'#39's'\n"
    "  S4 = #13#10'line'#9\n"
    "  S5 = #1057#1090'x'\n"
    "  S6 = 'caf\xc3\xa9'\n"
    "  S7 = \n"
    "    'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl' +\n"
    "    'mnopqrstuvwxyz'\n"
    "end\n",
    "object A: TB\n"
    "  V1 = True\n"
    "  V2 = False\n"
    "  V3 = nil\n"
    "  V4 = clBtnFace\n"
    "  V5 = Form2.Button1\n"
    "  Font.Style = [fsBold, fsItalic]\n"
    "  V6 = []\n"
    "  Lines.Strings = (\n"
    "    'one'\n"
    "    'two')\n"
    "  V7 = (\n"
    "    1\n"
    "    (\n"
    "      x)\n"
    "    [a])\n"
    "  V8 = ()\n"
    "  Data = {0A0BFF}\n"
    "  Big = {\n"
    "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "    2021}\n"
    "  Empty = {}\n"
    "  Columns = <\n"
    "    item\n"
    "      Width = 64\n"
    "      Title.Caption = 'x'\n"
    "    end\n"
    "    item\n"
    "    end>\n"
    "  None = <>\n"
    "end\n",
    "inherited Form1: TForm1\n"
    "  inherited Panel1: TPanel\n"
    "    object Label1: TLabel [0]\n"
    "    end\n"
    "  end\n"
    "  inline Frame1: TFrame1 [2]\n"
    "  end\n"
    "  object TUnnamed\n"
    "  end\n"
    "end\n",
};

QByteArray toBinary(const QByteArray& text) { return ObjectTextToBinary(text); }

// The integers sit on the edges where a wider storage size is needed: 127 and 128 for 8 bits,
// 32767 and 32768 for 16, 2147483647 and 2147483648 for 32. The comparison covers spacing and line
// breaks too, so a text must match the writer's layout exactly.
TEST(ObjectText, TextOfEveryValueKindComesBackUnchanged) {
  for (const char* t : kTexts) {
    const QByteArray text = crlf(t);
    EXPECT_EQ(ObjectBinaryToText(toBinary(text)), text) << t;
  }
}

TEST(ObjectText, LongStringsBreakAfter64CharactersOfTheValue) {
  // Each #1041 takes 5 bytes of text but counts as one character of the value, so the first line
  // holds 64 of them, 320 bytes, and the 65th starts the next line together with x.
  QByteArray wide =
      "object A: TB\r\n  S = \r\n    " + QByteArray("#1041").repeated(64) + " +\r\n    #1041'x'\r\nend\r\n";
  EXPECT_EQ(ObjectBinaryToText(toBinary(wide)), wide);
  // A line of raw UTF-8 never ends inside a character.
  const QByteArray cyr = QByteArray("\xd0\x96").repeated(40);
  // Forty two-byte characters make 80 bytes. The raw form is counted in bytes, so the first line
  // takes 64, or 32 characters, and the second the other 16.
  const QByteArray text = ObjectBinaryToText(toBinary("object A: TB\r\n  S = '" + cyr + "'\r\nend\r\n"));
  EXPECT_EQ(text, "object A: TB\r\n  S = \r\n    '" + cyr.left(64) + "' +\r\n    '" + cyr.mid(64) + "'\r\nend\r\n");
  // The extra x makes the two-byte characters start at odd offsets. Byte 64 would be the first
  // half of a character, so the line stops after 63 bytes: x and 31 characters.
  const QByteArray odd = "x" + cyr;
  const QByteArray text2 = ObjectBinaryToText(toBinary("object A: TB\r\n  S = '" + odd + "'\r\nend\r\n"));
  EXPECT_EQ(text2, "object A: TB\r\n  S = \r\n    '" + odd.left(63) + "' +\r\n    '" + odd.mid(63) + "'\r\nend\r\n");
}

TEST(ObjectText, BinaryEqualsTheReferenceConverters) {
  if (refconv().isEmpty()) GTEST_SKIP() << "reference converter not available (fpc not installed)";
  QTemporaryDir dir;
  QStringList files;
  for (const char* t : kTexts) {
    // Names follow the length of the list, so numbering runs on through both loops: the five
    // shared texts become t0 to t4 and the odd ones start at t5.
    const QString name = dir.filePath(QStringLiteral("t%1.txt").arg(files.size()));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(crlf(t));
    files << name;
  }
  // Texts the reference reads in ways worth pinning down.
  const char* const odd[] = {
      "object A: TB\n  A = $FF\n  B = $FFFFFFFFFFFFFFFF\n  C = 18446744073709551615\n  D = 1.5s\n  E = 2c\n  F = "
      "1e3d\nend\n",
      "object A: TB\n  S = '\xd0\x92' + #1057\n  T = 'a'#\n  U = #65535#65536\n  V = 'a' +\n    'b'\nend\n",
      "object A: TB\n  X = 1.5E400\n  Y = 1.5E-5000\n  Z = -0.0\n  W = 0.1E+00\n  Q = 1.\nend\n",
      "\xef\xbb\xbfobject A:TB\n\tx=1\r\nend trailing",
      "object A: TB\n  item = 1\n  a = end\nend\n",
  };
  for (const char* t : odd) {
    const QString name = dir.filePath(QStringLiteral("t%1.txt").arg(files.size()));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written byte for byte, so mixed line ends, such as those in the text with the byte order
    // mark, reach both converters as they stand.
    f.write(t);
    files << name;
  }
  for (const QString& form : QDir(sharedDir() + QStringLiteral("/testdata/forms")).entryList({"*.dfm"}))
    files << sharedDir() + QStringLiteral("/testdata/forms/") + form;
  int compared = 0;
  for (const QString& file : files) {
    const QString out = dir.filePath(QStringLiteral("ref.bin"));
    // The output name is reused, so an old result is removed first; otherwise a run that wrote
    // nothing could be compared with the previous file's output.
    QFile::remove(out);
    if (QProcess::execute(refconv(), {QStringLiteral("t2b"), file, out}) != 0) continue;  // rejected there
    QFile ref(out), in(file);
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly) && in.open(QIODevice::ReadOnly));
    EXPECT_EQ(toBinary(in.readAll()).toHex(' '), ref.readAll().toHex(' ')) << file.toStdString();
    ++compared;
  }
  // Files the reference rejects are skipped above. This bound lets at most two drop out, so a
  // converter that refuses everything cannot make the test pass by comparing nothing.
  EXPECT_GE(compared, int(files.size()) - 2);
}

TEST(ObjectText, FormsWrittenByTheClassLibraryComeBackByteForByte) {
  const QDir forms(sharedDir() + QStringLiteral("/testdata/forms"));
  int checked = 0;
  for (const QString& name : forms.entryList({"*.dfm"})) {
    QFile f(forms.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    // Files of another writer follow other layout habits; it marks its
    // forms and orders the bounds Left, Height, Top, Width.
    const QList<QByteArray> lines = text.left(200).split('\n');
    // In the order named above, Height is on the third line, index 2 after the header and Left;
    // the size check guards shorter files.
    if (text.contains("LCLVersion") || (lines.size() > 2 && lines[2].trimmed().startsWith("Height"))) continue;
    // A file with no CRLF at all is converted, since the writer produces CRLF; one that has some
    // is compared as it is.
    if (!text.contains("\r\n")) text.replace("\n", "\r\n");
    QByteArray back;
    try {
      back = ObjectBinaryToText(toBinary(text));
    } catch (const Exception& e) {
      ADD_FAILURE() << name.toStdString() << ": " << e.what();
      continue;
    }
    EXPECT_EQ(back, text) << name.toStdString();
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no form files found beside the repository";
}

TEST(ObjectText, ParserErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "OBJECT expected on line 1"},
      {"   \r\n\r\n", "OBJECT expected on line 3"},
      {"object A: TB\n  x = 1\n", "Identifier expected on line 3"},
      {"object A: TB\n  x 1\nend\n", "'=' expected on line 2"},
      {"object A: TB\n  x = 'abc\nend\n", "Invalid string constant on line 2"},
      {"object A: TB\n  x = (1 2\nend\n", "')' expected on line 4"},
      {"object A: TB\n  x = [a b]\nend\n", "',' expected on line 2"},
      {"object A: TB\n  x = {0g}\nend\n", "Invalid binary value on line 2"},
      {"object A: TB\n  x = <x>\nend\n", "item expected on line 2"},
      {"object A: TB\n  x = 1e\nend\n", "Invalid numeric value on line 2"},
      {"object A: TB\n  x = 99999999999999999999\nend\n", "Invalid numeric value on line 2"},
      {"object A: TB\n  x = ,\nend\n", "Invalid property value on line 2"},
      {"object A: TB\n  x = 1e99999\nend\n", "Invalid numeric value on line 2"},
      {"object A: TB\n  x = 'a' + 1\nend\n", "String expected on line 2"},
      {"object A: TB\n  object C: TD\n  end\n  x = 1\nend\n", "OBJECT expected on line 4"},
      {"object A: TB\nend 'open", "Invalid string constant on line 2"},
  };
  for (const Case& c : cases) {
    try {
      toBinary(QByteArray(c.text));
      ADD_FAILURE() << c.text;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message)) << c.text;
    }
  }
}

TEST(ObjectText, ConversionsLeaveTheInputAtTheNextRecord) {
  // As copying and pasting several controls go: block after block.
  const QByteArray text = crlf("object A: TB\nend\n\nobject C: TD\n  X = 1\nend\n");
  TMemoryStream in, bin;
  in.WriteBuffer(text.constData(), text.size());
  in.SetPosition(0);
  ObjectTextToBinary(&in, &bin);
  // The blank line has been skipped: 14 bytes of header, 5 of end and 2 for the blank line put
  // object C at offset 21.
  EXPECT_EQ(in.Position(), text.indexOf("object C"));
  ObjectTextToBinary(&in, &bin);
  EXPECT_EQ(in.Position(), in.Size());
  // One more byte follows the two records, and the loop below stops when no more than that is
  // left. It relies on the first conversion leaving the position at the start of the second
  // record.
  bin.WriteBuffer("", 1);
  bin.SetPosition(0);
  TMemoryStream back;
  while (bin.Position() < bin.Size() - 1) ObjectBinaryToText(&bin, &back);
  EXPECT_EQ(back.Bytes(), crlf("object A: TB\nend\nobject C: TD\n  X = 1\nend\n"));
  // A failed conversion writes nothing.
  TMemoryStream bad, out;
  // These 13 bytes are a complete header without its end, so the error comes after part of the
  // object has been parsed.
  bad.WriteBuffer("object A: TB\n", 13);
  bad.SetPosition(0);
  EXPECT_THROW(ObjectTextToBinary(&bad, &out), EParserError);
  EXPECT_EQ(out.Size(), 0);
}

}  // namespace
