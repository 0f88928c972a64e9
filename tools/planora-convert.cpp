// planora-convert: converts designs between the binary component stream and
// its object text, and exports them as Qt Designer forms.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <memory>

#include "UiExport.h"
#include "designer/Planora.h"
#include "toolkit/controls/Forms.h"

namespace {

// Exit codes, stable for scripts.
enum ExitCode { exitOk = 0, exitBadInput = 1, exitUsage = 2, exitCannotWrite = 3 };

const char kUsage[] =
    "usage: planora-convert [--component] IN OUT\n"
    "       planora-convert [--ui] IN OUT.ui\n"
    "       planora-convert --help\n"
    "\n"
    "Converts a design between its binary form and object text; the input's\n"
    "signature (TPF0) decides the direction. IN or OUT may be - for standard\n"
    "input or output. A design's locked controls go both ways: after its\n"
    "records in binary, as a last object block TPlanoraLocks in text.\n"
    "\n"
    "With OUT ending in .ui (or with --ui), writes the panel file IN (or its\n"
    "object text) as a Qt Designer form: controls become the Qt widgets that\n"
    "stand for them; those without one become a QFrame whose dynamic property\n"
    "planoraClass names the control's class.\n"
    "\n"
    "  --component  the binary side is one component stream (a single record\n"
    "               with no list end), as the class library stores its forms,\n"
    "               rather than a panel file (records, then a list end)\n"
    "  --ui         write a Qt Designer form whatever OUT's name\n"
    "  -h, --help   show this text\n"
    "\n"
    "Exit codes: 0 converted, 1 the input cannot be read or is damaged,\n"
    "2 bad command line, 3 the output cannot be written.\n";

// Carries a failure from the place it is found to main, which prints Message after the program's
// name and returns Code as the process's exit status.
struct Failure {
  ExitCode Code;
  QByteArray Message;
};

// Takes the whole input into memory and closes the file on return. WriteOutput opens OUT only
// later, so IN and OUT may name the same file.
QByteArray ReadInput(const QString& Name) {
  QFile file;
  // The comma expression sets the name first and then yields the result of open, so both branches
  // give one bool.
  const bool ok = Name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                             : (file.setFileName(Name), file.open(QIODevice::ReadOnly));
  if (!ok) throw Failure{exitBadInput, Name.toLocal8Bit() + ": cannot open: " + file.errorString().toLocal8Bit()};
  QByteArray data = file.readAll();
  // readAll has no failure result of its own: a broken read looks like a short or empty file, and
  // only error() tells them apart.
  if (file.error() != QFileDevice::NoError)
    throw Failure{exitBadInput, Name.toLocal8Bit() + ": cannot read: " + file.errorString().toLocal8Bit()};
  return data;
}

void WriteOutput(const QString& Name, const QByteArray& Data) {
  QFile file;
  const bool ok = Name == QLatin1String("-") ? file.open(stdout, QIODevice::WriteOnly)
                                             : (file.setFileName(Name), file.open(QIODevice::WriteOnly));
  // The tests run in order and stop at the first failure. QFile buffers writes, so a full disk may
  // show only at flush; leaving that to the destructor would lose the error and report success. By
  // then open has already truncated an existing OUT.
  if (!ok || file.write(Data) != Data.size() || !file.flush())
    throw Failure{exitCannotWrite, Name.toLocal8Bit() + ": cannot write: " + file.errorString().toLocal8Bit()};
}

// The designer's conversion: records (up to the list end of a panel file,
// or one for a component stream), then the block of the locked controls
// where the design has any, and nothing after that.
QByteArray Convert(TMemoryStream& Input, bool Binary, bool Component) {
  TMemoryStream output;
  if (Binary) TPlanora::DesignBinaryToText(&Input, &output, Component);
  else TPlanora::DesignTextToBinary(&Input, &output, Component);
  return output.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  QStringList files;
  bool component = false;
  bool ui = false;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // Help ends the run at once, before the files are counted, so it succeeds without IN and OUT.
    // An unknown option earlier on the line still wins with exitUsage.
    if (!optionsDone && (arg == QLatin1String("-h") || arg == QLatin1String("--help"))) {
      std::fputs(kUsage, stdout);
      return exitOk;
    } else if (!optionsDone && arg == QLatin1String("--component")) {
      component = true;
    } else if (!optionsDone && arg == QLatin1String("--ui")) {
      ui = true;
    } else if (!optionsDone && arg == QLatin1String("--")) {
      // What follows is taken as file names even with a leading dash: "-- --ui out.txt" reads a
      // file called --ui. A lone "-" still means standard input or output.
      optionsDone = true;
    } else if (!optionsDone && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
      std::fprintf(stderr, "planora-convert: unknown option %s\n%s", argv[i], kUsage);
      return exitUsage;
    } else {
      files << arg;
    }
  }
  if (files.size() != 2) {
    std::fputs(kUsage, stderr);
    return exitUsage;
  }
  const QString& in = files[0];
  const QString& out = files[1];
  // Decided after the loop, so the order of options and names doesn't matter. "Form.UI" counts
  // too, and --component with such a name is refused below.
  ui = ui || out.endsWith(QLatin1String(".ui"), Qt::CaseInsensitive);
  if (ui && component) {
    std::fprintf(stderr, "planora-convert: a Qt Designer form is made from a panel file, not a component stream\n");
    return exitUsage;
  }
  // The export builds the design's controls, which need the widget
  // application; nothing is shown, so no display is needed.
  std::unique_ptr<QCoreApplication> core;
  if (ui) {
    // Qt picks its platform plugin when the GUI application is created, so this must come before
    // Initialize. A value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize(argc, argv);
  } else {
    core = std::make_unique<QCoreApplication>(argc, argv);
  }
  try {
    const QByteArray data = ReadInput(in);
    TMemoryStream input;
    input.WriteBuffer(data.constData(), data.size());
    // Writing leaves the position at the end; without the rewind the conversion would start
    // reading after the data.
    input.SetPosition(0);
    // Whatever lacks the signature is treated as object text, empty input included.
    const bool binary = data.startsWith("TPF0");
    QByteArray result;
    try {
      // PanelFileToUi reads only the binary panel form, so object text is first turned into
      // records with a list end, hence the false for Component.
      if (ui) result = PanelFileToUi(binary ? data : Convert(input, false, false));
      else result = Convert(input, binary, component);
    } catch (const Exception& e) {
      throw Failure{exitBadInput, in.toLocal8Bit() + ": " + e.what()};
    }
    // Reached only once the conversion has succeeded, so damaged input leaves an existing OUT
    // untouched.
    WriteOutput(out, result);
  } catch (const Failure& f) {
    std::fprintf(stderr, "planora-convert: %s\n", f.Message.constData());
    return f.Code;
  }
  return exitOk;
}
