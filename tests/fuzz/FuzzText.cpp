// libFuzzer target: object text. Every input ends in a binary that converts
// back, or in a parser error.
#include <cstdint>
#include <cstdlib>

#include "toolkit/ObjectText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  QByteArray binary;
  try {
    binary = ObjectTextToBinary(text);
  } catch (const EParserError&) {
    return 0;
  }
  // What the parser accepted must convert to text and back to the same bytes.
  const QByteArray again = ObjectBinaryToText(binary);
  if (ObjectTextToBinary(again) != binary) std::abort();
  return 0;
}
