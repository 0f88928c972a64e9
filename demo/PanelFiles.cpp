#include "demo/PanelFiles.h"

#include "toolkit/core/ObjectText.h"

void ReadPanelFile(const String& FileName, TMemoryStream& Binary, bool& IsText) {
  TMemoryStream File;
  File.LoadFromFile(FileName);
  IsText = !File.Bytes().startsWith("TPF0");
  if (!IsText) {
    Binary.LoadFromStream(&File);
  } else {
    File.SetPosition(0);
    TMemoryStream Converted;
    do ObjectTextToBinary(&File, &Converted);
    while (File.Position() < File.Size());
    Converted.WriteBuffer("", 1);
    Binary.LoadFromStream(&Converted);
  }
  Binary.SetPosition(0);
}

QByteArray PanelBinaryToText(const QByteArray& Binary) {
  TMemoryStream In, Out;
  In.WriteBuffer(Binary.constData(), Binary.size());
  In.SetPosition(0);
  while (In.Position() < In.Size() && In.Memory()[In.Position()] != 0) ObjectBinaryToText(&In, &Out);
  return Out.Bytes();
}
