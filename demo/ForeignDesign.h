#pragma once
// What a design from elsewhere (the class library's IDE, a newer panelpad)
// uses that panelpad does not know, found by a trial read that keeps
// nothing, and the question put to the user about it.
#include <vector>

#include "toolkit/core/Streams.h"

struct TUnknownParts {
  std::vector<String> Properties;  // distinct property paths (Font.Charset)
  std::vector<String> Classes;     // distinct class names
  // False when the trial read failed for another reason; the real read
  // then meets the error itself.
  bool Readable = true;
  bool Empty() const { return Properties.empty() && Classes.empty(); }
};

// Reads Binary from its position, as a design stream (a root record, then
// records up to a list end) or as pasted records (up to a list end).
TUnknownParts FindUnknownParts(TStream* Binary, bool DesignStream);

// "This design uses 23 properties and 1 class that panelpad does not know
// (Anchors, ExplicitWidth, TMyButton, ...). Paste without them?"
String UnknownPartsQuestion(const TUnknownParts& Parts, const String& Verb);

// Object text as the designer pastes it: object blocks, then a list end.
void PasteTextToBinary(const String& Text, TMemoryStream& Binary);
