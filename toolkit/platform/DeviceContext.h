#pragma once
// Device contexts that draw straight into a top-level window's backing
// store. Drawing asked for while the window system is in the middle of
// painting (a WM_PAINT hook call) is recorded and laid over the window as
// soon as the paint is done, so that it is not painted over.
#include <functional>

#include "toolkit/platform/Windows.h"

class QPainter;
class QRegion;
class QWidget;

/// A device context drawing straight into the pixels of the window's client
/// area, at once: over its child windows (unless DCX_CLIPCHILDREN), not over
/// siblings that cover it. Any later repaint of the area wipes the drawing.
HDC GetDCEx(HWND Wnd, void* ClipRegion, Cardinal Flags);
/// A device context over the whole client area of Wnd, as GetDCEx with no clip region and no flags.
HDC GetDC(HWND Wnd);
/// Gives DC back and frees it; answers 1, or 0 for a null DC.
int ReleaseDC(HWND Wnd, HDC DC);
/// Toolkit extension. Runs Action once the window system's paint in progress
/// is done and what was drawn through device contexts during it is laid over
/// the windows; with the next turn of the message loop when no paint is in
/// progress. Key names the caller
/// for CancelAfterPaint, which drops its actions not yet run.
void AfterPaint(const void* Key, std::function<void()> Action);
/// Drops the actions that Key asked for with AfterPaint and that have not run yet.
void CancelAfterPaint(const void* Key);
/// Toolkit extension. While one lives, the device contexts taken share what
/// they work out about the windows stacked above theirs: for a caller that
/// draws through many of them, one per window, and moves, stacks, shows,
/// hides, creates and destroys no window meanwhile.
class TSteadyWindows {
 public:
  /// Begins a span of steady windows; spans nest.
  TSteadyWindows();
  /// Ends the span; the last one to end forgets what the contexts worked out.
  ~TSteadyWindows();
  TSteadyWindows(const TSteadyWindows&) = delete;
  TSteadyWindows& operator=(const TSteadyWindows&) = delete;
};

// Toolkit-internal.
namespace tk {
// The painter of a device context, opened on first use; nullptr when the
// context draws nowhere (hidden or destroyed window).
QPainter* DCPainter(HDC DC);
// Brackets the WM_PAINT hook call of a window about to paint.
void BeginPaintHook();
void EndPaintHook();
// Lays recorded drawings over their windows now.
void ReplayDeferred();
// The part of a widget that shows, in its top-level's coordinates: clipped by
// its ancestors and by siblings stacked above it and above its ancestors,
// and by its own child widgets when ClipChildren.
QRegion VisibleRegion(QWidget* W, bool ClipChildren);
}  // namespace tk
