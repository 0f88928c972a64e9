#pragma once
// For the end-to-end tests: when PANELPAD_STATE_FILE names a file, panelpad
// keeps in it a plain-text account of its state (the chosen tool, the
// remembered file name, the Undo item, the design menu, where its buttons
// and its panel lie on the screen, the controls of the design, the recent
// files, the status bar, the caption being edited and the last error
// reported), rewritten whenever that changes.
#include <memory>

#include "toolkit/core/Classes.h"

class TMainForm;
class TTimer;

class TStateReport {
 public:
  // nullptr unless PANELPAD_STATE_FILE is set.
  static std::unique_ptr<TStateReport> FromEnvironment(TMainForm* Form);
  TStateReport(TMainForm* Form, const String& FileName);
  ~TStateReport();
  TStateReport(const TStateReport&) = delete;
  TStateReport& operator=(const TStateReport&) = delete;

  String Describe() const;

 private:
  void Tick();

  TMainForm* FForm;
  String FFileName;
  String FWritten;
  String FLastError;
  std::unique_ptr<TTimer> FTimer;
};
