// The designer's keyboard: switchable edit commands, Escape, nudges, and the
// key events, all driven by key presses through the message hook.
#include <functional>

#include "support/DesignFixture.h"
#include "HookProbe.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

const TShiftState kNone{};
const TShiftState kCtrl{ssCtrl};
const TShiftState kShift{ssShift};
const TShiftState kAlt{ssAlt};
const TShiftState kCtrlAlt{ssCtrl, ssAlt};
const TShiftState kCtrlShift{ssCtrl, ssShift};

class KeyboardTest : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    if (IsSkipped()) return;
    Probe = std::make_unique<THookProbe>();
    HoverBase();
  }
  void TearDown() override {
    Probe.reset();
    DesignFixture::TearDown();
  }

  // Keys reach the designer only while the cursor is over its base control.
  void HoverBase() { MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3)); }

  // Presses and releases a key; answers whether the hook consumed the press.
  bool Press(Word Key, TShiftState Shift = {}) {
    Probe->Clear();
    KeyDown(Key, Shift);
    KeyUp(Key, Shift);
    const auto Seen = Probe->Find(WM_KEYDOWN, Key);
    EXPECT_EQ(Seen.size(), 1u) << "key " << Key << " did not pass the hook once";
    return !Seen.empty() && Seen.back().Handled;
  }
  // The key code that the press of Key carried on out of the hook.
  WPARAM KeyCarried(Word Key) const {
    const auto Seen = Probe->Find(WM_KEYDOWN, Key);
    return Seen.empty() ? WPARAM(-1) : Seen.back().WParamOut;
  }

  // Labels keep the size given here: no fitting to the caption.
  TLabel* AddLabel(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    TLabel* L = DesignFixture::AddLabel(Parent, Left, Top, Width, Height);
    L->SetAutoSize(false);
    L->SetBounds(Left, Top, Width, Height);
    return L;
  }
  void Select(std::initializer_list<TControl*> Controls) {
    Planora->SelectNone();
    for (TControl* C : Controls) Planora->AddToSelection(C);
    ASSERT_EQ(Planora->GetControlCount(), int(Controls.size()));
  }
  std::vector<TControl*> Selection() const { return Planora->Selection; }
  // The designed controls directly on a container, grab handles left out.
  static int DesignedCount(TWinControl* Parent) {
    int N = 0;
    for (TControl* C : Parent->ControlList()) N += !TPlanora::IsGrabHandle(C);
    return N;
  }

  std::unique_ptr<THookProbe> Probe;
};

// ---------------------------------------------------------------- gates

// Whether a command bound with the option runs under the modifiers; Shift
// plays no part, further modifiers do not stop it.
struct TGateRow {
  TKeySupportOptions Option;
  bool RunsWith[6];  // none, Ctrl, Alt, Ctrl+Alt, Ctrl+Shift, Shift
};
const TShiftState kGateShifts[6] = {kNone, kCtrl, kAlt, kCtrlAlt, kCtrlShift, kShift};
const TGateRow kGates[] = {
    {ksoNotActive, {false, false, false, false, false, false}}, {ksoActive, {true, true, true, true, true, true}},
    {ksoCtrl, {false, true, false, true, true, false}},         {ksoAlt, {false, false, true, true, false, false}},
    {ksoCtrlAlt, {false, false, false, true, false, false}},
};

// A gated command: how to prepare a board so that running it shows, and
// whether it ran.
struct TCommandCase {
  const char* Name;
  Word Key;
  TKeySupportOptions TKeySupportObject::*Field;
  std::function<void()> Arrange;
  std::function<bool()> Ran;
};

TEST_F(KeyboardTest, EveryGateOfEveryCommand) {
  int Inserts = 0, Deletes = 0, Controls = 0;
  Planora->OnInsertQuery = [&](TObject*, TControl*, TControlClass&) { ++Inserts; };
  Planora->OnAfterDeleteControl = [&](TObject*) { ++Deletes; };
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  const std::vector<TCommandCase> Commands = {
      {"Ins", VK_INSERT, &TKeySupportObject::FInsert, [&] { Inserts = 0; }, [&] { return Inserts > 0; }},
      {"Del", VK_DELETE, &TKeySupportObject::FDelete,
       [&] {
         Deletes = 0;
         Select({AddLabel(Base, 200, 80, 50, 20)});
       },
       [&] { return Deletes > 0; }},
      {"A", 'A', &TKeySupportObject::FSelectAll, [&] { Planora->SelectNone(); }, [&] { return Planora->Selected(L); }},
      {"N", 'N', &TKeySupportObject::FSelectNone, [&] { Select({L}); },
       [&] { return Planora->GetControlCount() == 0; }},
      {"C", 'C', &TKeySupportObject::FCopy,
       [&] {
         Select({L});
         Clipboard()->SetAsText("before");
       },
       [&] { return Clipboard()->AsText() != "before"; }},
      {"X", 'X', &TKeySupportObject::FCut,
       [&] {
         Select({AddLabel(Base, 200, 40, 50, 20)});
         Clipboard()->SetAsText("before");
       },
       [&] { return Clipboard()->AsText() != "before"; }},
      {"V", 'V', &TKeySupportObject::FPaste,
       [&] {
         Planora->SelectNone();
         Clipboard()->SetAsText("object Pasted: TLabel\r\n  Left = 250\r\n  Top = 200\r\nend\r\n");
         Controls = DesignedCount(Base);
       },
       [&] { return DesignedCount(Base) > Controls; }},
      {"Z", 'Z', &TKeySupportObject::FUndo,
       [&] {
         L->SetLeft(40);
         Planora->ResetUndo();
         Select({L});
         Planora->AddUndo(ukMove);
         L->SetLeft(L->Left() + 7);
       },
       [&] { return L->Left() == 40; }},
  };
  for (const TCommandCase& Command : Commands) {
    for (const TGateRow& Row : kGates) {
      TKeySupportObject Defaults;
      Planora->KeySupportOptions->Assign(&Defaults);
      Planora->KeySupportOptions->*Command.Field = Row.Option;
      for (int S = 0; S < 6; ++S) {
        SCOPED_TRACE(testing::Message() << Command.Name << " option " << int(Row.Option) << " shift " << S);
        Command.Arrange();
        EXPECT_EQ(Press(Command.Key, kGateShifts[S]), Row.RunsWith[S]);
        EXPECT_EQ(Command.Ran(), Row.RunsWith[S]);
      }
    }
  }
}

TEST_F(KeyboardTest, DefaultsAfterConstruction) {
  const TKeySupportObject& K = *Planora->KeySupportOptions;
  EXPECT_EQ(K.FSelectAll, ksoCtrl);
  EXPECT_EQ(K.FCopy, ksoCtrl);
  EXPECT_EQ(K.FDelete, ksoActive);
  EXPECT_EQ(K.FInsert, ksoActive);
  EXPECT_EQ(K.FSelectNone, ksoCtrl);
  EXPECT_EQ(K.FPaste, ksoCtrl);
  EXPECT_EQ(K.FCut, ksoCtrl);
  EXPECT_EQ(K.FUndo, ksoCtrl);
  // Keys outside the table run nothing and pass on.
  EXPECT_FALSE(Press('Q', kCtrl));
  EXPECT_FALSE(Press(VK_F2));
}

// A key never reaches a designed control that has the focus; it does reach
// a control of the form outside the design.
TEST_F(KeyboardTest, FocusedDesignedControlNeverSeesAKey) {
  TButton* Inside = AddButton(Base, 20, 20, 80, 25);
  TButton* Outside = AddButton(Form, 450, 20, 80, 25);
  int InsideKeys = 0, OutsideKeys = 0;
  Inside->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++InsideKeys; };
  Outside->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++OutsideKeys; };

  Outside->SetFocus();
  ProcessEvents();
  EXPECT_FALSE(Press('Q'));
  EXPECT_EQ(OutsideKeys, 1);
  EXPECT_FALSE(Press('C'));  // C without Ctrl passes on
  EXPECT_EQ(OutsideKeys, 2);

  // Straight to the key: any routed message clears a designed control's focus.
  Inside->SetFocus();
  EXPECT_TRUE(Press('Q'));
  EXPECT_EQ(InsideKeys, 0);
}

// ---------------------------------------------------------------- Escape

TEST_F(KeyboardTest, EscapeClimbsOutOfNestedContainers) {
  TPanel* Outer = AddPanel(Base, 20, 20, 300, 200);
  TPanel* Inner = AddPanel(Outer, 10, 10, 200, 150);
  TLabel* L = AddLabel(Inner, 5, 5, 40, 16);
  Select({L});
  EXPECT_FALSE(Press(VK_ESCAPE));
  EXPECT_EQ(Selection(), std::vector<TControl*>{Inner});
  Press(VK_ESCAPE);
  EXPECT_EQ(Selection(), std::vector<TControl*>{Outer});
  // The base control is never selected: the selection ends empty.
  Press(VK_ESCAPE);
  EXPECT_TRUE(Selection().empty());
}

TEST_F(KeyboardTest, EscapeEndsEmptyWhenTheParentIsRefused) {
  TPanel* P = AddPanel(Base, 20, 20, 200, 150);
  TLabel* L = AddLabel(P, 5, 5, 40, 16);
  Select({L});
  Planora->BeforeSelectControl = [&](TObject*, TControl* C, bool& DoSelect) { DoSelect = C != P; };
  Press(VK_ESCAPE);
  EXPECT_TRUE(Selection().empty());
}

TEST_F(KeyboardTest, EscapeWithTwoSelectedDoesNothing) {
  TLabel* A = AddLabel(Base, 20, 20, 40, 16);
  TLabel* B = AddLabel(Base, 80, 20, 40, 16);
  Select({A, B});
  EXPECT_FALSE(Press(VK_ESCAPE));
  EXPECT_EQ(Selection(), (std::vector<TControl*>{A, B}));
}

// With a form as the base control, Escape on a control lying on the form
// clears the selection and lets the key pass, even though the focused
// control is designed.
TEST_F(KeyboardTest, EscapeOnAFormBaseClearsAndPasses) {
  TLabel* L = AddLabel(Form, 450, 100, 40, 16);
  TButton* B = AddButton(Form, 450, 200, 80, 25);
  Planora->SetBaseControl(Form);
  HoverBase();
  Select({L});
  B->SetFocus();  // straight to the key, as above
  EXPECT_FALSE(Press(VK_ESCAPE));
  EXPECT_TRUE(Selection().empty());
}

// ---------------------------------------------------------------- key events

TEST_F(KeyboardTest, KeyDownEventSeesTheModifiers) {
  struct {
    TShiftState Held;
  } const Cases[] = {{kNone}, {kCtrl}, {kShift}, {kAlt}, {TShiftState{ssCtrl, ssAlt, ssShift}}};
  for (const auto& Case : Cases) {
    TObject* Sender = nullptr;
    Word Key = 0;
    TShiftState Shift;
    Planora->OnKeyDown = [&](TObject* S, Word& K, TShiftState Sh) {
      Sender = S;
      Key = K;
      Shift = Sh;
    };
    Press(VK_F2, Case.Held);
    EXPECT_EQ(Sender, Planora);
    EXPECT_EQ(Key, VK_F2);
    EXPECT_EQ(Shift, Case.Held) << Case.Held.Bits();
  }
}

TEST_F(KeyboardTest, KeyDownHandlerThatClearsTheKeyBlocksEveryCommand) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  int Deletes = 0, Inserts = 0;
  Planora->OnAfterDeleteControl = [&](TObject*) { ++Deletes; };
  Planora->OnInsertQuery = [&](TObject*, TControl*, TControlClass&) { ++Inserts; };
  Planora->OnKeyDown = [](TObject*, Word& Key, TShiftState) { Key = 0; };
  EXPECT_FALSE(Press('A', kCtrl));
  EXPECT_FALSE(Planora->Selected(L));
  EXPECT_EQ(KeyCarried('A'), 0u);
  EXPECT_FALSE(Press(VK_DELETE));
  EXPECT_FALSE(Press(VK_INSERT));
  EXPECT_EQ(Deletes + Inserts, 0);
  Select({L});
  const TRect Before = L->BoundsRect();
  Press(VK_RIGHT, kCtrl);
  Press(VK_ESCAPE);
  EXPECT_EQ(L->BoundsRect(), Before);
  EXPECT_EQ(Selection(), std::vector<TControl*>{L});
}

TEST_F(KeyboardTest, KeyDownHandlerCanRemapAKey) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Planora->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_F2) Key = 'A';
  };
  EXPECT_TRUE(Press(VK_F2, kCtrl));
  EXPECT_TRUE(Planora->Selected(L));
  EXPECT_EQ(KeyCarried(VK_F2), WPARAM('A'));
}

// A release fires OnKeyUp only, runs nothing and is never consumed.
TEST_F(KeyboardTest, KeyReleaseFiresOnlyKeyUp) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  int Downs = 0, Ups = 0;
  Word UpKey = 0;
  TShiftState UpShift;
  Planora->OnKeyDown = [&](TObject*, Word&, TShiftState) { ++Downs; };
  Planora->OnKeyUp = [&](TObject* S, Word& Key, TShiftState Shift) {
    EXPECT_EQ(S, Planora);
    ++Ups;
    UpKey = Key;
    UpShift = Shift;
    Key = 'B';
  };
  Probe->Clear();
  KeyUp('A', kCtrl);
  EXPECT_EQ(Downs, 0);
  EXPECT_EQ(Ups, 1);
  EXPECT_EQ(UpKey, Word('A'));
  EXPECT_TRUE(UpShift.Contains(ssCtrl));
  EXPECT_FALSE(Planora->Selected(L));
  const auto Seen = Probe->Find(WM_KEYUP, 'A');
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_FALSE(Seen[0].Handled);
  EXPECT_EQ(Seen[0].WParamOut, WPARAM('B'));
}

// ---------------------------------------------------------------- Delete, cut, insert

// Delete reports a deletion only when a control went: not when the host
// refused it, not when nothing was selected.
TEST_F(KeyboardTest, DeleteReportsOnlyWhatWentAway) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  int Deletes = 0;
  Planora->OnAfterDeleteControl = [&](TObject* S) {
    EXPECT_EQ(S, Planora);
    ++Deletes;
  };
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(Deletes, 0);
  EXPECT_EQ(Planora->GetUndoKind(), ukDelete);
  Select({L});
  bool Allow = false;
  Planora->OnDeleteQuery = [&](TObject*, bool& DoDelete) { DoDelete = Allow; };
  EXPECT_TRUE(Press(VK_DELETE, kCtrl));
  EXPECT_EQ(Deletes, 0);
  EXPECT_EQ(Form->FindComponent("Label1"), L);
  EXPECT_EQ(Selection(), std::vector<TControl*>{L});
  Allow = true;
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(Deletes, 1);
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
}

TEST_F(KeyboardTest, CutNeverReportsADeletion) {
  AddLabel(Base, 40, 40, 50, 20);
  int Deletes = 0;
  Planora->OnAfterDeleteControl = [&](TObject*) { ++Deletes; };
  EXPECT_TRUE(Press('X', kCtrl));
  Planora->SelectAll();
  EXPECT_TRUE(Press('X', kCtrl));
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
  EXPECT_EQ(Deletes, 0);
}

// A cut is a copy and a deletion together: refused, it copies nothing.
TEST_F(KeyboardTest, RefusedCutLeavesTheClipboardAlone) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Select({L});
  Clipboard()->SetAsText("before");
  bool Allow = false;
  Planora->OnDeleteQuery = [&](TObject*, bool& DoDelete) { DoDelete = Allow; };
  EXPECT_TRUE(Press('X', kCtrl));
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("before"));
  EXPECT_EQ(Form->FindComponent("Label1"), L);
  EXPECT_EQ(Selection(), std::vector<TControl*>{L});
  EXPECT_TRUE(Planora->UndoList.empty());
  Allow = true;
  EXPECT_TRUE(Press('X', kCtrl));
  EXPECT_TRUE(Clipboard()->AsText().startsWith(QStringLiteral("object Label1: TLabel\r\n")))
      << Clipboard()->AsText().toStdString();
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
  EXPECT_EQ(Planora->GetUndoKind(), ukDelete);
}

// Insert asks for a new control at (0, 0) of the one selected control (the
// insertion then decides on its container), else of the base control.
TEST_F(KeyboardTest, InsertTargetsTheSingleSelectedControl) {
  TPanel* P = AddPanel(Base, 20, 30, 150, 100);
  TLabel* L = AddLabel(Base, 200, 60, 40, 16);
  struct {
    const char* Name;
    std::vector<TControl*> Selected;
    TWinControl* Target;
    TPoint At;
  } const Cases[] = {
      {"nothing", {}, Base, {0, 0}},
      {"panel", {P}, P, {0, 0}},
      {"label", {L}, Base, {200, 60}},
      {"two", {P, L}, Base, {0, 0}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Planora->SelectNone();
    for (TControl* C : Case.Selected) Planora->AddToSelection(C);
    TControl* Asked = nullptr;
    Planora->OnInsertQuery = [&](TObject*, TControl* Target, TControlClass& Class) {
      Asked = Target;
      Class = ClassOf<TLabel>();
    };
    EXPECT_TRUE(Press(VK_INSERT));
    EXPECT_EQ(Asked, Case.Target);
    ASSERT_EQ(Planora->GetControlCount(), 1);
    TControl* New = Planora->GetControl(0);
    EXPECT_EQ(New->Parent(), Case.Target);
    EXPECT_EQ(New->Left(), Case.At.X);
    EXPECT_EQ(New->Top(), Case.At.Y);
  }
}

// ---------------------------------------------------------------- nudges

TEST_F(KeyboardTest, ArrowKeysMoveWithCtrlAndSizeWithShift) {
  struct {
    const char* Name;
    Word Key;
    TShiftState Shift;
    TRect Delta;  // left, top, width, height
    int Moves, Sizes;
  } const Cases[] = {
      {"Ctrl+Left", VK_LEFT, kCtrl, {-1, 0, 0, 0}, 1, 0},
      {"Ctrl+Right", VK_RIGHT, kCtrl, {1, 0, 0, 0}, 1, 0},
      {"Ctrl+Up", VK_UP, kCtrl, {0, -1, 0, 0}, 1, 0},
      {"Ctrl+Down", VK_DOWN, kCtrl, {0, 1, 0, 0}, 1, 0},
      {"Shift+Left", VK_LEFT, kShift, {0, 0, -1, 0}, 0, 1},
      {"Shift+Right", VK_RIGHT, kShift, {0, 0, 1, 0}, 0, 1},
      {"Shift+Up", VK_UP, kShift, {0, 0, 0, -1}, 0, 1},
      {"Shift+Down", VK_DOWN, kShift, {0, 0, 0, 1}, 0, 1},
      {"Ctrl+Shift+Left", VK_LEFT, kCtrlShift, {-1, 0, 0, 0}, 1, 0},
      {"Ctrl+Alt+Down", VK_DOWN, kCtrlAlt, {0, 1, 0, 0}, 1, 0},
      {"Left", VK_LEFT, kNone, {0, 0, 0, 0}, 0, 0},
      {"Alt+Right", VK_RIGHT, kAlt, {0, 0, 0, 0}, 0, 0},
  };
  // Off the grid on purpose: nudges ignore it.
  TLabel* L = AddLabel(Base, 43, 37, 50, 21);
  Select({L});
  const size_t Undos = Planora->UndoList.size();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    int Moves = 0, Sizes = 0;
    Planora->AfterMove = [&](TObject*) { ++Moves; };
    Planora->AfterSized = [&](TObject*) { ++Sizes; };
    const TRect B = L->BoundsRect();
    EXPECT_FALSE(Press(Case.Key, Case.Shift));
    EXPECT_EQ(L->Left(), B.Left + Case.Delta.Left);
    EXPECT_EQ(L->Top(), B.Top + Case.Delta.Top);
    EXPECT_EQ(L->Width(), B.Width() + Case.Delta.Right);
    EXPECT_EQ(L->Height(), B.Height() + Case.Delta.Bottom);
    EXPECT_EQ(Moves, Case.Moves);
    EXPECT_EQ(Sizes, Case.Sizes);
  }
  EXPECT_EQ(Planora->UndoList.size(), Undos);
}

// Shift and an arrow size a control up to its Constraints and no further;
// a member without limits sizes on.
TEST_F(KeyboardTest, KeySizingStopsAtTheConstraints) {
  TLabel* L = AddLabel(Base, 20, 20, 41, 21);
  L->Constraints()->SetMaxWidth(42);
  L->Constraints()->SetMinWidth(40);
  L->Constraints()->SetMinHeight(20);
  L->Constraints()->SetMaxHeight(22);
  TLabel* Free = AddLabel(Base, 100, 20, 41, 21);
  Select({L, Free});
  for (int I = 0; I < 3; ++I) Press(VK_RIGHT, kShift);
  for (int I = 0; I < 3; ++I) Press(VK_DOWN, kShift);
  EXPECT_EQ(L->BoundsRect(), Bounds(20, 20, 42, 22));
  EXPECT_EQ(Free->BoundsRect(), Bounds(100, 20, 44, 24));
  for (int I = 0; I < 6; ++I) Press(VK_LEFT, kShift);
  for (int I = 0; I < 6; ++I) Press(VK_UP, kShift);
  EXPECT_EQ(L->BoundsRect(), Bounds(20, 20, 40, 20));
  EXPECT_EQ(Free->BoundsRect(), Bounds(100, 20, 38, 18));
}

// Each member moves in its own parent: a child selected with its panel moves
// twice as far on the form.
TEST_F(KeyboardTest, NudgeMovesEveryMemberInItsParent) {
  TPanel* P = AddPanel(Base, 20, 20, 200, 150);
  TLabel* L = AddLabel(P, 10, 10, 40, 16);
  Select({P, L});
  const TPoint Screen = L->ClientToScreen({0, 0});
  Press(VK_RIGHT, kCtrl);
  EXPECT_EQ(P->Left(), 21);
  EXPECT_EQ(L->Left(), 11);
  EXPECT_EQ(L->ClientToScreen({0, 0}).X, Screen.X + 2);
  Press(VK_DOWN, kShift);
  EXPECT_EQ(P->Height(), 151);
  EXPECT_EQ(L->Height(), 17);
}

// Sized by the keys, the members of a multiple selection are painted anew
// with their marks at the new corners, none left at the old ones; a label
// and a panel carry them on different windows.
TEST_F(KeyboardTest, KeySizingRepaintsAndMarksTheNewCorners) {
  TLabel* L = AddLabel(Base, 20, 20, 40, 16);
  TPanel* P = AddPanel(Base, 100, 20, 60, 40);
  Select({L, P});
  Planora->PaintSelection();
  const unsigned Black = 0x000000;
  ASSERT_EQ(Pixels().PixelAt(At(L, 39, 15)), Black);
  ASSERT_EQ(Pixels().PixelAt(At(P, 59, 39)), Black);
  for (int I = 0; I < 8; ++I) Press(VK_RIGHT, kShift);
  for (int I = 0; I < 8; ++I) Press(VK_DOWN, kShift);
  const TWindowPixels After = Pixels();
  EXPECT_NE(After.PixelAt(At(L, 39, 15)), Black);
  EXPECT_NE(After.PixelAt(At(P, 59, 39)), Black);
  EXPECT_EQ(After.PixelAt(At(L, 47, 23)), Black);
  EXPECT_EQ(After.PixelAt(At(P, 67, 47)), Black);
}

// Keyboard sizing repaints only what the new sizes change: whatever the
// frames of the panels, their captions, and the members that a parent's new
// size aligns anew, the screen ends as a full repaint paints it, marks
// included.
TEST_F(KeyboardTest, KeySizingLeavesWhatARepaintPaints) {
  TPanel* Plain = AddPanel(Base, 10, 10, 60, 40);
  TPanel* Framed = AddPanel(Base, 90, 10, 60, 40);
  Framed->SetBorderStyle(bsSingle);
  Framed->SetBevelInner(bvLowered);
  Framed->SetBevelWidth(2);
  Framed->SetBorderWidth(2);
  TPanel* Captioned = AddPanel(Base, 170, 10, 60, 40);
  Captioned->SetCaption("Text");
  TPanel* Holder = AddPanel(Base, 10, 70, 90, 60);
  TPanel* Right = AddPanel(Holder, 0, 0, 20, 10);
  Right->SetAlign(alRight);
  AddPanel(Holder, 0, 0, 10, 12)->SetAlign(alBottom);
  AddLabel(Holder, 4, 4, 30, 14);
  TLabel* L = AddLabel(Base, 120, 80, 40, 16);
  Select({Plain, Framed, Captioned, Holder, Right, L});
  Planora->PaintSelection();
  ASSERT_TRUE(NoTraceLeft(Base));
  for (const Word Key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_UP}) {
    for (int I = 0; I < 6; ++I) Press(Key, kShift);
    EXPECT_TRUE(NoTraceLeft(Base)) << "after sizing with key " << Key;
  }
  EXPECT_EQ(Plain->BoundsRect(), Bounds(10, 10, 60, 40));
}

// The grab handles follow a nudged single control.
TEST_F(KeyboardTest, NudgeKeepsTheHandlesOnTheControl) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Select({L});
  Planora->ShowSelection(true);
  Press(VK_RIGHT, kCtrl);
  Press(VK_DOWN, kShift);
  ASSERT_TRUE(Planora->HandlesCreated);
  EXPECT_EQ(Planora->GrabHandles[hkNW]->Left(), 41 - 2);
  EXPECT_EQ(Planora->GrabHandles[hkSE]->Top(), 40 + 21 - 3);
}

TEST_F(KeyboardTest, NudgeWithNothingSelectedStillReports) {
  int Moves = 0, Sizes = 0;
  Planora->AfterMove = [&](TObject*) { ++Moves; };
  Planora->AfterSized = [&](TObject*) { ++Sizes; };
  Press(VK_UP, kCtrl);
  Press(VK_LEFT, kShift);
  EXPECT_EQ(Moves, 1);
  EXPECT_EQ(Sizes, 1);
}

// ---------------------------------------------------------------- edit commands by their keys

TEST_F(KeyboardTest, CopyAndPasteByKeys) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Select({L});
  Clipboard()->SetAsText("");
  EXPECT_TRUE(Press('C', kCtrl));
  const String Text = Clipboard()->AsText();
  EXPECT_TRUE(Text.startsWith("object Label1: TLabel\r\n")) << Text.toStdString();
  EXPECT_TRUE(Text.endsWith("end\r\n")) << Text.toStdString();

  EXPECT_TRUE(Press('V', kCtrl));
  auto* Copy = qobject_cast<TLabel*>(Form->FindComponent("Label2"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Parent(), Base);
  EXPECT_EQ(Copy->BoundsRect(), Bounds(48, 48, 50, 20));
  EXPECT_EQ(Selection(), std::vector<TControl*>{Copy});
}

TEST_F(KeyboardTest, CutAndPasteByKeysRestoresTheControl) {
  TPanel* P = AddPanel(Base, 30, 30, 150, 100);
  AddLabel(P, 10, 10, 50, 20);
  Select({P});
  EXPECT_TRUE(Press('X', kCtrl));
  EXPECT_EQ(Form->FindComponent("Panel2"), nullptr);
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);

  EXPECT_TRUE(Press('V', kCtrl));
  auto* Back = qobject_cast<TPanel*>(Form->FindComponent("Panel2"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->BoundsRect(), Bounds(30, 30, 150, 100));
  auto* Child = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  ASSERT_NE(Child, nullptr);
  EXPECT_EQ(Child->Parent(), Back);
  EXPECT_EQ(Selection(), std::vector<TControl*>{Back});
}

TEST_F(KeyboardTest, UndoByKeysBringsBackADeletedControl) {
  TLabel* L = AddLabel(Base, 40, 44, 50, 20);
  Select({L});
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
  // Bound to Ctrl+Alt, Ctrl+Z passes and does nothing.
  Planora->KeySupportOptions->FUndo = ksoCtrlAlt;
  EXPECT_FALSE(Press('Z', kCtrl));
  EXPECT_EQ(Form->FindComponent("Label1"), nullptr);
  EXPECT_TRUE(Press('Z', kCtrlAlt));
  auto* Back = qobject_cast<TLabel*>(Form->FindComponent("Label1"));
  ASSERT_NE(Back, nullptr);
  EXPECT_EQ(Back->BoundsRect(), Bounds(40, 44, 50, 20));
}

TEST_F(KeyboardTest, RemappedKeyUndoes) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Select({L});
  Planora->AddUndo(ukMove);
  L->SetLeft(90);
  Planora->OnKeyDown = [](TObject*, Word& Key, TShiftState) {
    if (Key == VK_F2) Key = 'Z';
  };
  EXPECT_TRUE(Press(VK_F2, kCtrl));
  EXPECT_EQ(KeyCarried(VK_F2), WPARAM('Z'));
  EXPECT_EQ(qobject_cast<TLabel*>(Form->FindComponent("Label1"))->Left(), 40);
}

// A paste of text that is no design is reported; nothing is pasted and the
// designer goes on answering keys.
TEST_F(KeyboardTest, FailedPasteIsReportedAndTheKeysGoOn) {
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  std::vector<String> Errors;
  const TExceptionEvent Saved = Application->OnException;
  Application->OnException = [&](TObject*, const Exception& E) { Errors.push_back(E.Message()); };
  Clipboard()->SetAsText("hello");
  const int Before = DesignedCount(Base);
  Press('V', kCtrl);
  Application->OnException = Saved;
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_EQ(DesignedCount(Base), Before);
  EXPECT_TRUE(Press('A', kCtrl));
  EXPECT_TRUE(Planora->Selected(L));
}

// Redo runs on Y, and on Z with Shift, where its gate lets it; off (the
// default), Ctrl+Y passes and Ctrl+Shift+Z undoes as Ctrl+Z does.
TEST_F(KeyboardTest, RedoKeysFollowTheirGate) {
  struct Case {
    TKeySupportOptions Gate;
    Word Key;
    TShiftState Shift;
    bool Consumed, Redoes, Undoes;
  };
  const Case Cases[] = {
      {ksoNotActive, 'Y', kCtrl, false, false, false},  {ksoNotActive, 'Z', kCtrlShift, true, false, true},
      {ksoCtrl, 'Y', kCtrl, true, true, false},         {ksoCtrl, 'Z', kCtrlShift, true, true, false},
      {ksoCtrl, 'Z', kCtrl, true, false, true},         {ksoCtrl, 'Y', kNone, false, false, false},
      {ksoCtrlAlt, 'Z', kCtrlShift, true, false, true}, {ksoCtrlAlt, 'Y', kCtrlAlt, true, true, false},
  };
  TLabel* L = AddLabel(Base, 40, 40, 50, 20);
  Select({L});
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "gate " << int(C.Gate) << " key " << char(C.Key));
    Planora->ResetUndo();
    Planora->KeySupportOptions->FRedo = ksoNotActive;
    // Left at 40, 50 and 60: one step to undo, one to redo.
    L->SetLeft(40);
    Planora->AddUndo(ukMove);
    L->SetLeft(50);
    Planora->AddUndo(ukMove);
    L->SetLeft(60);
    Planora->Undo();
    ASSERT_EQ(L->Left(), 50);
    Planora->KeySupportOptions->FRedo = C.Gate;
    EXPECT_EQ(Press(C.Key, C.Shift), C.Consumed);
    EXPECT_EQ(L->Left(), C.Redoes ? 60 : C.Undoes ? 40 : 50);
  }
}

// With the option, a run of nudges of one kind on one selection is one
// step; another kind, another selection or another step between begins a
// new one. Without it, nudges record nothing.
TEST_F(KeyboardTest, NudgeRunsAreOneUndoStepWithTheOption) {
  TLabel* A = AddLabel(Base, 40, 40, 50, 20);
  TLabel* B = AddLabel(Base, 140, 40, 50, 20);
  struct TPress {
    Word Key;
    TShiftState Shift;
    TControl* Selected;  // nullptr: the selection stays; else selected alone first
  };
  struct Case {
    const char* What;
    bool Option;
    std::vector<TPress> Presses;
    size_t Steps;
  };
  const Case Cases[] = {
      {"a run of moves", true, {{VK_RIGHT, kCtrl, A}, {VK_RIGHT, kCtrl, nullptr}, {VK_DOWN, kCtrl, nullptr}}, 1},
      {"moves then sizes", true, {{VK_RIGHT, kCtrl, A}, {VK_RIGHT, kShift, nullptr}, {VK_DOWN, kShift, nullptr}}, 2},
      {"another selection", true, {{VK_LEFT, kCtrl, A}, {VK_LEFT, kCtrl, B}, {VK_LEFT, kCtrl, A}}, 3},
      {"without the option", false, {{VK_RIGHT, kCtrl, A}, {VK_RIGHT, kShift, nullptr}}, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Planora->Options =
        C.Option ? TPlanoraOptions{planoraSnapToGrid, planoraUndoNudgesAndZOrder} : TPlanoraOptions{planoraSnapToGrid};
    Planora->ResetUndo();
    A->SetBounds(40, 40, 50, 20);
    B->SetBounds(140, 40, 50, 20);
    for (const TPress& P : C.Presses) {
      if (P.Selected) Select({P.Selected});
      Press(P.Key, P.Shift);
    }
    EXPECT_EQ(Planora->UndoList.size(), C.Steps);
    while (Planora->GetUndoKind() != ukNone) Planora->Undo();
    if (C.Option) {
      EXPECT_EQ(A->BoundsRect(), Bounds(40, 40, 50, 20));
      EXPECT_EQ(B->BoundsRect(), Bounds(140, 40, 50, 20));
    }
  }
  // A step between two nudges ends the run.
  Planora->Options.Include(planoraUndoNudgesAndZOrder);
  Planora->ResetUndo();
  Select({A});
  Press(VK_RIGHT, kCtrl);
  Planora->AddUndo(ukPropertiesChanged);
  Press(VK_RIGHT, kCtrl);
  EXPECT_EQ(Planora->UndoList.size(), 3u);
}

}  // namespace
