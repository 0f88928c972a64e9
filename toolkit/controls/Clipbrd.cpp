/*
 * Reads and writes the system clipboard as plain text, asking Qt for its clipboard on each call
 * and keeping no copy. Without an application object, reads give empty text or false and writes do
 * nothing.
 */
#include "toolkit/controls/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

namespace {
QClipboard* System() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

TClipboard* Clipboard() {
  static TClipboard C;
  return &C;
}

String TClipboard::AsText() const {
  QClipboard* C = System();
  if (!C) return String();
  const QMimeData* M = C->mimeData();
  return M && M->hasText() ? M->text() : String();
}

void TClipboard::SetAsText(const String& Value) {
  if (QClipboard* C = System()) C->setText(Value);
}

void TClipboard::SetTextBuf(const char* Buffer) { SetAsText(QString::fromUtf8(Buffer ? Buffer : "")); }

int TClipboard::GetTextBuf(char* Buffer, int BufSize) const {
  if (!Buffer || BufSize <= 0) return 0;
  const QByteArray Utf8 = AsText().toUtf8();
  // One byte stays free for the zero. With BufSize 4, an "a" and a euro sign (1 + 3 bytes) start
  // at N = 3, back off over two continuation bytes and copy just the "a".
  int N = std::min<int>(int(Utf8.size()), BufSize - 1);
  // Back off to the start of a character rather than cut one in two.
  if (N < Utf8.size())
    while (N > 0 && (static_cast<unsigned char>(Utf8[N]) & 0xC0) == 0x80) --N;
  std::memcpy(Buffer, Utf8.constData(), size_t(N));
  Buffer[N] = '\0';
  return N;
}

bool TClipboard::HasFormat(Word Format) const {
  if (Format != CF_TEXT) return false;
  QClipboard* C = System();
  const QMimeData* M = C ? C->mimeData() : nullptr;
  return M && M->hasText();
}

void TClipboard::Clear() {
  if (QClipboard* C = System()) C->clear();
}
