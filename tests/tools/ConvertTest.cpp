// planora-convert run as a user runs it: options, standard input and output,
// the two binary forms, and its exit codes.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ConvertSupport.h"

namespace {

// Line ends and indentation are exactly those the tool writes, because its output is compared with
// this text byte for byte.
const QByteArray kText =
    "object Panel1: TPanel\r\n"
    "  Left = 8\r\n"
    "  Caption = 'Hi'\r\n"
    "end\r\n";
// Two objects side by side make two records in a panel file. It is built from kText and so has to
// stay below it.
const QByteArray kText2 = kText +
                          "object Button1: TButton\r\n"
                          "  Caption = 'OK'\r\n"
                          "end\r\n";

// Each test gets a temporary directory of its own, which is removed with the fixture.
class ConvertTest : public ::testing::Test {
 protected:
  QString Path(const char* Name) const { return FDir.filePath(QLatin1String(Name)); }
  QByteArray Read(const char* Name) const {
    QFile f(Path(Name));
    // A marker instead of empty data keeps a file that is not there from passing for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Write(const char* Name, const QByteArray& Data) const {
    QFile f(Path(Name));
    // A failed ASSERT leaves this function but not the test that called it, which then goes on
    // without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
  }
  QTemporaryDir FDir;
};

TEST_F(ConvertTest, HelpAndCommandLineErrors) {
  struct Case {
    QStringList Args;
    int Code;
    bool UsageOnStdout;
  };
  // Help is a success and goes to standard output. Too few or too many arguments and an unknown
  // option end with code 2 and put the usage text on standard error.
  const Case cases[] = {
      {{"--help"}, 0, true},    {{"-h"}, 0, true},           {{}, 2, false},
      {{"only-one"}, 2, false}, {{"a", "b", "c"}, 2, false}, {{"--bogus", "a", "b"}, 2, false},
  };
  for (const Case& c : cases) {
    const ConvertRun run = RunConvert(c.Args);
    EXPECT_EQ(run.Code, c.Code) << c.Args.join(' ').toStdString();
    EXPECT_EQ(run.Out.contains("usage: planora-convert"), c.UsageOnStdout) << c.Args.join(' ').toStdString();
    if (c.Code != 0) {
      EXPECT_TRUE(run.Err.contains("usage: planora-convert")) << c.Args.join(' ').toStdString();
    }
  }
}

TEST_F(ConvertTest, PanelFileRoundTripsThroughFilesAndPipes) {
  Write("in.txt", kText2);
  ASSERT_EQ(RunConvert({Path("in.txt"), Path("out.pnl")}).Code, 0);
  const QByteArray panel = Read("out.pnl");
  EXPECT_TRUE(panel.startsWith("TPF0"));
  EXPECT_EQ(panel.back(), '\0');
  // One signature for each of the two records, followed by the single zero byte that ends the
  // list.
  EXPECT_EQ(panel.count("TPF0"), 2);

  // No option names the direction: the same arguments turn text into binary and binary into text,
  // depending on what comes in.
  const ConvertRun back = RunConvert({"-", "-"}, panel);
  EXPECT_EQ(back.Code, 0) << back.Err.toStdString();
  EXPECT_EQ(back.Out, kText2);
}

TEST_F(ConvertTest, ComponentStreamIsOneRecordWithoutListEnd) {
  const ConvertRun bin = RunConvert({"--component", "-", "-"}, kText);
  ASSERT_EQ(bin.Code, 0) << bin.Err.toStdString();
  // The panel file of the same object is this record plus the end byte, so cutting off one byte
  // has to give an equal result.
  EXPECT_EQ(bin.Out, ConvertRun::Panel(kText).chopped(1));

  const ConvertRun text = RunConvert({"--component", "-", "-"}, bin.Out);
  EXPECT_EQ(text.Code, 0) << text.Err.toStdString();
  EXPECT_EQ(text.Out, kText);

  // The panel reading of a component stream lacks the list end, and the
  // component reading of a panel file has a byte too many: both refuse.
  EXPECT_EQ(RunConvert({"-", "-"}, bin.Out).Code, 1);
  EXPECT_EQ(RunConvert({"--component", "-", "-"}, bin.Out + '\0').Code, 1);
  // A component stream holds a single record, so text with two objects is refused.
  EXPECT_EQ(RunConvert({"--component", "-", "-"}, kText2).Code, 1);
}

// The block of locked controls after a design's records travels both ways,
// in a panel file and in a component stream, as one last object block in
// text; data after it is refused.
TEST_F(ConvertTest, LocksTravelBothWays) {
  const QByteArray Locks = "object TPlanoraLocks\r\n  Names = (\r\n    'Panel1'\r\n    'Button1')\r\nend\r\n";
  // The length is given because the data contains zero bytes: 4 for the tag, 4 for the count 2, 1
  // + 6 for Panel1 and 1 + 7 for Button1 make 23. The literal is split before Button1 because B is
  // a hex digit and would be taken into the escape.
  const QByteArray Block(
      "PLCK\x02\0\0\0\x06Panel1\x07"
      "Button1",
      23);
  struct Case {
    const char* What;
    QStringList Options;
    QByteArray Text;
    QByteArray Binary;
  };
  // The second design has no Button1 although the locks name it. The names are carried over as
  // they stand, without being matched to the objects.
  const Case cases[] = {
      {"panel file", {}, kText2 + Locks, ConvertRun::Panel(kText2) + Block},
      {"component stream", {"--component"}, kText + Locks, ConvertRun::Panel(kText).chopped(1) + Block},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const ConvertRun bin = RunConvert(c.Options + QStringList{"-", "-"}, c.Text);
    EXPECT_EQ(bin.Code, 0) << bin.Err.toStdString();
    EXPECT_EQ(bin.Out, c.Binary);
    const ConvertRun text = RunConvert(c.Options + QStringList{"-", "-"}, c.Binary);
    EXPECT_EQ(text.Code, 0) << text.Err.toStdString();
    EXPECT_EQ(text.Out, c.Text);
    const ConvertRun trailing = RunConvert(c.Options + QStringList{"-", "-"}, c.Binary + "x");
    EXPECT_EQ(trailing.Code, 1);
    EXPECT_TRUE(trailing.Err.contains("Data after the design")) << trailing.Err.toStdString();
    EXPECT_TRUE(trailing.Out.isEmpty());
  }
}

TEST_F(ConvertTest, BadInputAndUnwritableOutput) {
  struct Case {
    const char* What;
    QByteArray Input;
    int Code;
  };
  const QByteArray panel = ConvertRun::Panel(kText);
  const Case cases[] = {
      {"bad text", "object Panel1: TPanel\r\n  Left = \r\n", 1},
      {"truncated panel", panel.left(panel.size() - 6), 1},
      {"panel without list end", panel.chopped(1), 1},
      {"data after list end", panel + "x", 1},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that one case cannot spoil the check of the next.
    Write("out.txt", "keep");
    const ConvertRun run = RunConvert({"-", Path("out.txt")}, c.Input);
    EXPECT_EQ(run.Code, c.Code) << c.What;
    EXPECT_TRUE(run.Err.startsWith("planora-convert: ")) << c.What;
    // Nothing is written over the output when the input fails.
    EXPECT_EQ(Read("out.txt"), QByteArray("keep")) << c.What;
  }
  EXPECT_EQ(RunConvert({Path("missing.pnl"), Path("out.txt")}).Code, 1);
  // The input is good here and the output cannot be created, which has a code of its own, 3, apart
  // from the 1 for input that cannot be read or converted.
  EXPECT_EQ(RunConvert({"-", Path("no/such/dir/out.pnl")}, kText).Code, 3);
}

}  // namespace
