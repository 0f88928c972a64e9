#pragma once
// Helpers of the editing tests: describing controls as object text,
// building design streams from text, the clipboard's text.
#include <gtest/gtest.h>

#include "support/DesignFixture.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/controls/StdCtrls.h"

// Readable failures.
inline void PrintTo(const QString& S, std::ostream* Os) { *Os << '"' << S.toStdString() << '"'; }

namespace editing {

// A label that keeps the size it is given, and a colour of its own (the
// toolkit stores an inherited colour, which reads back as the label's own).
inline TLabel* Fixed(TLabel* Label) {
  const TRect R = Label->BoundsRect();
  Label->SetAutoSize(false);
  Label->SetBoundsRect(R);
  Label->SetColor(clWhite);
  return Label;
}

// The control's record (with what the root owns nested in it) as object text.
inline String Describe(TControl* Control, TComponent* Root) {
  TMemoryStream Binary;
  {
    TWriter Writer(&Binary, 4096);
    Writer.SetRoot(Root);
    Writer.WriteSignature();
    Writer.WriteComponent(Control);
    Writer.FlushBuffer();
  }
  return QString::fromUtf8(ObjectBinaryToText(Binary.Bytes()));
}

// Names of the children of a container, in child order, grab handles left out.
inline QStringList ChildNames(TWinControl* Container) {
  QStringList Names;
  for (TControl* C : Container->ControlList())
    if (!TPlanora::IsGrabHandle(C)) Names << C->Name();
  return Names;
}

// Everything on a container, described: names, classes, order, properties.
inline String DescribeAll(TWinControl* Container, TComponent* Root) {
  String S;
  for (TControl* C : Container->ControlList())
    if (!TPlanora::IsGrabHandle(C)) S += Describe(C, Root);
  return S;
}

// A design stream: the root block, then one record per child block, then
// the list end.
inline QByteArray DesignStream(const QByteArray& RootText, const QList<QByteArray>& ChildTexts) {
  QByteArray Out = ObjectTextToBinary(RootText);
  for (const QByteArray& T : ChildTexts) Out += ObjectTextToBinary(T);
  Out += char(0);
  return Out;
}

inline void SetClipboardText(const String& Text) { Clipboard()->SetTextBuf(Text); }
inline String ClipboardText() { return Clipboard()->AsText(); }

}  // namespace editing
