#pragma once
// The window-system vocabulary: message numbers, key codes, and the system
// calls that the designer makes on windows, the cursor and rectangles.
// Device contexts are in DeviceContext.h.
#include "toolkit/platform/Handles.h"

constexpr Cardinal WM_NULL = 0;
constexpr Cardinal WM_PAINT = 15;
constexpr Cardinal WM_SETCURSOR = 32;
constexpr Cardinal WM_NCMOUSEMOVE = 160;
constexpr Cardinal WM_NCLBUTTONDOWN = 161;
constexpr Cardinal WM_NCLBUTTONUP = 162;
constexpr Cardinal WM_NCLBUTTONDBLCLK = 163;
constexpr Cardinal WM_KEYFIRST = 256;
constexpr Cardinal WM_KEYDOWN = 256;
constexpr Cardinal WM_KEYUP = 257;
constexpr Cardinal WM_CHAR = 258;
constexpr Cardinal WM_DEADCHAR = 259;
constexpr Cardinal WM_SYSKEYDOWN = 260;
constexpr Cardinal WM_SYSKEYUP = 261;
constexpr Cardinal WM_SYSCHAR = 262;
constexpr Cardinal WM_SYSDEADCHAR = 263;
constexpr Cardinal WM_KEYLAST = 264;
constexpr Cardinal WM_MOUSEFIRST = 512;
constexpr Cardinal WM_MOUSEMOVE = 512;
constexpr Cardinal WM_LBUTTONDOWN = 513;
constexpr Cardinal WM_LBUTTONUP = 514;
constexpr Cardinal WM_LBUTTONDBLCLK = 515;
constexpr Cardinal WM_RBUTTONDOWN = 516;
constexpr Cardinal WM_RBUTTONUP = 517;
constexpr Cardinal WM_RBUTTONDBLCLK = 518;
constexpr Cardinal WM_MBUTTONDOWN = 519;
constexpr Cardinal WM_MBUTTONUP = 520;
constexpr Cardinal WM_MBUTTONDBLCLK = 521;
constexpr Cardinal WM_MOUSEWHEEL = 522;
constexpr Cardinal WM_MOUSELAST = 522;

// Key flags in wParam of client-area mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Hit-test codes in wParam of non-client mouse messages.
constexpr WPARAM HTCLIENT = 1;
constexpr WPARAM HTCAPTION = 2;
constexpr WPARAM HTHSCROLL = 6;
constexpr WPARAM HTVSCROLL = 7;
constexpr WPARAM HTBORDER = 18;

// The context bit of the key data: Alt was held.
constexpr LPARAM KF_ALTDOWN_BIT = 1 << 29;

// Virtual-key codes (letters and digits are their upper-case character codes).
constexpr Word VK_BACK = 8;
constexpr Word VK_TAB = 9;
constexpr Word VK_RETURN = 13;
constexpr Word VK_SHIFT = 16;
constexpr Word VK_CONTROL = 17;
constexpr Word VK_MENU = 18;
constexpr Word VK_ESCAPE = 27;
constexpr Word VK_SPACE = 32;
constexpr Word VK_PRIOR = 33;
constexpr Word VK_NEXT = 34;
constexpr Word VK_END = 35;
constexpr Word VK_HOME = 36;
constexpr Word VK_LEFT = 37;
constexpr Word VK_UP = 38;
constexpr Word VK_RIGHT = 39;
constexpr Word VK_DOWN = 40;
constexpr Word VK_INSERT = 45;
constexpr Word VK_DELETE = 46;
constexpr Word VK_F1 = 112;
constexpr Word VK_F2 = 113;
constexpr Word VK_F12 = 123;

// Flags of GetDCEx.
constexpr Cardinal DCX_WINDOW = 0x0001;
constexpr Cardinal DCX_CACHE = 0x0002;
constexpr Cardinal DCX_CLIPCHILDREN = 0x0008;
constexpr Cardinal DCX_CLIPSIBLINGS = 0x0010;
constexpr Cardinal DCX_LOCKWINDOWUPDATE = 0x0400;

// System colour indices.
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;

// The cursor position as the message loop last saw it (screen coordinates).
bool GetCursorPos(TPoint& Point);
// Moves the cursor (and what the loop reports) to a screen point.
bool SetCursorPos(int X, int Y);
// Confines the cursor to a screen rectangle; nullptr frees it.
bool ClipCursor(const TRect* Rect);
// The current confinement, false when the cursor is free.
bool GetClipCursor(TRect& Rect);

HWND SetFocus(HWND Wnd);
HWND GetFocus();
// High bit set while the key is down, as the loop last saw it.
short GetKeyState(int VirtKey);

// Schedules a repaint of a window area (nullptr: the whole client area).
bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);
// Delivers a message synchronously; WM_PAINT paints the window at once
// (creating its window first when needed).
LRESULT SendMessage(HWND Wnd, Cardinal Msg, WPARAM wParam, LPARAM lParam);

bool PtInRect(const TRect& Rect, const TPoint& P);
bool OffsetRect(TRect& Rect, int DX, int DY);
// Dest := the intersection; false (and Dest empty) when they do not meet.
bool IntersectRect(TRect& Dest, const TRect& Src1, const TRect& Src2);
bool UnionRect(TRect& Dest, const TRect& Src1, const TRect& Src2);
bool EqualRect(const TRect& A, const TRect& B);
bool IsRectEmpty(const TRect& R);

// RGB value (0x00BBGGRR) of a system colour from the desktop's palette.
Cardinal GetSysColor(int Index);

Cardinal GetTickCount();
