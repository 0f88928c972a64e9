#pragma once
// Toolkit-internal: device contexts that draw straight into a top-level
// window's backing store. Drawing asked for while the window system is in
// the middle of painting (a WM_PAINT hook call) is recorded and laid over
// the window as soon as the paint is done, so that it is not painted over.
#include <QPicture>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "toolkit/platform/Windows.h"

struct HDC__ {
  QPointer<QWidget> Top;        // the top-level window whose pixels are drawn
  QRegion Clip;                 // in the top-level's coordinates
  QPoint Origin;                // client origin of the window, same coordinates
  bool Deferred = false;        // recording for after the paint in progress
  bool Direct = false;          // a backing-store paint is open
  std::unique_ptr<QPicture> Picture;
  std::unique_ptr<QPainter> Painter;
};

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
