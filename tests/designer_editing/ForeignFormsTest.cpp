// Form text written by the class library's IDE, pasted: the reader's error
// hook, published as OnReadError, passes over what the toolkit does not
// know, and every control of a known class lands in place.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

#include "EditingSupport.h"

using namespace testsupport;
using namespace editing;

namespace {

// Feeds form text with properties, handler names and classes the toolkit lacks to the designer, by
// paste and by load, and checks which errors are asked about and what lands. Each error goes to
// the OnReadError hook, whose Ignore answer decides between skipping that property or record and
// failing the whole read. The larger test parses the same text a second time with a small parser
// of its own, ParseObjects, and Check compares that tree with the controls on the form. The
// designer and its form last for a whole test, so cases that share them need fresh names or a
// cleared form.
class ForeignFormsTest : public DesignFixture {
 protected:
  // Pastes Text, passing over every error; answers the messages.
  QStringList PasteIgnoring(const String& Text) {
    QStringList Messages;
    // The hook writes to the local Messages, so it has to come off again before the list goes back
    // to the test.
    Planora->OnReadError = [&](TObject* Sender, const String& M, bool& Ignore) {
      EXPECT_EQ(Sender, Planora);
      Messages << M;
      Ignore = true;
    };
    SetClipboardText(Text);
    Planora->PasteFromClipboard();
    Planora->OnReadError = nullptr;
    return Messages;
  }
};

// Four places here raise an error, in this order: ExplicitWidth on the panel, OnClick and Kind on
// the button, and the class TMyButton. The expected messages and the count in the refusal test
// depend on that order.
const char kForeign[] =
    "object Panel7: TPanel\n"
    "  Left = 8\n"
    "  Top = 16\n"
    "  Width = 185\n"
    "  Height = 41\n"
    "  Anchors = [akLeft, akTop, akRight]\n"
    "  ExplicitWidth = 185\n"
    "  object Button7: TButton\n"
    "    Left = 4\n"
    "    Top = 5\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Go'\n"
    "    OnClick = Button7Click\n"
    "    Kind = bkCustom\n"
    "  end\n"
    "  object Mine1: TMyButton\n"
    "    Left = 90\n"
    "    Caption = 'x'\n"
    "    object Inner1: TButton\n"
    "    end\n"
    "  end\n"
    "  object Label7: TLabel\n"
    "    Left = 120\n"
    "    Top = 9\n"
    "    Caption = 'Hi'\n"
    "  end\n"
    "end\n";

TEST_F(ForeignFormsTest, UnassignedHookFailsAsBeforeAndChangesNothing) {
  SetClipboardText(String::fromLatin1(kForeign));
  try {
    Planora->PasteFromClipboard();
    // Reached only when the paste returns normally; without this line a missing error would pass
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Error reading Panel7.ExplicitWidth: Property ExplicitWidth does not exist"));
  }
  // The error comes after five good properties of Panel7, so an empty base shows that a half-read
  // panel is not left behind.
  EXPECT_TRUE(ChildNames(Base).isEmpty());
}

// Label7 is expected ahead of Button7 although the text has it last: child order puts windowless
// controls such as labels before windowed ones.
TEST_F(ForeignFormsTest, IgnoredErrorsSkipThePropertyOrTheRecordAndReadingGoesOn) {
  const QStringList Messages = PasteIgnoring(String::fromLatin1(kForeign));
  // TMyButton yields a single message. Neither its Caption nor the button nested in it is asked
  // about, since the record is skipped as a whole.
  EXPECT_EQ(Messages, QStringList({
                          QStringLiteral("Error reading Panel7.ExplicitWidth: Property ExplicitWidth does not exist"),
                          QStringLiteral("Error reading Button7.OnClick: Invalid property value"),
                          QStringLiteral("Error reading Button7.Kind: Property Kind does not exist"),
                          QStringLiteral("Class TMyButton not found"),
                      }));
  auto* Panel = qobject_cast<TPanel*>(Form->FindComponent(QStringLiteral("Panel7")));
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(ChildNames(Base), QStringList({QStringLiteral("Panel7")}));
  EXPECT_EQ(Panel->BoundsRect(), Bounds(8, 16, 185, 41));
  EXPECT_EQ(Panel->Anchors(), TAnchors({akLeft, akTop, akRight}));
  // The unknown class goes with what is nested in it; the rest is read on.
  EXPECT_EQ(ChildNames(Panel), QStringList({QStringLiteral("Label7"), QStringLiteral("Button7")}));
  // Inner1 is a plain TButton, which the toolkit knows, so only the skipping of its container can
  // account for its absence.
  EXPECT_EQ(Form->FindComponent(QStringLiteral("Inner1")), nullptr);
  auto* Button = qobject_cast<TButton*>(Form->FindComponent(QStringLiteral("Button7")));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->BoundsRect(), Bounds(4, 5, 75, 25));
  EXPECT_EQ(Button->Caption(), QStringLiteral("Go"));
  // The handler the form lacks is dropped, not bound.
  EXPECT_FALSE(static_cast<bool>(Button->OnClick));
  EXPECT_EQ(static_cast<TLabel*>(Form->FindComponent(QStringLiteral("Label7")))->Caption(), QStringLiteral("Hi"));
  // Only the outermost pasted control is selected; the button and the label on it do not count.
  EXPECT_EQ(Planora->GetControlCount(), 1);
  // Anchors are stored as the IDE stores them, the default not at all.
  Planora->CopyToClipboard();
  const String Copied = ClipboardText();
  // The two-space indent marks a property of the outermost object. Button7 and Label7 are in the
  // copied text too, so a count of one shows that they store no Anchors.
  EXPECT_TRUE(Copied.contains(QStringLiteral("\n  Anchors = [akLeft, akTop, akRight]\r\n"))) << Copied.toStdString();
  EXPECT_EQ(Copied.count(QStringLiteral("Anchors")), 1) << Copied.toStdString();
}

TEST_F(ForeignFormsTest, RefusedErrorFailsThePasteAndChangesNothing) {
  int Asked = 0;
  // Asked becomes 1 and 2 for ExplicitWidth and OnClick, which are ignored, then 3 for Kind, where
  // 3 < 3 is false and the error is refused. The unknown class further on is never reached, so
  // Asked stays 3.
  Planora->OnReadError = [&](TObject*, const String&, bool& Ignore) { Ignore = ++Asked < 3; };
  SetClipboardText(String::fromLatin1(kForeign));
  EXPECT_THROW(Planora->PasteFromClipboard(), EReadError);
  EXPECT_EQ(Asked, 3);
  EXPECT_TRUE(ChildNames(Base).isEmpty());
  // The parent's child list and the form's component list are separate, so the panel must be gone
  // from both.
  EXPECT_EQ(Form->FindComponent(QStringLiteral("Panel7")), nullptr);
}

TEST_F(ForeignFormsTest, LoadAsksOncePerErrorAndKeepsTheRest) {
  // The first block describes the base control itself and the others its children. Each block
  // holds one unknown thing: a property of the base, a property of a child, and a child's class.
  const QByteArray Stream = DesignStream(
      "object BasePanel: TPanel\r\n  Width = 300\r\n  ExplicitWidth = 300\r\nend\r\n",
      {"object Edit9: TEdit\r\n  Left = 3\r\n  TextHint = 'x'\r\nend\r\n", "object Gauge1: TGauge\r\nend\r\n"});
  QStringList Messages;
  Planora->OnReadError = [&](TObject*, const String& M, bool& Ignore) {
    Messages << M;
    Ignore = true;
  };
  TMemoryStream In;
  In.WriteBuffer(Stream.constData(), Stream.size());
  // Writing leaves the position at the end, and the load reads from the current position.
  In.SetPosition(0);
  Planora->LoadBCFromStream(&In);
  EXPECT_EQ(Messages,
            QStringList({
                QStringLiteral("Error reading BasePanel.ExplicitWidth: Property ExplicitWidth does not exist"),
                QStringLiteral("Error reading Edit9.TextHint: Property TextHint does not exist"),
                QStringLiteral("Class TGauge not found"),
            }));
  // Skipping ExplicitWidth must not cost the Width read just before it.
  EXPECT_EQ(Base->Width(), 300);
  EXPECT_EQ(ChildNames(Base), QStringList({QStringLiteral("Edit9")}));
  // Skipping the TGauge record has to consume exactly its bytes, and the list end after it must be
  // read too. A skip too short or too long would leave the position elsewhere.
  EXPECT_EQ(In.Position(), In.Size());
}

// Properties that form text from the IDE sets off their defaults read
// without an error, stay through a delete and its undo, and are stored only
// off their defaults, as the IDE stores them.
TEST_F(ForeignFormsTest, PropertiesOfTheIdeKeepTheirValuesAndStoreOnlyOffTheDefault) {
  struct Case {
    const char *Class, *Property, *Set, *Default;
  };
  const Case Cases[] = {
      {"TPanel", "ParentBackground", "False", "True"},
      {"TGroupBox", "ParentBackground", "False", "True"},
      {"TRadioGroup", "ParentBackground", "False", "True"},
      {"TPanel", "ShowCaption", "False", "True"},
      {"TEdit", "Alignment", "taCenter", "taLeftJustify"},
      {"TEdit", "Alignment", "taRightJustify", "taLeftJustify"},
      {"TEdit", "NumbersOnly", "True", "False"},
  };
  // The rows share one form and their controls stay on it, so the number keeps names apart: Set1
  // and Default1, then Set2 and Default2.
  int N = 0;
  for (const Case& C : Cases) {
    SCOPED_TRACE(QStringLiteral("%1.%2 = %3")
                     .arg(QLatin1String(C.Class), QLatin1String(C.Property), QLatin1String(C.Set))
                     .toStdString());
    // The declarators are evaluated left to right, so Default sees the N that Set has just raised.
    // Swapping them would pair Default0 with Set1.
    const String Set = QStringLiteral("Set%1").arg(++N), Default = QStringLiteral("Default%1").arg(N);
    SetClipboardText(QStringLiteral("object %1: %3\n  Left = 8\n  %4 = %5\nend\n"
                                    "object %2: %3\n  Left = 200\n  %4 = %6\nend\n")
                         .arg(Set, Default, QLatin1String(C.Class), QLatin1String(C.Property), QLatin1String(C.Set),
                              QLatin1String(C.Default)));
    Planora->PasteFromClipboard();  // no error hook: nothing is passed over
    // The paste leaves the new controls selected, so this deletes just those two. The undo has to
    // rebuild them from what was stored, and they are looked up only afterwards because the
    // deletion takes the pasted ones off the form.
    Planora->DeleteSelection();
    Planora->Undo();
    auto* SetControl = qobject_cast<TControl*>(Form->FindComponent(Set));
    auto* DefaultControl = qobject_cast<TControl*>(Form->FindComponent(Default));
    ASSERT_NE(SetControl, nullptr);
    ASSERT_NE(DefaultControl, nullptr);
    const String SetText = Describe(SetControl, Form), DefaultText = Describe(DefaultControl, Form);
    // Matching the line breaks on both sides demands the complete line, at the indent of the
    // control's own properties.
    EXPECT_TRUE(
        SetText.contains(QStringLiteral("\r\n  %1 = %2\r\n").arg(QLatin1String(C.Property), QLatin1String(C.Set))))
        << SetText.toStdString();
    // Searching for the bare name fails on the property whatever value it is stored with.
    EXPECT_FALSE(DefaultText.contains(QLatin1String(C.Property))) << DefaultText.toStdString();
    if (qstrcmp(C.Property, "ParentBackground") == 0) {
      EXPECT_FALSE(static_cast<TWinControl*>(SetControl)->ParentBackground());
      EXPECT_TRUE(static_cast<TWinControl*>(DefaultControl)->ParentBackground());
    }
  }
}

// ---------------------------------------------------------------- the 60 files

struct TextObject {
  String Name, Class;
  // A block that gives no Left or Top keeps 0, and Check then compares with 0.
  int Left = 0, Top = 0;
  bool Positioned = true;  // no alignment moves it
  bool Inherited = false;  // names a component of an ancestor form
  std::vector<TextObject> Children;
};

// The object blocks of form text, by their indentation.
std::vector<TextObject> ParseObjects(const QStringList& Lines, int& I, int Indent) {
  // The captures are indent, keyword, name and class: "  object Button7: TButton" gives two
  // spaces, "object", "Button7" and "TButton".
  static const QRegularExpression Head(QStringLiteral("^( *)(object|inherited|inline) +([^:]*): *([A-Za-z0-9_.]+)"));
  // Only spaces may come before the name, so ExplicitLeft does not pass for Left.
  static const QRegularExpression Prop(QStringLiteral("^ *(Left|Top|Align) = *(\\S+)"));
  std::vector<TextObject> Out;
  while (I < int(Lines.size())) {
    const QRegularExpressionMatch M = Head.match(Lines[I]);
    if (!M.hasMatch() || M.capturedLength(1) != Indent) {
      if (Lines[I].trimmed() == QLatin1String("end") && Lines[I].indexOf(QLatin1Char('e')) < Indent) return Out;
      ++I;
      continue;
    }
    TextObject O;
    O.Name = M.captured(3).trimmed();
    O.Class = M.captured(4);
    O.Inherited = M.captured(2) != QLatin1String("object");
    ++I;
    while (I < int(Lines.size())) {
      const String L = Lines[I];
      // The first child's head hands over to a nested call, which takes all the siblings up to
      // this block's end. That is why Children is assigned once and not appended to.
      if (Head.match(L).hasMatch() && Head.match(L).capturedLength(1) == Indent + 2) {
        O.Children = ParseObjects(Lines, I, Indent + 2);
        continue;
      }
      // The column must match, because items of a collection property also close with an end,
      // indented deeper.
      if (L.trimmed() == QLatin1String("end") && L.indexOf(QLatin1Char('e')) == Indent) {
        ++I;
        break;
      }
      const QRegularExpressionMatch P = Prop.match(L);
      // The same column rule keeps a Left or Top inside a collection item from overwriting the
      // control's own.
      if (P.hasMatch() && L.indexOf(P.captured(1)) == Indent + 2) {
        if (P.captured(1) == QLatin1String("Left")) O.Left = P.captured(2).toInt();
        if (P.captured(1) == QLatin1String("Top")) O.Top = P.captured(2).toInt();
        if (P.captured(1) == QLatin1String("Align") && P.captured(2) != QLatin1String("alNone")) O.Positioned = false;
      }
      ++I;
    }
    Out.push_back(O);
  }
  return Out;
}

// What the IDE puts on the clipboard when all of a form's controls are
// selected and copied: the form's child blocks, one level less indented.
String ChildBlocks(const QStringList& Lines) {
  static const QRegularExpression Head(QStringLiteral("^  (object|inherited|inline) "));
  String Out;
  bool In = false;
  for (const String& L : Lines) {
    // The flag goes up before the line is added and down after it, so both the head and the
    // closing end of a block are copied. The form's own properties fall between blocks and are
    // left out.
    if (!In && Head.match(L).hasMatch()) In = true;
    if (In) Out += L.mid(2) + QLatin1Char('\n');
    if (In && L == QLatin1String("  end")) In = false;
  }
  return Out;
}

// A control of a known class, under known containers, is expected in place.
void Check(const TextObject& O, TComponent* Owner, const String& ParentName, QStringList& Missing, int& Placed) {
  const TPersistentClass Class = GetClass(O.Class);
  // An unknown class gives a null Class. Returning here leaves out the children too, just as the
  // reader drops them.
  if (!Class || O.Inherited) return;  // skipped with everything in it
  if (!Class->inherits(ClassOf<TControl>())) return;
  auto* C = qobject_cast<TControl*>(Owner->FindComponent(O.Name));
  // The class must match exactly; a descendant or a base class under the same name counts as
  // missing.
  if (!C || C->metaObject() != Class) {
    Missing << O.Name;
    return;
  }
  if (!C->Parent() || C->Parent()->Name() != ParentName) Missing << O.Name + QStringLiteral(" (parent)");
  else if (O.Positioned && (C->Left() != O.Left || C->Top() != O.Top)) Missing << O.Name + QStringLiteral(" (place)");
  else ++Placed;
  // Children are checked even when their parent is misplaced, but not when it is missing.
  for (const TextObject& Child : O.Children) Check(Child, Owner, O.Name, Missing, Placed);
}

TEST_F(ForeignFormsTest, TheControlsOfTheSixtyFormFilesPaste) {
  const QDir Dir(QStringLiteral("/work/shared/testdata/forms"));
  const QStringList Files = Dir.entryList({QStringLiteral("*.dfm")}, QDir::Files, QDir::Name);
  if (Files.isEmpty()) GTEST_SKIP() << "no form files at " << Dir.path().toStdString();
  // Out of the way of the names the files use.
  Base->SetName(QStringLiteral("TheBase"));
  // Handler names the root lacks, which are dropped by design.
  static const QRegularExpression Handler(
      QStringLiteral("^Error reading [^.]+\\.On[A-Z]\\w*: Invalid property value$"));
  // Clean files are counted in OnlyHandlersDropped as well, since a test over an empty list of
  // skipped errors holds.
  int Pasted = 0, Clean = 0, OnlyHandlersDropped = 0;
  for (const String& File : Files) {
    SCOPED_TRACE(File.toStdString());
    QFile F(Dir.filePath(File));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // Carriage returns go first, because the parsers compare whole lines such as "  end".
    const QStringList Lines = QString::fromUtf8(F.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    Planora->ClearBaseControl();
    // The loop walks a copy of the list, since deleting a component takes it off the form's own.
    // Leftovers would clash with equal names in the next file.
    for (TComponent* C : std::vector<TComponent*>(Form->ComponentList()))
      if (C != Base && C != Planora) delete C;
    QStringList Skipped;
    String Failure;
    try {
      Skipped = PasteIgnoring(ChildBlocks(Lines));
    } catch (const Exception& E) {
      Failure = E.Message();
    }
    int I = 0;
    const std::vector<TextObject> Roots = ParseObjects(Lines, I, 0);
    QStringList Missing;
    int Placed = 0;
    // The root block is the form itself, which was not pasted, so its children are expected
    // directly on the base.
    if (Failure.isEmpty() && !Roots.empty())
      for (const TextObject& O : Roots.front().Children) Check(O, Form, Base->Name(), Missing, Placed);
    const bool Ok = Failure.isEmpty() && Missing.isEmpty();
    Pasted += Ok;
    Clean += Ok && Skipped.isEmpty();
    OnlyHandlersDropped +=
        Ok && std::all_of(Skipped.begin(), Skipped.end(), [](const String& M) { return Handler.match(M).hasMatch(); });
    // The byte arrays behind these pointers are temporaries that live until the statement ends, so
    // the pointers must not be stored for later use.
    std::printf("%s %s placed %d, skipped %d%s%s\n", File.toLatin1().constData(), Ok ? "ok  " : "FAIL", Placed,
                int(Skipped.size()), Failure.isEmpty() ? "" : (" error: " + Failure).toUtf8().constData(),
                Missing.isEmpty() ? "" : (" missing: " + Missing.join(QStringLiteral(", "))).toUtf8().constData());
  }
  // The floor is an absolute number: a folder with fewer than 55 files fails, while an empty one
  // is skipped above.
  EXPECT_GE(Pasted, 55) << "of " << Files.size();
  // The figures of docs/foreign-forms.md, as floors.
  EXPECT_GE(Clean, 2) << "of " << Files.size();
  EXPECT_GE(OnlyHandlersDropped, 5) << "of " << Files.size();
  std::printf("pasted %d, with no error passed over %d, with only handler names dropped %d, of %d\n", Pasted, Clean,
              OnlyHandlersDropped, int(Files.size()));
}

}  // namespace
