#pragma once
// The clipboard: the system clipboard's plain text.
#include "toolkit/core/Classes.h"

constexpr Word CF_TEXT = 1;

class TClipboard : public TPersistent {
  Q_OBJECT
 public:
  TClipboard() = default;
  // The text, empty when the clipboard holds none.
  String AsText() const;
  void SetAsText(const String& Value);
  // Puts a zero-terminated UTF-8 text on the clipboard.
  void SetTextBuf(const char* Buffer);
  void SetTextBuf(const String& Text) { SetAsText(Text); }
  // Copies at most BufSize - 1 bytes of the text (UTF-8, never cutting a
  // character) and a terminating zero into Buffer; answers the bytes copied
  // (0, and an empty buffer, when the clipboard holds no text).
  int GetTextBuf(char* Buffer, int BufSize) const;
  bool HasFormat(Word Format) const;
  void Clear();
  void Open() {}
  void Close() {}
};

// The one clipboard of the process.
TClipboard* Clipboard();
