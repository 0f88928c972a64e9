// Snapping of moves and sizes: to grid points, to the snaplines of the
// siblings and the parent's client edges, and the feedback a host hears.
#include "designer/internal/Snapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "designer/internal/Machinery.h"

namespace {

// Nearest multiple of Step, ties to the even multiple; a step below 1 acts as 1.
int NearestMultiple(int Value, int Step) {
  if (Step < 1) Step = 1;
  return int(std::nearbyint(double(Value) / double(Step))) * Step;
}

// The drag offset snaps, not the position.
int SnapOffset(int Delta, int Grid) { return NearestMultiple(Delta, Grid); }

// The offset that puts Edge + Delta on the grid.
int SnapToPoint(int Edge, int Delta, int Grid) { return NearestMultiple(Edge + Delta, Grid) - Edge; }

// Which edge of a control the handle drags on one axis: low, high, or none (-1).
int HandleEdge(THandleKind Handle, bool XAxis) {
  if (XAxis) {
    switch (Handle) {
      case hkNW:
      case hkW:
      case hkSW: return skLow;
      case hkNE:
      case hkE:
      case hkSE: return skHigh;
      default: return -1;
    }
  }
  switch (Handle) {
    case hkNW:
    case hkN:
    case hkNE: return skLow;
    case hkSW:
    case hkS:
    case hkSE: return skHigh;
    default: return -1;
  }
}

constexpr unsigned AllKinds = 1u << skLow | 1u << skCentre | 1u << skHigh;

}  // namespace

std::array<int, 3> SnapEdges(const TRect& R, bool XAxis) {
  if (XAxis) return {R.Left, R.Left + (R.Right - R.Left) / 2, R.Right};
  return {R.Top, R.Top + (R.Bottom - R.Top) / 2, R.Bottom};
}

TSnapIndex::TSnapIndex(TWinControl* Parent, const std::unordered_set<TControl*>& Moving) : FParent(Parent) {
  const TRect Client = Rect(0, 0, Parent->ClientWidth(), Parent->ClientHeight());
  for (bool XAxis : {true, false}) {
    auto& Lines = FLines[XAxis ? 0 : 1];
    const std::array<int, 3> E = SnapEdges(Client, XAxis);
    Lines[skLow].push_back({E[skLow], Client});
    Lines[skHigh].push_back({E[skHigh], Client});
  }
  for (TControl* C : Parent->ControlList()) {
    if (Moving.count(C) || TPlanora::IsGrabHandle(C) || !C->Visible()) continue;
    const TRect B = C->BoundsRect();
    for (bool XAxis : {true, false}) {
      const std::array<int, 3> E = SnapEdges(B, XAxis);
      for (int K = skLow; K <= skHigh; ++K) FLines[XAxis ? 0 : 1][size_t(K)].push_back({E[size_t(K)], B});
    }
  }
  // Stable: of the lines at one place, the first control in child order is
  // the one a line is drawn to.
  for (auto& Axis : FLines)
    for (auto& Lines : Axis) std::stable_sort(Lines.begin(), Lines.end());
}

TSnapHit TSnapIndex::Nearest(bool XAxis, const std::array<int, 3>& Edges, unsigned Kinds, int Distance) const {
  TSnapHit Best;
  if (Distance < 0) return Best;
  for (int K = skLow; K <= skHigh; ++K) {
    if (!(Kinds & 1u << K)) continue;
    const std::vector<TLine>& Lines = FLines[XAxis ? 0 : 1][size_t(K)];
    const int Edge = Edges[size_t(K)];
    auto It = std::lower_bound(Lines.begin(), Lines.end(), TLine{Edge, {}});
    // The nearest is the first at or after the edge, or the last before it
    // (the first of its run of equal lines).
    const TLine* Found = nullptr;
    if (It != Lines.end()) Found = &*It;
    if (It != Lines.begin()) {
      auto Before = std::prev(It);
      if (!Found || Edge - Before->Value < Found->Value - Edge) {
        Before = std::lower_bound(Lines.begin(), Before, *Before);
        Found = &*Before;
      }
    }
    if (!Found) continue;
    const int Shift = Found->Value - Edge;
    if (std::abs(Shift) > Distance || (Best.Found && std::abs(Shift) >= std::abs(Best.Shift))) continue;
    Best = {true, Shift, TSnapKind(K), Found->Value, Found->Bounds};
  }
  return Best;
}

TSnapSegment SnapSegment(TWinControl* Parent, bool XAxis, const TSnapHit& Hit, const TRect& R) {
  // A high edge is exclusive: its line lies on the last pixels inside.
  const int At = Hit.Kind == skHigh ? Hit.Value - 1 : Hit.Value;
  if (XAxis) {
    const int Top = std::min(R.Top, Hit.Other.Top), Bottom = std::max(R.Bottom, Hit.Other.Bottom);
    return {Parent, Point(At, Top), Point(At, Bottom - 1)};
  }
  const int Left = std::min(R.Left, Hit.Other.Left), Right = std::max(R.Right, Hit.Other.Right);
  return {Parent, Point(Left, At), Point(Right - 1, At)};
}

// ---------------------------------------------------------------- the designer's side

void TPlanora::StartSnapping(TControl* Anchor) {
  StopSnapping();
  FSnap->Anchor = Anchor;
  if (!Anchor || !Anchor->Parent()) return;
  TWinControl* Parent = Anchor->Parent();
  std::unordered_set<TControl*> Moving;
  if (FMouseStatus == msSizing) {
    Moving.insert(Anchor);
    FSnap->Box = Anchor->BoundsRect();
  } else {
    // A group snaps by the bounds of its members on the pressed control's parent.
    bool First = true;
    for (TControl* C : UnlockedSelection()) {
      Moving.insert(C);
      if (C->Parent() != Parent) continue;
      if (First) FSnap->Box = C->BoundsRect();
      else UnionRect(FSnap->Box, FSnap->Box, C->BoundsRect());
      First = false;
    }
  }
  if (Options.Contains(planoraSnaplines)) FSnap->Index = std::make_unique<TSnapIndex>(Parent, Moving);
}

void TPlanora::StopSnapping() {
  FSnap->Anchor = nullptr;
  FSnap->Index.reset();
  FSnap->Segments.clear();
}

void TPlanora::SnapDragDelta(TShiftState Shift) {
  FSnap->Segments.clear();
  if (FMouseStatus != msMoving && FMouseStatus != msSizing) {
    // No drag (a press the host refused, say): the offset only, as always.
    if (Options.Contains(planoraSnapToGrid))
      FDragDelta = Point(SnapOffset(FDragDelta.X, GridX), SnapOffset(FDragDelta.Y, GridY));
    return;
  }
  const bool Points = Options.Contains(planoraSnapToGridPoints);
  const bool Lines = Options.Contains(planoraSnaplines);
  const bool Grid = Options.Contains(planoraSnapToGrid) || Points;
  // Alt suspends the snapping that these options bring (and the grid's with them).
  if ((Points || Lines) && Shift.Contains(ssAlt)) return;
  TControl* Anchor = FSnap->Anchor;
  const TSnapIndex* Index = Lines && Anchor ? FSnap->Index.get() : nullptr;
  TSnapHit Hits[2];
  for (bool XAxis : {true, false}) {
    int& D = XAxis ? FDragDelta.X : FDragDelta.Y;
    const int Step = XAxis ? GridX : GridY;
    TSnapHit& Hit = Hits[XAxis ? 0 : 1];
    if (FMouseStatus == msMoving) {
      if (Index) {
        std::array<int, 3> E = SnapEdges(FSnap->Box, XAxis);
        for (int& V : E) V += D;
        Hit = Index->Nearest(XAxis, E, AllKinds, SnapDistance);
      }
      if (Hit.Found) D += Hit.Shift;
      else if (Points && Anchor) D = SnapToPoint(XAxis ? Anchor->Left() : Anchor->Top(), D, Step);
      else if (Grid) D = SnapOffset(D, Step);
    } else {
      // Sizing: the edge that the handle drags snaps, the other stays.
      const int Edge = HandleEdge(FSizingHandle, XAxis);
      if (Index && Edge >= 0) {
        std::array<int, 3> E = SnapEdges(FSnap->Box, XAxis);
        E[size_t(Edge)] += D;
        Hit = Index->Nearest(XAxis, E, 1u << Edge, SnapDistance);
      }
      if (Hit.Found) D += Hit.Shift;
      else if (Points && Edge >= 0) D = SnapToPoint(SnapEdges(FSnap->Box, XAxis)[size_t(Edge)], D, Step);
      else if (Grid) D = SnapOffset(D, Step);
    }
  }
  if (!Index) return;
  TRect Now = FSnap->Box;
  if (FMouseStatus == msMoving) OffsetRect(Now, FDragDelta.X, FDragDelta.Y);
  else Now = ComputeSizingRect(Anchor, FDragDelta);
  for (bool XAxis : {true, false}) {
    TSnapHit& Hit = Hits[XAxis ? 0 : 1];
    // Proportional sizing may take an edge off its line again.
    if (Hit.Found && SnapEdges(Now, XAxis)[size_t(Hit.Kind)] == Hit.Value)
      FSnap->Segments.push_back(SnapSegment(Index->Parent(), XAxis, Hit, Now));
  }
}

void TPlanora::DrawSnaplines() {
  for (const TSnapSegment& S : FSnap->Segments) {
    HWND Window = S.Window->Handle();
    if (!Window) continue;
    HDC DC = GetDCEx(Window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    if (!DC) continue;
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    // Blue where the design is white, and off again when drawn twice.
    Canvas.Pen()->SetWidth(1);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(clYellow);
    Canvas.Pen()->SetMode(pmXor);
    Canvas.MoveTo(S.From.X, S.From.Y);
    // The end point is drawn too.
    Canvas.LineTo(S.To.X + (S.From.Y == S.To.Y ? 1 : 0), S.To.Y + (S.From.X == S.To.X ? 1 : 0));
    Canvas.SetHandle(nullptr);
    ReleaseDC(Window, DC);
  }
}

void TPlanora::FireDragFeedback(bool End) {
  if (!OnDragFeedback) return;
  switch (FMouseStatus) {
    case msMoving: {
      TControl* Anchor = FSnap->Anchor;
      if (!Anchor) return;
      TRect R = Anchor->BoundsRect();
      if (!End) OffsetRect(R, FDragDelta.X, FDragDelta.Y);
      OnDragFeedback(this, Anchor, R);
      break;
    }
    case msSizing: {
      if (Selection.empty()) return;
      TControl* Sized = Selection.front();
      OnDragFeedback(this, Sized, End ? Sized->BoundsRect() : ComputeSizingRect(Sized, FDragDelta));
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------- the grid's dots

void TPlanora::SetShowGrid(bool Value) {
  if (FShowGrid == Value) return;
  FShowGrid = Value;
  // Painted by every container's paint while on; nothing to ask otherwise.
  if (Value)
    AddUnderControlsPainter(this,
                            [this](TWinControl* C, TCanvas* Canvas, const TRect& Area) { PaintGrid(C, Canvas, Area); });
  else RemoveUnderControlsPainter(this);
  if (!FBaseControl) return;
  FBaseControl->Invalidate();
  std::vector<TWinControl*> Containers{FBaseControl};
  for (size_t I = 0; I < Containers.size(); ++I)
    for (TControl* C : DesignedControls(Containers[I]))
      if (auto* W = dynamic_cast<TWinControl*>(C)) {
        W->Invalidate();
        Containers.push_back(W);
      }
}

void TPlanora::PaintGrid(TWinControl* Control, TCanvas* Canvas, const TRect& Area) {
  if (!FShowGrid || !FEditMode || !FBaseControl) return;
  if (Control != FBaseControl &&
      (!ControlOnBaseControl(Control) || !Control->ControlStyle().Contains(csAcceptsControls)))
    return;
  // Steps below 2 would cover the whole surface.
  if (GridX < 2 || GridY < 2) return;
  const int Right = std::min(Area.Right, Control->ClientWidth());
  const int Bottom = std::min(Area.Bottom, Control->ClientHeight());
  const auto First = [](int From, int Step) { return From <= 0 ? 0 : (From + Step - 1) / Step * Step; };
  std::vector<TPoint> Dots;
  for (int Y = First(Area.Top, GridY); Y < Bottom; Y += GridY)
    for (int X = First(Area.Left, GridX); X < Right; X += GridX) Dots.push_back(Point(X, Y));
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Points(Dots);
}
