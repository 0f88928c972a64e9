// PlanoraBoard in an ordinary Qt window beside the window's own widgets,
// driven through the window's input: insert, move, undo, menus, keys, save.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

#include "board/PlanoraBoard.h"
#include "support/TestSupport.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QMainWindow>();
    auto* Central = new QWidget(Window.get());
    auto* Layout = new QVBoxLayout(Central);
    Edit = new QLineEdit(Central);
    Board = new PlanoraBoard(Central);
    Layout->addWidget(Edit);
    Layout->addWidget(Board, 1);
    Window->setCentralWidget(Central);
    Window->setGeometry(60, 60, 480, 360);
    Window->show();
    for (int I = 0; I < 50 && QApplication::activeWindow() != Window.get(); ++I) {
      Window->activateWindow();
      ProcessEvents();
    }
    ProcessEvents();
    Planora = Board->Designer();
  }
  void TearDown() override {
    MouseMove(TPoint{0, 0});
    Window.reset();
    ProcessEvents();
  }
  TPoint On(int X, int Y) const { return ScreenPoint(Board->Base(), X, Y); }
  void ArmInsert(TControlClass Class) {
    Planora->OnInsertQuery = [this, Class](TObject*, TControl*, TControlClass& C) {
      C = Class;
      Planora->OnInsertQuery = nullptr;
    };
  }

  std::unique_ptr<QMainWindow> Window;
  QLineEdit* Edit = nullptr;
  PlanoraBoard* Board = nullptr;
  TPlanora* Planora = nullptr;
};

TEST_F(BoardTest, TheToolkitRunsOnTheApplicationsOwnQApplication) {
  EXPECT_TRUE(Application->Initialized());
  EXPECT_TRUE(Board->Base()->Showing());
  EXPECT_EQ(Planora->BaseControl(), Board->Base());
  EXPECT_TRUE(Planora->EditMode());
  // The panel fills the widget, and follows it.
  EXPECT_EQ(Board->Base()->Width(), Board->width());
  Window->resize(520, 400);
  ProcessEvents();
  EXPECT_EQ(Board->Base()->Width(), Board->width());
  EXPECT_EQ(Board->Base()->Height(), Board->height());
}

TEST_F(BoardTest, InsertMoveUndoAndSaveThroughTheWindowsInput) {
  ArmInsert(ClassOf<TButton>());
  Click(On(40, 40));
  ASSERT_EQ(Planora->GetControlCount(), 1);
  TControl* Button = Planora->GetControl(0);
  EXPECT_EQ(Button->ClassName(), "TButton");
  EXPECT_EQ(Button->Parent(), Board->Base());
  EXPECT_EQ(Button->Owner(), Board->Form());
  EXPECT_TRUE(Planora->GetActive());
  const TRect Was = Button->BoundsRect();

  Drag(ScreenCenter(Button), ScreenPoint(Button, Button->Width() / 2 + 24, Button->Height() / 2 + 16));
  EXPECT_EQ(Button->Left(), Was.Left + 24);
  EXPECT_EQ(Button->Top(), Was.Top + 16);

  KeyPress('Z', {ssCtrl});
  auto* Back = qobject_cast<TControl*>(Board->Form()->FindComponent(Button->Name()));
  ASSERT_TRUE(Back);
  EXPECT_EQ(Back->BoundsRect(), Was);

  // The keys of the designer: select none, select all, copy and paste.
  KeyPress('N', {ssCtrl});
  EXPECT_EQ(Planora->GetControlCount(), 0);
  KeyPress('A', {ssCtrl});
  EXPECT_EQ(Planora->GetControlCount(), 1);
  KeyPress('C', {ssCtrl});
  KeyPress('V', {ssCtrl});
  EXPECT_EQ(Planora->DesignedControls(Board->Base()).size(), 2u);

  TMemoryStream Design;
  Planora->SaveBCToStream(&Design);
  // Both buttons' records, each naming its class.
  EXPECT_EQ(Design.Bytes().count("TButton"), 2);
}

TEST_F(BoardTest, TheWindowsOwnWidgetsKeepTheirInput) {
  ArmInsert(ClassOf<TButton>());
  // A press on the window's own line edit is the line edit's.
  Click(TPoint{Edit->mapToGlobal(QPoint(10, 5)).x(), Edit->mapToGlobal(QPoint(10, 5)).y()});
  EXPECT_TRUE(Edit->hasFocus());
  EXPECT_TRUE(Planora->DesignedControls(Board->Base()).empty());
  KeyPress('X');
  EXPECT_EQ(Edit->text(), "x");
  // A press on the board designs again.
  Click(On(40, 40));
  EXPECT_EQ(Planora->DesignedControls(Board->Base()).size(), 1u);
}

TEST_F(BoardTest, RightPressShowsTheDesignMenu) {
  auto* Label = new TLabel(Board->Form());
  Label->SetName("Label1");
  Label->SetBounds(20, 20, 60, 20);
  Label->SetParent(Board->Base());
  ProcessEvents();
  int Menus = 0;
  SetPopupMenuHook([&](TPopupMenu* Menu, int, int) {
    ++Menus;
    EXPECT_EQ(Menu, Planora->DesignPopup);
  });
  Click(ScreenCenter(Label), mbRight);
  SetPopupMenuHook(nullptr);
  EXPECT_EQ(Menus, 1);
  EXPECT_TRUE(Planora->Selected(Label));
}

TEST_F(BoardTest, AnEmptyBoardIsABlankSurface) {
  // Nothing is written on the base panel: inside its edges every pixel is
  // its colour, and a saved design names no caption.
  const TWindowPixels Pixels(Board->Base());
  TPanel* Base = Board->Base();
  int Marked = 0;
  for (int Y = 4; Y < Base->Height() - 4; ++Y)
    for (int X = 4; X < Base->Width() - 4; ++X)
      if (Pixels.PixelAt(ScreenPoint(Base, X, Y)) != 0xFFFFFFu) ++Marked;
  EXPECT_EQ(Marked, 0);
  TMemoryStream Design;
  Planora->SaveBCToStream(&Design);
  EXPECT_FALSE(Design.Bytes().contains("Caption"));
}

}  // namespace
