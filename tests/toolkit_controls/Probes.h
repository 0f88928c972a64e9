#pragma once
// Small controls for the toolkit tests: a windowed one that counts what
// reaches it, and a non-windowed one that paints itself in one colour.
#include <vector>

#include "support/TestSupport.h"
#include "toolkit/platform/DeviceContext.h"

namespace probes {

class TProbe : public TCustomControl {
 public:
  TProbe(TWinControl* Parent, int L, int T, int W, int H, TColor C = clWhite) : TCustomControl(Parent) {
    SetParent(Parent);
    SetBounds(L, T, W, H);
    SetColor(C);
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++Downs; };
    OnClick = [this](TObject*) { ++Clicks; };
    OnKeyDown = [this](TObject*, Word& Key, TShiftState) { Keys.push_back(Key); };
  }
  int Downs = 0;
  int Clicks = 0;
  std::vector<Word> Keys;
};

class TBlock : public TGraphicControl {
 public:
  TBlock(TWinControl* Parent, int L, int T, int W, int H, TColor C) : TGraphicControl(Parent), FFill(C) {
    SetParent(Parent);
    SetBounds(L, T, W, H);
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(FFill);
    Canvas()->FillRect(ClientRect());
  }

 private:
  TColor FFill;
};

// Records every message the hook sees; Swallow decides Handled, Change may
// change the message on its way.
struct THookRecorder {
  std::vector<TMsg> Messages;
  std::function<bool(const TMsg&)> Swallow = [](const TMsg&) { return false; };
  std::function<void(TMsg&)> Change = [](TMsg&) {};
  TMessageEvent Saved = Application->OnMessage;
  THookRecorder() {
    Application->OnMessage = [this](TMsg& Msg, bool& Handled) {
      Messages.push_back(Msg);
      Handled = Swallow(Msg);
      Change(Msg);
    };
  }
  ~THookRecorder() { Application->OnMessage = Saved; }
  std::vector<TMsg> Of(Cardinal Message) const {
    std::vector<TMsg> r;
    for (const TMsg& m : Messages)
      if (m.message == Message) r.push_back(m);
    return r;
  }
};

inline int LoWord(LPARAM l) { return std::int16_t(l & 0xFFFF); }
inline int HiWord(LPARAM l) { return std::int16_t((std::uint32_t(l) >> 16) & 0xFFFF); }

}  // namespace probes
