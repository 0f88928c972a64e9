// Object text speed: converts a large object text (about 10 MB, many nested
// components) to binary and back, with our converter and with the reference
// converter built from ../shared/tools/refconv, and prints the ratios
// (ours / reference; below 1 is faster). Each side reads and writes files.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchSupport.h"
#include "toolkit/core/ObjectText.h"

namespace {

// Grows the text by whole panel blocks, each with a label nested inside. The size is tested only
// before a block is added, so the result ends somewhat past targetBytes and every "object" still
// has its "end". Nothing is random: the same target gives the same bytes on each run.
QByteArray makeText(int targetBytes) {
  QByteArray t = "object Form1: TForm1\r\n  Left = 192\r\n  Top = 107\r\n  Caption = 'Bench'\r\n";
  int n = 0;
  while (t.size() < targetBytes) {
    ++n;
    const QByteArray id = QByteArray::number(n);
    // Names and TabOrder use n itself and so stay distinct, while the positions wrap: panel 6000
    // gets Left = 6000 % 500 = 0 and Top = 42000 % 40000 = 2000.
    t += "  object Panel" + id +
         ": TPanel\r\n"
         "    Left = " +
         QByteArray::number(n % 500) +
         "\r\n"
         "    Top = " +
         QByteArray::number(n * 7 % 40000) +
         "\r\n"
         "    Width = 185\r\n    Height = 41\r\n"
         "    Caption = 'Panel number " +
         id +
         " it'#39's'\r\n"
         "    Color = clBtnFace\r\n"
         "    Font.Style = [fsBold, fsItalic]\r\n"
         "    Ratio = 1.250000000000000000\r\n"
         "    TabOrder = " +
         id +
         "\r\n"
         "    object Label" +
         id +
         ": TLabel\r\n"
         "      Left = 8\r\n      Top = 12\r\n"
         "      Caption = #1055#1088#1080#1074#1077#1090' " +
         id +
         "'\r\n"
         "      Lines.Strings = (\r\n        'first line'\r\n        'second line')\r\n"
         "      Glyph.Data = {0A0B0C0D0E0F10111213}\r\n"
         "      OnClick = Label" +
         id +
         "Click\r\n"
         "    end\r\n"
         "  end\r\n";
  }
  return t + "end\r\n";
}

QByteArray readFile(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Milliseconds from before the input is loaded until the output is saved, so that file access
// counts here as it does for the reference process.
double timeOurs(bool toBinary, const QString& in, const QString& out) {
  QElapsedTimer t;
  t.start();
  TMemoryStream input, output;
  input.LoadFromFile(in);
  if (toBinary) ObjectTextToBinary(&input, &output);
  else ObjectBinaryToText(&input, &output);
  output.SaveToFile(out);
  return double(t.nsecsElapsed()) / 1e6;
}

// Milliseconds for one blocking run of the converter, process start included. Any exit code but 0,
// which covers a program that crashes or can't be started, gives -1 instead of a time.
double timeRef(const QString& ref, bool toBinary, const QString& in, const QString& out) {
  QElapsedTimer t;
  t.start();
  if (QProcess::execute(ref, {toBinary ? QStringLiteral("t2b") : QStringLiteral("b2t"), in, out}) != 0) return -1;
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The repository: PLANORA_SOURCE_DIR, else where this file was compiled.
  const QByteArray env = qgetenv("PLANORA_SOURCE_DIR");
  const QString top = env.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/..")
                                    : QString::fromLocal8Bit(env);
  const QString shared = QDir(top).absoluteFilePath(QStringLiteral("../shared"));
  // Holds every file of the run and is removed with its contents when main returns.
  QTemporaryDir dir;
  QProcess build;
  build.start(QStringLiteral("sh"),
              {shared + QStringLiteral("/tools/refconv/build.sh"), dir.filePath(QStringLiteral("ref"))});
  build.waitForFinished(600000);
  // The script reports on its standard output where the converter is; trimming drops the line end,
  // which would otherwise become part of the path.
  const QString ref = QString::fromLocal8Bit(build.readAllStandardOutput()).trimmed();
  if (build.exitCode() != 0 || !QFile::exists(ref)) {
    // A machine without the reference skips the comparison and exits with 0, so this doesn't count
    // as a failure.
    bench::Note("objecttext: reference converter not available (needs fpc); nothing compared");
    return 0;
  }
  const QString text = dir.filePath(QStringLiteral("big.txt"));
  const QString refBin = dir.filePath(QStringLiteral("ref.bin")), ourBin = dir.filePath(QStringLiteral("our.bin"));
  const QString refTxt = dir.filePath(QStringLiteral("ref.txt")), ourTxt = dir.filePath(QStringLiteral("our.txt"));
  {
    // The inner scope closes the file, which flushes the buffered text before another process
    // reads it.
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(makeText(10 * 1000 * 1000));
  }
  const int rounds = 5;
  // Index 0 is text to binary, 1 the way back. The huge start values give way to the first
  // measurement.
  double ours[2] = {1e30, 1e30}, theirs[2] = {1e30, 1e30};
  // The two sides take turns, so a slow spell of the machine touches both, and the fastest of the
  // five rounds is kept.
  for (int i = 0; i < rounds; ++i) {
    theirs[0] = std::min(theirs[0], timeRef(ref, true, text, refBin));
    ours[0] = std::min(ours[0], timeOurs(true, text, ourBin));
    theirs[1] = std::min(theirs[1], timeRef(ref, false, refBin, refTxt));
    // Reads the reference's binary, not our own, so both sides convert identical input even if the
    // binaries differ.
    ours[1] = std::min(ours[1], timeOurs(false, refBin, ourTxt));
  }
  const bool same = readFile(refBin) == readFile(ourBin);
  std::printf("objecttext: %lld bytes of text, %lld bytes of binary (binary %s the reference's)\n",
              (long long)QFile(text).size(), (long long)QFile(refBin).size(), same ? "equals" : "DIFFERS from");
  const std::string Note =
      same ? "files in and out; binary equals the reference's" : "binary DIFFERS from the reference's";
  bench::Row("ObjectTextToBinary, 10 MB of text (peer: reference converter)", ours[0], theirs[0], "ms", 0.5, Note);
  bench::Row("ObjectBinaryToText, back to 10 MB (peer: reference converter)", ours[1], theirs[1], "ms", 0.5, Note);
  // Only a difference in the binary makes the run fail; the speed ratios leave the exit code
  // alone.
  return same ? 0 : 1;
}
