/*
 * Converts colours between their stored number, their identifier and plain RGB. Both directions of
 * the name conversion scan one table linearly, and the string functions fall back to numbers when
 * the table has no match. Colours with the top bit set are negative as 32-bit integers and are
 * resolved through a replaceable hook, or through a fixed palette while no hook is set.
 */
#include "toolkit/core/Colors.h"

#include <iterator>

namespace {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
const bool kColorTypeRegistered = (qRegisterMetaType<TColor>("TColor"), true);
#endif

// One row of the table. clLtGray and clDkGray have no row, so their values are written as clSilver
// and clGray.
struct ColorIdent {
  std::int32_t value;
  const char* name;
};
// The first identifier of a value is the one written.
const ColorIdent kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// A light desktop palette, 0xRRGGBB by system colour index.
const std::int32_t kSysRGB[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// A function-local static is built on first use, so a hook can be set even during another file's
// static initialisation.
TSysColorHook& SysColorHook() {
  static TSysColorHook hook;
  return hook;
}
}  // namespace

// Leaves Ident untouched when it returns false.
bool ColorToIdent(std::int32_t Color, String& Ident) {
  for (const ColorIdent& c : kColors)
    if (c.value == Color) {
      Ident = QString::fromLatin1(c.name);
      return true;
    }
  return false;
}

std::vector<String> ColorIdents() {
  std::vector<String> Names;
  for (const ColorIdent& c : kColors) Names.push_back(QString::fromLatin1(c.name));
  return Names;
}

bool IdentToColor(const String& Ident, std::int32_t& Color) {
  for (const ColorIdent& c : kColors)
    if (Ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
      Color = c.value;
      return true;
    }
  return false;
}

String ColorToString(TColor Color) {
  String s;
  if (ColorToIdent(Color, s)) return s;
  // The unsigned cast keeps a negative value at eight digits; 0x123456 gives "$00123456".
  return QStringLiteral("$%1").arg(quint32(Color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const String& S) {
  std::int32_t c = 0;
  if (IdentToColor(S, c)) return TColor(c);
  bool ok = false;
  const String t = S.trimmed();
  const qlonglong v = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
  // The range spans signed and unsigned 32-bit values, so "$8000000F" and "-2147483633" both give
  // clBtnFace. Parsing in 64 bits lets larger numbers be rejected here instead of wrapping.
  if (!ok || v < INT32_MIN || v > qlonglong(UINT32_MAX))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(S));
  return TColor(std::int32_t(quint32(v)));
}

// An empty hook brings the fixed palette back.
void SetSysColorHook(TSysColorHook Hook) { SysColorHook() = std::move(Hook); }

std::int32_t DefaultSysColor(int Index) {
  // An index outside the table gives 0, which is black.
  if (Index < 0 || Index >= int(std::size(kSysRGB))) return 0;
  const std::int32_t rgb = kSysRGB[Index];
  // The table holds red in the high byte but a colour holds it in the low one: index 13, 0x0078D7,
  // becomes 0xD77800.
  return RGBToColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::int32_t ColorToRGB(TColor Color) {
  // The low byte is the system colour index, so clBtnFace asks for 15.
  if (Color < 0) return SysColorHook() ? SysColorHook()(Color & 0xFF) : DefaultSysColor(Color & 0xFF);
  // clNone and clDefault are positive and get no special case: the mask turns them into 0xFFFFFF
  // and 0.
  return Color & 0xFFFFFF;
}
