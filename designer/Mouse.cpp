// Mouse interaction on the design surface: pressing selects, moves, sizes or
// starts a selection frame; moving redraws the drag feedback; releasing
// applies it.
#include <algorithm>
#include <cmath>

#include "designer/internal/Machinery.h"
#include "designer/internal/Snapping.h"

namespace {

bool IsIn(const std::vector<TControl*>& List, TControl* Control) {
  return std::find(List.begin(), List.end(), Control) != List.end();
}

TPoint ClientPoint(TControl* Control, const TPoint& Screen) {
  return Control ? Control->ScreenToClient(Screen) : Screen;
}

// A window control's client area in screen coordinates.
TRect ScreenClientRect(TControl* Control) {
  const TPoint O = Control->ClientToScreen(Point(0, 0));
  const TPoint E = Control->ClientToScreen(Point(Control->ClientWidth(), Control->ClientHeight()));
  return Rect(O.X, O.Y, E.X, E.Y);
}

// Overlap with a positive area: touching an edge is not enough. A control of
// no width or height still overlaps a frame that reaches across it.
bool RectsOverlap(const TRect& A, const TRect& R) {
  return R.Right > A.Left && R.Left < A.Right && R.Bottom > A.Top && R.Top < A.Bottom;
}

// What the designer's mouse events report for the control under the
// cursor: the base control, or the designed control there (a part of a
// composite stands for the composite, during a drag too). Controls outside
// the design and the grab handles are not the host's concern.
TControl* EventControl(TPlanora* D, TControl* Under) {
  if (!Under || Under == D->BaseControl()) return Under;
  TWinControl* Owner = D->AssumedOwner();
  if (!Owner || TPlanora::IsGrabHandle(Under)) return nullptr;
  while (Under && Under->Owner() != Owner) Under = Under->Parent();
  if (Under == D->BaseControl()) return Under;
  return D->ControlOnBaseControl(Under) ? Under : nullptr;
}

}  // namespace

// Draws the feedback of the current drag once: shows it, or erases it when
// it is on screen.
static void DrawDragFeedback(TPlanora* D) {
  switch (D->MouseStatus) {
    case msMoving: D->DrawMovingFrames(); break;
    case msSizing: D->DrawSizingFrame(); break;
    case msFraming: {
      TRect R;
      D->DrawSelectFrame(R);
      break;
    }
    case msNone: break;
  }
}

static void ApplyMove(TPlanora* D) {
  const std::vector<TControl*> Moving = D->UnlockedSelection();
  {
    // Each window asked for repaints once, when all have moved: members on
    // one parent would repaint it once each.
    TRepaintBatch Batch(D);
    for (TControl* Control : Moving) {
      Control->SetLeft(Control->Left() + D->DragDelta.X);
      Control->SetTop(Control->Top() + D->DragDelta.Y);
      D->RepaintControl(Control, false);
    }
  }
  if (D->GetControlCount() == 1) {
    D->RefreshHandlesPos();
    D->ShowSelection(true);
  }
  D->PaintSelection();
}

static void ApplySizing(TPlanora* D, TControl* Control) {
  const TRect& R = D->SizingRect;
  if (!EqualRect(Control->BoundsRect(), R)) D->AddUndo(ukSize);
  // The toolkit clamps a negative width or height to 0.
  Control->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  D->RepaintControl(Control, true);
  D->RefreshHandlesPos();
  D->AfterSized(D);
}

void TPlanora::HandleLeftButtonDown(TDesignMessage& M) {
  TSelectionCommand Command(this);
  FDragDelta = Point(0, 0);
  StopSnapping();
  FDownPoint = M.P;
  TControl* Under = FControlUnderMouse;
  if (!Under) return;
  const TPoint L = ClientPoint(Under, M.P);

  auto* Handle = dynamic_cast<TGrabHandle*>(Under);
  if (Handle && Handle->Designer == this) {
    // The press is the designer's: hiding the handle uncovers the control,
    // whose widget must not take the press (a combo box would open its list
    // and take the release with it).
    M.Handled = true;
    // A locked control keeps its size: its handles take the press and do nothing.
    if (Selection.empty() || Locked(Selection.front())) return;
    FSizingHandle = Handle->Kind;
    FMouseStatus = msSizing;
    StartSnapping(Selection.front());
    if (GetControlCount() == 1) ShowSelection(false);
    else
      for (TControl* Control : Selection) RepaintControl(Control, false);
    DrawSizingFrame();
  } else if (Under == BaseControl()) {
    const bool Inserted = DoInsertEvent(BaseControl(), L.X, L.Y);
    OnMouseDown(this, BaseControl(), mbLeft, M.S, L.X, L.Y);
    if (!Inserted) {
      bool ClearSelection = true;
      bool DrawSelectionFrame = true;
      const TPoint B = BaseControl()->ScreenToClient(M.P);
      OnBaseControlClick(this, ClearSelection, DrawSelectionFrame, M.S, B.X, B.Y);
      if (ClearSelection) SelectNone();
      if (DrawSelectionFrame) FMouseStatus = msFraming;
    }
  } else {
    if (!DesignableControls.empty() && !IsIn(DesignableControls, Under)) return;
    if (!ControlOnBaseControl(Under)) return;
    const bool Inserted = DoInsertEvent(Under, L.X, L.Y);
    OnMouseDown(this, Under, mbLeft, M.S, L.X, L.Y);
    M.Handled = true;
    if (Inserted) {
      FMouseStatus = msNone;
      ShowSelection(true);
    } else {
      ShowSelection(false);
      FMouseStatus = msMoving;
      if (M.S.Contains(ssShift)) {
        if (!Selected(Under)) AddToSelection(Under);
        else if (GetControlCount() >= 2) RemoveFromSelection(Under);
        FMouseStatus = msNone;
      } else {
        RemoveUnnecceceryControlsFromSelection();
        ShowSelection(false);
        if (!Selected(Under)) {
          SelectNone();
          AddToSelection(Under);
        } else if (GetControlCount() == 1) {
          SelectNewControl(Under);
        }
        if (Locked(Under)) {
          // Pressed, selected, but not dragged.
          FMouseStatus = msNone;
          ShowSelection(GetControlCount() == 1);
        } else {
          StartSnapping(Under);
          DrawMovingFrames();
        }
      }
    }
  }

  if ((FMouseStatus == msMoving || FMouseStatus == msSizing) && !Selection.empty()) LimitCursorTo(Selection.front());
  else if (FMouseStatus == msFraming) LimitCursorTo(BaseControl());
  if (BaseControl()) ::SetFocus(BaseControl()->Handle());
}

void TPlanora::HandleMouseMove(TDesignMessage& M) {
  DrawDragFeedback(this);
  FDragDelta = Point(M.P.X - FDownPoint.X, M.P.Y - FDownPoint.Y);
  if (FMouseStatus != msFraming) SnapDragDelta(M.S);
  DrawDragFeedback(this);
  FireDragFeedback(false);

  if (TControl* C = OnMouseMove ? EventControl(this, FControlUnderMouse) : nullptr) {
    const TPoint L = ClientPoint(C, M.P);
    const TPoint B = ClientPoint(BaseControl(), M.P);
    OnMouseMove(this, C, M.S, L.X, L.Y, B);
  }
}

void TPlanora::HandleLeftButtonUp(TDesignMessage& M) {
  TSelectionCommand Command(this);
  if (M.S.Contains(ssShift)) {
    // Shift ends the drag without effect.
    DrawDragFeedback(this);
    FireDragFeedback(true);
  } else {
    switch (FMouseStatus) {
      case msMoving: {
        DrawMovingFrames();
        // Nothing selected (the host refused the control): nothing moves.
        const bool Moved = FDragDelta != Point(0, 0) && !UnlockedSelection().empty();
        if (Moved) AddUndo(ukMove);
        ApplyMove(this);
        if (Moved) AfterMove(this);
        FireDragFeedback(true);
        RefreshHandlesPos();
        ShowSelection(GetControlCount() == 1);
        break;
      }
      case msSizing: {
        DrawSizingFrame();
        if (!Selection.empty()) {
          TControl* Sized = Selection.front();
          bool ApplySize = true;
          OnApplySize(this, Sized, Sized->BoundsRect(), FSizingRect, ApplySize);
          if (ApplySize) ApplySizing(this, Sized);
          FireDragFeedback(true);
        }
        ShowSelection(true);
        break;
      }
      case msFraming: {
        TRect R;
        DrawSelectFrame(R);
        SelectControlsInRect(R, M.S.Contains(ssCtrl));
        if (GetControlCount() == 1) ShowSelection(true);
        PaintSelection();
        break;
      }
      case msNone: break;
    }
  }

  if (TControl* C = OnMouseUp ? EventControl(this, FControlUnderMouse) : nullptr) {
    const TPoint L = ClientPoint(C, M.P);
    OnMouseUp(this, C, mbLeft, M.S, L.X, L.Y);
  }
  FMouseStatus = msNone;
  StopSnapping();
  PaintSelection();
  LimitCursorTo(nullptr);
}

void TPlanora::EndDrag() {
  if (FMouseStatus == msNone) return;
  DrawDragFeedback(this);
  FireDragFeedback(true);
  FMouseStatus = msNone;
  StopSnapping();
  LimitCursorTo(nullptr);
  ShowSelection(Selection.size() == 1);
  PaintSelection();
}

void TPlanora::HandleDoubleClick(TDesignMessage& M, TMouseButton Button) {
  if (!ControlOnBaseControl(FControlUnderMouse)) return;
  M.Handled = true;
  OnDblClick(this, FControlUnderMouse);
}

void TPlanora::HandleRightButtonDown(TDesignMessage& M) {
  // A right press abandons a drag; the confinement stays until the left
  // button comes up.
  DrawDragFeedback(this);
  FireDragFeedback(true);
  FMouseStatus = msNone;
  StopSnapping();

  TControl* Under = FControlUnderMouse;
  if (IsGrabHandle(Under)) {
    SelectNone();
    return;
  }
  {
    // The host hears of the new selection before the menu for it shows.
    TSelectionCommand Command(this);
    if (Under == BaseControl()) {
      SelectNone();
    } else if (!Selected(Under)) {
      SelectNone();
      AddToSelection(Under);
      ShowSelection(true);
    }
  }

  if (OnGetPopupMenu) {
    TPopupMenu* Menu = nullptr;
    OnGetPopupMenu(this, Menu);
    if (Menu) Menu->Popup(M.P.X, M.P.Y);
  } else {
    PopulateDesignPopup();
    if (FDesignPopup) FDesignPopup->Popup(M.P.X, M.P.Y);
  }
  M.Handled = true;
}

void TPlanora::HandleRightButtonUp(TDesignMessage& M) {
  TControl* C = OnMouseDown ? EventControl(this, FControlUnderMouse) : nullptr;
  if (!C) return;
  const TPoint L = ClientPoint(C, M.P);
  OnMouseDown(this, C, mbRight, M.S, L.X, L.Y);
}

// ApplicationMessages passes no paint of the designer's own repaints, and
// none once a paint has asked for the marks.
void TPlanora::HandlePaint(TDesignMessage&) { FMarks->PaintAfterPaint(); }

void TPlanora::LimitCursorTo(TControl* Control) {
  FCursorClipControl = Control;
  if (!Control) {
    ClipCursor(nullptr);
    return;
  }
  TWinControl* Base = BaseControl();
  if (Control == Base) {
    const TRect R = ScreenClientRect(Base);
    ClipCursor(&R);
    return;
  }
  TWinControl* Parent = Control->Parent();
  if (!Parent) {
    ClipCursor(nullptr);
    return;
  }
  TRect R = ScreenClientRect(Parent);
  TRect Both;
  if (Base && IntersectRect(Both, R, ScreenClientRect(Base))) R = Both;
  ClipCursor(&R);
}

// Offers each child of Container that the frame R (screen coordinates)
// overlaps to the selection; with Deep, also the children of containers.
static void SelectChildrenInRect(TPlanora* D, TWinControl* Container, const TRect& R, bool Deep) {
  // Copy: selecting may repaint, and nothing may change the list under us.
  const std::vector<TControl*> Children = Container->ControlList();
  for (TControl* K : Children) {
    if (!TPlanora::IsGrabHandle(K) && RectsOverlap(ControlScreenRect(K), R)) D->AddToSelection(K);
    if (Deep)
      if (auto* W = dynamic_cast<TWinControl*>(K)) SelectChildrenInRect(D, W, R, Deep);
  }
}

void TPlanora::SelectControlsInRect(const TRect& Frame, bool Deep) {
  TWinControl* Base = BaseControl();
  if (!Base) return;
  TRect R = Frame;
  const TPoint O = Base->ClientToScreen(Point(0, 0));
  OffsetRect(R, O.X, O.Y);
  TSelectionCommand Command(this);
  TSelectBatch Batch(this);
  SelectChildrenInRect(this, Base, R, Deep);
}
