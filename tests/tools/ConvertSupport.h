#pragma once
// Runs the planora-convert program of this build.
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

struct ConvertRun {
  int Code = -1;
  QByteArray Out;
  QByteArray Err;
  // The panel file of one object text, as the tool makes it.
  static QByteArray Panel(const QByteArray& Text);
};

inline ConvertRun RunConvert(const QStringList& Args, const QByteArray& Stdin = {}) {
  QProcess p;
  p.start(QString::fromLocal8Bit(qgetenv("PLANORA_CONVERT")), Args);
  ConvertRun run;
  if (!p.waitForStarted(-1)) {
    ADD_FAILURE() << "planora-convert did not start; PLANORA_CONVERT=" << qgetenv("PLANORA_CONVERT").constData();
    return run;
  }
  p.write(Stdin);
  p.closeWriteChannel();
  p.waitForFinished(-1);
  run.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.Out = p.readAllStandardOutput();
  run.Err = p.readAllStandardError();
  return run;
}

inline QByteArray ConvertRun::Panel(const QByteArray& Text) { return RunConvert({"-", "-"}, Text).Out; }
