// libFuzzer target: a binary component stream, as the converter and the
// component reader see it. Every input ends in success or a toolkit error.
#include <QCoreApplication>
#include <cstdint>

#include "FuzzClasses.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static bool registered = (RegisterFuzzClasses(), true);
  (void)registered;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    ObjectBinaryToText(bytes);
  } catch (const Exception&) {
  }
  TMemoryStream m;
  m.WriteBuffer(bytes.constData(), bytes.size());
  m.SetPosition(0);
  TFuzzItem root(nullptr);
  try {
    TReader r(&m, 64);
    r.ReadRootComponent(&root);
    r.ReadComponents(&root, &root, nullptr);
  } catch (const Exception&) {
  }
  return 0;
}
