// Interaction at scale: with 100, 1,000 and 10,000 controls on the base
// control, the cost of one routed mouse move, of one move while the whole
// selection is dragged, of SelectAll, of a rubber-band frame, of copying,
// pasting, taking an undo snapshot and undoing it, of the keys that move and
// size the selection, of the design menu's commands (aligning also with the
// paint that follows it), of deleting (also with the paint and the freeing
// that follow it), and of a repaint that brings the selection's marks back,
// each against one repaint of the base control (cursor off the design)
// measured just before each of its runs.
// Then the peak memory of a full undo history (256 entries of 100
// controls), in a child process.
#include <QCoreApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BenchSupport.h"
#include "designer/Planora.h"

using namespace bench;

namespace {

// Runs Body until Runs runs or about a second are spent; the median in us.
double Measure(int Runs, const std::function<void(int)>& Body, const std::function<void(int)>& Setup = {}) {
  std::vector<double> T;
  double Spent = 0;
  for (int I = 0; I < Runs && (I < 3 || Spent < 1e6); ++I) {
    if (Setup) Setup(I);
    const auto Start = Clock::now();
    Body(I);
    T.push_back(Micros(Start));
    Spent += T.back();
    if (Spent > 20e6) break;  // far too slow to repeat
  }
  return Median(T);
}

void SelectTopLevel(TPlanora* D) {
  D->SelectNone();
  for (TControl* C : std::vector<TControl*>(D->BaseControl()->ControlList()))
    if (!TPlanora::IsGrabHandle(C)) D->AddToSelection(C);
}

const char* const Works[] = {"routed mouse move",
                             "move while dragging",
                             "SelectAll",
                             "rubber-band frame",
                             "CopyToClipboard",
                             "PasteFromClipboard",
                             "AddUndo",
                             "Undo",
                             "move by a pixel (Ctrl+arrow)",
                             "size by a pixel (Shift+arrow)",
                             "AlignToGrid",
                             "BringToFront",
                             "SendToBack",
                             "DeleteSelection",
                             "repaint, the top-level controls selected",
                             "AlignToGrid and the paint that follows",
                             "PasteFromClipboard and the paint that follows",
                             "DeleteSelection and the paint that follows"};
constexpr int WorkCount = int(sizeof Works / sizeof Works[0]);

struct TFigures {
  double Peer[WorkCount] = {};  // the repaint each work is set against
  double Work[WorkCount] = {};
};

TFigures MeasureAt(int Count, const TFigures* Previous) {
  TFigures F;
  TBoard B;
  BuildDesign(B.Form, B.Base, Count);
  Settle();
  TPlanora* D = B.Designer;
  TWinControl* Base = B.Base;
  const int Runs = Count >= 10000 ? 5 : Count >= 1000 ? 15 : 40;
  // A step that took half a second with a tenth of the controls is left out
  // at this size, rather than waiting for it for minutes.
  auto Skip = [&](int Work) { return Previous && Previous->Work[Work] > 5e5; };

  // The peer of each work: a repaint of the base as the design is just
  // before it, with the cursor off the design (the paint messages then cost
  // the designer nothing); then the cursor goes back to where the work has
  // it. The commands leave the design changed (aligned panels overlap,
  // undone controls have new windows): a repaint measured once at the start
  // came out about a quarter cheaper than one of the design the last works
  // act on. The commands take a repaint before each of their runs, so that
  // a slow spell of the machine slows the work and its peer alike; the
  // mouse moves, a few microseconds each, take theirs before their series.
  const TPoint Off = B.Form->ClientToScreen(Point(B.Form->ClientWidth() - 2, 2));
  auto PeerRepaint = [&](const TPoint& Back) {
    MoveMouse(B.Form, Off);
    Settle();
    const auto Start = Clock::now();
    Base->Repaint();
    const double Spent = Micros(Start);
    MoveMouse(B.Form, Back);
    Settle();
    return Spent;
  };
  auto PeerFor = [&](int Work, const TPoint& Back) {
    std::vector<double> T;
    for (int I = 0; I < Runs; ++I) T.push_back(PeerRepaint(Back));
    F.Peer[Work] = Median(T);
  };
  // Work W timed as Measure does, each run after its peer's repaint.
  auto Paired = [&](int W, const TPoint& Back, const std::function<void(int)>& Body,
                    const std::function<void(int)>& Setup = {}) {
    std::vector<double> Peer;
    F.Work[W] = Measure(Runs, Body, [&](int I) {
      if (Setup) Setup(I);
      Peer.push_back(PeerRepaint(Back));
    });
    F.Peer[W] = Median(Peer);
  };
  PeerFor(0, Off);

  // Hover moves over the whole base, alternating between points.
  const TPoint Origin = Base->ClientToScreen(Point(0, 0));
  F.Work[0] = Measure(Runs * 20, [&](int I) {
    const TPoint P{Origin.X + 3 + (I * 37) % 990, Origin.Y + 3 + (I * 53) % 730};
    MoveMouse(B.Form, P);
  });

  // The top-level controls selected (what a drag of all keeps), pressed on
  // the first one's bare surface, then moves over whole grid steps.
  SelectTopLevel(D);
  Settle();
  const TPoint Down = D->GetControl(0)->ClientToScreen(Point(1, 1));
  if (!Skip(1)) {
    PeerFor(1, Off);
    PressMouse(B.Form, Down);
    F.Work[1] = Measure(Runs * 4, [&](int I) {
      const int Step = 8 * (1 + I % 4);
      MoveMouse(B.Form, Point(Down.X + Step, Down.Y + Step), true);
    });
    MoveMouse(B.Form, Down, true);
    ReleaseMouse(B.Form, Down);
    Settle();
  }

  if (!Skip(2))
    Paired(
        2, Down, [&](int) { D->SelectAll(); },
        [&](int) {
          D->SelectNone();
          Settle();
        });

  // A frame from the free strip at the bottom right across every control.
  if (!Skip(3)) {
    const TPoint From = Base->ClientToScreen(Point(Base->ClientWidth() - 4, Base->ClientHeight() - 4));
    const TPoint To = Base->ClientToScreen(Point(1, 1));
    Paired(
        3, Down,
        [&](int) {
          PressMouse(B.Form, From);
          MoveMouse(B.Form, Point((From.X + To.X) / 2, (From.Y + To.Y) / 2), true);
          MoveMouse(B.Form, To, true);
          ReleaseMouse(B.Form, To);
        },
        [&](int) {
          D->SelectNone();
          Settle();
        });
  }

  // Copy and paste all top-level controls with what lies on them; each
  // paste is taken away again before the next. The cursor rests over the
  // design, as when the keys do it (from a menu, paste and undo repaint at
  // once: the form's paints then do not reach the designer).
  const TPoint Over = Base->ClientToScreen(Point(Base->ClientWidth() - 4, Base->ClientHeight() - 4));
  if (!Skip(4)) {
    SelectTopLevel(D);
    Paired(4, Over, [&](int) { D->CopyToClipboard(); });
  }
  auto TakePasted = [&] {
    const std::vector<TControl*> Pasted = D->Selection;
    D->SelectNone();
    for (TControl* C : Pasted) delete C;
    D->ResetUndo();
    Settle();
  };
  if (!Skip(5) && !Skip(4)) {
    Paired(
        5, Over, [&](int) { D->PasteFromClipboard(); },
        [&](int I) {
          if (I) TakePasted();
        });
    TakePasted();
  }
  // Until the screen shows it: the windows of the pasted controls are made
  // from the loop (LateWindows), and the paste's repaint comes with the
  // next paint.
  if (!Skip(16) && !Skip(4)) {
    Paired(
        16, Over,
        [&](int) {
          D->PasteFromClipboard();
          Settle();
        },
        [&](int I) {
          if (I) TakePasted();
        });
    TakePasted();
  }

  // A snapshot of every control and its undo.
  if (!Skip(6) && !Skip(7)) {
    D->SelectNone();
    D->SelectAll();
    std::vector<double> Snap, Back, Peer;
    const int Rounds = Count >= 10000 ? 3 : Runs;
    for (int I = 0; I < Rounds; ++I) {
      Peer.push_back(PeerRepaint(Over));
      auto Start = Clock::now();
      D->AddUndo(ukMove);
      Snap.push_back(Micros(Start));
      Start = Clock::now();
      D->Undo();
      Back.push_back(Micros(Start));
      Settle();
      if (Snap.back() + Back.back() > 20e6) break;
    }
    F.Work[6] = Median(Snap);
    F.Work[7] = Median(Back);
    F.Peer[6] = F.Peer[7] = Median(Peer);
  }

  // The keys and the design menu's commands on the top-level controls, and
  // deleting them (each deletion is undone before the next).
  SelectTopLevel(D);
  Settle();
  // A repaint with the cursor over the design: every paint message passes
  // the designer, which brings the marks of the selection back.
  Paired(14, Over, [&](int) { Base->Repaint(); });
  Paired(8, Over, [&](int I) { I % 2 ? D->MoveLeft() : D->MoveRight(); });
  Paired(9, Over, [&](int I) { I % 2 ? D->ResizeLeft() : D->ResizeRight(); });
  // Each alignment has every member to move back: a pixel off the grid.
  Paired(
      10, Over, [&](int) { D->AlignToGrid(); },
      [&](int) {
        D->MoveRight();
        Settle();
      });
  // Until the screen shows it: with the cursor over the design the
  // alignment leaves its repaint to the next paint.
  Paired(
      15, Over,
      [&](int) {
        D->AlignToGrid();
        Settle();
      },
      [&](int) {
        D->MoveRight();
        Settle();
      });
  Paired(11, Over, [&](int) { D->BringToFront(); });
  Paired(12, Over, [&](int) { D->SendToBack(); });
  if (!Skip(13)) {
    D->ResetUndo();
    Paired(
        13, Over, [&](int) { D->DeleteSelection(); },
        [&](int I) {
          if (I) D->Undo();
          Settle();
        });
    D->Undo();
  }
  // Until the screen shows it and what the deletion left for later (the
  // windows, the controls' graphics objects) is freed.
  if (!Skip(17)) {
    D->ResetUndo();
    Settle();
    Paired(
        17, Over,
        [&](int) {
          D->DeleteSelection();
          Settle();
        },
        [&](int I) {
          if (I) D->Undo();
          Settle();
        });
    D->Undo();
  }
  return F;
}

// Child: the peak memory that a full undo history of 256 snapshots of 100
// controls adds.
int UndoMemoryChild() {
  TBoard B;
  BuildDesign(B.Form, B.Base, 100);
  Settle();
  B.Designer->SelectAll();
  if (B.Designer->GetControlCount() != 100) return 1;
  B.Designer->UndoLimit = 255;
  const double Before = ResidentMiB();
  for (int I = 0; I < 256; ++I) B.Designer->AddUndo(ukMove);
  if (B.Designer->UndoList.size() != 256) return 1;
  ChildValue(PeakMiB() - Before);
  return 0;
}

std::string Growth(double A, double B, double C) {
  char S[96];
  auto F = [](double X, double Y) { return X > 0 && Y > 0 ? Y / X : 0.0; };
  std::snprintf(S, sizeof S, "x%.1f, x%.1f per 10x controls", F(A, B), F(B, C));
  return S;
}

}  // namespace

int main(int argc, char** argv) {
  // As panelpad runs: a paste's windows are made from the loop.
  Application->SetLateWindows(true);
  StartApplication(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--undo-memory") == 0) return UndoMemoryChild();

  // --count N: figures at one size only (for profiling), not as rows.
  if (argc > 2 && std::strcmp(argv[1], "--count") == 0) {
    const TFigures F = MeasureAt(std::atoi(argv[2]), nullptr);
    for (int W = 0; W < WorkCount; ++W)
      std::printf("%s %.0f us (repaint %.0f us, %.3f)\n", Works[W], F.Work[W], F.Peer[W], F.Work[W] / F.Peer[W]);
    return 0;
  }
  const int Counts[] = {100, 1000, 10000};
  TFigures F[3];
  for (int K = 0; K < 3; ++K) {
    F[K] = MeasureAt(Counts[K], K ? &F[K - 1] : nullptr);
    std::fprintf(stderr, "scale: %d controls done\n", Counts[K]);
  }
  for (int W = 0; W < WorkCount; ++W) {
    for (int K = 0; K < 3; ++K) {
      const double Ours = F[K].Work[W];
      double Target = 0;
      if (W == 0 && Counts[K] == 10000) Target = 0.05;
      if (W > 0 && W < 14 && Counts[K] == 1000) Target = 1;
      if ((W == 5 || W == 13) && Counts[K] == 1000) Target = 0.8;
      std::string Note;
      if (Ours <= 0) Note = "left out: too slow at the smaller size";
      else if ((W == 5 || W == 7 || W >= 8) && K == 1) Note = "cursor over the design";
      if (K == 2) {
        const std::string G = Growth(F[0].Work[W], F[1].Work[W], F[2].Work[W]);
        Note = Note.empty() ? G : Note + "; " + G;
      }
      char Work[96];
      std::snprintf(Work, sizeof Work, "%s, %d controls (peer: base repaint)", Works[W], Counts[K]);
      Row(Work, Ours, F[K].Peer[W], "us", Target, Note);
    }
  }
  const double Undo = RunChild({"--undo-memory"});
  Row("peak memory, undo history 256 x 100 controls", Undo, 0, "MiB", 0, Undo < 0 ? "child failed" : "");
  return 0;
}
