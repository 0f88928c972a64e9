#pragma once
// The designer's own machinery, shared by its sources and by no host: the
// batches that gather selection steps and repaints, and the helpers behind
// the lookup of the control under the cursor and the design menu.
#include <unordered_set>
#include <vector>

#include "designer/Planora.h"
#include "toolkit/controls/Graphics.h"

// Adds many controls to the selection as one step: the marks of a multiple
// selection are painted once when the outermost batch ends, not after each
// control (they would be painted over and over, the same in the end).
class TSelectBatch {
 public:
  explicit TSelectBatch(TPlanora* Designer) : FDesigner(Designer) { ++Designer->FSelectBatch; }
  ~TSelectBatch();
  TSelectBatch(const TSelectBatch&) = delete;
  TSelectBatch& operator=(const TSelectBatch&) = delete;

 private:
  TPlanora* FDesigner;
};

// A command that may change what the design holds: the listeners hear of
// it once, when the outermost ends, however many controls it touched.
class TDesignChange {
 public:
  explicit TDesignChange(TPlanora* Designer) : FDesigner(Designer) { ++Designer->FDesignChanging; }
  ~TDesignChange() {
    if (--FDesigner->FDesignChanging == 0) FDesigner->DesignChanged();
  }
  TDesignChange(const TDesignChange&) = delete;
  TDesignChange& operator=(const TDesignChange&) = delete;

 private:
  TPlanora* FDesigner;
};

// Repaints the windows that RepaintControl asks for in a row once each, at
// the end, in one paint: a window repaints whole, so a second repaint draws
// the same. The marks of the selection that are asked for meanwhile are
// painted once, after that paint, which would wipe them. A command that
// changes many controls at once (paste, undo, aligning) asks for the
// repaints to come with the next paint instead: they would only paint what
// the command is about to change again, and the paint hook brings the marks
// back over them, in the same paint (a designer that does not get its form's
// paint messages paints at the end all the same).
class TRepaintBatch {
 public:
  explicit TRepaintBatch(TPlanora* Designer, bool Later = false);
  ~TRepaintBatch();
  void Add(TWinControl* W) { AddTo(FQueue, FQueued, W); }
  // Paints, with the batch's paint, what is waiting to be painted on the
  // window of W (and the others of its form), without repainting W whole.
  void AddPending(TWinControl* W);
  // Takes the marks at the given corners of a windowed member (flags of
  // 1 << the corner's kind), which lie on its own window, off the screen
  // with the batch's paint, and not the window whole: the area that they
  // span, meant for the corners along one edge.
  void WipeMarks(TWinControl* Member, unsigned Corners);
  // A window destroyed meanwhile is not repainted.
  void Forget(TComponent* C);
  // The marks of the selection are to come after the batch's paint, or
  // with the next paint.
  void WantMarks() { FMarksWanted = true; }
  TRepaintBatch(const TRepaintBatch&) = delete;
  TRepaintBatch& operator=(const TRepaintBatch&) = delete;

 private:
  using TSet = std::unordered_set<const TComponent*>;
  static void AddTo(std::vector<TWinControl*>& List, TSet& Set, TWinControl* W) {
    if (Set.insert(W).second) List.push_back(W);
  }
  TPlanora* FDesigner;
  bool FLater;
  bool FMarksWanted = false;
  std::vector<TWinControl*> FQueue;  // to repaint whole
  TSet FQueued;
  std::vector<TWinControl*> FPartly;  // to paint what waits on them, not whole
  TSet FPartlyQueued;
};

// Paints the corner marks of selected controls, keeping the device context
// of the last window drawn on for the next control with marks there.
class TMarkPainter {
 public:
  explicit TMarkPainter(TPlanora* Designer) : FDesigner(Designer) {}
  ~TMarkPainter();
  void Paint(TControl* Control);
  TMarkPainter(const TMarkPainter&) = delete;
  TMarkPainter& operator=(const TMarkPainter&) = delete;

 private:
  void Release();
  TPlanora* FDesigner;
  // Painting marks moves no window: the device contexts of many members
  // share what covers their windows.
  TSteadyWindows FSteady;
  HWND FWnd = nullptr;
  HDC FDC = nullptr;
  TCanvas FCanvas;
};

// The deepest control under screen point P inside W, hidden and disabled
// ones included.
TControl* FindDeepestControl(TWinControl* W, const TPoint& P);
// The screen rectangle from a control's client origin, of its width and height.
TRect ControlScreenRect(TControl* K);
// Appends the designer's three arrangement items to its DesignPopup.
void AddDesignPopupItems(TPlanora* Designer);
