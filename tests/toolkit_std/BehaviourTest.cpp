// With no designer the standard controls work as controls, with input sent
// through the top-level window as a user's.
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTest>

#include "support/TestSupport.h"
#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/FileCtrl.h"
#include "toolkit/controls/Outline.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/Mask.h"
#include "toolkit/controls/Pictures.h"
#include "toolkit/controls/ControlWidget.h"
#include "toolkit/platform/QtBridge.h"
#include "toolkit/platform/Windows.h"
#include "toolkit/controls/StdCtrls.h"
#include "toolkit/core/Streaming.h"

using namespace testsupport;

namespace {

class StdBehaviour : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TTestForm>(400, 300);
    Base = new TPanel(Form->Form());
    Base->SetParent(Form->Form());
    Base->SetBounds(10, 10, 380, 280);
    Base->SetBevelOuter(bvNone);
    Base->SetColor(clWhite);
  }
  template <class T>
  T* Add(int L, int Top, int W, int H) {
    auto* C = new T(Form->Form());
    C->SetParent(Base);
    C->SetBounds(L, Top, W, H);
    return C;
  }
  std::unique_ptr<TTestForm> Form;
  TPanel* Base = nullptr;
};

TEST_F(StdBehaviour, AButtonClicksAndACheckBoxToggles) {
  auto* Button = Add<TButton>(10, 10, 80, 25);
  auto* Check = Add<TCheckBox>(10, 50, 120, 20);
  Check->SetCaption(QStringLiteral("Check"));
  int Clicks = 0, Toggles = 0;
  Button->OnClick = [&](TObject* S) { Clicks += S == Button; };
  Check->OnClick = [&](TObject*) { ++Toggles; };
  ProcessEvents();
  Click(ScreenCenter(Button));
  EXPECT_EQ(Clicks, 1);
  Click(ScreenPoint(Check, 8, 10));
  EXPECT_TRUE(Check->Checked());
  Click(ScreenPoint(Check, 8, 10));
  EXPECT_FALSE(Check->Checked());
  EXPECT_EQ(Toggles, 2);
  // Set from code: the widget follows and OnClick fires once per change.
  Check->SetChecked(true);
  Check->SetChecked(true);
  EXPECT_EQ(Toggles, 3);
  Button->SetEnabled(false);
  Click(ScreenCenter(Button));
  EXPECT_EQ(Clicks, 1);
}

TEST_F(StdBehaviour, RadioButtonsOfOneParentExcludeEachOther) {
  auto* A = Add<TRadioButton>(10, 10, 100, 20);
  auto* B = Add<TRadioButton>(10, 40, 100, 20);
  auto* Group = Add<TGroupBox>(150, 10, 150, 100);
  auto* C = new TRadioButton(Form->Form());
  C->SetParent(Group);
  C->SetBounds(10, 20, 100, 20);
  C->SetChecked(true);
  ProcessEvents();
  Click(ScreenPoint(A, 8, 10));
  EXPECT_TRUE(A->Checked());
  Click(ScreenPoint(B, 8, 10));
  EXPECT_TRUE(B->Checked());
  EXPECT_FALSE(A->Checked());
  // Another parent is another group.
  EXPECT_TRUE(C->Checked());
  // A click on the checked one leaves it checked.
  Click(ScreenPoint(B, 8, 10));
  EXPECT_TRUE(B->Checked());
  A->SetChecked(true);
  EXPECT_FALSE(B->Checked());
}

// While no assistive technology listens, widgets answer Qt's questions with
// a bare stand-in; once one listens, they are what Qt makes of them, those
// asked about before included.
TEST_F(StdBehaviour, ControlsAreAccessibleOnceSomethingListens) {
  auto* Edit = Add<TEdit>(10, 10, 120, 22);
  auto* Button = Add<TButton>(10, 50, 80, 24);
  Button->SetCaption(QStringLiteral("Go"));
  ProcessEvents();
  Click(ScreenCenter(Edit));
  KeyPress('H');
  KeyPress('I');
  ASSERT_NE(QAccessible::queryAccessibleInterface(Edit->Widget()), nullptr);
  QAccessible::setActive(true);
  auto* Later = Add<TEdit>(10, 90, 120, 22);
  Later->SetText(QStringLiteral("later"));
  ProcessEvents();
  struct Case {
    TWinControl* Control;
    QAccessible::Role Role;
    QAccessible::Text Kind;
    const char* Text;
  };
  for (const Case& C : {Case{Edit, QAccessible::EditableText, QAccessible::Value, "hi"},
                        Case{Button, QAccessible::Button, QAccessible::Name, "Go"},
                        Case{Later, QAccessible::EditableText, QAccessible::Value, "later"}}) {
    QAccessibleInterface* I = QAccessible::queryAccessibleInterface(C.Control->Widget());
    ASSERT_NE(I, nullptr) << C.Text;
    EXPECT_EQ(I->role(), C.Role) << C.Text;
    EXPECT_EQ(I->text(C.Kind), QString::fromLatin1(C.Text));
    EXPECT_EQ(I->parent() ? I->parent()->object() : nullptr, Base->Widget()) << C.Text;
  }
  QAccessible::setActive(false);
}

// Qt's cache drops a control's interface when the control goes, listened to
// or not; one left behind answers for whatever widget comes next at the
// same address.
TEST_F(StdBehaviour, AControlsAccessibleInterfaceGoesWithIt) {
  for (bool Listening : {false, true}) {
    QAccessible::setActive(Listening);
    auto* Edit = Add<TEdit>(10, 10, 120, 22);
    ProcessEvents();
    QAccessibleInterface* I = QAccessible::queryAccessibleInterface(Edit->Widget());
    ASSERT_NE(I, nullptr) << Listening;
    const QAccessible::Id Id = QAccessible::uniqueId(I);
    delete Edit;
    ProcessEvents();
    EXPECT_EQ(QAccessible::accessibleInterface(Id), nullptr) << Listening;
  }
  QAccessible::setActive(false);
}

TEST_F(StdBehaviour, AnEditEditsAndAListScrolls) {
  auto* Edit = Add<TEdit>(10, 10, 120, 22);
  int Changes = 0;
  Edit->OnChange = [&](TObject*) { ++Changes; };
  ProcessEvents();
  Click(ScreenCenter(Edit));
  KeyPress('H');
  KeyPress('I');
  EXPECT_EQ(Edit->Text(), QStringLiteral("hi"));
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Edit->Modified());

  auto* List = Add<TListBox>(150, 10, 120, 80);
  for (int I = 0; I < 40; ++I) List->Items()->Add(QStringLiteral("Item %1").arg(I));
  ProcessEvents();
  Click(ScreenPoint(List, 20, 5));
  EXPECT_EQ(List->ItemIndex(), 0);
  EXPECT_EQ(List->TopIndex(), 0);
  for (int I = 0; I < 20; ++I) KeyPress(VK_DOWN);
  EXPECT_EQ(List->ItemIndex(), 20);
  EXPECT_GT(List->TopIndex(), 0);
  List->SetTopIndex(0);
  ProcessEvents();
  EXPECT_EQ(List->TopIndex(), 0);
  // Items changed from code reach the list; a gone index selects nothing.
  List->Items()->Clear();
  EXPECT_EQ(List->ItemIndex(), -1);
}

// The first and last column, in client coordinates, of text drawn on a light
// face (-1, -1 when none), 3 pixels in from the edges, clear of frames.
std::pair<int, int> InkColumns(TWinControl* Control) {
  ProcessEvents();
  const TWindowPixels Px(Control);
  std::pair<int, int> Columns{-1, -1};
  for (int X = 3; X < Control->Width() - 3; ++X)
    for (int Y = 3; Y < Control->Height() - 3; ++Y)
      if (((Px.PixelAt(ScreenPoint(Control, X, Y)) >> 8) & 0xFF) < 0x60) {
        if (Columns.first < 0) Columns.first = X;
        Columns.second = X;
        break;
      }
  return Columns;
}

TEST_F(StdBehaviour, AnEditLaysItsTextOutByItsAlignment) {
  struct Case {
    TAlignment Alignment;
    int Third;  // of the edit's width that holds the text's middle
  };
  auto* Edit = Add<TEdit>(10, 10, 300, 24);
  Edit->SetText(QStringLiteral("MM"));
  for (const Case& C : {Case{taRightJustify, 2}, Case{taCenter, 1}, Case{taLeftJustify, 0}}) {
    Edit->SetAlignment(C.Alignment);
    const auto [First, Last] = InkColumns(Edit);
    ASSERT_GE(First, 0) << int(C.Alignment);
    EXPECT_EQ((First + Last) / 2 * 3 / Edit->Width(), C.Third) << int(C.Alignment) << ": " << First << "-" << Last;
  }
}

// NumbersOnly takes the digits the user types and drops the rest; a paste
// and the program may put in any text.
TEST_F(StdBehaviour, ANumbersOnlyEditTakesOnlyTypedDigits) {
  struct Case {
    bool Before, After;  // NumbersOnly before the edit has its window, and after
    const char* Typed;
  };
  for (const Case& C : {Case{true, true, "12"}, Case{true, false, "1a2"}, Case{false, true, "12"}}) {
    SCOPED_TRACE(C.Typed);
    auto* Edit = Add<TEdit>(10, 10, 120, 22);
    Edit->SetNumbersOnly(C.Before);
    ProcessEvents();
    Edit->SetNumbersOnly(C.After);
    Click(ScreenCenter(Edit));
    for (Word Key : {Word('1'), Word('A'), Word('2')}) KeyPress(Key);
    EXPECT_EQ(Edit->Text(), QLatin1String(C.Typed));
    Clipboard()->SetTextBuf(QStringLiteral("b-3"));
    KeyPress('V', {ssCtrl});
    EXPECT_EQ(Edit->Text(), QLatin1String(C.Typed) + QStringLiteral("b-3"));
    Edit->SetText(QStringLiteral("x-1"));
    EXPECT_EQ(Edit->Text(), QStringLiteral("x-1"));
    delete Edit;
  }
  // A mask edit takes its digits as before.
  auto* Masked = Add<TMaskEdit>(10, 10, 120, 22);
  Masked->SetEditMask(QStringLiteral("000;1;_"));
  Masked->SetNumbersOnly(true);
  ProcessEvents();
  Click(ScreenCenter(Masked));
  KeyPress(VK_HOME);
  for (Word Key : {Word('1'), Word('A'), Word('2')}) KeyPress(Key);
  EXPECT_EQ(Masked->EditText(), QStringLiteral("12_"));
}

// Pixels of Control's face that are clearly red: its text drawn in a red font.
int RedInk(TWinControl* Control) {
  ProcessEvents();
  const TWindowPixels Px(Control);
  int Red = 0;
  for (int X = 2; X < Control->Width() - 2; ++X)
    for (int Y = 2; Y < Control->Height() - 2; ++Y) {
      const unsigned P = Px.PixelAt(ScreenPoint(Control, X, Y));
      Red += ((P >> 16) & 0xFF) > 0xA0 && ((P >> 8) & 0xFF) < 0x60 && (P & 0xFF) < 0x60;
    }
  return Red;
}

// The text of controls that Qt's widgets draw shows in the font's colour,
// whether set before the window is made or after, by the control or through
// ParentFont; the default colour draws as before.
TEST_F(StdBehaviour, WidgetsDrawTheirTextInTheFontsColour) {
  auto* Edit = Add<TEdit>(10, 10, 160, 24);
  Edit->SetText(QStringLiteral("MMMM"));
  auto* Memo = Add<TMemo>(10, 40, 160, 50);
  Memo->Lines()->SetText(QStringLiteral("MMMM"));
  auto* Check = Add<TCheckBox>(10, 100, 160, 20);
  Check->SetCaption(QStringLiteral("MMMM"));
  Edit->Font()->SetColor(clRed);  // before the window
  ProcessEvents();
  Memo->Font()->SetColor(clRed);  // after it
  Base->Font()->SetColor(clRed);  // the check box takes its parent's font
  for (TWinControl* C : std::initializer_list<TWinControl*>{Edit, Memo, Check})
    EXPECT_GT(RedInk(C), 5) << C->ClassName().toStdString();
  Edit->Font()->SetColor(clWindowText);
  Memo->Font()->SetColor(clWindowText);
  Base->Font()->SetColor(clWindowText);
  for (TWinControl* C : std::initializer_list<TWinControl*>{Edit, Memo, Check}) {
    EXPECT_EQ(RedInk(C), 0) << C->ClassName().toStdString();
    EXPECT_GE(InkColumns(C).first, 0) << C->ClassName().toStdString();
  }
}

TEST_F(StdBehaviour, APanelDrawsItsCaptionOnlyWithShowCaption) {
  auto* Panel = Add<TPanel>(10, 10, 200, 40);
  Panel->SetBevelOuter(bvNone);
  Panel->SetCaption(QStringLiteral("MMMM"));
  EXPECT_GE(InkColumns(Panel).first, 0);
  Panel->SetShowCaption(false);
  EXPECT_EQ(InkColumns(Panel).first, -1);
  Panel->SetShowCaption(true);
  EXPECT_GE(InkColumns(Panel).first, 0);
}

TEST_F(StdBehaviour, SpeedButtonsOfAGroupKeepOneDown) {
  TSpeedButton* B[3];
  for (int I = 0; I < 3; ++I) {
    B[I] = Add<TSpeedButton>(10 + 30 * I, 10, 28, 28);
    B[I]->SetGroupIndex(1);
  }
  auto* Plain = Add<TSpeedButton>(120, 10, 28, 28);
  B[0]->SetDown(true);
  int Clicks = 0;
  B[1]->OnClick = [&](TObject*) { ++Clicks; };
  ProcessEvents();
  Click(ScreenCenter(B[1]));
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(B[1]->Down());
  EXPECT_FALSE(B[0]->Down());
  // Without AllowAllUp the down button stays down, by click or by code.
  Click(ScreenCenter(B[1]));
  EXPECT_TRUE(B[1]->Down());
  B[1]->SetDown(false);
  EXPECT_TRUE(B[1]->Down());
  // Down = true releases the others.
  B[2]->SetDown(true);
  EXPECT_FALSE(B[1]->Down());
  EXPECT_TRUE(B[2]->Down());
  // With AllowAllUp (shared by the group) a click releases it.
  B[0]->SetAllowAllUp(true);
  Click(ScreenCenter(B[2]));
  EXPECT_FALSE(B[2]->Down());
  // A button of no group never stays down.
  Click(ScreenCenter(Plain));
  Plain->SetDown(true);
  EXPECT_FALSE(Plain->Down());
  // The down button is drawn pressed: its face differs from an up one.
  B[0]->SetDown(true);
  Base->Repaint();
  ProcessEvents();
  TWindowPixels Px(Base);
  EXPECT_NE(Px.PixelAt(ScreenPoint(B[0], 1, 1)), Px.PixelAt(ScreenPoint(B[1], 1, 1)));
}

TEST_F(StdBehaviour, AShapeDrawsWithItsPenAndBrush) {
  struct TShapeCase {
    TShapeType Shape;
    TPoint Inside, OnPen, Outside;
  };
  // 40 x 40 at (10, 10) with a 3 pixel pen.
  for (const TShapeCase& C :
       {TShapeCase{stRectangle, {20, 20}, {1, 20}, {-2, 20}}, TShapeCase{stCircle, {20, 20}, {20, 1}, {2, 2}},
        TShapeCase{stRoundRect, {20, 20}, {1, 20}, {0, 0}}}) {
    auto* S = Add<TShape>(10, 10, 40, 40);
    S->SetShape(C.Shape);
    S->Brush()->SetColor(clRed);
    S->Pen()->SetColor(clBlue);
    S->Pen()->SetWidth(3);
    Base->Repaint();
    ProcessEvents();
    TWindowPixels Px(Base);
    EXPECT_EQ(Px.PixelAt(ScreenPoint(S, C.Inside.X, C.Inside.Y)), 0xFF0000u) << int(C.Shape);
    EXPECT_EQ(Px.PixelAt(ScreenPoint(S, C.OnPen.X, C.OnPen.Y)), 0x0000FFu) << int(C.Shape);
    EXPECT_EQ(Px.PixelAt(ScreenPoint(S, C.Outside.X, C.Outside.Y)), 0xFFFFFFu) << int(C.Shape);
    delete S;
  }
  // A clear brush shows what lies below.
  auto* S = Add<TShape>(10, 10, 40, 40);
  S->Brush()->SetStyle(bsClear);
  Base->Repaint();
  ProcessEvents();
  EXPECT_EQ(TWindowPixels(Base).PixelAt(ScreenPoint(S, 20, 20)), 0xFFFFFFu);
}

// An auto-sized label's size is its caption's: asked for another, it takes
// the position only (word-wrapped, the width too), so that what shows is
// what a stream holds and gives back.
TEST_F(StdBehaviour, AnAutoSizedLabelKeepsTheSizeOfItsCaption) {
  struct Case {
    const char* What;
    bool AutoSize, WordWrap;
    TRect Asked;
    bool Fits;  // the size asked is taken (else the caption's)
  };
  const Case Cases[] = {
      {"auto-sized", true, false, Bounds(20, 30, 133, 47), false},
      {"auto-sized to nothing", true, false, Bounds(20, 30, 0, 0), false},
      {"word-wrapped keeps the width", true, true, Bounds(20, 30, 40, 3), false},
      {"not auto-sized", false, false, Bounds(20, 30, 133, 47), true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    auto* L = Add<TLabel>(5, 5, 10, 10);
    L->SetWordWrap(C.WordWrap);
    L->SetCaption(QStringLiteral("Hello world"));
    L->SetAutoSize(C.AutoSize);
    const TRect Fitted = L->BoundsRect();
    L->SetBoundsRect(C.Asked);
    EXPECT_EQ(L->Left(), 20);
    EXPECT_EQ(L->Top(), 30);
    if (C.Fits) {
      EXPECT_EQ(L->BoundsRect(), C.Asked);
    } else if (C.WordWrap) {
      EXPECT_EQ(L->Width(), 40);
      EXPECT_GE(L->Height(), Fitted.Height()) << "at least the lines it had";
    } else {
      EXPECT_EQ(L->Width(), Fitted.Width());
      EXPECT_EQ(L->Height(), Fitted.Height());
    }
    // What a stream gives back is what shows.
    TMemoryStream Stream;
    {
      TWriter Writer(&Stream);
      Writer.WriteRootComponent(L);
    }
    Stream.SetPosition(0);
    auto* Back = new TLabel(Form->Form());
    Back->SetParent(Base);
    {
      TReader Reader(&Stream);
      Reader.ReadRootComponent(Back);
    }
    EXPECT_EQ(Back->BoundsRect(), L->BoundsRect());
    delete Back;
    delete L;
  }
}

// Ellipses and rounded rectangles keep the whole pen inside the shape's
// bounds, reaching every edge; the round ones take the middle square.
TEST_F(StdBehaviour, FiguresKeepTheirWholeOutlineInsideTheBounds) {
  const int W = 41, H = 30;
  for (const TShapeType Shape : {stEllipse, stCircle, stRoundRect, stRoundSquare})
    for (const int Pen : {1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "shape " << int(Shape) << ", pen " << Pen);
      auto* S = Add<TShape>(20, 20, W, H);
      S->SetShape(Shape);
      S->Brush()->SetColor(clRed);
      S->Pen()->SetColor(clBlue);
      S->Pen()->SetWidth(Pen);
      Base->Repaint();
      ProcessEvents();
      TWindowPixels Px(Base);
      const bool Even = Shape == stCircle || Shape == stRoundSquare;
      const int Left = Even ? (W - H) / 2 : 0, Right = Even ? Left + H - 1 : W - 1;
      // Nothing drawn around the shape, the pen on the middle of each edge.
      int Outside = 0;
      for (int Y = -3; Y < H + 3; ++Y)
        for (int X = -3; X < W + 3; ++X)
          if (X < Left || X > Right || Y < 0 || Y >= H) Outside += Px.PixelAt(ScreenPoint(S, X, Y)) != 0xFFFFFFu;
      EXPECT_EQ(Outside, 0);
      for (const TPoint P :
           {Point(Left, H / 2), Point(Right, H / 2), Point((Left + Right) / 2, 0), Point((Left + Right) / 2, H - 1)})
        EXPECT_EQ(Px.PixelAt(ScreenPoint(S, P.X, P.Y)), 0x0000FFu) << P.X << ", " << P.Y;
      EXPECT_EQ(Px.PixelAt(ScreenPoint(S, (Left + Right) / 2, H / 2)), 0xFF0000u);
      // Round corners: the corner pixels stay clear.
      for (const TPoint P : {Point(Left, 0), Point(Right, 0), Point(Left, H - 1), Point(Right, H - 1)})
        EXPECT_EQ(Px.PixelAt(ScreenPoint(S, P.X, P.Y)), 0xFFFFFFu) << P.X << ", " << P.Y;
      delete S;
    }
}

TEST_F(StdBehaviour, ALabelDrawsItsCaptionInItsFont) {
  auto* L = Add<TLabel>(10, 10, 10, 10);
  L->Font()->SetColor(clRed);
  L->Font()->SetHeight(-20);
  L->SetCaption(QStringLiteral("MMMM"));
  // AutoSize fits the bounds to the caption.
  EXPECT_GT(L->Width(), 30);
  EXPECT_GE(L->Height(), 20);
  Base->Repaint();
  ProcessEvents();
  TWindowPixels Px(Base);
  int Red = 0;
  for (int Y = 0; Y < L->Height(); ++Y)
    for (int X = 0; X < L->Width(); ++X) {
      const unsigned P = Px.PixelAt(ScreenPoint(L, X, Y));
      Red += (P >> 16) > 0xC0 && (P & 0xFF) < 0x40 && ((P >> 8) & 0xFF) < 0x40;
    }
  EXPECT_GT(Red, 20);
  // The label takes its parent's colour unless told otherwise.
  EXPECT_EQ(L->Color(), clWhite);
  EXPECT_EQ(Px.PixelAt(ScreenPoint(L, L->Width() - 1, 0)), 0xFFFFFFu);
}

// A family shows in a face of its own style: serif feet on the "I" of a
// serif family, none on a sans-serif one, one width for every letter of a
// monospaced one; auto-sized labels measure in that face.
TEST_F(StdBehaviour, FontsShowTheStyleOfTheirFamily) {
  enum TStyleKind { Serif, Sans, Mono };
  const struct {
    const char* Family;
    TStyleKind Kind;
  } Cases[] = {{"Times New Roman", Serif}, {"Georgia", Serif},   {"MS Serif", Serif}, {"Arial", Sans},
               {"MS Sans Serif", Sans},    {"Tahoma", Sans},     {"Verdana", Sans},   {"Courier New", Mono},
               {"Consolas", Mono},         {"courier new", Mono}};
  const auto MakeLabel = [this](const char* Family, const char* Caption) {
    auto* L = Add<TLabel>(10, 10, 10, 10);
    L->Font()->SetName(QString::fromLatin1(Family));
    L->Font()->SetHeight(-60);
    L->SetCaption(QString::fromLatin1(Caption));
    return L;
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Family);
    TLabel* Narrow = MakeLabel(C.Family, "iiii");
    TLabel* Wide = MakeLabel(C.Family, "MMMM");
    EXPECT_EQ(Narrow->Width() == Wide->Width(), C.Kind == Mono) << Narrow->Width() << " " << Wide->Width();
    delete Narrow;
    delete Wide;
    if (C.Kind == Mono) continue;
    TLabel* L = MakeLabel(C.Family, "I");
    Base->Repaint();
    ProcessEvents();
    TWindowPixels Px(Base);
    // Dark pixels per row of the glyph: the foot against the stem.
    std::vector<int> Runs;
    for (int Y = 0; Y < L->Height(); ++Y) {
      int N = 0;
      for (int X = 0; X < L->Width(); ++X) N += (Px.PixelAt(ScreenPoint(L, X, Y)) & 0xFF) < 0x80;
      if (N > 0) Runs.push_back(N);
    }
    ASSERT_GT(Runs.size(), size_t(20));
    const int Stem = Runs[Runs.size() / 2], Foot = Runs.back();
    if (C.Kind == Serif) EXPECT_GE(Foot, 2 * Stem) << "stem " << Stem;
    else EXPECT_LE(Foot, Stem + 1) << "foot " << Foot;
    delete L;
  }
  // The face decides an auto-sized label's size.
  TLabel* Roman = MakeLabel("Times New Roman", "Planora");
  TLabel* Plain = MakeLabel("MS Sans Serif", "Planora");
  EXPECT_NE(Roman->Width(), Plain->Width());
}

// Fonts converted one after another, each differing from the one before in
// a single field, each come out as themselves: the conversion keeps the last
// font it made for the next control.
TEST_F(StdBehaviour, EachFontConvertsAsItself) {
  const struct {
    const char* Name;
    int Height;
    TFontStyles Style;
    TFontPitch Pitch;
  } Cases[] = {{"MS Sans Serif", -11, {}, fpDefault},         {"MS Sans Serif", -11, {}, fpDefault},
               {"MS Sans Serif", -20, {}, fpDefault},         {"MS Sans Serif", -20, {fsBold}, fpDefault},
               {"MS Sans Serif", -20, {fsItalic}, fpDefault}, {"MS Sans Serif", -20, {fsItalic}, fpFixed},
               {"Arial", -20, {fsItalic}, fpFixed},           {"Arial", -20, {fsUnderline, fsStrikeOut}, fpFixed},
               {"MS Sans Serif", -11, {}, fpDefault}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Name << " " << C.Height << " " << int(C.Pitch));
    TFont F;
    F.SetName(QString::fromLatin1(C.Name));
    F.SetHeight(C.Height);
    F.SetStyle(C.Style);
    F.SetPitch(C.Pitch);
    const QFont Q = tk::ToQFont(&F);
    EXPECT_EQ(Q.families().value(0), QString::fromLatin1(C.Name));
    EXPECT_EQ(Q.pixelSize(), -C.Height);
    EXPECT_EQ(Q.bold(), C.Style.Contains(fsBold));
    EXPECT_EQ(Q.italic(), C.Style.Contains(fsItalic));
    EXPECT_EQ(Q.underline(), C.Style.Contains(fsUnderline));
    EXPECT_EQ(Q.strikeOut(), C.Style.Contains(fsStrikeOut));
    EXPECT_EQ(Q.fixedPitch(), C.Pitch == fpFixed);
  }
}

// A radio group wears the face of a group box: the same frame, the caption
// on its top line, pixel for pixel.
TEST_F(StdBehaviour, ARadioGroupLooksLikeAGroupBox) {
  auto* Box = Add<TGroupBox>(10, 10, 150, 80);
  auto* Radio = Add<TRadioGroup>(10, 120, 150, 80);
  Box->SetCaption(QStringLiteral("Group"));
  Radio->SetCaption(QStringLiteral("Group"));
  Base->Repaint();
  ProcessEvents();
  TWindowPixels Px(Base);
  int Differ = 0;
  for (int Y = 0; Y < 80; ++Y)
    for (int X = 0; X < 150; ++X) Differ += Px.PixelAt(ScreenPoint(Box, X, Y)) != Px.PixelAt(ScreenPoint(Radio, X, Y));
  EXPECT_EQ(Differ, 0);
}

TEST_F(StdBehaviour, ContainersAcceptControlsAndTheOthersDoNot) {
  struct TStyleCase {
    TControl* Control;
    bool Accepts;
    bool Windowed;
  };
  for (const TStyleCase& C :
       {TStyleCase{Form->Form(), true, true}, TStyleCase{Base, true, true},
        TStyleCase{Add<TGroupBox>(0, 0, 9, 9), true, true}, TStyleCase{Add<TScrollBox>(0, 0, 9, 9), true, true},
        TStyleCase{Add<TNotebook>(0, 0, 9, 9), true, true}, TStyleCase{Add<TButton>(0, 0, 9, 9), false, true},
        TStyleCase{Add<TRadioGroup>(0, 0, 9, 9), false, true}, TStyleCase{Add<TLabel>(0, 0, 9, 9), false, false},
        TStyleCase{Add<TShape>(0, 0, 9, 9), false, false}, TStyleCase{Add<TSpeedButton>(0, 0, 9, 9), false, false},
        TStyleCase{Add<TImage>(0, 0, 9, 9), false, false}, TStyleCase{Add<TBevel>(0, 0, 9, 9), false, false},
        TStyleCase{Add<TPaintBox>(0, 0, 9, 9), false, false}}) {
    EXPECT_EQ(C.Control->ControlStyle().Contains(csAcceptsControls), C.Accepts) << C.Control->ClassName().toStdString();
    EXPECT_EQ(qobject_cast<TWinControl*>(C.Control) != nullptr, C.Windowed) << C.Control->ClassName().toStdString();
  }
}

TEST_F(StdBehaviour, ScrollBarAndComboBoxKeepTheirValuesInRange) {
  auto* Bar = Add<TScrollBar>(10, 10, 120, 16);
  int Changes = 0;
  Bar->OnChange = [&](TObject*) { ++Changes; };
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetMax(50);
  EXPECT_EQ(Bar->Position(), 50);
  EXPECT_EQ(Changes, 2);
  EXPECT_THROW(Bar->SetMin(60), EInvalidOperation);
  EXPECT_EQ(Bar->Min(), 0);

  auto* Combo = Add<TComboBox>(10, 40, 120, 22);
  Combo->Items()->Add(QStringLiteral("one"));
  Combo->Items()->Add(QStringLiteral("two"));
  Combo->SetItemIndex(1);
  EXPECT_EQ(Combo->Text(), QStringLiteral("two"));
  Combo->SetItemIndex(5);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Combo->SetText(QStringLiteral("one"));
  EXPECT_EQ(Combo->ItemIndex(), 0);
}

TEST_F(StdBehaviour, HandlersMayChangeOrFreeWhatCalledThem) {
  // A radio group whose click handler replaces its items.
  auto* Group = Add<TRadioGroup>(10, 10, 150, 100);
  Group->Items()->Add(QStringLiteral("a"));
  Group->Items()->Add(QStringLiteral("b"));
  int Clicks = 0;
  Group->OnClick = [&](TObject*) {
    ++Clicks;
    Group->Items()->Add(QStringLiteral("c"));
  };
  ProcessEvents();
  QList<QRadioButton*> Buttons = Group->Widget()->findChildren<QRadioButton*>();
  ASSERT_EQ(Buttons.size(), 2);
  QRadioButton* Second = Buttons[1];
  Click(tk::FromQPoint(Second->mapToGlobal(QPoint(6, Second->height() / 2))));
  ProcessEvents();
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Group->ItemIndex(), 1);
  EXPECT_EQ(Group->Widget()->findChildren<QRadioButton*>().size(), 3);

  // A timer freed by its own handler.
  auto* Timer = new TTimer(Form->Form());
  Timer->SetInterval(1);
  bool Fired = false;
  Timer->OnTimer = [&](TObject*) {
    Fired = true;
    delete Timer;
  };
  for (int I = 0; I < 1000 && !Fired; ++I) QTest::qWait(2);
  EXPECT_TRUE(Fired);
  ProcessEvents();
}

TEST_F(StdBehaviour, ANotebookShowsOnePageAtATime) {
  auto* Book = Add<TNotebook>(10, 10, 200, 150);
  ASSERT_EQ(Book->PageCount(), 1);
  EXPECT_EQ(Book->ActivePage(), QStringLiteral("Default"));
  Book->Pages()->Add(QStringLiteral("Second"));
  ASSERT_EQ(Book->PageCount(), 2);
  auto* OnSecond = new TButton(Form->Form());
  OnSecond->SetParent(Book->Page(1));
  OnSecond->SetBounds(5, 5, 60, 25);
  ProcessEvents();
  // Pages fill the notebook; only the active one shows.
  EXPECT_EQ(Book->Page(1)->BoundsRect(), Rect(0, 0, 200, 150));
  EXPECT_TRUE(Book->Page(0)->Showing());
  EXPECT_FALSE(OnSecond->Showing());
  int Changes = 0;
  Book->OnPageChanged = [&](TObject*) { ++Changes; };
  Book->SetActivePage(QStringLiteral("Second"));
  ProcessEvents();
  EXPECT_EQ(Book->PageIndex(), 1);
  EXPECT_TRUE(OnSecond->Showing());
  EXPECT_FALSE(Book->Page(0)->Showing());
  EXPECT_EQ(Changes, 1);
  EXPECT_THROW(Book->SetActivePage(QStringLiteral("Nowhere")), EInvalidOperation);
  // Renaming and deleting strings rename and delete pages, with what lies on them.
  Book->Pages()->Put(0, QStringLiteral("First"));
  EXPECT_EQ(Book->Page(0)->Caption(), QStringLiteral("First"));
  OnSecond->SetName(QStringLiteral("OnSecond"));
  Book->Pages()->Delete(1);
  EXPECT_EQ(Book->PageCount(), 1);
  EXPECT_EQ(Book->PageIndex(), 0);
  EXPECT_EQ(Form->Form()->FindComponent(QStringLiteral("OnSecond")), nullptr);
}

TEST_F(StdBehaviour, FileControlsSteerEachOther) {
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  for (const char* Name : {"b.pnl", "a.pnl", "notes.txt"}) {
    QFile F(Dir.filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sub")));
  auto* Files = Add<TFileListBox>(10, 10, 150, 100);
  auto* Dirs = Add<TDirectoryListBox>(170, 10, 150, 100);
  auto* Filter = Add<TFilterComboBox>(10, 120, 150, 22);
  Filter->SetFilter(QStringLiteral("All files (*.*)|*.*|Panels (*.pnl)|*.pnl"));
  Filter->SetFileList(Files);
  Dirs->SetFileList(Files);
  Dirs->SetDirectory(Dir.path());
  EXPECT_EQ(Files->Directory(), QDir(Dir.path()).absolutePath());
  EXPECT_EQ(Files->Items()->ToStringList(), (QStringList{"a.pnl", "b.pnl", "notes.txt"}));
  Filter->SetItemIndex(1);
  EXPECT_EQ(Files->Mask(), QStringLiteral("*.pnl"));
  EXPECT_EQ(Files->Items()->ToStringList(), (QStringList{"a.pnl", "b.pnl"}));
  Files->SetItemIndex(1);
  EXPECT_EQ(Files->FileName(), QDir(Dir.path()).filePath(QStringLiteral("b.pnl")));
  // The directory list shows the path down to the directory, then what is in it.
  EXPECT_EQ(Dirs->Items()->Get(Dirs->Items()->Count() - 1), QStringLiteral("sub"));
  Dirs->SetDirectory(Dir.filePath(QStringLiteral("sub")));
  EXPECT_EQ(Files->Items()->Count(), 0);
  // A freed file list is forgotten.
  delete Files;
  Dirs->SetDirectory(Dir.path());
  Filter->SetItemIndex(0);
}

}  // namespace

// Width and height set one after the other on an empty bitmap make the image,
// in either order.
// A colour set while the control is shown reaches the widget: the empty
// part of a list shows it (below the lines, above a scroll bar), and so
// does a combo box's list.
TEST_F(StdBehaviour, ListLikeControlsTakeAColourSetAtRunTime) {
  QTemporaryDir Empty;
  auto* Files = Add<TFileListBox>(10, 10, 100, 80);
  Files->SetDirectory(Empty.path());
  auto* Dirs = Add<TDirectoryListBox>(120, 10, 100, 120);
  Dirs->SetDirectory(Empty.path());
  auto* Grid = Add<TDrawGrid>(230, 10, 120, 100);
  Grid->SetColCount(2);
  Grid->SetRowCount(2);
  Grid->SetDefaultColWidth(20);
  Grid->SetDefaultRowHeight(20);
  const std::vector<TWinControl*> Lists{Add<TListBox>(10, 140, 100, 80), Files, Dirs, Add<TOutline>(120, 140, 100, 80),
                                        Grid};
  const std::vector<TWinControl*> Combos{Add<TComboBox>(230, 140, 100, 21), Add<TDriveComboBox>(230, 170, 100, 21),
                                         Add<TFilterComboBox>(230, 200, 100, 21)};
  ProcessEvents();
  for (TWinControl* C : Lists) C->SetColor(clRed);
  for (TWinControl* C : Combos) C->SetColor(clRed);
  Base->Repaint();
  ProcessEvents();
  const TWindowPixels Px(Base);
  for (TWinControl* C : Lists)
    EXPECT_EQ(Px.PixelAt(ScreenPoint(C, C->Width() - 8, C->Height() / 2 + 12)), 0xFF0000u)
        << C->ClassName().toStdString();
  for (TWinControl* C : Combos)
    EXPECT_EQ(C->Widget()->palette().color(QPalette::Base), QColor(Qt::red)) << C->ClassName().toStdString();
}

TEST(BitmapSize, SetOneAfterTheOther) {
  for (bool WidthFirst : {true, false}) {
    TBitmap B;
    if (WidthFirst) {
      B.SetWidth(12);
      B.SetHeight(7);
    } else {
      B.SetHeight(7);
      B.SetWidth(12);
    }
    EXPECT_EQ(B.Width(), 12);
    EXPECT_EQ(B.Height(), 7);
    EXPECT_FALSE(B.Empty());
  }
}
