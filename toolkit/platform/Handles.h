#pragma once
// Window and device-context handles and the queued-message record: what the
// toolkit's public classes name of the window system. The message numbers,
// key codes and system calls are in Windows.h, for the code that needs them.
// Handles are opaque; the toolkit maps them to Qt.
#include "toolkit/core/Types.h"

class QWidget;

struct HWND__;
/// A window: a windowed control's or a form's; nullptr for none.
using HWND = HWND__*;
struct HDC__;
/// A device context, taken with GetDC or GetDCEx and given back with ReleaseDC.
using HDC = HDC__*;
/// A message's first parameter (a key code, a flag set).
using WPARAM = std::uint32_t;
/// A message's second parameter (packed coordinates, a count).
using LPARAM = std::int32_t;
/// What a window answers to a sent message.
using LRESULT = std::int32_t;

/// The queued-message record that the message hook sees.
struct TMsg {
  /// The window the message is for.
  HWND hwnd = nullptr;
  /// The message number (WM_ constant of Windows.h).
  Cardinal message = 0;
  /// The first parameter; its meaning depends on message.
  WPARAM wParam = 0;
  /// The second parameter; for mouse messages the position in the window's client coordinates, x in the low word.
  LPARAM lParam = 0;
  /// When the message was queued, in milliseconds of the system's clock.
  Cardinal time = 0;
  /// Where the cursor was, in screen coordinates.
  TPoint pt;
};

namespace tk {
/// What the window system asks of the one that owns a window (a windowed
/// control), for the calls that must go through it rather than to Qt.
class TWindowOwner {
 public:
  /// SetFocus on the window.
  virtual void WindowSetFocus() = 0;
  /// A WM_PAINT sent to the window: paints it now.
  virtual void WindowRepaint() = 0;
  /// The widget that shows the window's client area (nullptr: the window's).
  virtual QWidget* WindowClient() = 0;

 protected:
  ~TWindowOwner() = default;
};
}  // namespace tk
