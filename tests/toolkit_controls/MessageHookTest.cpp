// The message loop: what the application's hook sees of mouse, key and paint
// input, and what a swallowed message keeps from the controls.
#include "Probes.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;
using namespace probes;

namespace {

// Drives synthetic mouse, key and paint input through the application's OnMessage hook and checks
// both what the hook records and what still reaches the controls. Two probes sit side by side on
// one form: A counts presses, clicks and keys, and B is mostly the place a drag or move goes to.
// Each test installs a THookRecorder, whose Swallow answer ends a message's journey and whose
// Change may rewrite it, then sends input and compares the recorded messages with the probes'
// counters. The recorder puts the earlier handler back when it goes out of scope, so it must be
// made before the input it is to see.
class MessageHook : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TTestForm>(400, 300);
    A = new TProbe(Form->Form(), 20, 20, 100, 80);
    B = new TProbe(Form->Form(), 200, 20, 100, 80);
    ProcessEvents();
  }
  void TearDown() override {
    // The clip outlives a single test, and a failed ASSERT leaves the test body early, so it is
    // lifted here as well as in the test that sets it.
    ClipCursor(nullptr);
    Form.reset();
  }
  std::unique_ptr<TTestForm> Form;
  TProbe* A = nullptr;
  TProbe* B = nullptr;
};

TEST_F(MessageHook, SwallowedPressNeverReachesTheControl) {
  struct Case {
    bool swallow;
    int downs, clicks;
  };
  for (const Case c : {Case{true, 0, 0}, Case{false, 1, 1}}) {
    // Made anew for each case: the record starts empty, and the lambda's reference to c ends with
    // the same pass of the loop.
    THookRecorder hook;
    hook.Swallow = [&](const TMsg& m) { return c.swallow && m.message == WM_LBUTTONDOWN; };
    A->Downs = A->Clicks = 0;
    Click(ScreenPoint(A, 30, 40));
    EXPECT_EQ(A->Downs, c.downs) << "swallow " << c.swallow;
    EXPECT_EQ(A->Clicks, c.clicks) << "swallow " << c.swallow;
    const auto downs = hook.Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, A->Handle());
    EXPECT_EQ(LoWord(downs[0].lParam), 30);
    EXPECT_EQ(HiWord(downs[0].lParam), 40);
    EXPECT_EQ(downs[0].wParam & 0xFFFF, MK_LBUTTON);
    EXPECT_EQ(downs[0].pt, ScreenPoint(A, 30, 40));
    ASSERT_EQ(hook.Of(WM_LBUTTONUP).size(), 1u);
    // The release reports the buttons as they are after it, so the left bit is already clear.
    EXPECT_EQ(hook.Of(WM_LBUTTONUP)[0].wParam & MK_LBUTTON, 0u);
  }
}

TEST_F(MessageHook, SwallowedPressStartsNoGrab) {
  THookRecorder hook;
  hook.Swallow = [](const TMsg& m) { return m.message == WM_LBUTTONDOWN; };
  MouseDown(ScreenPoint(A, 10, 10));
  MouseMove(ScreenPoint(B, 5, 6), {ssLeft});
  MouseUp(ScreenPoint(B, 5, 6));
  const auto moves = hook.Of(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  // With the press swallowed nothing holds the mouse, so the move goes to the window under the
  // cursor.
  EXPECT_EQ(moves.back().hwnd, B->Handle());
  EXPECT_EQ(moves.back().wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(hook.Of(WM_LBUTTONUP).at(0).hwnd, B->Handle());
  // Counts cannot be negative, so a zero sum means each of the three is zero.
  EXPECT_EQ(B->Downs + B->Clicks + A->Clicks, 0);

  // Not swallowed: the press window keeps the mouse until release.
  hook.Swallow = [](const TMsg&) { return false; };
  // Drops the first drag's messages, so that back() below can only find a move from the second
  // one.
  hook.Messages.clear();
  MouseDown(ScreenPoint(A, 10, 10));
  MouseMove(ScreenPoint(B, 5, 6), {ssLeft});
  MouseUp(ScreenPoint(B, 5, 6));
  EXPECT_EQ(hook.Of(WM_MOUSEMOVE).back().hwnd, A->Handle());
  EXPECT_EQ(A->Clicks, 0);  // released outside
}

TEST_F(MessageHook, MovesReachTheHookWithTheCursorPosition) {
  THookRecorder hook;
  MouseMove(ScreenPoint(B, 7, 9), {ssShift});
  const auto moves = hook.Of(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, B->Handle());
  EXPECT_EQ(LoWord(moves[0].lParam), 7);
  EXPECT_EQ(HiWord(moves[0].lParam), 9);
  // Compared whole rather than masked: Shift is down and no button bit may be set.
  EXPECT_EQ(moves[0].wParam, MK_SHIFT);
  TPoint p;
  GetCursorPos(p);
  EXPECT_EQ(p, ScreenPoint(B, 7, 9));
  EXPECT_EQ(KeysToShiftState(Word(moves[0].wParam)), TShiftState{ssShift});

  // Over the bare form the form's own window is the target.
  MouseMove(ScreenPoint(Form->Form(), 150, 250));
  // The probes end at y = 100, so (150, 250) lies on neither.
  EXPECT_EQ(hook.Of(WM_MOUSEMOVE).back().hwnd, Form->Form()->Handle());
}

TEST_F(MessageHook, DoubleClicksBecomeDoubleClickMessages) {
  for (auto [button, down, dbl] :
       {std::tuple{mbLeft, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, std::tuple{mbRight, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}}) {
    THookRecorder hook;
    DoubleClick(ScreenPoint(A, 10, 10), button);
    // The second press arrives as the double-click message instead of another down, hence one of
    // each.
    EXPECT_EQ(hook.Of(down).size(), 1u);
    ASSERT_EQ(hook.Of(dbl).size(), 1u);
    EXPECT_EQ(hook.Of(dbl)[0].hwnd, A->Handle());
  }
}

TEST_F(MessageHook, ClipCursorClampsWhatTheLoopReports) {
  const TRect r = Bounds(A->ClientOrigin().X, A->ClientOrigin().Y, 50, 40);
  ClipCursor(&r);
  THookRecorder hook;
  MouseMove(ScreenPoint(B, 50, 50));
  TPoint p;
  GetCursorPos(p);
  // Right and Bottom lie just outside the rectangle. In form coordinates it spans 20 to 70 across
  // and 20 to 60 down, so the aim at (250, 70) is pulled back to (69, 59).
  EXPECT_EQ(p, TPoint(r.Right - 1, r.Bottom - 1));
  EXPECT_EQ(hook.Of(WM_MOUSEMOVE).back().pt, p);
  // The target is found from the clamped point, which lies in A, although the move was aimed at B.
  EXPECT_EQ(hook.Of(WM_MOUSEMOVE).back().hwnd, A->Handle());
  TRect got;
  ASSERT_TRUE(GetClipCursor(got));
  EXPECT_EQ(got, r);
  ClipCursor(nullptr);
  MouseMove(ScreenPoint(B, 51, 50));
  GetCursorPos(p);
  EXPECT_EQ(p, ScreenPoint(B, 51, 50));
}

// One key press runs one command: the hook first, then the form's menu
// shortcuts, then the focused control.
TEST_F(MessageHook, KeyOrderHookThenMenuThenFocusedControl) {
  auto* menu = new TMainMenu(Form->Form());
  int menuRuns = 0;
  menu->Items()->Add(NewItem(
      QStringLiteral("Undo"), ShortCut('Z', {ssCtrl}), false, true, [&](TObject*) { ++menuRuns; }, 0,
      QStringLiteral("Undo1")));
  Form->Form()->SetMenu(menu);
  A->SetFocus();
  ProcessEvents();
  ASSERT_TRUE(A->Focused());
  struct Case {
    Word key;
    TShiftState shift;
    bool swallow;
    int menu;
    size_t controlKeys;
  };
  // Ctrl+Z let through runs the menu once and never shows in A's keys; Q matches no shortcut and
  // so reaches A.
  for (const Case c : {Case{'Z', {ssCtrl}, true, 0, 0}, Case{'Z', {ssCtrl}, false, 1, 0}, Case{'Q', {}, false, 0, 1},
                       Case{VK_LEFT, {}, true, 0, 0}}) {
    THookRecorder hook;
    // Just the key down is swallowed, so a key up is expected in every case.
    hook.Swallow = [&](const TMsg& m) { return c.swallow && m.message == WM_KEYDOWN; };
    menuRuns = 0;
    A->Keys.clear();
    KeyPress(c.key, c.shift);
    const auto downs = hook.Of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u) << c.key;
    EXPECT_EQ(downs[0].wParam, c.key);
    EXPECT_EQ(downs[0].hwnd, A->Handle());
    EXPECT_EQ(hook.Of(WM_KEYUP).size(), 1u);
    EXPECT_EQ(menuRuns, c.menu) << c.key;
    EXPECT_EQ(A->Keys.size(), c.controlKeys) << c.key;
  }
}

// A key that the hook changes goes on in place of the one pressed: to the
// menu's shortcuts and to the focused control, whose widget types it. Changed
// to 0 it goes nowhere, shortcuts included.
TEST_F(MessageHook, AKeyChangedByTheHookGoesOnInItsPlace) {
  auto* menu = new TMainMenu(Form->Form());
  int menuRuns = 0;
  menu->Items()->Add(NewItem(
      QStringLiteral("Undo"), ShortCut('Z', {ssCtrl}), false, true, [&](TObject*) { ++menuRuns; }, 0,
      QStringLiteral("Undo1")));
  Form->Form()->SetMenu(menu);
  auto* edit = new TEdit(Form->Form());
  edit->SetParent(Form->Form());
  edit->SetBounds(20, 150, 120, 24);
  ProcessEvents();
  struct Case {
    TWinControl* focus;
    Word key;
    TShiftState shift;
    Word into;
    int menu;
    std::vector<Word> controlKeys;
    const char* text;
  };
  // Only the key is replaced and the shift state stays: Ctrl+F2 turned into Z matches Ctrl+Z, and
  // Shift+A turned into C types a capital "C".
  for (const Case& c :
       {Case{A, VK_F2, {ssCtrl}, 'Z', 1, {}, ""}, Case{A, 'Q', {}, 'W', 0, {'W'}, ""},
        Case{A, 'Z', {ssCtrl}, 0, 0, {}, ""}, Case{A, 'Q', {}, 0, 0, {}, ""}, Case{edit, 'A', {}, 'B', 0, {}, "b"},
        Case{edit, 'A', {ssShift}, 'C', 0, {}, "C"}, Case{edit, 'A', {}, 0, 0, {}, ""}}) {
    SCOPED_TRACE(testing::Message() << c.key << " into " << c.into);
    c.focus->SetFocus();
    ProcessEvents();
    ASSERT_TRUE(c.focus->Focused());
    // Clears what an earlier row typed, since the text is checked in the rows that focus A too.
    edit->SetText(String());
    THookRecorder hook;
    // The recorder stores its copy before calling Change, so hook.Messages holds the key as
    // pressed. Down and up are both rewritten, which keeps the pair matching.
    hook.Change = [&](TMsg& m) {
      if ((m.message == WM_KEYDOWN || m.message == WM_KEYUP) && m.wParam == c.key) m.wParam = c.into;
    };
    menuRuns = 0;
    A->Keys.clear();
    KeyPress(c.key, c.shift);
    ProcessEvents();
    EXPECT_EQ(hook.Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(menuRuns, c.menu);
    EXPECT_EQ(A->Keys, c.controlKeys);
    EXPECT_EQ(edit->Text(), QString::fromLatin1(c.text));
  }
}

TEST_F(MessageHook, AltSetsTheContextBitOfTheKeyData) {
  THookRecorder hook;
  KeyPress('X', {ssAlt});
  ASSERT_EQ(hook.Of(WM_KEYDOWN).size(), 1u);
  EXPECT_NE(hook.Of(WM_KEYDOWN)[0].lParam & KF_ALTDOWN_BIT, 0);
  EXPECT_TRUE(KeyDataToShiftState(hook.Of(WM_KEYDOWN)[0].lParam).Contains(ssAlt));
  // Makes index 0 below the plain press instead of the one with Alt.
  hook.Messages.clear();
  KeyPress('X');
  EXPECT_EQ(hook.Of(WM_KEYDOWN)[0].lParam & KF_ALTDOWN_BIT, 0);
}

TEST_F(MessageHook, PaintReachesTheHookBeforeTheWindowPaints) {
  struct TCounting : TCustomControl {
    using TCustomControl::TCustomControl;
    int Paints = 0;
    void Paint() override { ++Paints; }
  };
  auto* c = new TCounting(Form->Form());
  c->SetParent(Form->Form());
  c->SetBounds(20, 150, 50, 50);
  ProcessEvents();
  THookRecorder hook;
  // No paint count can be -1, so this value remaining would show that the hook never saw the
  // paint.
  int paintsSeenByHook = -1;
  hook.Swallow = [&](const TMsg& m) {
    if (m.message == WM_PAINT && m.hwnd == c->Handle()) paintsSeenByHook = c->Paints;
    return false;
  };
  // Taken after the pending events have run, so the window's first paints are already counted.
  const int before = c->Paints;
  SendMessage(c->Handle(), WM_PAINT, 0, 0);
  EXPECT_EQ(c->Paints, before + 1);  // at once, not when the loop gets to it
  // Had the window painted first, the hook would have read before + 1.
  EXPECT_EQ(paintsSeenByHook, before);
}

}  // namespace
