// Controls: hit testing, z-order and painting of non-windowed controls,
// bounds, alignment, inherited colours, errors shown in a message box,
// windows of controls read from a stream made from the loop.
#include <QPointer>
#include <QTemporaryFile>
#include <functional>
#include <QWidget>

#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/Menus.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"

#include "Probes.h"

using namespace testsupport;
using namespace probes;

namespace {

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TTestForm>(400, 300);
    Panel = new TProbe(Form->Form(), 20, 20, 200, 150, clWhite);
    ProcessEvents();
  }
  void TearDown() override { Form.reset(); }
  std::unique_ptr<TTestForm> Form;
  TProbe* Panel = nullptr;
};

TEST_F(Controls, FindDragTargetFindsNonWindowedChildren) {
  auto* shown = new TBlock(Panel, 10, 10, 30, 30, clRed);
  auto* hidden = new TBlock(Panel, 50, 10, 30, 30, clRed);
  hidden->Hide();
  auto* disabled = new TBlock(Panel, 90, 10, 30, 30, clRed);
  disabled->SetEnabled(false);
  auto* inner = new TProbe(Panel, 10, 80, 60, 50, clBlue);
  auto* deep = new TBlock(inner, 5, 5, 10, 10, clRed);
  auto* offWin = new TProbe(Panel, 130, 80, 60, 50, clBlue);
  offWin->SetEnabled(false);
  ProcessEvents();
  struct Case {
    TPoint at;
    bool allowDisabled;
    TControl* expected;
  };
  for (const Case c :
       {Case{ScreenPoint(shown, 5, 5), false, shown}, Case{ScreenPoint(hidden, 5, 5), true, Panel},
        Case{ScreenPoint(disabled, 5, 5), false, Panel}, Case{ScreenPoint(disabled, 5, 5), true, disabled},
        Case{ScreenPoint(inner, 30, 30), false, inner}, Case{ScreenPoint(deep, 2, 2), false, deep},
        Case{ScreenPoint(offWin, 5, 5), false, Panel}, Case{ScreenPoint(offWin, 5, 5), true, offWin},
        Case{ScreenPoint(Form->Form(), 300, 250), false, Form->Form()}, Case{{-500, -500}, true, nullptr}}) {
    EXPECT_EQ(FindDragTarget(c.at, c.allowDisabled), c.expected)
        << c.at.X << "," << c.at.Y << " allow " << c.allowDisabled;
  }
  EXPECT_EQ(FindVCLWindow(ScreenPoint(deep, 2, 2)), inner);
  EXPECT_EQ(FindControl(inner->Handle()), inner);
}

TEST_F(Controls, NonWindowedChildrenPaintInOrderBelowWindowedOnes) {
  auto* low = new TBlock(Panel, 10, 10, 40, 40, clRed);
  auto* win = new TProbe(Panel, 30, 30, 40, 40, clBlue);
  auto* high = new TBlock(Panel, 20, 20, 40, 40, clLime);
  ProcessEvents();
  // Child list: non-windowed ones first, in insertion order, then windowed.
  ASSERT_EQ(Panel->ControlCount(), 3);
  EXPECT_EQ(Panel->Controls(0), low);
  EXPECT_EQ(Panel->Controls(1), high);
  EXPECT_EQ(Panel->Controls(2), win);
  TWindowPixels px(Form->Form());
  EXPECT_EQ(px.PixelAt(ScreenPoint(Panel, 12, 12)), 0xFF0000u);
  EXPECT_EQ(px.PixelAt(ScreenPoint(Panel, 25, 25)), 0x00FF00u);  // high over low
  EXPECT_EQ(px.PixelAt(ScreenPoint(Panel, 35, 35)), 0x0000FFu);  // windowed over both

  low->BringToFront();
  ProcessEvents();
  EXPECT_EQ(Panel->Controls(1), low);
  EXPECT_EQ(Panel->Controls(2), win);
  EXPECT_EQ(TWindowPixels(Form->Form()).PixelAt(ScreenPoint(Panel, 25, 25)), 0xFF0000u);

  auto* win2 = new TProbe(Panel, 50, 50, 40, 40, clYellow);
  ProcessEvents();
  EXPECT_EQ(TWindowPixels(Form->Form()).PixelAt(ScreenPoint(Panel, 55, 55)), 0xFFFF00u);
  win2->SendToBack();
  ProcessEvents();
  EXPECT_EQ(Panel->Controls(2), win2);
  EXPECT_EQ(TWindowPixels(Form->Form()).PixelAt(ScreenPoint(Panel, 55, 55)), 0x0000FFu);
  EXPECT_EQ(FindDragTarget(ScreenPoint(Panel, 55, 55), false), win);
}

TEST_F(Controls, BoundsClientCoordinatesAndClamping) {
  auto* c = new TProbe(Panel, 5, 6, 50, 40);
  c->SetBounds(7, 8, -10, -1);
  EXPECT_EQ(c->BoundsRect(), Rect(7, 8, 7, 8));
  c->SetBounds(7, 8, 30, 20);
  EXPECT_EQ(c->ClientToScreen({1, 2}), Panel->ClientToScreen({8, 10}));
  EXPECT_EQ(c->ScreenToClient(Panel->ClientToScreen({8, 10})), TPoint(1, 2));
  ProcessEvents();
  EXPECT_EQ(c->ClientOrigin(), Panel->ClientToScreen({7, 8}));
  EXPECT_TRUE(c->Showing());
  Panel->Hide();
  EXPECT_FALSE(c->Showing());
}

TEST_F(Controls, AlignedChildrenFillTheirParent) {
  auto* top = new TProbe(Panel, 0, 0, 10, 30);
  top->SetAlign(alTop);
  auto* left = new TProbe(Panel, 0, 0, 40, 10);
  left->SetAlign(alLeft);
  auto* client = new TProbe(Panel, 0, 0, 1, 1);
  client->SetAlign(alClient);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 30));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 40, 150));
  EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 200, 150));
  Panel->SetBounds(20, 20, 300, 200);
  EXPECT_EQ(client->BoundsRect(), Rect(40, 30, 300, 200));
}

// A resize of the parent by 60 x 30 moves or stretches the children
// anchored right or bottom; aligned ones follow their alignment alone.
TEST_F(Controls, AnchoredChildrenFollowTheirParentsResize) {
  struct Case {
    TAnchors Anchors;
    TRect After;
  };
  const Case Cases[] = {
      {{akLeft, akTop}, Bounds(10, 10, 50, 20)},
      {{akLeft, akTop, akRight}, Bounds(10, 10, 110, 20)},
      {{akTop, akRight}, Bounds(70, 10, 50, 20)},
      {{akLeft, akBottom}, Bounds(10, 40, 50, 20)},
      {{akLeft, akTop, akRight, akBottom}, Bounds(10, 10, 110, 50)},
      {{akRight, akBottom}, Bounds(70, 40, 50, 20)},
  };
  std::vector<TProbe*> Children;
  for (const Case& C : Cases) {
    Children.push_back(new TProbe(Panel, 10, 10, 50, 20));
    Children.back()->SetAnchors(C.Anchors);
  }
  auto* Aligned = new TProbe(Panel, 0, 0, 30, 30);
  Aligned->SetAlign(alLeft);
  Aligned->SetAnchors({akLeft, akTop, akRight, akBottom});
  EXPECT_EQ(Children[1]->BoundsRect(), Bounds(10, 10, 50, 20));  // nothing moves before the resize
  Panel->SetBounds(20, 20, 260, 180);
  for (size_t I = 0; I < Children.size(); ++I) EXPECT_EQ(Children[I]->BoundsRect(), Cases[I].After) << I;
  EXPECT_EQ(Aligned->BoundsRect(), Bounds(0, 0, 30, 180));
}

// Bounds are held to the Constraints (0: no limit), a change of them
// applies at once, and a minimum above the maximum raises it (and the other
// way round).
TEST_F(Controls, ConstraintsHoldTheSize) {
  struct Case {
    const char* Name;
    int MinWidth, MaxWidth, MinHeight, MaxHeight;
    TRect Asked, Got;
  };
  const Case Cases[] = {
      {"no limits", 0, 0, 0, 0, Bounds(1, 2, 300, 1), Bounds(1, 2, 300, 1)},
      {"too narrow", 40, 0, 0, 0, Bounds(1, 2, 10, 20), Bounds(1, 2, 40, 20)},
      {"too wide", 0, 50, 0, 0, Bounds(1, 2, 90, 20), Bounds(1, 2, 50, 20)},
      {"too low", 0, 0, 15, 0, Bounds(1, 2, 10, 5), Bounds(1, 2, 10, 15)},
      {"too high", 0, 0, 0, 25, Bounds(1, 2, 10, 99), Bounds(1, 2, 10, 25)},
      {"negative width", 8, 0, 0, 0, Bounds(1, 2, -30, 20), Bounds(1, 2, 8, 20)},
      {"within", 5, 50, 5, 50, Bounds(1, 2, 20, 30), Bounds(1, 2, 20, 30)},
      {"fixed", 30, 30, 12, 12, Bounds(1, 2, 99, 1), Bounds(1, 2, 30, 12)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* P = new TProbe(Panel, 0, 0, 20, 20);
    TSizeConstraints* K = P->Constraints();
    K->SetMinWidth(C.MinWidth);
    K->SetMaxWidth(C.MaxWidth);
    K->SetMinHeight(C.MinHeight);
    K->SetMaxHeight(C.MaxHeight);
    P->SetBoundsRect(C.Asked);
    EXPECT_EQ(P->BoundsRect(), C.Got);
    delete P;
  }

  auto* P = new TProbe(Panel, 0, 0, 100, 40);
  P->Constraints()->SetMaxWidth(60);
  EXPECT_EQ(P->Width(), 60);  // at once
  P->Constraints()->SetMinWidth(80);
  EXPECT_EQ(P->Constraints()->MaxWidth(), 80);
  EXPECT_EQ(P->Width(), 80);
  P->Constraints()->SetMaxWidth(70);
  EXPECT_EQ(P->Constraints()->MinWidth(), 70);
  EXPECT_EQ(P->Width(), 70);
  P->Constraints()->SetMaxWidth(0);
  P->SetWidth(500);
  EXPECT_EQ(P->Width(), 500);
  // Out of range: refused, nothing changes.
  for (int Bad : {-1, TControl::MaxCoordinate + 1}) {
    EXPECT_THROW(P->Constraints()->SetMinHeight(Bad), EInvalidOperation);
    EXPECT_EQ(P->Constraints()->MinHeight(), 0);
  }
  EXPECT_EQ(P->BoundsRect(), Bounds(0, 0, 500, 40));
}

// A right-justified, auto-sized label held to a width keeps its left edge
// instead of fitting its caption.
TEST_F(Controls, AnAutoSizedLabelKeepsToItsConstraints) {
  auto* L = new TLabel(Form->Form());
  L->SetParent(Panel);
  L->SetAutoSize(false);
  L->SetAlignment(taRightJustify);
  L->SetCaption(QStringLiteral("Hi"));
  L->SetBounds(30, 10, 160, 13);
  L->Constraints()->SetMinWidth(100);
  L->SetAutoSize(true);
  EXPECT_EQ(L->Width(), 100);
  EXPECT_EQ(L->BoundsRect().Right, 190);
}

TEST_F(Controls, ColourAndFontComeFromTheParentUntilSet) {
  auto* block = new TBlock(Panel, 0, 0, 5, 5, clRed);
  EXPECT_EQ(block->Color(), clWhite);
  Panel->SetColor(clAqua);
  EXPECT_EQ(block->Color(), clAqua);
  block->SetColor(clRed);
  Panel->SetColor(clNavy);
  EXPECT_EQ(block->Color(), clRed);
  EXPECT_FALSE(block->ParentColor());
  Panel->Font()->SetHeight(-20);
  EXPECT_EQ(block->Font()->Height(), -20);
  EXPECT_TRUE(block->ParentFont());
  block->Font()->SetHeight(-9);
  EXPECT_FALSE(block->ParentFont());
}

TEST_F(Controls, SystemColoursComeFromTheDesktopPalette) {
  for (int index : {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}) {
    const Cardinal c = GetSysColor(index);
    EXPECT_EQ(Cardinal(ColorToRGB(TColor(std::int32_t(0x80000000u | unsigned(index))))), c) << index;
  }
  EXPECT_NE(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(Controls, HandleExceptionShowsTheMessageAndGoesOn) {
  String shown;
  AnswerMessageBoxes([&](const String& Text) {
    shown = Text;
    return IDOK;
  });
  try {
    throw EInvalidOperation(QStringLiteral("Cannot do that"));
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(shown, QStringLiteral("Cannot do that"));
  // An error in an event handler run by the loop is shown the same way.
  shown.clear();
  Panel->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EReadError(QStringLiteral("Bad")); };
  Click(ScreenCenter(Panel));
  EXPECT_EQ(shown, QStringLiteral("Bad"));
  AnswerMessageBoxes(nullptr);
}

TEST_F(Controls, NamingAControlSetsItsCaptionUntilTheCaptionDiffers) {
  TComponent* c = new TBlock(Panel, 0, 0, 5, 5, clRed);  // named as the reader and designer name it
  c->SetName(QStringLiteral("Block1"));
  auto* ctl = static_cast<TControl*>(c);
  EXPECT_EQ(ctl->Caption(), QStringLiteral("Block1"));
  c->SetName(QStringLiteral("Block2"));
  EXPECT_EQ(ctl->Caption(), QStringLiteral("Block2"));
  ctl->SetCaption(QStringLiteral("Other"));
  c->SetName(QStringLiteral("Block3"));
  EXPECT_EQ(ctl->Caption(), QStringLiteral("Other"));
}

// The children go with their container, and so do their windows: nothing of
// them stays on screen, not even until the windows themselves are freed.
// Line edits paint themselves, with their control gone or not.
TEST_F(Controls, DestroyingAContainerDestroysItsChildren) {
  auto Edit = [](TWinControl* Parent, int L, int T) {
    auto* E = new TEdit(Parent);
    E->SetParent(Parent);
    E->SetBounds(L, T, 60, 24);
    E->SetText(QStringLiteral("text"));
    return E;
  };
  Panel->SetColor(clYellow);
  auto* inner = new TProbe(Panel, 10, 10, 80, 80, clBlue);
  QPointer<TControl> block = new TBlock(inner, 5, 5, 20, 20, clRed);
  QPointer<QWidget> deepWindow = Edit(inner, 10, 40)->Widget();
  new TBlock(Panel, 120, 10, 30, 30, clRed);
  TEdit* side = Edit(Panel, 120, 60);
  ProcessEvents();
  // What a repaint of the form shows at a point of the form, against what
  // shows at a bare point of it.
  auto Shown = [this](int X, int Y) {
    Form->Form()->Repaint();
    return TWindowPixels(Form->Form()).PixelAt(ScreenPoint(Form->Form(), X, Y));
  };
  const unsigned Bare = Shown(390, 290);
  ASSERT_EQ(Shown(170, 92), 0xFFFFFFu);  // the side edit's white
  delete side;                           // alone: the panel shows at once where it was
  EXPECT_EQ(Shown(170, 92), 0xFFFF00u);
  ProcessEvents();
  EXPECT_TRUE(NoTraceLeft(Form->Form()));
  QPointer<TControl> probe = inner;
  ASSERT_NE(Shown(45, 82), Bare);  // the edit on the inner panel
  delete Panel;
  Panel = nullptr;
  EXPECT_TRUE(block.isNull());
  EXPECT_TRUE(probe.isNull());
  EXPECT_EQ(Form->Form()->ControlCount(), 0);
  EXPECT_EQ(Shown(45, 82), Bare);
  ProcessEvents();
  EXPECT_TRUE(deepWindow.isNull());
  EXPECT_TRUE(NoTraceLeft(Form->Form()));
}

// A destroyed control's font, pen, brush and canvas (with the canvas's own)
// outlive it only until the events already queued have run.
TEST_F(Controls, ADestroyedControlsGraphicsObjectsAreFreedAfterTheQueuedEvents) {
  const std::function<TControl*(TWinControl*)> Makers[] = {
      [](TWinControl* P) -> TControl* { return new TShape(P); },
      [](TWinControl* P) -> TControl* { return new TLabel(P); },
      [](TWinControl* P) -> TControl* { return new TPanel(P); },
  };
  for (const auto& Make : Makers) {
    TControl* C = Make(Panel);
    SCOPED_TRACE(C->ClassName().toStdString());
    C->SetParent(Panel);
    C->SetBounds(10, 10, 60, 40);
    Form->Form()->Repaint();
    ProcessEvents();
    std::vector<QPointer<QObject>> Parts{C->Font()};
    TCanvas* Canvas = nullptr;
    if (auto* G = dynamic_cast<TGraphicControl*>(C)) Canvas = G->Canvas();
    if (auto* W = dynamic_cast<TCustomControl*>(C)) Canvas = W->Canvas();
    ASSERT_TRUE(Canvas);
    for (QObject* O : std::initializer_list<QObject*>{Canvas, Canvas->Pen(), Canvas->Brush(), Canvas->Font()})
      Parts.emplace_back(O);
    if (auto* S = dynamic_cast<TShape*>(C)) {
      Parts.emplace_back(S->Pen());
      Parts.emplace_back(S->Brush());
    }
    delete C;
    ProcessEvents();
    for (const QPointer<QObject>& O : Parts) EXPECT_TRUE(O.isNull());
  }
}

// Records the owner's notifications that reach it.
template <class Base>
class TRecording : public Base {
 public:
  explicit TRecording(TComponent* AOwner, bool Listen = false) : Base(AOwner) {
    if (Listen) this->SetOwnerNotifications(true);
  }
  std::vector<std::pair<TComponent*, TOperation>> Seen;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Base::Notification(AComponent, Operation);
    Seen.emplace_back(AComponent, Operation);
  }
};

TEST_F(Controls, OwnerNotificationsReachComponentsAndControlsThatAskOrOwn) {
  TComponent* Owner = Form->Form();
  auto* Plain = new TRecording<TComponent>(Owner);
  auto* Quiet = new TRecording<TWinControl>(Owner);
  auto* Asking = new TRecording<TWinControl>(Owner, true);
  auto* Holder = new TWinControl(Owner);
  auto* Held = new TRecording<TComponent>(Holder);
  for (auto* Seen : {&Plain->Seen, &Quiet->Seen, &Asking->Seen, &Held->Seen}) Seen->clear();
  auto* Label = new TWinControl(Owner);
  delete Label;
  const std::vector<std::pair<TComponent*, TOperation>> Both = {{Label, opInsert}, {Label, opRemove}};
  EXPECT_EQ(Plain->Seen, Both);
  EXPECT_EQ(Asking->Seen, Both);
  EXPECT_EQ(Held->Seen, Both);  // passed on by the control that owns it
  EXPECT_TRUE(Quiet->Seen.empty());
  // A control still hears of what it refers to going.
  auto* Menu = new TPopupMenu(Owner);
  Quiet->SetPopupMenu(Menu);
  delete Menu;
  EXPECT_EQ(Quiet->PopupMenu(), nullptr);
  EXPECT_EQ(Quiet->Seen, (std::vector<std::pair<TComponent*, TOperation>>{{Menu, opRemove}}));
  // With nothing left to pass on, the holder is out of the owner's way.
  delete Held;
  Plain->Seen.clear();
  delete new TWinControl(Owner);
  EXPECT_EQ(Plain->Seen.size(), 2u);
}

}  // namespace

namespace {

// A scroll box shows its bars once its children reach beyond it; a click on
// a bar, sent to the window, scrolls the children that are not aligned; a
// point on a bar belongs to the box, not to the child that lies under it;
// when the children shrink back, the bars go and the children return.
TEST_F(Controls, ScrollBoxScrollsChildrenThatReachBeyondIt) {
  auto* Box = new TScrollBox(Form->Form());
  Box->SetParent(Form->Form());
  Box->SetBounds(230, 20, 150, 120);
  auto* Inside = new TProbe(Box, 10, 10, 50, 50);
  auto* Top = new TProbe(Box, 0, 0, 10, 10);
  Top->SetAlign(alTop);
  ProcessEvents();
  EXPECT_FALSE(Box->HorzScrollBarVisible());
  EXPECT_FALSE(Box->VertScrollBarVisible());
  EXPECT_EQ(Box->ClientRect(), Rect(0, 0, 150, 120));

  auto* Wide = new TProbe(Box, 0, 70, 300, 120);
  ProcessEvents();
  ASSERT_TRUE(Box->HorzScrollBarVisible());
  ASSERT_TRUE(Box->VertScrollBarVisible());
  EXPECT_LT(Box->ClientWidth(), 150);
  EXPECT_LT(Box->ClientHeight(), 120);
  EXPECT_EQ(Top->Width(), Box->ClientWidth());  // aligned ones keep to the client area

  QWidget* Bar = Box->VertScrollBarWidget();
  ASSERT_NE(Bar, nullptr);
  const QPoint OnBar = Bar->mapToGlobal(QPoint(Bar->width() / 2, Bar->height() - Bar->width() - 3));
  const TPoint At{OnBar.x(), OnBar.y()};
  EXPECT_EQ(FindDragTarget(At, false), Box);
  EXPECT_EQ(FindVCLWindow(At), Box);
  Click(At);
  ProcessEvents();
  const TPoint Pos = Box->ScrollPos();
  EXPECT_GT(Pos.Y, 0);
  EXPECT_EQ(Pos.X, 0);
  EXPECT_EQ(Wide->Downs, 0);
  EXPECT_EQ(Inside->BoundsRect(), Bounds(10, 10 - Pos.Y, 50, 50));
  EXPECT_EQ(Wide->BoundsRect(), Bounds(0, 70 - Pos.Y, 300, 120));
  EXPECT_EQ(Top->Top(), 0);
  EXPECT_EQ(FindDragTarget(ScreenPoint(Box, 5, Box->ClientHeight() - 5), false), Wide);

  delete Wide;
  ProcessEvents();
  EXPECT_FALSE(Box->HorzScrollBarVisible());
  EXPECT_FALSE(Box->VertScrollBarVisible());
  EXPECT_EQ(Box->ScrollPos(), Point(0, 0));
  EXPECT_EQ(Inside->BoundsRect(), Bounds(10, 10, 50, 50));
}

// Reads one object block onto Parent, owned by Owner.
TControl* ReadOnto(TComponent* Owner, TWinControl* Parent, const char* Text) {
  RegisterClasses({ClassOf<TPanel>(), ClassOf<TEdit>()});
  return static_cast<TControl*>(ReadObjectText(Owner, Parent, QByteArray(Text)));
}

struct TLateWindowsOn {
  explicit TLateWindowsOn(bool On) { Application->SetLateWindows(On); }
  ~TLateWindowsOn() { Application->SetLateWindows(false); }
};

TEST_F(Controls, LateWindowsAreMadeFromTheLoopInTheirPlaces) {
  for (const bool Late : {false, true}) {
    TLateWindowsOn Option(Late);
    TForm* Owner = Form->Form();
    auto* Lower = static_cast<TWinControl*>(ReadOnto(Owner, Panel,
                                                     "object Lower: TPanel\n Left = 10\n Top = 10\n Width = 100\n"
                                                     " Height = 80\n object Inner: TEdit\n  Left = 5\n  Top = 6\n"
                                                     "  Width = 70\n  Height = 21\n end\nend\n"));
    auto* Gone = static_cast<TWinControl*>(
        ReadOnto(Owner, Panel, "object Gone: TEdit\n Left = 120\n Top = 10\n Width = 60\n Height = 21\nend\n"));
    auto* Inner = static_cast<TWinControl*>(Owner->FindComponent(QStringLiteral("Inner")));
    ASSERT_TRUE(Lower && Gone && Inner);
    // Made in code after the read, with its window at once: above Lower.
    auto* Upper = new TPanel(Owner);
    Upper->SetBounds(40, 40, 100, 80);
    Upper->SetParent(Panel);
    EXPECT_EQ(Lower->HandleAllocated(), !Late);
    EXPECT_EQ(Inner->HandleAllocated(), !Late);
    // Freed while its window waits: the loop forgets it.
    delete Gone;
    ProcessEvents();
    for (TWinControl* C : {Lower, Inner, static_cast<TWinControl*>(Upper)}) {
      ASSERT_TRUE(C->HandleAllocated()) << C->Name().toStdString() << " late " << Late;
      EXPECT_TRUE(C->Widget()->isVisible()) << C->Name().toStdString();
      EXPECT_EQ(C->Widget()->geometry(), QRect(C->Left(), C->Top(), C->Width(), C->Height()))
          << C->Name().toStdString();
    }
    const QObjectList& Stack = Panel->Widget()->children();
    EXPECT_LT(Stack.indexOf(Lower->Widget()), Stack.indexOf(Upper->Widget())) << "late " << Late;
    EXPECT_EQ(FindVCLWindow(ScreenPoint(Upper, 5, 5)), Upper);
    delete Upper;
    delete Lower;
  }
}

TEST_F(Controls, InputAndRepaintsBeforeTheLoopFindLateWindows) {
  TLateWindowsOn Option(true);
  // The first input reaches the control read onto the form just before it.
  auto* Edit = static_cast<TWinControl*>(
      ReadOnto(Form->Form(), Panel, "object E: TEdit\n Left = 10\n Top = 10\n Width = 120\n Height = 24\nend\n"));
  ASSERT_FALSE(Edit->HandleAllocated());
  Click(ScreenCenter(Edit));
  EXPECT_TRUE(Edit->Focused());
  // A repaint now paints the windows that wait on what it paints.
  auto* Box = static_cast<TWinControl*>(
      ReadOnto(Form->Form(), Panel, "object B: TPanel\n Left = 10\n Top = 50\n Width = 60\n Height = 40\nend\n"));
  ASSERT_FALSE(Box->HandleAllocated());
  Panel->Repaint();
  EXPECT_TRUE(Box->HandleAllocated());
  delete Box;
  delete Edit;
}

}  // namespace
