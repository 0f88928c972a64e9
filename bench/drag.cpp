// Designer time per mouse move while 1, 100 and 1,000 selected controls are
// dragged, against one repaint of the base control that carries them,
// measured in the same run. Messages go through the application's message
// hook as the loop would hand them over.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "designer/Planora.h"
#include "toolkit/ExtCtrls.h"
#include "toolkit/StdCtrls.h"

namespace {

using Clock = std::chrono::steady_clock;

void Send(Cardinal Message, WPARAM Keys, const TPoint& P) {
  SetCursorPos(P.X, P.Y);
  TMsg Msg;
  TWinControl* Window = FindVCLWindow(P);
  Msg.hwnd = Window ? Window->Handle() : nullptr;
  Msg.message = Message;
  Msg.wParam = Keys;
  Msg.time = GetTickCount();
  Msg.pt = P;
  Application->DispatchHook(Msg);
}

// Median of a run of timings, in microseconds.
double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

template <class F>
std::vector<double> Time(int Runs, F&& Body) {
  std::vector<double> T;
  T.reserve(size_t(Runs));
  for (int i = 0; i < Runs; ++i) {
    const auto Start = Clock::now();
    Body(i);
    T.push_back(std::chrono::duration<double, std::micro>(Clock::now() - Start).count());
  }
  return T;
}

struct TResult {
  double Move;
  double Repaint;
};

TResult Measure(int Count) {
  auto* Form = new TForm(Application);
  Form->SetBounds(40, 40, 1000, 760);
  auto* Base = new TPanel(Form);
  Base->SetParent(Form);
  Base->SetBounds(0, 0, 1000, 760);
  Base->SetCaption(String());
  // A grid of labels; the first one is pressed.
  const int Columns = 40;
  for (int i = 0; i < Count; ++i) {
    auto* Label = new TLabel(Form);
    Label->SetName(QStringLiteral("Label%1").arg(i + 1));
    Label->SetAutoSize(false);
    Label->SetCaption(QStringLiteral("Label%1").arg(i + 1));
    Label->SetBounds(20 + (i % Columns) * 24, 20 + (i / Columns) * 26, 22, 20);
    Label->SetParent(Base);
  }
  auto* Designer = new TPlanora(Form);
  Designer->SetBaseControl(Base);
  Designer->SetEditMode(true);
  Form->Show();
  Base->SetFocus();
  Application->ProcessMessages();

  // Selected all at once: adding one by one repaints the marks of all the
  // others each time, which is not what is measured here.
  for (TControl* Control : Base->ControlList())
    if (!TPlanora::IsGrabHandle(Control)) Designer->Selection.push_back(Control);
  TControl* First = Designer->GetControl(0);
  const TPoint Down = First->ClientToScreen(Point(5, 5));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, Down);

  const int Moves = Count >= 1000 ? 60 : 300;
  const std::vector<double> MoveTimes = Time(Moves, [&](int i) {
    // Back and forth over whole grid steps, so that every move redraws.
    const int Step = 8 * (1 + i % 4);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Point(Down.X + Step, Down.Y + Step));
  });
  // Released with Shift: the drag ends without moving anything.
  Send(WM_LBUTTONUP, MK_SHIFT, Point(Down.X, Down.Y));
  Application->ProcessMessages();

  const std::vector<double> RepaintTimes = Time(Count >= 1000 ? 3 : Count >= 100 ? 10 : 100, [&](int) { Base->Repaint(); });

  // Each removal from a large selection repaints all members; not measured.
  Designer->Selection.clear();
  delete Form;
  Application->ProcessMessages();
  return {Median(MoveTimes), Median(RepaintTimes)};
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  Application->Initialize(argc, argv);
  std::printf("%-10s %16s %20s %10s\n", "selected", "move (us)", "base repaint (us)", "ratio");
  for (int Count : {1, 100, 1000}) {
    const TResult R = Measure(Count);
    std::printf("%-10d %16.1f %20.1f %10.3f\n", Count, R.Move, R.Repaint, R.Move / R.Repaint);
    std::fflush(stdout);
  }
  std::printf("target: with 100 selected, a move costs less than one repaint (ratio < 1)\n");
  return 0;
}
