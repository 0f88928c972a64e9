#pragma once
// What the benchmarks share: timing, the rows that bench/run gathers into
// its table, designs of a given number of controls, input through the
// message hook, and the process's peak memory.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/controls/Forms.h"
#include "toolkit/platform/Windows.h"

class TPlanora;

namespace bench {

using Clock = std::chrono::steady_clock;

// Microseconds since Start.
double Micros(Clock::time_point Start);
double Median(std::vector<double> V);

// Runs Body Runs times and answers each run's time in microseconds; Setup
// (untimed) runs before each.
std::vector<double> Time(int Runs, const std::function<void(int)>& Body, const std::function<void(int)>& Setup = {});

// One row of the table of bench/run. Figures are in Unit ("us", "ms", "MiB");
// Peer <= 0 means there is no peer figure. Target > 0 is the ratio the
// figure must stay below; 0 means the row has no target. The row is printed
// on stdout as "@row<TAB>..." for bench/run, which prints nothing else.
void Row(const std::string& Work, double Ours, double Peer, const char* Unit, double Target,
         const std::string& Note = std::string());
// A remark for the table (a row that could not be measured, say why).
void Note(const std::string& Text);

// Initializes the application on the offscreen platform (unless
// QT_QPA_PLATFORM says otherwise).
void StartApplication(int& argc, char** argv);
// Runs pending events until none is left.
void Settle();

// A shown form with a white base panel of 1000 x 760 and, when asked, a
// designer over it in edit mode. Freed with the object.
struct TBoard {
  explicit TBoard(bool WithDesigner = true);
  ~TBoard();
  TBoard(const TBoard&) = delete;
  TBoard& operator=(const TBoard&) = delete;
  TForm* Form = nullptr;
  TWinControl* Base = nullptr;
  TPlanora* Designer = nullptr;
};

// Fills Base with Count controls owned by Owner, in blocks of ten: a panel
// holding a label, a shape, a button, an edit, a second label and shape and
// a nested panel with a label and a shape. Blocks lie in a grid over the
// base's client area. Count is rounded up to whole blocks.
void BuildDesign(TComponent* Owner, TWinControl* Base, int Count);
// The controls lying on W, at every depth (grab handles not counted).
int CountControls(TWinControl* W);

// A message as the application's loop hands it to the hook, with the cursor
// at the screen point P.
void SendHook(unsigned Message, unsigned Keys, const TPoint& P);
// A mouse move at the screen point P into the top-level window of Form, as
// the window system delivers it: through Qt, the loop's event filter and the
// hook.
void MoveMouse(TForm* Form, const TPoint& P, bool LeftDown = false);
void PressMouse(TForm* Form, const TPoint& P);
void ReleaseMouse(TForm* Form, const TPoint& P);

// The process's peak resident set (VmHWM) and current resident set, MiB.
double PeakMiB();
double ResidentMiB();

// Runs this program again with Args and answers what the child printed on
// stdout as "@value <number>" (the first one), or -1 when it failed.
double RunChild(const std::vector<std::string>& Args);
// What a child prints for RunChild.
void ChildValue(double Value);

}  // namespace bench
