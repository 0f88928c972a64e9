// planora-convert IN OUT: converts a panel file (binary component stream) to
// object text, or object text to a panel file; the input's signature decides.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "toolkit/core/ObjectText.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: planora-convert IN OUT\n"
                         "  Converts a .pnl file to object text, or object text to a .pnl file.\n");
    return 2;
  }
  const QString in = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  try {
    TMemoryStream input;
    input.LoadFromFile(in);
    const bool binary = input.Size() >= 4 && std::memcmp(input.Memory(), "TPF0", 4) == 0;
    TMemoryStream output;
    // A design file holds several records and ends their list with a zero
    // byte, which the text does not show; converting back restores it.
    if (binary) {
      while (input.Position() < input.Size()) {
        if (input.Size() - input.Position() == 1 && input.Memory()[input.Position()] == 0) break;
        ObjectBinaryToText(&input, &output);
      }
    } else {
      do ObjectTextToBinary(&input, &output);
      while (input.Position() < input.Size());
      output.WriteBuffer("", 1);
    }
    output.SaveToFile(out);
  } catch (const Exception& e) {
    std::fprintf(stderr, "planora-convert: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
