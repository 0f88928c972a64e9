#pragma once
// Snaplines: the lines of the controls beside a dragged control or group,
// sorted once when the drag starts, so that each mouse move finds the line
// nearest to each edge by a binary search, however many siblings there are.
#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "designer/Planora.h"

// Kinds of line on one axis: the low edge (left, top), the centre, the high
// edge (right, bottom; exclusive, as bounds are). An edge snaps only to
// lines of its own kind.
enum TSnapKind { skLow, skCentre, skHigh };

// A line that holds: where it is on its axis and what it joins the dragged
// control to (a sibling's bounds, or the parent's client area).
struct TSnapHit {
  bool Found = false;
  int Shift = 0;  // to add to the dragged edge
  TSnapKind Kind = skLow;
  int Value = 0;
  TRect Other;
};

class TSnapIndex {
 public:
  // The lines of Parent's client edges and of its visible controls but
  // those in Moving (and the grab handles).
  TSnapIndex(TWinControl* Parent, const std::unordered_set<TControl*>& Moving);
  TWinControl* Parent() const { return FParent; }
  // The line nearest to one of Edges (indexed by kind; only the kinds in
  // Kinds, a mask of 1 << kind) on the X axis (Vertical lines) or the Y
  // axis, no further than Distance. Of equally near lines the lower kind wins.
  TSnapHit Nearest(bool XAxis, const std::array<int, 3>& Edges, unsigned Kinds, int Distance) const;

 private:
  struct TLine {
    int Value;
    TRect Bounds;
    bool operator<(const TLine& O) const { return Value < O.Value; }
  };
  TWinControl* FParent;
  std::array<std::array<std::vector<TLine>, 3>, 2> FLines;  // [Y axis][kind]
};

// A snapline on screen: a segment in a window's client coordinates.
struct TSnapSegment {
  TWinControl* Window;
  TPoint From, To;  // both ends drawn
};

// What snapping keeps from the start of a drag: the control pressed for a
// move (the one sized), the lines of its siblings (with the snaplines
// option), the bounds of what moves with it on its parent at the start, and
// the snaplines that hold now (drawn with the drag's frames).
struct TSnapState {
  TControl* Anchor = nullptr;
  std::unique_ptr<TSnapIndex> Index;
  TRect Box;
  std::vector<TSnapSegment> Segments;
};

// The lines of bounds R on one axis, indexed by kind.
std::array<int, 3> SnapEdges(const TRect& R, bool XAxis);
// The segment that shows a hit on Parent for the dragged bounds R.
TSnapSegment SnapSegment(TWinControl* Parent, bool XAxis, const TSnapHit& Hit, const TRect& R);
