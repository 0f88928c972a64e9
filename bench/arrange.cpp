// The commands that align, size, space and centre the selection, each on
// 1,000 selected controls, against one repaint of the base control (cursor
// off the design) measured just before each run; and redo against undo of
// the same step, alternately, in the same run. Each command is to cost below
// one repaint; its undo step keeps the members' bounds alone (about 0.3 to
// 0.45 of a repaint here; with a snapshot of every member's record it was
// 0.8 to 1.05).
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "designer/Planora.h"

using namespace bench;

namespace {

struct TCommand {
  TAlignCommand Command;
  const char* Name;
};

constexpr TCommand Commands[] = {
    {acLefts, "align lefts"},
    {acCenters, "align centres"},
    {acRights, "align rights"},
    {acTops, "align tops"},
    {acMiddles, "align middles"},
    {acBottoms, "align bottoms"},
    {acSameWidth, "same width"},
    {acSameHeight, "same height"},
    {acSameSize, "same size"},
    {acSpaceAcross, "space evenly across"},
    {acSpaceDown, "space evenly down"},
    {acCenterHorizontally, "centre horizontally"},
    {acCenterVertically, "centre vertically"},
};

constexpr int Count = 1000;
constexpr int Runs = 15;

}  // namespace

int main(int argc, char** argv) {
  StartApplication(argc, argv);
  TBoard B;
  BuildDesign(B.Form, B.Base, Count);
  Settle();
  TPlanora* D = B.Designer;
  TWinControl* Base = B.Base;
  D->SelectAll();
  const int Selected = D->GetControlCount();
  Settle();

  const TPoint Off = B.Form->ClientToScreen(Point(B.Form->ClientWidth() - 2, 2));
  const TPoint Over = Base->ClientToScreen(Point(Base->ClientWidth() - 4, Base->ClientHeight() - 4));
  auto PeerRepaint = [&] {
    MoveMouse(B.Form, Off);
    Settle();
    const auto Start = Clock::now();
    Base->Repaint();
    const double Spent = Micros(Start);
    MoveMouse(B.Form, Over);
    Settle();
    return Spent;
  };

  // Each run starts from the design as built: the step before is undone
  // (untimed) first. The cursor rests over the design, as when the user
  // picks the command from the design popup: the repaint comes with the
  // next paint, which brings the marks back with it.
  for (const TCommand& C : Commands) {
    std::vector<double> Peer;
    const std::vector<double> T = Time(
        Runs, [&](int) { D->AlignSelection(C.Command); },
        [&](int I) {
          if (I) D->Undo();
          Settle();
          Peer.push_back(PeerRepaint());
        });
    D->Undo();
    Settle();
    char Work[128];
    std::snprintf(Work, sizeof Work, "%s, %d selected (peer: base repaint)", C.Name, Selected);
    Row(Work, Median(T), Median(Peer), "us", 1, "cursor over the design");
  }

  // Undo and redo of the same step, in turns: each puts back what the other
  // took. Moving every control makes the step as large as a step gets.
  D->AlignSelection(acLefts);
  Settle();
  std::vector<double> Undo, Redo;
  for (int I = 0; I < Runs; ++I) {
    auto Start = Clock::now();
    D->Undo();
    Undo.push_back(Micros(Start));
    Settle();
    Start = Clock::now();
    D->Redo();
    Redo.push_back(Micros(Start));
    Settle();
  }
  char Work[128];
  std::snprintf(Work, sizeof Work, "Redo of align lefts, %d selected (peer: its Undo)", Selected);
  // The same work: each puts bounds back and keeps the bounds it replaces.
  Row(Work, Median(Redo), Median(Undo), "us", 1.5);
  return 0;
}
