// Designer time per mouse move while 1, 100 and 1,000 selected controls are
// dragged, against one repaint of the base control that carries them,
// measured in the same run. Messages go through the application's message
// hook as the loop hands them over.
#include <algorithm>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "designer/Planora.h"
#include "toolkit/controls/StdCtrls.h"

namespace {

void Measure(int Count) {
  bench::TBoard Board;
  TWinControl* Base = Board.Base;
  TPlanora* Designer = Board.Designer;
  // A grid of labels; the first one is pressed.
  const int Columns = 40;
  for (int I = 0; I < Count; ++I) {
    auto* Label = new TLabel(Board.Form);
    Label->SetName(QStringLiteral("Label%1").arg(I + 1));
    Label->SetAutoSize(false);
    Label->SetCaption(Label->Name());
    Label->SetBounds(20 + (I % Columns) * 24, 20 + (I / Columns) * 26, 22, 20);
    Label->SetParent(Base);
  }
  bench::Settle();
  // Selected as one step, which paints the marks once: adding one by one
  // repaints the marks of all the others each time, not what is measured here.
  Designer->SelectAll();

  const TPoint Down = Designer->GetControl(0)->ClientToScreen(Point(5, 5));
  bench::SendHook(WM_LBUTTONDOWN, MK_LBUTTON, Down);
  const std::vector<double> Moves = bench::Time(Count >= 1000 ? 60 : 300, [&](int I) {
    // Whole grid steps back and forth, so that every move redraws.
    const int Step = 8 * (1 + I % 4);
    bench::SendHook(WM_MOUSEMOVE, MK_LBUTTON, Point(Down.X + Step, Down.Y + Step));
  });
  // The release moves them all and repaints what they lie on.
  const auto Start = bench::Clock::now();
  bench::SendHook(WM_LBUTTONUP, 0, Down);
  bench::Settle();
  const double Release = bench::Micros(Start);

  const std::vector<double> Repaints = bench::Time(Count >= 1000  ? 3
                                                   : Count >= 100 ? 10
                                                                  : 100,
                                                   [&](int) { Base->Repaint(); });
  bench::Row("mouse move dragging " + std::to_string(Count) + " selected", bench::Median(Moves),
             bench::Median(Repaints), "us", Count == 100 ? 1.0 : 0.0,
             "peer: one repaint of the base control carrying them");
  bench::Row("release moving " + std::to_string(Count) + " selected", Release, bench::Median(Repaints), "us", 0.0,
             "the windows they lie on repaint once");
  Designer->SelectNone();
}

// Designer time per mouse move with snaplines on, less the same without, while
// one of 1,000 controls is dragged among the 999 others: the lookup of the
// lines and drawing those that hold. The peer is a repaint of the base control.
void MeasureSnaplines() {
  bench::TBoard Board;
  TWinControl* Base = Board.Base;
  TPlanora* Designer = Board.Designer;
  const int Count = 1000, Columns = 40;
  for (int I = 0; I < Count; ++I) {
    auto* Label = new TLabel(Board.Form);
    Label->SetName(QStringLiteral("Label%1").arg(I + 1));
    Label->SetAutoSize(false);
    Label->SetCaption(Label->Name());
    Label->SetBounds(20 + (I % Columns) * 24, 20 + (I / Columns) * 26, 22, 20);
    Label->SetParent(Base);
  }
  bench::Settle();
  const TPoint Down = Base->ClientToScreen(Point(25, 25));
  auto Moves = [&](bool Lines) {
    Designer->Options = Lines ? TPlanoraOptions{planoraSnaplines} : TPlanoraOptions{};
    bench::SendHook(WM_LBUTTONDOWN, MK_LBUTTON, Down);
    // Odd steps: the frame meets a line now and then, as a user's drag does.
    const std::vector<double> T = bench::Time(300, [&](int I) {
      const int Step = 3 + 7 * (I % 9);
      bench::SendHook(WM_MOUSEMOVE, MK_LBUTTON, Point(Down.X + Step, Down.Y + Step / 2));
    });
    bench::SendHook(WM_LBUTTONUP, MK_SHIFT, Down);  // ends without effect
    bench::Settle();
    return bench::Median(T);
  };
  const double Without = Moves(false);
  const double With = Moves(true);
  const std::vector<double> Repaints = bench::Time(3, [&](int) { Base->Repaint(); });
  bench::Row("snapline lookup per mouse move, 1,000 siblings", std::max(0.0, With - Without), bench::Median(Repaints),
             "us", 0.05, "peer: one repaint of the base control; ours: a move with snaplines less one without");
  Designer->Options = {planoraProportionalSizing, planoraSnapToGrid};
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartApplication(argc, argv);
  for (int Count : {1, 100, 1000}) Measure(Count);
  MeasureSnaplines();
  return 0;
}
