#pragma once
// Window and device-context handles and the queued-message record: what the
// toolkit's public classes name of the window system. The message numbers,
// key codes and system calls are in Windows.h, for the code that needs them.
// Handles are opaque; the toolkit maps them to Qt.
#include "toolkit/core/Types.h"

class QWidget;

struct HWND__;
using HWND = HWND__*;
struct HDC__;
using HDC = HDC__*;
using WPARAM = std::uint32_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;

// The queued-message record that the message hook sees.
struct TMsg {
  HWND hwnd = nullptr;
  Cardinal message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  Cardinal time = 0;
  TPoint pt;  // cursor position in screen coordinates
};

namespace tk {
// What the window system asks of the one that owns a window (a windowed
// control), for the calls that must go through it rather than to Qt.
class TWindowOwner {
 public:
  // SetFocus on the window.
  virtual void WindowSetFocus() = 0;
  // A WM_PAINT sent to the window: paints it now.
  virtual void WindowRepaint() = 0;
  // The widget that shows the window's client area (nullptr: the window's).
  virtual QWidget* WindowClient() = 0;

 protected:
  ~TWindowOwner() = default;
};
}  // namespace tk
