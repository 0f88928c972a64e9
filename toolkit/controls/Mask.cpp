/*
 * Translates an edit mask of the form mask;flag;blank into the input mask language of QLineEdit,
 * which then enforces it. TMaskEdit applies the result when its widget is created and whenever the
 * mask changes; until a widget exists, only FEditMask and FText hold the state.
 */
#include "toolkit/controls/Mask.h"

#include <QLineEdit>

// The second field is ignored, and an empty mask gives an empty result, which turns masking off in
// Qt. For example, "!99/99/00;1;_" becomes "00/00/99;_".
String MaskToInputMask(const String& EditMask) {
  const QStringList Fields = EditMask.split(QLatin1Char(';'));
  const String Mask = Fields.value(0);
  if (Mask.isEmpty()) return String();
  const String Blank = Fields.size() > 2 && !Fields[2].isEmpty() ? Fields[2].left(1) : QStringLiteral("_");
  String Out;
  for (int I = 0; I < Mask.size(); ++I) {
    const QChar C = Mask[I];
    switch (C.unicode()) {
      // The digits swap meaning: in Qt 9 is a required digit and 0 an optional one.
      case '0': Out += QLatin1Char('9'); break;
      case '9': Out += QLatin1Char('0'); break;
      case '#': Out += QLatin1Char('#'); break;
      case 'L': Out += QLatin1Char('A'); break;
      case 'l': Out += QLatin1Char('a'); break;
      case 'A': Out += QLatin1Char('N'); break;
      case 'a': Out += QLatin1Char('n'); break;
      case 'C': Out += QLatin1Char('X'); break;
      case 'c': Out += QLatin1Char('x'); break;
      case '>': Out += QLatin1Char('>'); break;
      case '<': Out += QLatin1Char('<'); break;
      // Trailing blanks are the platform's business; Qt keeps them anyway.
      case '!': break;
      case '\\':
        // A backslash at the very end has nothing to quote and is dropped.
        if (I + 1 < Mask.size()) {
          Out += QLatin1Char('\\');
          Out += Mask[++I];
        }
        break;
      default:
        // Any other character is shown as it stands; quote those Qt reads.
        if (QStringLiteral("AaNnXx90Dd#HhBb><!\\{}[]").contains(C)) Out += QLatin1Char('\\');
        Out += C;
    }
  }
  return Out + QLatin1Char(';') + Blank;
}

TMaskEdit::TMaskEdit(TComponent* AOwner) : TEdit(AOwner) {}

QWidget* TMaskEdit::CreateWidget(QWidget* ParentWidget) {
  auto* E = static_cast<QLineEdit*>(TEdit::CreateWidget(ParentWidget));
  E->setInputMask(MaskToInputMask(FEditMask));
  // Set after the mask, so that the text is fitted into it.
  E->setText(FText);
  return E;
}

void TMaskEdit::SetEditMask(const String& Value) {
  FEditMask = Value;
  if (auto* E = static_cast<QLineEdit*>(FWidget)) {
    E->setInputMask(MaskToInputMask(Value));
    // Read back because a new mask can change or drop characters of the text.
    FText = E->text();
  }
}

String TMaskEdit::EditText() const {
  // Unlike text(), displayText() keeps the blanks of unfilled positions.
  if (auto* E = static_cast<QLineEdit*>(FWidget)) return E->displayText();
  return FText;
}
