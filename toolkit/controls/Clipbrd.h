#pragma once
// The clipboard: the system clipboard's plain text.
#include "toolkit/core/Classes.h"

/// The clipboard format of plain text, the one format TClipboard knows.
constexpr Word CF_TEXT = 1;

/// The system clipboard, seen as text; take the process's one through Clipboard().
class TClipboard : public TPersistent {
  Q_OBJECT
 public:
  /// An object over the system clipboard; every instance sees the same one.
  TClipboard() = default;
  /// The text, empty when the clipboard holds none.
  String AsText() const;
  /// Replaces what the clipboard holds by Value as plain text.
  void SetAsText(const String& Value);
  /// Puts a zero-terminated UTF-8 text on the clipboard.
  void SetTextBuf(const char* Buffer);
  /// Puts Text on the clipboard, as SetAsText does.
  void SetTextBuf(const String& Text) { SetAsText(Text); }
  /// Copies at most BufSize - 1 bytes of the text (UTF-8, never cutting a
  /// character) and a terminating zero into Buffer; answers the bytes copied
  /// (0, and an empty buffer, when the clipboard holds no text).
  int GetTextBuf(char* Buffer, int BufSize) const;
  /// Whether the clipboard holds data of Format; only CF_TEXT is ever there.
  bool HasFormat(Word Format) const;
  /// Empties the clipboard.
  void Clear();
  /// Kept for the class library's calling pattern; the clipboard needs no opening.
  void Open() {}
  /// Kept for the class library's calling pattern; does nothing.
  void Close() {}
};

/// The one clipboard of the process.
TClipboard* Clipboard();
