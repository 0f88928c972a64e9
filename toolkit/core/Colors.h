#pragma once
// Colours as the class library stores them: 0x00BBGGRR for an RGB value, or
// a system colour (0x80000000 plus the system colour index).
#include <QMetaType>
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/core/SysUtils.h"

enum TColor : std::int32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clLtGray = 0xC0C0C0,
  clDkGray = 0x808080,
  clWhite = 0xFFFFFF,
  clMoneyGreen = 0xC0DCC0,
  clSkyBlue = 0xF0CAA6,
  clCream = 0xF0FBFF,
  clMedGray = 0xA4A0A0,

  clScrollBar = std::int32_t(0x80000000u | 0),
  clBackground = std::int32_t(0x80000000u | 1),
  clActiveCaption = std::int32_t(0x80000000u | 2),
  clInactiveCaption = std::int32_t(0x80000000u | 3),
  clMenu = std::int32_t(0x80000000u | 4),
  clWindow = std::int32_t(0x80000000u | 5),
  clWindowFrame = std::int32_t(0x80000000u | 6),
  clMenuText = std::int32_t(0x80000000u | 7),
  clWindowText = std::int32_t(0x80000000u | 8),
  clCaptionText = std::int32_t(0x80000000u | 9),
  clActiveBorder = std::int32_t(0x80000000u | 10),
  clInactiveBorder = std::int32_t(0x80000000u | 11),
  clAppWorkSpace = std::int32_t(0x80000000u | 12),
  clHighlight = std::int32_t(0x80000000u | 13),
  clHighlightText = std::int32_t(0x80000000u | 14),
  clBtnFace = std::int32_t(0x80000000u | 15),
  clBtnShadow = std::int32_t(0x80000000u | 16),
  clGrayText = std::int32_t(0x80000000u | 17),
  clBtnText = std::int32_t(0x80000000u | 18),
  clInactiveCaptionText = std::int32_t(0x80000000u | 19),
  clBtnHighlight = std::int32_t(0x80000000u | 20),
  cl3DDkShadow = std::int32_t(0x80000000u | 21),
  cl3DLight = std::int32_t(0x80000000u | 22),
  clInfoText = std::int32_t(0x80000000u | 23),
  clInfoBk = std::int32_t(0x80000000u | 24),
  clHotLight = std::int32_t(0x80000000u | 26),
  clGradientActiveCaption = std::int32_t(0x80000000u | 27),
  clGradientInactiveCaption = std::int32_t(0x80000000u | 28),
  clMenuHighlight = std::int32_t(0x80000000u | 29),
  clMenuBar = std::int32_t(0x80000000u | 30),

  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000
};
Q_DECLARE_METATYPE(TColor)

inline TColor RGBToColor(int R, int G, int B) { return TColor((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16)); }
inline int GetRValue(std::int32_t c) { return c & 0xFF; }
inline int GetGValue(std::int32_t c) { return (c >> 8) & 0xFF; }
inline int GetBValue(std::int32_t c) { return (c >> 16) & 0xFF; }

// The identifier of a colour that has one ("clRed", "clBtnFace").
bool ColorToIdent(std::int32_t Color, String& Ident);
// Every colour identifier, the class library's own order: the basic colours,
// then the system colours.
std::vector<String> ColorIdents();
// Case-insensitive; false when Ident names no colour.
bool IdentToColor(const String& Ident, std::int32_t& Color);
// The identifier, or the value in hexadecimal as the class library shows it.
String ColorToString(TColor Color);
// An identifier or a number ("$00FF00" too); raises EConvertError otherwise.
TColor StringToColor(const String& S);
// The RGB value (0x00BBGGRR) of a colour, system colours resolved.
std::int32_t ColorToRGB(TColor Color);

// Resolves a system colour index (COLOR_BTNFACE = 15) to 0x00BBGGRR for
// ColorToRGB. The visual toolkit may set one that asks the desktop's
// palette; without one, a fixed light palette answers.
using TSysColorHook = std::function<std::int32_t(int Index)>;
void SetSysColorHook(TSysColorHook Hook);
std::int32_t DefaultSysColor(int Index);
