/*
 * Turns a tree of toolkit controls into the XML of a Qt Designer form. The tree is walked once
 * from the root: each control becomes a widget element with its properties, then its list items,
 * then its children. Everything goes straight to one stream, so elements must be opened and closed
 * in document order. A stored panel is first loaded through a designer on a temporary form, and
 * the resulting controls take the same path.
 */
#include "UiExport.h"

#include <QXmlStreamWriter>
#include <memory>

#include "designer/Planora.h"
#include "toolkit/core/Streaming.h"
#include "toolkit/controls/Buttons.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/FileCtrl.h"
#include "toolkit/controls/Forms.h"
#include "toolkit/controls/Grids.h"
#include "toolkit/controls/Mask.h"
#include "toolkit/controls/Outline.h"
#include "toolkit/controls/StdCtrls.h"

namespace {

// The Qt widget class that stands for a control; nullptr when none fits.
const char* QtClassOf(const TControl* C) {
  struct Map {
    TPersistentClass Class;
    const char* Qt;
  };
  // Most derived first where classes derive from one another.
  static const Map kMap[] = {
      {ClassOf<TButton>(), "QPushButton"},
      {ClassOf<TCheckBox>(), "QCheckBox"},
      {ClassOf<TRadioButton>(), "QRadioButton"},
      {ClassOf<TEdit>(), "QLineEdit"},
      {ClassOf<TMemo>(), "QPlainTextEdit"},
      {ClassOf<TListBox>(), "QListWidget"},
      {ClassOf<TFileListBox>(), "QListWidget"},
      {ClassOf<TDirectoryListBox>(), "QListWidget"},
      {ClassOf<TComboBox>(), "QComboBox"},
      {ClassOf<TDriveComboBox>(), "QComboBox"},
      {ClassOf<TFilterComboBox>(), "QComboBox"},
      {ClassOf<TScrollBar>(), "QScrollBar"},
      {ClassOf<TGroupBox>(), "QGroupBox"},
      {ClassOf<TRadioGroup>(), "QGroupBox"},
      {ClassOf<TLabel>(), "QLabel"},
      {ClassOf<TSpeedButton>(), "QToolButton"},
      {ClassOf<TDrawGrid>(), "QTableWidget"},
      {ClassOf<TOutline>(), "QTreeWidget"},
  };
  // inherits also accepts the class itself. A subclass without a row of its own gets the widget of
  // the first listed class it descends from.
  for (const Map& m : kMap)
    if (C->metaObject()->inherits(m.Class)) return m.Qt;
  return nullptr;
}

// The property of the Qt class that shows the control's caption or text.
const char* TextPropertyOf(const QByteArray& QtClass) {
  if (QtClass == "QGroupBox") return "title";
  if (QtClass == "QPlainTextEdit") return "plainText";
  if (QtClass == "QPushButton" || QtClass == "QCheckBox" || QtClass == "QRadioButton" || QtClass == "QLabel" ||
      QtClass == "QToolButton" || QtClass == "QLineEdit")
    return "text";
  // Lists, combo boxes, scroll bars, grids, trees and the fallback QFrame end here; Widget then
  // keeps a non-empty caption as a dynamic property.
  return nullptr;
}

// Writes one document into the byte array it is given, which must outlive it. Property leaves its
// element open for the caller to fill and close; the other helpers close what they open.
class TUiWriter {
 public:
  explicit TUiWriter(QByteArray* Out) : W(Out) { W.setAutoFormatting(true); }

  void Document(TWinControl* Root) {
    W.writeStartDocument();
    W.writeStartElement(QStringLiteral("ui"));
    W.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
    // The root's name is used twice: here for the class that Qt's uic generates, and again as the
    // name of the outermost widget.
    W.writeTextElement(QStringLiteral("class"), Root->Name());
    Widget(Root, true);
    W.writeEmptyElement(QStringLiteral("resources"));
    W.writeEmptyElement(QStringLiteral("connections"));
    W.writeEndElement();
    W.writeEndDocument();
  }

 private:
  // Writes a control and, by recursion, what it contains. For the root, font and text colour are
  // written even if inherited, because its parent is not in the document to inherit from.
  void Widget(TControl* C, bool IsRoot) {
    const char* Fitting = QtClassOf(C);
    // A control without a Qt counterpart becomes a QFrame, so its place and its children are kept,
    // and its toolkit class is noted in planoraClass.
    const QByteArray QtClass = Fitting ? Fitting : "QFrame";
    W.writeStartElement(QStringLiteral("widget"));
    W.writeAttribute(QStringLiteral("class"), QString::fromLatin1(QtClass));
    W.writeAttribute(QStringLiteral("name"), C->Name());

    Rect(C);
    if (!Fitting) Dynamic("planoraClass", String::fromLatin1(C->metaObject()->className()));
    if (const char* P = TextPropertyOf(QtClass)) {
      // Only the TMemo row of the class map yields QPlainTextEdit, which is what makes the static
      // cast valid. Its lines are joined with a break between them, none after the last.
      const String Text = QtClass == "QPlainTextEdit"
                              ? static_cast<TMemo*>(C)->Lines()->ToStringList().join(QLatin1Char('\n'))
                              : C->Text();
      if (!Text.isEmpty()) StringProperty(P, Text);
    } else if (!C->Caption().isEmpty()) {
      // A panel's or a notebook page's caption, which no QFrame shows.
      Dynamic("text", C->Caption());
    }
    // Only a set state is written, since a Qt button starts unchecked.
    if (auto* B = qobject_cast<TButtonControl*>(C)) {
      if (B->Checked()) BoolProperty("checked", true);
    }
    if (auto* S = qobject_cast<TScrollBar*>(C)) {
      Enum("orientation", S->Kind() == sbVertical ? "Qt::Vertical" : "Qt::Horizontal");
      // The range has to precede the value. Properties are applied in file order and a Qt scroll
      // bar clamps its value to the current range, so 150 out of 0 to 200 would be cut to the
      // default maximum of 99 if it came first.
      Number("minimum", S->Min());
      Number("maximum", S->Max());
      Number("value", S->Position());
    }
    if (!C->Enabled()) BoolProperty("enabled", false);
    if (!C->Hint().isEmpty()) StringProperty("toolTip", C->Hint());
    if (IsRoot || !C->ParentFont()) Font(C->Font());
    Palette(C, IsRoot);
    Items(C, QtClass);

    // The platform's stacking: non-windowed controls lie below windowed ones.
    if (auto* WC = qobject_cast<TWinControl*>(C)) {
      // Qt puts later siblings on top, so pass 0 writes the non-windowed children and pass 1 the
      // windowed ones, each in the design's order. An edit, a label and a second edit come out as
      // label, edit, edit.
      for (int Pass = 0; Pass < 2; ++Pass)
        for (int I = 0; I < WC->ControlCount(); ++I) {
          TControl* Child = WC->Controls(I);
          // Grab handles belong to the designer, not to the design, and are left out with all they
          // contain.
          if (!TPlanora::IsGrabHandle(Child) && Child->IsWindowed() == (Pass == 1)) Widget(Child, false);
        }
    }
    W.writeEndElement();
  }

  void Rect(TControl* C) {
    Property("geometry");
    W.writeStartElement(QStringLiteral("rect"));
    W.writeTextElement(QStringLiteral("x"), QString::number(C->Left()));
    W.writeTextElement(QStringLiteral("y"), QString::number(C->Top()));
    W.writeTextElement(QStringLiteral("width"), QString::number(C->Width()));
    W.writeTextElement(QStringLiteral("height"), QString::number(C->Height()));
    // Closes rect, then the element that Property opened.
    W.writeEndElement();
    W.writeEndElement();
  }

  void Font(TFont* F) {
    Property("font");
    W.writeStartElement(QStringLiteral("font"));
    W.writeTextElement(QStringLiteral("family"), F->Name());
    W.writeTextElement(QStringLiteral("pointsize"), QString::number(F->Size()));
    const TFontStyles S = F->Style();
    // Styles that are off are written too: an attribute left out would be taken from the parent
    // widget's font, so a plain control on a bold panel would turn bold.
    const auto Flag = [&](const char* Name, bool On) {
      W.writeTextElement(QString::fromLatin1(Name), On ? QStringLiteral("true") : QStringLiteral("false"));
    };
    Flag("bold", S.Contains(fsBold));
    Flag("italic", S.Contains(fsItalic));
    Flag("underline", S.Contains(fsUnderline));
    Flag("strikeout", S.Contains(fsStrikeOut));
    W.writeEndElement();
    W.writeEndElement();
  }

  // The control's own colour fills its background; its own font's colour
  // draws its text. Inherited ones are left to Qt's palette inheritance.
  void Palette(TControl* C, bool IsRoot) {
    // clNone gives no colour to fill with, so even the root then gets no background.
    const bool OwnColor = (IsRoot || !C->ParentColor()) && C->Color() != clNone;
    const bool OwnText = IsRoot || !C->ParentFont();
    if (!OwnColor && !OwnText) return;
    if (OwnColor) BoolProperty("autoFillBackground", true);
    Property("palette");
    W.writeStartElement(QStringLiteral("palette"));
    // The disabled group is not written, so these colours do not apply to a disabled control.
    for (const char* Group : {"active", "inactive"}) {
      W.writeStartElement(QString::fromLatin1(Group));
      // Qt widgets paint their background from different roles: a frame from Window, an edit or
      // list from Base, a push button from Button. Setting all three spares a case for each class;
      // the text roles below work alike.
      if (OwnColor)
        for (const char* Role : {"Window", "Base", "Button"}) ColorRole(Role, C->Color());
      if (OwnText)
        for (const char* Role : {"WindowText", "Text", "ButtonText"}) ColorRole(Role, C->Font()->Color());
      W.writeEndElement();
    }
    W.writeEndElement();
    W.writeEndElement();
  }

  void ColorRole(const char* Role, TColor Color) {
    // A system colour is resolved here, so the file holds the value it had at export. The low byte
    // is red: 0x00FF8000 gives red 0, green 128, blue 255.
    const std::int32_t Rgb = ColorToRGB(Color);
    W.writeStartElement(QStringLiteral("colorrole"));
    W.writeAttribute(QStringLiteral("role"), QString::fromLatin1(Role));
    W.writeStartElement(QStringLiteral("brush"));
    W.writeAttribute(QStringLiteral("brushstyle"), QStringLiteral("SolidPattern"));
    W.writeStartElement(QStringLiteral("color"));
    W.writeAttribute(QStringLiteral("alpha"), QStringLiteral("255"));
    W.writeTextElement(QStringLiteral("red"), QString::number(GetRValue(Rgb)));
    W.writeTextElement(QStringLiteral("green"), QString::number(GetGValue(Rgb)));
    W.writeTextElement(QStringLiteral("blue"), QString::number(GetBValue(Rgb)));
    W.writeEndElement();
    W.writeEndElement();
    W.writeEndElement();
  }

  void Items(TControl* C, const QByteArray& QtClass) {
    TStrings* List = nullptr;
    if (auto* L = qobject_cast<TListBox*>(C)) List = L->Items();
    if (auto* B = qobject_cast<TComboBox*>(C)) List = B->Items();
    // A control without a list, or one whose Qt class takes no such items, gets none.
    if (!List || (QtClass != "QListWidget" && QtClass != "QComboBox")) return;
    for (int I = 0; I < List->Count(); ++I) {
      W.writeStartElement(QStringLiteral("item"));
      // Empty strings are written as well, so that later items keep their index.
      StringProperty("text", List->Get(I));
      W.writeEndElement();
    }
  }

  void Property(const char* Name) {
    W.writeStartElement(QStringLiteral("property"));
    W.writeAttribute(QStringLiteral("name"), QString::fromLatin1(Name));
  }
  void StringProperty(const char* Name, const String& Value) {
    Property(Name);
    W.writeStartElement(QStringLiteral("string"));
    // Kept as they are: a caption's accelerator ampersand means the same in Qt.
    W.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
    // writeCharacters escapes markup characters, so an ampersand or angle bracket in the text
    // reads back unchanged.
    W.writeCharacters(Value);
    W.writeEndElement();
    W.writeEndElement();
  }
  void BoolProperty(const char* Name, bool Value) {
    Property(Name);
    W.writeTextElement(QStringLiteral("bool"), Value ? QStringLiteral("true") : QStringLiteral("false"));
    W.writeEndElement();
  }
  void Number(const char* Name, int Value) {
    Property(Name);
    W.writeTextElement(QStringLiteral("number"), QString::number(Value));
    W.writeEndElement();
  }
  void Enum(const char* Name, const char* Value) {
    Property(Name);
    W.writeTextElement(QStringLiteral("enum"), QString::fromLatin1(Value));
    W.writeEndElement();
  }
  // A property Qt's class does not have, set on the widget as it is made.
  void Dynamic(const char* Name, const String& Value) {
    W.writeStartElement(QStringLiteral("property"));
    W.writeAttribute(QStringLiteral("name"), QString::fromLatin1(Name));
    // With stdset 0, uic generates a setProperty call instead of a setter such as setText, which
    // QFrame does not have.
    W.writeAttribute(QStringLiteral("stdset"), QStringLiteral("0"));
    W.writeStartElement(QStringLiteral("string"));
    W.writeAttribute(QStringLiteral("notr"), QStringLiteral("true"));
    W.writeCharacters(Value);
    W.writeEndElement();
    W.writeEndElement();
  }

  QXmlStreamWriter W;
};

// The class name of a design stream's first record.
String RootClassName(const QByteArray& Panel) {
  int Pos = 4;
  // A byte with high nibble 0xF is an optional prefix whose low four bits are flags; otherwise the
  // byte is already the name's length. F0 06 followed by TPanel and a bare 06 followed by TPanel
  // both give "TPanel".
  if (Pos < Panel.size() && (std::uint8_t(Panel[Pos]) & 0xF0) == 0xF0) {
    const int Flags = std::uint8_t(Panel[Pos++]) & 0x0F;
    if (Flags & (1 << ffChildPos)) return {};  // not a design's root record
  }
  // An empty name makes PanelFileToUi fall back to a TPanel.
  if (Pos >= Panel.size()) return {};
  const int Len = std::uint8_t(Panel[Pos]);
  // mid stops at the end of the data, so a length that is too large gives a shorter name, not a
  // read beyond the array.
  return String::fromUtf8(Panel.mid(Pos + 1, Len));
}

}  // namespace

QByteArray DesignToUi(TWinControl* Root) {
  QByteArray Out;
  TUiWriter(&Out).Document(Root);
  return Out;
}

// Builds live controls from the stored panel and exports those. Throws EReadError when bytes
// remain after the panel.
QByteArray PanelFileToUi(const QByteArray& Panel) {
  // Opened as panelpad opens it: a designer over a base control of the
  // stored root's class, on a form that owns what is read.
  std::unique_ptr<TForm> Form(new TForm(Application));
  auto* Designer = new TPlanora(Form.get());
  TWinControl* Base = nullptr;
  const TPersistentClass RootClass = GetClass(RootClassName(Panel));
  // The base sits on Form and holds the loaded controls, so it must be a windowed control and not
  // itself a form. An unknown class name fails the first test.
  if (RootClass && RootClass->inherits(ClassOf<TWinControl>()) && !RootClass->inherits(ClassOf<TCustomForm>())) {
    // newInstance needs an invokable constructor taking the owner. Without one it returns nullptr,
    // the cast passes that on, and the TPanel below is used.
    QObject* Made = RootClass->newInstance(Q_ARG(TComponent*, Form.get()));
    Base = qobject_cast<TWinControl*>(Made);
  }
  if (!Base) Base = new TPanel(Form.get());
  Base->SetParent(Form.get());
  // The designer must have its base before loading, because Base is what gets exported afterwards.
  Designer->SetBaseControl(Base);
  TMemoryStream Stream;
  Stream.WriteBuffer(Panel.constData(), Panel.size());
  // Writing left the position at the end; the load reads from the start.
  Stream.SetPosition(0);
  Designer->LoadBCFromStream(&Stream);
  // Leftover bytes reject the whole input, so a partly read panel is not exported as if it were
  // complete.
  if (Stream.Position() != Stream.Size()) throw EReadError(QStringLiteral("Data after the panel file's list end"));
  return DesignToUi(Base);
}
