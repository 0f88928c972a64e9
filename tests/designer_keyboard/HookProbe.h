#pragma once
// Watches the application's message hook from outside: for every message
// that passes, whether the hook consumed it and the wParam it carried on.
#include <vector>

#include "toolkit/controls/Forms.h"

namespace testsupport {

class THookProbe {
 public:
  struct TEntry {
    Cardinal Message = 0;
    WPARAM WParamIn = 0;   // as the loop made it
    WPARAM WParamOut = 0;  // as the hook left it
    bool Handled = false;
  };

  THookProbe() : FSaved(Application->OnMessage) {
    Application->OnMessage = [this](TMsg& Msg, bool& Handled) {
      // Logged also when a handler raises on the way.
      struct TLogOnExit {
        THookProbe* Probe;
        TMsg& Msg;
        bool& Handled;
        WPARAM In;
        ~TLogOnExit() { Probe->FLog.push_back({Msg.message, In, Msg.wParam, Handled}); }
      } Log{this, Msg, Handled, Msg.wParam};
      FSaved(Msg, Handled);
    };
  }
  ~THookProbe() { Application->OnMessage = FSaved; }
  THookProbe(const THookProbe&) = delete;
  THookProbe& operator=(const THookProbe&) = delete;

  // The messages of one number that came with this wParam.
  std::vector<TEntry> Find(Cardinal Message, WPARAM WParamIn) const {
    std::vector<TEntry> Result;
    for (const TEntry& E : FLog)
      if (E.Message == Message && E.WParamIn == WParamIn) Result.push_back(E);
    return Result;
  }
  std::vector<TEntry> Find(Cardinal Message) const {
    std::vector<TEntry> Result;
    for (const TEntry& E : FLog)
      if (E.Message == Message) Result.push_back(E);
    return Result;
  }
  void Clear() { FLog.clear(); }

 private:
  TMessageEvent FSaved;
  std::vector<TEntry> FLog;
};

}  // namespace testsupport
