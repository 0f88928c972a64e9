#pragma once
// The designer's own machinery, shared by its sources and by no host: the
// batches that gather selection steps and changes to the design, the marks
// and repaints (Marks.h), and the helpers behind the lookup of the control
// under the cursor and the design menu.
#include "designer/Planora.h"
#include "designer/internal/Marks.h"
#include "toolkit/platform/DeviceContext.h"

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

// One command as the host and the listeners hear of its changes of the
// selection: when the outermost command ends with a selection other than
// the one it found, they hear once, however many steps it took on the way;
// the listeners first, so that a view is in step when the host looks.
class TSelectionCommand {
 public:
  explicit TSelectionCommand(TPlanora* Designer);
  // The host's handler may throw, as any handler may.
  ~TSelectionCommand() noexcept(false);
  TSelectionCommand(const TSelectionCommand&) = delete;
  TSelectionCommand& operator=(const TSelectionCommand&) = delete;

 private:
  TPlanora* FDesigner;
  int FExceptions;  // in flight when the command began
};

// The deepest control under screen point P inside W, hidden and disabled
// ones included.
TControl* FindDeepestControl(TWinControl* W, const TPoint& P);
// The screen rectangle from a control's client origin, of its width and height.
TRect ControlScreenRect(TControl* K);
// Reads a component record's head: its prefix, its class name (the answer)
// and its name (into Name when asked).
QByteArray ReadRecordHead(TReader& Reader, QByteArray* Name = nullptr);
// Skips the rest of a component record after its class and name.
void SkipRecordBody(TReader& Reader);
// Appends the designer's three arrangement items to its DesignPopup.
void AddDesignPopupItems(TPlanora* Designer);
