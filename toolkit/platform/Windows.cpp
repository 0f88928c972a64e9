/*
 * Answers window-system calls by way of Qt. Cursor and key queries read the shared input state
 * instead of asking the system. Window calls first resolve the handle through the registry and do
 * nothing when it is not there; focus and painting then go to the window's owner.
 */
#include "toolkit/platform/Windows.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "toolkit/core/Colors.h"
#include "toolkit/platform/InputState.h"
#include "toolkit/platform/QtBridge.h"

namespace {
// Platforms whose cursor can be moved by the program.
bool CanWarpCursor() {
  // On these two platforms only the stored position moves.
  const QString p = QGuiApplication::platformName();
  return QGuiApplication::instance() && p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}
}  // namespace

bool GetCursorPos(TPoint& Point) {
  Point = tk::FromQPoint(tk::Input().Cursor);
  return true;
}

bool SetCursorPos(int X, int Y) {
  // Clamped first, so that the stored position and the real cursor agree.
  const QPoint p = tk::ClampToClip(QPoint(X, Y));
  tk::Input().Cursor = p;
  if (CanWarpCursor()) QCursor::setPos(p);
  return true;
}

bool ClipCursor(const TRect* Rect) {
  tk::TInputState& in = tk::Input();
  if (!Rect) {
    in.Clipped = false;
    return true;
  }
  // Right and bottom are exclusive; an empty rectangle still holds one point.
  const int l = std::min(Rect->Left, Rect->Right), r = std::max(Rect->Left, Rect->Right);
  const int t = std::min(Rect->Top, Rect->Bottom), b = std::max(Rect->Top, Rect->Bottom);
  // Swapped edges are already in order here. Left 10 and right 20 store columns 10 to 19; left and
  // right both 10 store column 10 alone.
  in.Clip = QRect(QPoint(l, t), QPoint(std::max(l, r - 1), std::max(t, b - 1)));
  in.Clipped = true;
  // The cursor may lie outside the new confinement and is then moved to the nearest point within.
  const QPoint clamped = tk::ClampToClip(in.Cursor);
  if (clamped != in.Cursor) {
    in.Cursor = clamped;
    if (CanWarpCursor()) QCursor::setPos(clamped);
  }
  return true;
}

bool GetClipCursor(TRect& Rect) {
  const tk::TInputState& in = tk::Input();
  if (!in.Clipped) return false;
  // Back to exclusive edges: columns 10 to 19 are reported as 10 and 20.
  Rect = TRect{in.Clip.left(), in.Clip.top(), in.Clip.right() + 1, in.Clip.bottom() + 1};
  return true;
}

HWND SetFocus(HWND Wnd) {
  // Read before the focus moves, because the result is the previous focus.
  HWND old = GetFocus();
  QWidget* w = tk::WidgetOf(Wnd);
  if (!w) return old;
  if (tk::TWindowOwner* o = tk::WindowOwnerOf(w)) {
    o->WindowSetFocus();
  } else {
    w->setFocus(Qt::OtherFocusReason);
  }
  return old;
}

HWND GetFocus() {
  QWidget* f = QApplication::focusWidget();
  // The focus may be on a widget inside a window, so the handle returned is that of the enclosing
  // window.
  QWidget* w = tk::OwningWindow(f);
  return tk::ToHWND(w ? w : f);
}

short GetKeyState(int VirtKey) {
  const tk::TInputState& in = tk::Input();
  bool down = false;
  switch (VirtKey) {
    // Mouse buttons and modifiers have their own fields; the other codes are looked up in
    // KeysDown.
    case 1: down = in.Buttons & Qt::LeftButton; break;
    case 2: down = in.Buttons & Qt::RightButton; break;
    case 4: down = in.Buttons & Qt::MiddleButton; break;
    case VK_SHIFT: down = in.Modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = in.Modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = in.Modifiers & Qt::AltModifier; break;
    default: down = in.KeysDown.contains(VirtKey);
  }
  // -32768 has just the high bit set, so a held key also tests as negative.
  return down ? short(-32768) : short(0);
}

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool /*Erase*/) {
  // Rect is in client coordinates, hence the client widget.
  QWidget* w = tk::ClientWidgetOf(Wnd);
  if (!w) return false;
  if (Rect) w->update(tk::ToQRect(*Rect));
  else w->update();
  return true;
}

LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  QWidget* w = tk::WidgetOf(Wnd);
  if (!w) return 0;
  if (Msg == WM_PAINT) {
    if (tk::TWindowOwner* o = tk::WindowOwnerOf(w)) o->WindowRepaint();
    else w->repaint();
  }
  return 0;
}

bool PtInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool OffsetRect(TRect& R, int DX, int DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
  return true;
}

bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B) {
  // Built apart from Dest, which may be the same rectangle as A or B.
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (IsRectEmpty(r)) {
    Dest = TRect{};
    return false;
  }
  Dest = r;
  return true;
}

bool UnionRect(TRect& Dest, const TRect& A, const TRect& B) {
  // An empty rectangle adds nothing, wherever it lies. Two empty ones clear Dest and return false.
  if (IsRectEmpty(A)) {
    Dest = B;
  } else if (IsRectEmpty(B)) {
    Dest = A;
  } else {
    Dest = TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                 std::max(A.Bottom, B.Bottom)};
  }
  if (IsRectEmpty(Dest)) {
    Dest = TRect{};
    return false;
  }
  return true;
}

bool EqualRect(const TRect& A, const TRect& B) { return A == B; }

Cardinal GetTickCount() {
  // The clock starts at the first call, so only differences between results are meaningful.
  static QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return Cardinal(t.elapsed());
}

Cardinal GetSysColor(int Index) {
  // A system colour is its index with the high bit set: 15 becomes 0x8000000F, which ColorToRGB
  // resolves.
  return Cardinal(ColorToRGB(TColor(std::int32_t(0x80000000u | unsigned(Index & 0xFF)))));
}
