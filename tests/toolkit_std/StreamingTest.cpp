// Every class that designs, clipboard text and undo snapshots may name is
// creatable by name and comes back from the binary stream and the object
// text with its published properties.
#include <QImage>
#include <QMetaProperty>

#include "support/TestSupport.h"
#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/FileCtrl.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/MPlayer.h"
#include "toolkit/controls/Mask.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/controls/Outline.h"
#include "toolkit/core/Streaming.h"
#include "toolkit/controls/Tabs.h"

namespace {

// The owner of what is read: handlers are bound to its methods by name.
class THost : public TComponent {
  Q_OBJECT
 public:
  Q_INVOKABLE explicit THost(TComponent* AOwner) : TComponent(AOwner) {}
  // Q_INVOKABLE puts the method in the meta-object, where it can be found by its name. The rows of
  // Cases that say "OnClick = Clicked" name this method, so renaming it means changing those rows
  // too.
  Q_INVOKABLE void Clicked(TObject*) { ++Clicks; }
  int Clicks = 0;
};

// One row of the class table that two tests walk. The round trip by name uses the whole row, while
// the test that changes properties takes the class alone and works out for itself whether it is a
// control.
struct TCase {
  TComponentClass Class;
  // Decides whether bounds are put into the object text and whether the result is cast to TControl
  // without a check, so it may be true only for a class that descends from TControl.
  bool Visual;
  // Object-text property lines (and nested objects) beyond the bounds.
  const char* Properties;
};

// Each line of a row is looked up in the text written back, apart from spaces and line breaks. A
// line must therefore use the writer's own spelling, and a value equal to the default would fail
// because defaults are not written. Each string ends in a line break, since "end" is appended to
// it directly.
const TCase Cases[] = {
    {ClassOf<TLabel>(), true,
     "Alignment = taCenter\nAutoSize = False\nCaption = 'Hello'\nLayout = tlCenter\nTransparent = True\nWordWrap = "
     "True\n"},
    {ClassOf<TEdit>(), true, "CharCase = ecUpperCase\nMaxLength = 10\nReadOnly = True\nText = 'ABC'\n"},
    {ClassOf<TMemo>(), true,
     "Lines.Strings = ('one' 'two')\nReadOnly = True\nScrollBars = ssVertical\nWordWrap = False\n"},
    {ClassOf<TButton>(), true, "Cancel = True\nCaption = 'OK'\nDefault = True\nModalResult = 1\nOnClick = Clicked\n"},
    {ClassOf<TCheckBox>(), true,
     "Alignment = taLeftJustify\nAllowGrayed = True\nCaption = 'Check'\nState = cbGrayed\n"},
    {ClassOf<TRadioButton>(), true, "Caption = 'Radio'\nChecked = True\n"},
    {ClassOf<TListBox>(), true,
     "Columns = 2\nItems.Strings = ('a' 'b' 'c')\nMultiSelect = True\nSorted = True\nStyle = lbOwnerDrawFixed\n"},
    {ClassOf<TComboBox>(), true, "Items.Strings = ('x' 'y')\nItemIndex = 1\nStyle = csDropDownList\n"},
    {ClassOf<TScrollBar>(), true, "Kind = sbVertical\nLargeChange = 5\nMax = 50\nMin = 10\nPosition = 20\n"},
    {ClassOf<TGroupBox>(), true,
     "Caption = 'Group'\nobject Inner1: TLabel\nLeft = 4\nTop = 4\nWidth = 30\nHeight = 13\nAutoSize = False\nCaption "
     "= 'In'\nend\n"},
    {ClassOf<TRadioGroup>(), true, "Caption = 'Choice'\nColumns = 2\nItems.Strings = ('p' 'q' 'r')\nItemIndex = 1\n"},
    {ClassOf<TPanel>(), true,
     "Alignment = taLeftJustify\nBevelInner = bvLowered\nBevelOuter = bvNone\nBevelWidth = 2\nBorderStyle = "
     "bsSingle\nCaption = 'Panel'\nColor = clWhite\nobject Inner2: TShape\nLeft = 1\nTop = 2\nWidth = 3\nHeight = "
     "4\nShape = stEllipse\nend\n"},
    {ClassOf<TBitBtn>(), true, "Kind = bkOK\nLayout = blGlyphTop\nNumGlyphs = 2\nSpacing = 2\n"},
    {ClassOf<TSpeedButton>(), true,
     "AllowAllUp = True\nGroupIndex = 3\nDown = True\nCaption = 'Go'\nFlat = True\nLayout = blGlyphRight\nOnClick = "
     "Clicked\n"},
    {ClassOf<TTabSet>(), true, "TabIndex = 1\nTabs.Strings = ('One' 'Two')\n"},
    {ClassOf<TNotebook>(), true,
     "PageIndex = 1\nobject TPage\nCaption = 'A'\nend\nobject TPage\nCaption = 'B'\nobject Inner3: TButton\nLeft = "
     "5\nTop = 6\nWidth = 7\nHeight = 8\nCaption = 'B'\nend\nend\n"},
    {ClassOf<TMaskEdit>(), true, "EditMask = '000;1;_'\nText = '123'\n"},
    {ClassOf<TOutline>(), true, "Lines.Strings = ('Top' #9'Child')\n"},
    {ClassOf<TStringGrid>(), true,
     "ColCount = 3\nFixedCols = 0\nOptions = [goFixedVertLine, goEditing]\nRowCount = 4\nCells = (1 1 'x' 2 3 'y')\n"},
    {ClassOf<TDrawGrid>(), true,
     "DefaultColWidth = 40\nDefaultRowHeight = 18\nFixedColor = clYellow\nScrollBars = ssNone\n"},
    {ClassOf<TImage>(), true, "Center = True\nProportional = True\nStretch = True\nTransparent = True\n"},
    {ClassOf<TShape>(), true,
     "Brush.Color = clRed\nBrush.Style = bsDiagCross\nPen.Color = clBlue\nPen.Width = 3\nShape = stCircle\n"},
    {ClassOf<TBevel>(), true, "Shape = bsTopLine\nStyle = bsRaised\n"},
    {ClassOf<THeader>(), true, "AllowResize = False\nBorderStyle = bsNone\nSections.Strings = ('Name' 'Size')\n"},
    {ClassOf<TScrollBox>(), true, "AutoScroll = False\nBorderStyle = bsNone\n"},
    {ClassOf<TOpenDialog>(), false,
     "DefaultExt = 'pnl'\nFileName = 'a.pnl'\nFilter = 'Panels (*.pnl)|*.pnl'\nOptions = [ofOverwritePrompt, "
     "ofFileMustExist]\nTitle = 'Open'\n"},
    {ClassOf<TSaveDialog>(), false, "DefaultExt = 'pnl'\nFilter = 'Panels (*.pnl)|*.pnl'\nFilterIndex = 2\n"},
    {ClassOf<TFontDialog>(), false,
     "Font.Height = -13\nFont.Name = 'Arial'\nMinFontSize = 6\nOptions = [fdFixedPitchOnly]\n"},
    {ClassOf<TColorDialog>(), false, "Color = clRed\nOptions = [cdFullOpen]\n"},
    {ClassOf<TPrintDialog>(), false, "Copies = 2\nMaxPage = 9\nOptions = [poPageNums]\nPrintRange = prPageNums\n"},
    {ClassOf<TPrinterSetupDialog>(), false, "HelpContext = 7\n"},
    {ClassOf<TFindDialog>(), false, "FindText = 'needle'\nOptions = [frDown, frMatchCase]\n"},
    {ClassOf<TReplaceDialog>(), false, "FindText = 'a'\nReplaceText = 'b'\n"},
    {ClassOf<TTimer>(), false, "Enabled = False\nInterval = 250\n"},
    {ClassOf<TPaintBox>(), true, "Color = clYellow\n"},
    {ClassOf<TFileListBox>(), true, "Mask = '*.pnl'\nMultiSelect = True\n"},
    {ClassOf<TDirectoryListBox>(), true, "ItemHeight = 20\n"},
    {ClassOf<TDriveComboBox>(), true, "Hint = 'Drives'\nShowHint = True\n"},
    {ClassOf<TFilterComboBox>(), true, "Filter = 'Text (*.txt)|*.txt|All (*.*)|*.*'\n"},
    {ClassOf<TMediaPlayer>(), true,
     "AutoRewind = False\nDeviceType = dtWaveAudio\nFileName = 'song.wav'\nVisibleButtons = [btPlay, btStop]\n"},
};

// Meant for text with bare line feeds, as the literals here have. Text from ObjectBinaryToText
// already ends its lines with both characters and is passed on without this call, which would
// double the carriage returns.
QByteArray Crlf(QByteArray Text) { return Text.replace("\n", "\r\n"); }

// Whitespace and line breaks removed, so that lists read the same however
// the writer breaks them.
QByteArray Squeezed(const QByteArray& Text) {
  QByteArray Out;
  // Blanks inside quoted strings go as well, which does no harm as long as both sides of a
  // comparison pass through here. "Lines.Strings = ('one' 'two')" becomes
  // "Lines.Strings=('one''two')", the same as a list written with one string to a line.
  for (char C : Text)
    if (C != ' ' && C != '\r' && C != '\n') Out += C;
  return Out;
}

// Gives each test a fresh owner and a parent panel. What is read belongs to Host and visual
// controls are placed on Base, so components that a failed ASSERT leaves behind go when Host is
// destroyed.
class StdStreaming : public ::testing::Test {
 protected:
  void SetUp() override {
    Host = std::make_unique<THost>(nullptr);
    Host->SetName(QStringLiteral("Host"));
    Base = new TPanel(Host.get());
    Base->SetName(QStringLiteral("Base"));
    Base->SetBounds(0, 0, 400, 300);
  }

  // Reads one object block (with its nested ones) into Host, on Base.
  TComponent* ReadText(const QByteArray& Text) { return testsupport::ReadObjectText(Host.get(), Base, Text); }

  // Returns the signature and one component record, the form that ObjectBinaryToText takes in
  // these tests.
  QByteArray WriteBinary(TComponent* C) {
    TMemoryStream Stream;
    {
      // The writer lives in its own block so that it is destroyed, and anything it still holds
      // back is in Stream, before the bytes are taken.
      TWriter Writer(&Stream);
      // With Host as the root, what Host owns on C is written inside C's record, for example
      // Inner1 on the group box. The notebook test makes the notebook itself the root and gets a
      // record without such controls.
      Writer.SetRoot(Host.get());
      Writer.WriteSignature();
      Writer.WriteComponent(C);
    }
    return Stream.Bytes();
  }

  std::unique_ptr<THost> Host;
  // Owned by Host, so it is not deleted here.
  TPanel* Base = nullptr;
};

// Each class goes from text to a component, to binary, to text, to a second component and to
// binary again. The first pass shows that the values in the table arrive, the second that writing
// what was written changes nothing.
TEST_F(StdStreaming, EveryClassIsCreatableByNameAndRoundTrips) {
  // Registration comes first because GetClass, FindClass and the reader look classes up by name.
  for (const TCase& Case : Cases) RegisterClass(Case.Class);
  // Guards against a row being lost unnoticed; adding a class to the table means raising this
  // number.
  ASSERT_EQ(std::size(Cases), 40u);
  for (const TCase& Case : Cases) {
    const String Name = ClassNameOf(Case.Class);
    SCOPED_TRACE(Name.toStdString());
    ASSERT_EQ(GetClass(Name), Case.Class);

    // A fresh instance made by name is of its class and writes itself.
    std::unique_ptr<TComponent> Fresh(CreateComponent(FindClass(Name), nullptr));
    // Made without an owner, so the unique_ptr is the one that deletes it.
    ASSERT_TRUE(Fresh);
    EXPECT_EQ(Fresh->ClassName(), Name);
    if (Case.Visual) {
      EXPECT_TRUE(qobject_cast<TControl*>(Fresh.get()));
    }

    // For TTimer this builds "object Subject1: TTimer", "Enabled = False", "Interval = 250" and
    // "end", one to a line. Bounds come before the row's own properties, and nested objects come
    // last, inside the row's string.
    QByteArray Text = "object Subject1: " + Name.toLatin1() + "\n";
    if (Case.Visual) Text += "Left = 8\nTop = 9\nWidth = 120\nHeight = 60\n";
    Text += QByteArray(Case.Properties) + "end\n";
    TComponent* First = ReadText(Crlf(Text));
    ASSERT_TRUE(First);
    EXPECT_EQ(First->ClassName(), Name);
    EXPECT_EQ(First->Owner(), Host.get());
    if (Case.Visual) {
      EXPECT_EQ(static_cast<TControl*>(First)->Parent(), Base);
    }

    const QByteArray Binary1 = WriteBinary(First);
    // The text is searched line by line for the row's properties. The split leaves an empty piece
    // after the last line break, and that piece is found in any text, so it needs no special case.
    const QByteArray Text1 = ObjectBinaryToText(Binary1);
    // Every stored value survived the reading.
    for (const QByteArray& Line : QByteArray(Case.Properties).split('\n'))
      EXPECT_TRUE(Squeezed(Text1).contains(Squeezed(Line))) << Line.constData() << " in\n" << Text1.constData();
    // The second copy has the same name and the same owner, and so have nested objects such as
    // Inner1. The first must be gone before the text is read again.
    delete First;

    TComponent* Second = ReadText(Text1);
    ASSERT_TRUE(Second);
    const QByteArray Binary2 = WriteBinary(Second);
    // Compared as a plain condition, so a failure does not dump binary data; the comparison of the
    // two texts below shows where they differ.
    EXPECT_TRUE(Binary2 == Binary1);
    EXPECT_EQ(ObjectBinaryToText(Binary2).toStdString(), Text1.toStdString());
    delete Second;
  }
}

// The stored value of every simple published property, as text.
std::map<std::string, std::string> StoredValues(QObject* O) {
  // Maps property names to text so that two instances can be compared after the first has been
  // deleted. Values that cannot be converted to a string are left out.
  std::map<std::string, std::string> Values;
  const QMetaObject* MO = O->metaObject();
  // Starting at QObject's own property count skips objectName and goes through what the toolkit
  // classes add.
  for (int I = QObject::staticMetaObject.propertyCount(); I < MO->propertyCount(); ++I) {
    const QMetaProperty P = MO->property(I);
    if (!P.isStored() || qstrcmp(P.name(), "Name") == 0) continue;
    const QVariant V = P.read(O);
    // Enumerations are compared by number, which does not depend on how the variant would turn
    // them into text.
    if (P.isEnumType()) Values[P.name()] = std::to_string(V.toInt());
    else if (V.canConvert<QString>()) Values[P.name()] = V.toString().toStdString();
  }
  // The font is an object and not a simple value, so its height stands in for it. indexOfProperty
  // gives -1 for a control that does not publish Font, and that control gets no entry.
  if (auto* C = qobject_cast<TControl*>(O); C && MO->indexOfProperty("Font") >= 0)
    Values["Font.Height"] = std::to_string(C->Font()->Height());
  return Values;
}

// Gives every simple published property another value than it has.
void ChangeEveryProperty(QObject* O) {
  const QMetaObject* MO = O->metaObject();
  for (int I = QObject::staticMetaObject.propertyCount(); I < MO->propertyCount(); ++I) {
    const QMetaProperty P = MO->property(I);
    // A property that is not stored would not come back from the stream, so changing it would
    // prove nothing.
    if (!P.isWritable() || !P.isStored()) continue;
    const QByteArray Name = P.name();
    // The bounds are set by the case; a hidden or aligned control is still a control.
    if (Name == "Name" || Name == "Left" || Name == "Top" || Name == "Width" || Name == "Height" || Name == "Align")
      continue;
    const QVariant V = P.read(O);
    // A setter may throw for a value it does not accept. The catch lies inside the loop, so one
    // refusal does not keep the properties after it from being changed.
    try {
      if (P.isEnumType()) {
        const QMetaEnum E = P.enumerator();
        // Finds the current key and takes the next, going round at the end: with three keys, the
        // last has K = 2 and leads to (2 + 1) % 3 = 0. If no key matches, as with a combination of
        // flags, K stops at 3 and the second key is taken, (3 + 1) % 3 = 1.
        int K = 0;
        while (K < E.keyCount() && E.value(K) != V.toInt()) ++K;
        P.write(O, E.value((K + 1) % E.keyCount()));
      } else if (V.userType() == QMetaType::Bool) {
        P.write(O, !V.toBool());
      } else if (V.userType() == QMetaType::Int) {
        P.write(O, V.toInt() + 3);
      } else if (V.userType() == QMetaType::QString) {
        // The property's name is part of the value, "vCaption" for Caption, so two strings that
        // changed places in the stream would be noticed.
        P.write(O, QStringLiteral("v") + QString::fromLatin1(Name));
      } else if (V.userType() == qMetaTypeId<TColor>()) {
        P.write(O, QVariant::fromValue(clTeal));
      }
    } catch (const Exception&) {
      // A value the class refuses (out of range) stays as it was.
    }
  }
  // Done after the loop, so that no property written there can replace this height afterwards.
  if (auto* C = qobject_cast<TControl*>(O); C && MO->indexOfProperty("Font") >= 0) C->Font()->SetHeight(-17);
}

TEST_F(StdStreaming, EveryPublishedPropertyComesBack) {
  for (const TCase& Case : Cases) RegisterClass(Case.Class);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(ClassNameOf(Case.Class).toStdString());
    TComponent* A = CreateComponent(Case.Class, Host.get());
    A->SetName(QStringLiteral("Subject1"));
    if (auto* C = qobject_cast<TControl*>(A)) {
      // The control gets its parent and bounds before its properties are changed, and
      // ChangeEveryProperty then leaves the bounds alone.
      C->SetParent(Base);
      C->SetBounds(5, 6, 120, 80);
    }
    ChangeEveryProperty(A);
    // Taken after the changes, not worked out from them. A value that was refused, or that a later
    // setter altered, is thus expected as it really is in A.
    const auto Before = StoredValues(A);
    const QByteArray Binary = WriteBinary(A);
    // Frees the name Subject1 under Host before the copy is read.
    delete A;
    TComponent* B = ReadText(ObjectBinaryToText(Binary));
    ASSERT_TRUE(B);
    const auto After = StoredValues(B);
    // A property that is stored in A but has no entry for B makes at() throw, which fails the test
    // instead of passing unnoticed.
    for (const auto& [Name, Value] : Before) EXPECT_EQ(After.at(Name), Value) << Name;
    delete B;
  }
}

TEST_F(StdStreaming, GlyphsAndPicturesKeepTheirPixels) {
  RegisterClasses({ClassOf<TSpeedButton>(), ClassOf<TBitBtn>(), ClassOf<TImage>()});
  QImage Pixels(6, 4, QImage::Format_RGB32);
  // Red follows the column and green the row, so no two pixels are alike and a flipped or shifted
  // picture would differ. The largest values are 5 * 40 = 200 and 3 * 60 = 180, both within a
  // byte.
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 6; ++X) Pixels.setPixel(X, Y, qRgb(X * 40, Y * 60, 128));
  auto* Speed = new TSpeedButton(Host.get());
  Speed->SetName(QStringLiteral("Speed1"));
  Speed->Glyph()->SetImage(Pixels);
  auto* Bit = new TBitBtn(Host.get());
  Bit->SetName(QStringLiteral("Bit1"));
  Bit->Glyph()->SetImage(Pixels);
  auto* Image = new TImage(Host.get());
  Image->SetName(QStringLiteral("Image1"));
  Image->Picture()->Bitmap()->SetImage(Pixels);
  // The list type is spelled out because the three pointers have different types, from which no
  // common one can be deduced.
  for (TComponent* C : std::initializer_list<TComponent*>{Speed, Bit, Image}) {
    const QByteArray Text = ObjectBinaryToText(WriteBinary(C));
    delete C;
    // Pixels appear in object text as a block of data in braces; without it there would be nothing
    // to restore.
    EXPECT_TRUE(Text.contains(".Data = {")) << Text.constData();
    TComponent* Back = ReadText(Text);
    ASSERT_TRUE(Back);
    // Picks the bitmap by the class that came back. The last branch casts without a test, so
    // another class in the list above needs a branch of its own here.
    const TBitmap* Bitmap = qobject_cast<TSpeedButton*>(Back) ? qobject_cast<TSpeedButton*>(Back)->Glyph()
                            : qobject_cast<TBitBtn*>(Back)    ? qobject_cast<TBitBtn*>(Back)->Glyph()
                                                              : qobject_cast<TImage*>(Back)->Picture()->Bitmap();
    // Two QImages of different formats are unequal even if they look the same, so the restored one
    // is first brought to the format of Pixels.
    EXPECT_EQ(Bitmap->Image().convertToFormat(QImage::Format_RGB32), Pixels) << Back->ClassName().toStdString();
    delete Back;
  }
}

TEST_F(StdStreaming, ASpeedButtonStoredDownBeforeItsGroupStaysDown) {
  RegisterClass(ClassOf<TSpeedButton>());
  // Down comes before GroupIndex here, the reverse of the row in Cases. The button has no group
  // yet when Down is read, and the state must still hold once both are in.
  auto* B = qobject_cast<TSpeedButton*>(ReadText(Crlf("object B1: TSpeedButton\nDown = True\nGroupIndex = 1\nend\n")));
  ASSERT_TRUE(B);
  EXPECT_TRUE(B->Down());
}

// A notebook owns the pages read into it; read again in place, its stored
// pages take the places of the old ones with what lies on them.
TEST_F(StdStreaming, ANotebookOwnsItsPagesAndKeepsWhatLiesOnThemWhenReadAgain) {
  RegisterClasses({ClassOf<TNotebook>(), ClassOf<TButton>()});
  auto* Book = qobject_cast<TNotebook*>(
      ReadText(Crlf("object N1: TNotebook\nobject TPage\nCaption = 'A'\nend\nobject TPage\nCaption = 'B'\n"
                    "object Inner1: TButton\nend\nend\nend\n")));
  ASSERT_TRUE(Book);
  ASSERT_EQ(Book->PageCount(), 2);
  // Inner1 was read inside the second page, yet it is found through Host: a named control belongs
  // to the root of the reading, while the pages belong to the notebook.
  auto* Inner = qobject_cast<TButton*>(Host->FindComponent("Inner1"));
  ASSERT_TRUE(Inner);
  EXPECT_EQ(Inner->Owner(), Host.get());
  EXPECT_EQ(Inner->Parent(), Book->Page(1));
  for (int I = 0; I < 2; ++I) EXPECT_EQ(Book->Page(I)->Owner(), Book);

  // Its own record (the pages, not what the host owns on them), read back.
  TMemoryStream Stream;
  {
    TWriter Writer(&Stream);
    Writer.WriteRootComponent(Book);
  }
  // Writing leaves the position at the end, so the stream is wound back before it is read.
  Stream.SetPosition(0);
  {
    TReader Reader(&Stream);
    Reader.SetParent(Base);
    Reader.ReadRootComponent(Book);
  }
  // Still two pages and not four, as the stored pages replace the old ones. Inner is the same
  // object as before and now has to lie on the new second page.
  ASSERT_EQ(Book->PageCount(), 2);
  EXPECT_EQ(Book->Pages()->ToStringList(), (QStringList{"A", "B"}));
  EXPECT_EQ(Inner->Parent(), Book->Page(1));
  EXPECT_EQ(Book->Page(1)->ControlCount(), 1);
}

// A font's charset reads by the class library's name (in any case) or by
// number, and is written back by its name where it has one.
TEST_F(StdStreaming, FontCharsetsReadByNameAndAreWrittenBackByName) {
  RegisterClass(ClassOf<TLabel>());
  struct Case {
    const char* Line;
    int Value;
    const char* Written;  // nullptr: the default, not written
  };
  // Besides plain names, the rows cover a property name in other case (CharSet), a charset name in
  // mixed case, a number that has a name (186) and one that has none (3), which is written back as
  // a number.
  const Case Cases[] = {
      {"Font.Charset = ANSI_CHARSET", 0, "Font.Charset = ANSI_CHARSET"},
      {"Font.Charset = DEFAULT_CHARSET", 1, nullptr},
      {"Font.Charset = SYMBOL_CHARSET", 2, "Font.Charset = SYMBOL_CHARSET"},
      {"Font.CharSet = RUSSIAN_CHARSET", 204, "Font.Charset = RUSSIAN_CHARSET"},
      {"Font.Charset = EASTEUROPE_CHARSET", 238, "Font.Charset = EASTEUROPE_CHARSET"},
      {"Font.Charset = ChineseBig5_Charset", 136, "Font.Charset = CHINESEBIG5_CHARSET"},
      {"Font.Charset = OEM_CHARSET", 255, "Font.Charset = OEM_CHARSET"},
      {"Font.Charset = 186", 186, "Font.Charset = BALTIC_CHARSET"},
      {"Font.Charset = 3", 3, "Font.Charset = 3"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Line);
    auto* L = qobject_cast<TLabel*>(ReadText(Crlf("object L1: TLabel\n" + QByteArray(C.Line) + "\nend\n")));
    ASSERT_TRUE(L);
    EXPECT_EQ(L->Font()->Charset(), C.Value);
    const QByteArray Text = ObjectBinaryToText(WriteBinary(L));
    // The two blanks and the line end make this match a whole line, so that "Font.Charset = 3" is
    // not found in a longer number.
    if (C.Written) EXPECT_TRUE(Text.contains("  " + QByteArray(C.Written) + "\r\n")) << Text.constData();
    else EXPECT_FALSE(Text.contains("Charset")) << Text.constData();
    delete L;
  }
  try {
    // An unknown name must stop the reading, and the message gives the full path from the
    // component to the property.
    ReadText(Crlf("object L2: TLabel\nFont.Charset = KLINGON_CHARSET\nend\n"));
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Error reading L2.Font.Charset: Invalid property value"));
  }
  // The component that was being read when the error came must not stay behind in its owner.
  EXPECT_EQ(Host->FindComponent(QStringLiteral("L2")), nullptr);
}

// Constraints are a nested object, as the class library stores them: only
// the limits that are set are written, and a label read with them keeps the
// place and width it was stored with.
TEST_F(StdStreaming, ConstraintsAreStoredNestedAndOnlyWhenSet) {
  RegisterClass(ClassOf<TLabel>());
  const QByteArray Text = Crlf(
      "object L1: TLabel\n  Left = 116\n  Top = 85\n  Width = 160\n  Height = 13\n  Alignment = taRightJustify\n"
      "  Caption = 'Colour :'\n  Constraints.MaxWidth = 160\n  Constraints.MinWidth = 160\nend\n");
  auto* L = qobject_cast<TLabel*>(ReadText(Text));
  ASSERT_TRUE(L);
  // The height is compared with itself and so is not tested; the stored place and width are.
  EXPECT_EQ(L->BoundsRect(), Bounds(116, 85, 160, L->Height()));
  EXPECT_EQ(L->Constraints()->MinWidth(), 160);
  EXPECT_EQ(L->Constraints()->MaxWidth(), 160);
  const QByteArray Written = ObjectBinaryToText(WriteBinary(L));
  EXPECT_TRUE(Written.contains("  Constraints.MaxWidth = 160\r\n  Constraints.MinWidth = 160\r\n"))
      << Written.constData();
  // Two mentions, the two lines above, mean that the height limits, which are not set, were not
  // written.
  EXPECT_EQ(Written.count("Constraints"), 2) << Written.constData();
  // Zero stands for no limit, so with both at zero the nested object disappears from the text.
  L->Constraints()->SetMaxWidth(0);
  L->Constraints()->SetMinWidth(0);
  EXPECT_FALSE(ObjectBinaryToText(WriteBinary(L)).contains("Constraints"));
  delete L;
  // A limit out of range is a clear error, and nothing is read.
  try {
    ReadText(Crlf("object L2: TLabel\nConstraints.MinHeight = -4\nend\n"));
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Error reading L2.Constraints.MinHeight: Size constraint out of range: -4"));
  }
  EXPECT_EQ(Host->FindComponent(QStringLiteral("L2")), nullptr);
}

TEST_F(StdStreaming, DefaultsAreNotWritten) {
  // A control as created writes its bounds and nothing else.
  for (TComponentClass Class : {ClassOf<TLabel>(), ClassOf<TPanel>(), ClassOf<TShape>(), ClassOf<TSpeedButton>(),
                                ClassOf<TEdit>(), ClassOf<TListBox>()}) {
    // Unnamed: a name would also become the caption.
    TComponent* C = CreateComponent(Class, Host.get());
    static_cast<TControl*>(C)->SetParent(Base);
    const QByteArray Text = ObjectBinaryToText(WriteBinary(C));
    const int Lines = int(Text.count("\r\n"));
    // The six lines are the object line, Left, Top, Width, Height and "end". One more means that a
    // property was written although it has its default.
    EXPECT_EQ(Lines, 6) << Text.constData();
    delete C;
  }
}

}  // namespace

#include "StreamingTest.moc"
