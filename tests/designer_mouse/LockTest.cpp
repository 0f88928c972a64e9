// Locked controls: selected, but fixed in place and size against every way
// of moving or sizing; their handles are hollow.
#include <functional>
#include <string>

#include "MouseSupport.h"

using namespace mousetest;

namespace {

class LockTest : public MouseFixture {
 protected:
  void SetUp() override {
    MouseFixture::SetUp();
    if (IsSkipped()) return;
    A = AddLabel(Base, 41, 43, 60, 20);
    B = AddLabel(Base, 150, 43, 60, 20);
  }

 public:
  using DesignFixture::At;
  using DesignFixture::Planora;
  // Keys reach the designer only while the cursor is over its base control.
  void Key(Word K, TShiftState S) {
    MouseMove(At(Base, Base->Width() - 3, Base->Height() - 3));
    KeyDown(K, S);
    KeyUp(K, S);
    ProcessEvents();
  }
  TLabel* A = nullptr;
  TLabel* B = nullptr;
};

struct Attempt {
  const char* Name;
  std::function<void(LockTest*, TLabel*)> Try;
};

TEST_F(LockTest, LockedControlsRefuseEveryWayOfMoving) {
  const Attempt Attempts[] = {
      {"drag", [](LockTest* T, TLabel* C) { Drag(T->At(C, 10, 10), T->At(C, 50, 37)); }},
      {"size with a handle",
       [](LockTest*, TLabel* C) {
         const TPoint Corner = C->ClientToScreen(Point(C->Width(), C->Height()));
         Drag(Corner, Offset(Corner, 30, 20));
       }},
      {"Ctrl+Right", [](LockTest* T, TLabel*) { T->Key(VK_RIGHT, {ssCtrl}); }},
      {"Ctrl+Up", [](LockTest* T, TLabel*) { T->Key(VK_UP, {ssCtrl}); }},
      {"Shift+Right", [](LockTest* T, TLabel*) { T->Key(VK_RIGHT, {ssShift}); }},
      {"Shift+Down", [](LockTest* T, TLabel*) { T->Key(VK_DOWN, {ssShift}); }},
      {"align to grid", [](LockTest* T, TLabel*) { T->Planora->AlignToGrid(); }},
  };
  // Each way, with the control locked on its own and by LockControls.
  for (bool All : {false, true}) {
    for (const Attempt& W : Attempts) {
      SCOPED_TRACE(std::string(W.Name) + (All ? ", all locked" : ", locked"));
      Planora->SelectNone();
      Planora->SetLockControls(All);
      Planora->SetLocked(A, !All);
      Planora->AddToSelection(A);
      Planora->ShowSelection(true);
      ProcessEvents();
      int Moves = 0, Sizes = 0;
      Planora->AfterMove = [&](TObject*) { ++Moves; };
      Planora->AfterSized = [&](TObject*) { ++Sizes; };
      const TRect Was = A->BoundsRect();
      W.Try(this, A);
      EXPECT_EQ(A->BoundsRect(), Was);
      EXPECT_EQ(Planora->Selection, std::vector<TControl*>{A});
      EXPECT_EQ(Planora->GetUndoKind(), ukNone);
      EXPECT_EQ(Moves + Sizes, 0);
      EXPECT_EQ(Planora->MouseStatus, msNone);
      // The counters go with this round; the drag below must not reach them.
      Planora->AfterMove = nullptr;
      Planora->AfterSized = nullptr;
    }
  }
  // Unlocked, the same drag moves it.
  Planora->SetLockControls(false);
  Planora->SetLocked(A, false);
  EXPECT_FALSE(Planora->Locked(A));
  Drag(At(A, 10, 10), At(A, 50, 37));
  EXPECT_NE(A->BoundsRect(), Rect(41, 43, 101, 63));
}

TEST_F(LockTest, AGroupMovesWithoutItsLockedMembers) {
  Planora->SetLocked(A, true);
  Planora->AddToSelection(A);
  Planora->AddToSelection(B);
  EXPECT_EQ(Planora->UnlockedSelection(), std::vector<TControl*>{B});
  ProcessEvents();
  Drag(At(B, 10, 10), At(B, 26, 10));
  EXPECT_EQ(A->BoundsRect(), Rect(41, 43, 101, 63));
  EXPECT_EQ(B->Left(), 166);
  Key(VK_DOWN, {ssCtrl});
  EXPECT_EQ(A->Top(), 43);
  EXPECT_EQ(B->Top(), 44);
  Planora->AlignToGrid();
  EXPECT_EQ(A->BoundsRect(), Rect(41, 43, 101, 63));
  EXPECT_EQ(B->Left() % 8 + B->Top() % 8, 0);
  // A locked control can still be copied and deleted.
  Planora->SelectNone();
  Planora->AddToSelection(A);
  const String Name = A->Name();
  Planora->CopyToClipboard();
  Planora->DeleteSelection();
  EXPECT_EQ(Form->FindComponent(Name), nullptr);
  EXPECT_FALSE(Planora->Locked(B));
}

TEST_F(LockTest, HandlesOfALockedControlAreHollow) {
  // The handles lie on the base panel; hollow, they show its colour inside.
  Base->SetColor(clAqua);
  Planora->AddToSelection(A);
  Planora->ShowSelection(true);
  ProcessEvents();
  const TPoint Inside = Planora->GrabHandles[hkSE]->ClientToScreen(Point(2, 2));
  EXPECT_EQ(Pixels().PixelAt(Inside), 0xFFFFFFu);
  Planora->SetLocked(A, true);
  ProcessEvents();
  EXPECT_EQ(Pixels().PixelAt(Inside), 0x00FFFFu);
  Planora->SetLocked(A, false);
  ProcessEvents();
  EXPECT_EQ(Pixels().PixelAt(Inside), 0xFFFFFFu);
}

}  // namespace
