/*
 * Converts integers to and from text and provides the name comparison and identifier check used
 * with properties.
 */
#include "toolkit/core/SysUtils.h"

String IntToStr(long long value) { return QString::number(value); }

int StrToInt(const String& s) {
  bool ok = false;
  const String t = s.trimmed();
  // "$1F" is read as hexadecimal and gives 31; values outside int fail like any malformed text.
  int v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toInt(&ok, 16) : t.toInt(&ok, 10);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
  return v;
}

int StrToIntDef(const String& s, int Default) {
  try {
    return StrToInt(s);
  } catch (const EConvertError&) {
    return Default;
  }
}

bool SameText(const String& a, const String& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool IsValidIdent(const String& s) {
  if (s.isEmpty()) return false;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    // Digits are refused only in first place: "a1" passes, "1a" does not.
    const bool ok = c == QLatin1Char('_') || c.isLetter() || (i > 0 && c.isDigit());
    if (!ok) return false;
  }
  return true;
}
