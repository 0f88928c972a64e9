/*
 * Gives callers a painter on a top-level window's backing store, either drawing at once or, while
 * a paint is running, recording into a QPicture. Taking a context works out just its origin and
 * visible region; the first request for its painter picks the path, and releasing it either closes
 * and flushes the paint or queues the recording. Queued recordings and after-paint actions share
 * one posted replay, which lays down the recordings before it runs the actions. The queues, hook
 * depth and sibling cache are globals, used from the GUI thread as Qt widgets require.
 */
#include "toolkit/platform/DeviceContext.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/platform/QtBridge.h"

struct HDC__ {
  QPointer<QWidget> Top;  // the top-level window whose pixels are drawn
  QRegion Clip;           // in the top-level's coordinates
  QPoint Origin;          // client origin of the window, same coordinates
  bool Deferred = false;  // recording for after the paint in progress
  bool Direct = false;    // a backing-store paint is open
  // Declared before Painter, so it is destroyed after the painter that may be recording into it.
  std::unique_ptr<QPicture> Picture;
  std::unique_ptr<QPainter> Painter;
};

namespace tk {
namespace {
int gPaintHookDepth = 0;

// A finished recording waiting for replay. The picture is shared because an entry is copied back
// into the queue when its window is still busy.
struct Recorded {
  QPointer<QWidget> Top;
  QRegion Clip;
  std::shared_ptr<QPicture> Picture;
};
std::vector<Recorded> gDeferred;
std::vector<std::pair<const void*, std::function<void()>>> gAfterPaint;
// True while a replay is queued, so that many requests in one turn post a single call.
bool gReplayPosted = false;

void FlushRegion(QWidget* top, const QRegion& rgn) {
  QBackingStore* bs = top->backingStore();
  if (bs && top->windowHandle()) bs->flush(rgn, top->windowHandle(), QPoint());
}

void PostReplay() {
  if (gReplayPosted || !QCoreApplication::instance()) return;
  gReplayPosted = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { ReplayDeferred(); }, Qt::QueuedConnection);
}

// Besides the hook depth, this notices a painter already active on the backing store, such as that
// of another context still open on the same window; the later context then records.
bool PaintInProgress(QBackingStore* bs) {
  if (gPaintHookDepth > 0) return true;
  QPaintDevice* pd = bs->paintDevice();
  return pd && pd->paintingActive();
}

// The shown child windows of one window, bottom to top, with their places:
// what covers a child is found in a row of rectangles instead of by asking
// each sibling widget (a container may hold thousands).
struct Stacking {
  std::vector<std::pair<QWidget*, QRect>> shown;
  std::unordered_map<const QWidget*, size_t> position;
};

// While TSteadyWindows lives: the stacking of each window asked about.
struct SteadyCache {
  int depth = 0;
  std::unordered_map<const QWidget*, Stacking> byParent;
  const Stacking& of(QWidget* parent) {
    auto [it, added] = byParent.try_emplace(parent);
    if (added) {
      for (QObject* o : parent->children()) {
        if (!o->isWidgetType()) continue;
        QWidget* c = static_cast<QWidget*>(o);
        if (c->isWindow() || !c->isVisible()) continue;
        it->second.position.emplace(c, it->second.shown.size());
        it->second.shown.emplace_back(c, c->geometry());
      }
    }
    return it->second;
  }
};
SteadyCache gSteady;

// Takes from rgn (top-level coordinates, po the parent's origin there) the
// shown siblings stacked above child a that reach into it.
void CutBySiblingsAbove(QRegion& rgn, QWidget* p, QWidget* a, const QPoint& po) {
  // Moved into the parent's coordinates to compare with sibling geometry: with po (10,20), a
  // region starting at (30,40) becomes (20,20).
  const QRect within = rgn.boundingRect().translated(-po);
  if (gSteady.depth > 0) {
    const Stacking& s = gSteady.of(p);
    const auto at = s.position.find(a);
    if (at != s.position.end()) {
      for (size_t k = at->second + 1; k < s.shown.size(); ++k)
        if (s.shown[k].second.intersects(within)) rgn -= s.shown[k].second.translated(po);
      return;
    }
  }
  // Qt keeps children in stacking order, bottom first, so those after a lie above it. This walk
  // also serves a child that the cached stacking lacks.
  const QObjectList& kids = p->children();
  for (qsizetype k = kids.indexOf(a) + 1; k < kids.size(); ++k) {
    QObject* o = kids.at(k);
    if (!o->isWidgetType()) continue;
    QWidget* s = static_cast<QWidget*>(o);
    if (s->isWindow() || !s->isVisible() || !s->geometry().intersects(within)) continue;
    rgn -= s->geometry().translated(po);
  }
}
}  // namespace

void BeginPaintHook() { ++gPaintHookDepth; }

void EndPaintHook() {
  if (--gPaintHookDepth == 0 && (!gDeferred.empty() || !gAfterPaint.empty())) PostReplay();
}

void ReplayDeferred() {
  // Cleared first, so that work added during the replay can post another one.
  gReplayPosted = false;
  if (gPaintHookDepth > 0 || (gDeferred.empty() && gAfterPaint.empty())) return;
  std::vector<Recorded> todo;
  // Swapped out because busy windows put their entries back into gDeferred during the loop.
  todo.swap(gDeferred);
  for (const Recorded& r : todo) {
    if (!r.Top || !r.Top->isVisible()) continue;
    QBackingStore* bs = r.Top->backingStore();
    if (!bs || PaintInProgress(bs)) {
      gDeferred.push_back(r);
      continue;
    }
    bs->beginPaint(r.Clip);
    {
      QPainter p(bs->paintDevice());
      p.drawPicture(0, 0, *r.Picture);
    }
    bs->endPaint();
    FlushRegion(r.Top, r.Clip);
  }
  std::vector<std::pair<const void*, std::function<void()>>> actions;
  // Actions run from a local list, so one that calls AfterPaint appends to a fresh queue, which is
  // served in a later turn.
  actions.swap(gAfterPaint);
  for (auto& a : actions) a.second();
  // An action may have moved windows: what steady windows share is worked
  // out anew.
  if (!actions.empty()) gSteady.byParent.clear();
  if (!gDeferred.empty() || !gAfterPaint.empty()) PostReplay();
}

QRegion VisibleRegion(QWidget* w, bool clipChildren) {
  QWidget* top = w->window();
  if (!w->isVisible()) return QRegion();
  QRegion rgn(QRect(w->mapTo(top, QPoint(0, 0)), w->size()));
  // Climbs to the top-level, clipping to each parent and cutting what covers each ancestor. A
  // child 40 wide at x 90 in a parent 100 wide keeps 10 columns. When w is the top-level itself,
  // the loop does not run.
  for (QWidget* a = w; a != top; a = a->parentWidget()) {
    QWidget* p = a->parentWidget();
    const QPoint po = p->mapTo(top, QPoint(0, 0));
    rgn &= QRect(po, p->size());
    // Only siblings that reach into the region cut it.
    CutBySiblingsAbove(rgn, p, a, po);
  }
  if (clipChildren) {
    const QPoint wo = w->mapTo(top, QPoint(0, 0));
    for (QObject* o : w->children()) {
      if (!o->isWidgetType()) continue;
      QWidget* c = static_cast<QWidget*>(o);
      if (!c->isWindow() && c->isVisible()) rgn -= c->geometry().translated(wo);
    }
  }
  return rgn;
}

QPainter* DCPainter(HDC dc) {
  if (!dc) return nullptr;
  if (dc->Painter) return dc->Painter.get();
  if (!dc->Top || dc->Clip.isEmpty()) return nullptr;
  QBackingStore* bs = dc->Top->backingStore();
  if (!bs || !bs->paintDevice()) return nullptr;
  dc->Painter = std::make_unique<QPainter>();
  if (PaintInProgress(bs)) {
    dc->Deferred = true;
    dc->Picture = std::make_unique<QPicture>();
    dc->Painter->begin(dc->Picture.get());
  } else {
    // Earlier recordings go down first, so that this drawing lands on top of them.
    ReplayDeferred();
    bs->beginPaint(dc->Clip);
    dc->Direct = true;
    dc->Painter->begin(bs->paintDevice());
  }
  // Set before the translation, since Clip is in top-level coordinates while callers draw in
  // client coordinates.
  dc->Painter->setClipRegion(dc->Clip);
  dc->Painter->translate(dc->Origin);
  return dc->Painter.get();
}
}  // namespace tk

HDC GetDCEx(HWND Wnd, void* /*ClipRegion*/, Cardinal Flags) {
  // Made even when no widget is found; such a context yields no painter but must still be
  // released.
  auto* dc = new HDC__;
  QWidget* w = tk::ClientWidgetOf(Wnd);
  if (w) {
    QWidget* top = w->window();
    dc->Top = top;
    dc->Origin = w->mapTo(top, QPoint(0, 0));
    dc->Clip = tk::VisibleRegion(w, Flags & DCX_CLIPCHILDREN);
  }
  return dc;
}

HDC GetDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, DCX_CACHE); }

TSteadyWindows::TSteadyWindows() { ++tk::gSteady.depth; }

TSteadyWindows::~TSteadyWindows() {
  if (--tk::gSteady.depth == 0) tk::gSteady.byParent.clear();
}

void AfterPaint(const void* Key, std::function<void()> Action) {
  tk::gAfterPaint.emplace_back(Key, std::move(Action));
  // Inside a hook nothing is posted here, as the outermost EndPaintHook does it.
  if (tk::gPaintHookDepth == 0) tk::PostReplay();
}

void CancelAfterPaint(const void* Key) {
  auto& l = tk::gAfterPaint;
  l.erase(std::remove_if(l.begin(), l.end(), [Key](const auto& a) { return a.first == Key; }), l.end());
}

int ReleaseDC(HWND /*Wnd*/, HDC DC) {
  if (!DC) return 0;
  std::unique_ptr<HDC__> dc(DC);
  if (!dc->Painter) return 1;
  // Ends before the picture is handed over or the backing store's paint is closed, as both need
  // the painter finished.
  dc->Painter->end();
  if (dc->Deferred) {
    tk::gDeferred.push_back({dc->Top, dc->Clip, std::shared_ptr<QPicture>(std::move(dc->Picture))});
    tk::PostReplay();
  } else if (dc->Direct && dc->Top) {
    QBackingStore* bs = dc->Top->backingStore();
    if (bs) {
      bs->endPaint();
      tk::FlushRegion(dc->Top, dc->Clip);
    }
  }
  return 1;
}
