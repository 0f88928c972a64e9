#pragma once
// How the marks of a multiple selection get on and off the screen: they are
// painted straight onto the windows that carry them, taken off by repainting
// those windows, and brought back after paints that cover them. The repaints
// of the designer's commands are gathered into one paint by TRepaintBatch.
// The designer's other sources go through these two classes alone.
#include <unordered_set>
#include <vector>

#include "designer/Planora.h"
#include "toolkit/controls/Graphics.h"
#include "toolkit/platform/DeviceContext.h"

class TRepaintBatch;

// The colours of a 5 x 5 square: its fill and the two of its frame.
struct TSquareColors {
  TColor Fill, First, Second;
};

// A 5 x 5 square: filled, then a one-pixel two-colour frame on its border.
// Marks and grab handles look alike. A locked control's marks are hollow:
// the frame alone.
void PaintSquare(TCanvas* Canvas, int X, int Y, const TSquareColors& C, bool Hollow = false);

// The marks of one designer's selection; TPlanora owns one.
class TMarks {
 public:
  explicit TMarks(TPlanora* Designer) : FDesigner(Designer) {}
  ~TMarks();
  TMarks(const TMarks&) = delete;
  TMarks& operator=(const TMarks&) = delete;

  // Paints the marks of every member of a multiple selection, none while a
  // drag is on; inside a batch they come after its paint.
  void PaintAll();
  // Paints the four corner marks of Control.
  void Paint(TControl* Control);
  // Takes every mark off the screen by repainting each member, if marks
  // were painted since the members were last repainted.
  void Wipe();
  // The marks on the screen go with the members that carry them (their
  // windows freed, their places repainted): nothing is left to wipe.
  void Gone() { FOnScreen = false; }
  // Repaints Control (with Full, its place on its parent too): the
  // repaint wipes its marks, and its paints bring none back.
  void Repaint(TControl* Control, bool Full);
  // A paint of the design's windows may cover marks of any member: they
  // all come back once the whole paint is done, drawn once however many
  // windows it painted.
  void PaintAfterPaint();
  // Whether a paint message has nothing for the designer: it comes from the
  // designer's own repaints, or after a paint that asked for the marks.
  bool PaintHandled() const { return FRepainting != 0 || FAfterPaint; }
  // The designer is going: no marks come after a paint any more.
  void Stop();
  // A component destroyed is not repainted.
  void Forget(TComponent* C);

 private:
  friend class TRepaintBatch;
  TPlanora* FDesigner;
  // While members are repainted in a row: the outermost batch, which
  // repaints the windows each once.
  TRepaintBatch* FBatch = nullptr;
  int FRepainting = 0;  // inside Repaint or a batch's paint
  // Marks were painted since the members were last repainted: only then
  // has a repaint of every member anything to wipe.
  bool FOnScreen = false;
  // A paint asked for the marks to be drawn once it is done.
  bool FAfterPaint = false;
};

// Repaints the windows that the designer asks for in a row once each, at
// the end, in one paint: a window repaints whole, so a second repaint draws
// the same. The marks of the selection that are asked for meanwhile are
// painted once, after that paint, which would wipe them. A command that
// changes many controls at once (paste, undo, aligning) asks for the
// repaints to come with the next paint instead (Later): they would only
// paint what the command is about to change again, and the paint hook brings
// the marks back over them, in the same paint (a designer that does not get
// its form's paint messages paints at the end all the same).
class TRepaintBatch {
 public:
  explicit TRepaintBatch(TPlanora* Designer, bool Later = false);
  ~TRepaintBatch();
  TRepaintBatch(const TRepaintBatch&) = delete;
  TRepaintBatch& operator=(const TRepaintBatch&) = delete;
  // Paints, with the batch's paint, what is waiting to be painted on the
  // window of W (and the others of its form), without repainting W whole.
  void AddPending(TWinControl* W);
  // Changes the sizes of Members by DW and DH, painting only what the sizes
  // change: a resized panel keeps the rest of what it shows, so the marks
  // that a new size moves are wiped first, on every windowed member (its
  // parent's new size may align it anew, in the same direction). Repainting
  // each member's window whole cost about a repaint of the whole design per
  // key.
  void Resize(std::vector<TControl*> Members, int DW, int DH);
  // Takes the marks at the given corners of a windowed member (flags of
  // 1 << the corner's kind), which lie on its own window, off the screen
  // with the batch's paint, and not the window whole: the area that they
  // span, meant for the corners along one edge.
  void WipeMarks(TWinControl* Member, unsigned Corners);

 private:
  friend class TMarks;
  using TSet = std::unordered_set<const TComponent*>;
  void AddTo(std::vector<TWinControl*>& List, TSet& Set, TWinControl* W);
  void Add(TWinControl* W) { AddTo(FQueue, FQueued, W); }
  void Forget(TComponent* C);
  TPlanora* FDesigner;
  TMarks& FMarks;
  bool FLater;
  bool FMarksWanted = false;         // the marks come after the paint
  std::vector<TWinControl*> FQueue;  // to repaint whole
  TSet FQueued;
  std::vector<TWinControl*> FPartly;  // to paint what waits on them, not whole
  TSet FPartlyQueued;
  // Queued windows whose end the designer would not hear of otherwise
  // (a container's parts, such as a notebook's pages, made anew when a
  // snapshot is read back into it): watched while they wait.
  std::vector<TWinControl*> FWatched;
};
