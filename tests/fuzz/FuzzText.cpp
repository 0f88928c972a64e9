// libFuzzer target: object text. Every input ends in a binary that converts
// back to stable text, or in a parser error.
#include <cstdint>
#include <cstdlib>

#include "toolkit/core/ObjectText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  QByteArray binary;
  try {
    binary = ObjectTextToBinary(text);
  } catch (const EParserError&) {
    return 0;
  }
  // What the parser accepted converts to text that is stable from then on
  // (floats of more than 16 digits are rounded once, as the text shows them).
  const QByteArray text2 = ObjectBinaryToText(binary);
  if (ObjectBinaryToText(ObjectTextToBinary(text2)) != text2) std::abort();
  return 0;
}
