// The Qt Designer export: the form that planora-convert writes, loaded with
// Qt's own QUiLoader, has a widget for every control, at its place, with its
// text, font and colours, nested as the controls are.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUiLoader>
#include <gtest/gtest.h>
#include <memory>

#include "ConvertSupport.h"
#include "designer/Planora.h"
#include "support/TestSupport.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

namespace {

// The first object is the base panel itself. The other objects at the outer level stand beside it
// in the text but become its children when the design is loaded, so the expected tree has
// BasePanel at its root.
const QByteArray kDesign =
    "object BasePanel: TPanel\n"
    "  Left = 0\n  Top = 0\n  Width = 420\n  Height = 300\n"
    "  Color = clWhite\n"
    "end\n"
    "object Label1: TLabel\n"
    "  Left = 8\n  Top = 8\n  Width = 60\n  Height = 13\n"
    "  Caption = 'Na&me'\n"
    "end\n"
    "object Edit1: TEdit\n"
    "  Left = 80\n  Top = 4\n  Width = 121\n  Height = 21\n"
    "  Text = 'typed'\n"
    "end\n"
    "object Panel1: TPanel\n"
    "  Left = 16\n  Top = 40\n  Width = 250\n  Height = 200\n"
    "  Caption = 'Inner'\n"
    "  Color = clRed\n"
    "  ParentColor = False\n"
    "  object Button1: TButton\n"
    "    Left = 10\n    Top = 10\n    Width = 75\n    Height = 25\n"
    "    Caption = 'OK'\n"
    "    Font.Color = clBlue\n    Font.Height = -16\n    Font.Name = 'Arial'\n"
    "    Font.Style = [fsBold, fsItalic]\n    ParentFont = False\n"
    "  end\n"
    "  object GroupBox1: TGroupBox\n"
    "    Left = 10\n    Top = 50\n    Width = 200\n    Height = 130\n"
    "    Caption = 'Group'\n"
    "    object CheckBox1: TCheckBox\n"
    "      Left = 8\n      Top = 16\n      Width = 97\n      Height = 17\n"
    "      Caption = 'Check'\n      Checked = True\n      State = cbChecked\n"
    "    end\n"
    "    object Memo1: TMemo\n"
    "      Left = 8\n      Top = 40\n      Width = 100\n      Height = 60\n"
    "      Lines.Strings = (\n        'one'\n        'two')\n"
    "    end\n"
    "    object Shape1: TShape\n"
    "      Left = 120\n      Top = 40\n      Width = 40\n      Height = 40\n"
    "    end\n"
    "  end\n"
    "end\n"
    "object ListBox1: TListBox\n"
    "  Left = 280\n  Top = 40\n  Width = 120\n  Height = 80\n"
    "  Items.Strings = (\n    'a'\n    'b')\n"
    "end\n"
    "object ScrollBar1: TScrollBar\n"
    "  Left = 280\n  Top = 140\n  Width = 17\n  Height = 100\n"
    "  Kind = sbVertical\n  Max = 50\n  Position = 20\n"
    "end\n"
    "object Bevel1: TBevel\n"
    "  Left = 300\n  Top = 250\n  Width = 100\n  Height = 30\n"
    "end\n";

QString TextOf(QWidget* W) {
  if (auto* G = qobject_cast<QGroupBox*>(W)) return G->title();
  if (auto* P = qobject_cast<QPlainTextEdit*>(W)) return P->toPlainText();
  // A widget without such a property gives an empty string. QFrame has no text of its own, so the
  // caption 'Inner' of Panel1 can be found here only if the form sets it as a dynamic property.
  return W->property("text").toString();
}

QString ToolkitText(TControl* C) {
  // Lines are joined with a bare line feed, as toPlainText returns them: 'one' and 'two' give
  // "one\ntwo".
  if (auto* M = qobject_cast<TMemo*>(C)) return M->Lines()->ToStringList().join(QLatin1Char('\n'));
  return C->Text();
}

QColor Rgb(TColor Color) {
  // Turns a colour constant into plain red, green and blue before it is taken apart for Qt.
  const std::int32_t C = ColorToRGB(Color);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

// Compares a control and its widget, then their children by name.
void Compare(TControl* C, QWidget* W, int& Compared) {
  SCOPED_TRACE(C->Name().toStdString());
  // Counts the controls visited, through a reference shared by the whole recursion, so that the
  // caller can tell whether the entire tree was reached.
  ++Compared;
  EXPECT_EQ(W->objectName(), C->Name());
  // Both sides measure from the parent, so nested controls need no conversion.
  EXPECT_EQ(W->geometry(), QRect(C->Left(), C->Top(), C->Width(), C->Height()));
  EXPECT_EQ(TextOf(W), ToolkitText(C));
  const QFont F = W->font();
  EXPECT_EQ(F.family(), C->Font()->Name());
  EXPECT_EQ(F.pointSize(), C->Font()->Size());
  EXPECT_EQ(F.bold(), C->Font()->Style().Contains(fsBold));
  EXPECT_EQ(F.italic(), C->Font()->Style().Contains(fsItalic));
  EXPECT_EQ(W->palette().color(QPalette::WindowText), Rgb(C->Font()->Color()));
  // A control that takes its colour from its parent need not paint a background, so the colour is
  // checked where the control sets its own, and for the outermost panel.
  if (!C->ParentColor() || C->Parent() == nullptr || C->Name() == QLatin1String("BasePanel")) {
    EXPECT_TRUE(W->autoFillBackground());
    EXPECT_EQ(W->palette().color(QPalette::Window), Rgb(C->Color()));
  }
  if (auto* WC = qobject_cast<TWinControl*>(C)) {
    int Children = 0;
    for (int I = 0; I < WC->ControlCount(); ++I) {
      TControl* Child = WC->Controls(I);
      // The designer's grab handles are controls on the panel too, but they are no part of the
      // design and have no widget.
      if (TPlanora::IsGrabHandle(Child)) continue;
      ++Children;
      // Looks at direct children alone, so a widget placed one level too deep or too high counts
      // as missing.
      auto* CW = W->findChild<QWidget*>(Child->Name(), Qt::FindDirectChildrenOnly);
      EXPECT_NE(CW, nullptr) << "no widget for " << Child->Name().toStdString();
      if (CW) Compare(Child, CW, Compared);
    }
    // The other direction: the search above finds missing widgets, this count finds surplus ones.
    // Names that begin with "qt_" mark helper widgets that Qt creates for itself.
    int Widgets = 0;
    for (QObject* O : W->children())
      if (O->isWidgetType() && !O->objectName().startsWith(QLatin1String("qt_"))) ++Widgets;
    // Scroll bars inside list and text widgets are Qt's own.
    if (!qobject_cast<QAbstractScrollArea*>(W)) {
      EXPECT_EQ(Widgets, Children);
    }
  }
}

TEST(UiExportTest, QUiLoaderBuildsTheSameWidgets) {
  // The tool makes the panel file, which then goes two ways: through the export into QUiLoader,
  // and through the designer into toolkit controls. The two trees are compared with each other,
  // not with a list of expected numbers.
  const QByteArray Panel = ConvertRun::Panel(kDesign);
  ASSERT_TRUE(Panel.startsWith("TPF0"));
  const ConvertRun Run = RunConvert({"--ui", "-", "-"}, Panel);
  ASSERT_EQ(Run.Code, 0) << Run.Err.toStdString();

  // The design as panelpad opens it.
  testsupport::TTestForm Form;
  auto* Base = new TPanel(Form.Form());
  Base->SetParent(Form.Form());
  auto* Designer = new TPlanora(Form.Form());
  // The designer has to know its base panel before loading, since the design is read into that
  // panel.
  Designer->SetBaseControl(Base);
  TMemoryStream In;
  In.WriteBuffer(Panel.constData(), Panel.size());
  In.SetPosition(0);
  Designer->LoadBCFromStream(&In);

  QUiLoader Loader;
  QBuffer Buffer;
  Buffer.setData(Run.Out);
  ASSERT_TRUE(Buffer.open(QIODevice::ReadOnly));
  std::unique_ptr<QWidget> Loaded(Loader.load(&Buffer));
  ASSERT_NE(Loaded, nullptr) << Loader.errorString().toStdString();

  int Compared = 0;
  Compare(Base, Loaded.get(), Compared);
  // The number of objects in kDesign, with the base panel. Fewer would mean that controls were
  // lost in loading, which the comparison of the two trees alone might not show.
  EXPECT_EQ(Compared, 12);

  // Each control as the Qt widget that stands for it; the rest as frames
  // that keep their class.
  const struct {
    const char* Name;
    const char* QtClass;
    const char* PlanoraClass;
  } Kinds[] = {
      {"BasePanel", "QFrame", "TPanel"},    {"Label1", "QLabel", nullptr},         {"Edit1", "QLineEdit", nullptr},
      {"Panel1", "QFrame", "TPanel"},       {"Button1", "QPushButton", nullptr},   {"GroupBox1", "QGroupBox", nullptr},
      {"CheckBox1", "QCheckBox", nullptr},  {"Memo1", "QPlainTextEdit", nullptr},  {"Shape1", "QFrame", "TShape"},
      {"ListBox1", "QListWidget", nullptr}, {"ScrollBar1", "QScrollBar", nullptr}, {"Bevel1", "QFrame", "TBevel"},
  };
  for (const auto& K : Kinds) {
    // findChild does not consider the object it is called on, so the outermost widget is checked
    // by its own name first.
    QWidget* W = Loaded->objectName() == QLatin1String(K.Name) ? Loaded.get()
                                                               : Loaded->findChild<QWidget*>(QLatin1String(K.Name));
    ASSERT_NE(W, nullptr) << K.Name;
    // The exact class name is compared because a cast would be too lenient: a QLabel is also a
    // QFrame.
    EXPECT_STREQ(W->metaObject()->className(), K.QtClass) << K.Name;
    // A widget without the property gives an empty string, which is what a row with nullptr
    // expects.
    EXPECT_EQ(W->property("planoraClass").toString(), QString::fromLatin1(K.PlanoraClass ? K.PlanoraClass : ""))
        << K.Name;
  }
  // State that the comparison of the trees does not cover: the check mark, the list items, and the
  // direction, range and position of the scroll bar.
  EXPECT_TRUE(Loaded->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
  auto* List = Loaded->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  ASSERT_EQ(List->count(), 2);
  EXPECT_EQ(List->item(1)->text(), QStringLiteral("b"));
  auto* Bar = Loaded->findChild<QScrollBar*>(QStringLiteral("ScrollBar1"));
  EXPECT_EQ(Bar->orientation(), Qt::Vertical);
  EXPECT_EQ(Bar->maximum(), 50);
  EXPECT_EQ(Bar->value(), 20);
  // The nesting: the check box lies in the group box, in the inner panel.
  EXPECT_EQ(Loaded->findChild<QWidget*>(QStringLiteral("CheckBox1"))->parentWidget()->objectName(),
            QStringLiteral("GroupBox1"));
  EXPECT_EQ(Loaded->findChild<QWidget*>(QStringLiteral("GroupBox1"))->parentWidget()->objectName(),
            QStringLiteral("Panel1"));
}

TEST(UiExportTest, DamagedPanelFileFailsWithoutOutput) {
  const QByteArray Panel = ConvertRun::Panel(kDesign);
  // Half a panel file breaks off inside the design. The export must fail as a whole and not hand
  // out a form with the controls read so far.
  const ConvertRun Run = RunConvert({"--ui", "-", "-"}, Panel.left(Panel.size() / 2));
  EXPECT_EQ(Run.Code, 1);
  EXPECT_TRUE(Run.Out.isEmpty());
  // The panel file is good here; the two options exclude each other, which is a command line error
  // and gives 2 instead of 1.
  EXPECT_EQ(RunConvert({"--ui", "--component", "-", "-"}, Panel).Code, 2);
}

}  // namespace
