/*
 * Translates key codes between Qt and the virtual-key vocabulary, and gives the text of simple
 * keys. Letters, digits and function keys are computed, because both sides number them in the same
 * order. The rest come from one table, searched from the top in either direction.
 */
#include "toolkit/platform/KeyCodes.h"

#include <Qt>

namespace tk {
namespace {
// Rows may share a vk, so their order matters: VK_TAB goes back to Key_Tab, VK_RETURN to
// Key_Return and 0xBB to Key_Equal, because those rows come first.
struct KeyPair {
  int qt;
  Word vk;
};
// Keys whose codes differ between the two vocabularies.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},        {Qt::Key_Print, 44},         {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},        {Qt::Key_ScrollLock, 145},   {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},         {Qt::Key_Plus, 0xBB},        {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},         {Qt::Key_Period, 0xBE},      {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},     {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},  {Qt::Key_Apostrophe, 0xDE},
};
}  // namespace

Word QtKeyToVK(int k) {
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return Word(k);
  // Key_F3 is Key_F1 + 2, so it becomes 112 + 2 = 114.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return Word(VK_F1 + (k - Qt::Key_F1));
  for (const KeyPair& p : kKeys)
    if (p.qt == k) return p.vk;
  return 0;
}

int VKToQtKey(Word vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + (vk - VK_F1);
  for (const KeyPair& p : kKeys)
    if (p.vk == vk) return p.qt;
  return Qt::Key_unknown;
}

QString VKText(Word vk, bool shifted) {
  // Lower case lies 32 above upper case: 65 ('A') gives 97 ('a').
  if (vk >= 'A' && vk <= 'Z') return QString(QChar(shifted ? vk : vk + 32));
  // A shifted digit falls through to the empty string.
  if (vk >= '0' && vk <= '9' && !shifted) return QString(QChar(vk));
  if (vk == VK_SPACE) return QStringLiteral(" ");
  if (vk == VK_RETURN) return QStringLiteral("\r");
  return QString();
}
}  // namespace tk
