/*
 * Loads panel files into memory in binary form, whichever form they have on disk, and turns binary
 * panels back into object text.
 */
#include "demo/PanelFiles.h"

#include "designer/Planora.h"

void ReadPanelFile(const String& FileName, TMemoryStream& Binary, bool& IsText) {
  TMemoryStream File;
  File.LoadFromFile(FileName);
  IsText = !File.Bytes().startsWith("TPF0");
  if (!IsText) {
    Binary.LoadFromStream(&File);
  } else {
    File.SetPosition(0);
    TMemoryStream Converted;
    TPlanora::DesignTextToBinary(&File, &Converted);
    Binary.LoadFromStream(&Converted);
  }
  Binary.SetPosition(0);
}

QByteArray PanelBinaryToText(const QByteArray& Binary) {
  TMemoryStream In, Out;
  In.WriteBuffer(Binary.constData(), Binary.size());
  // Writing left the position at the end; the conversion has to start at the first byte.
  In.SetPosition(0);
  TPlanora::DesignBinaryToText(&In, &Out);
  return Out.Bytes();
}
