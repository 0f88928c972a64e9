// The keyboard switches are streamed with the designer as nested properties.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "designer/Planora.h"
#include "toolkit/core/ObjectText.h"

namespace {

// One row per switch: the member pointer lets a single loop set, find and compare each field
// without naming it. Changed differs from Default in every row, so a value lost on the way shows
// up as a mismatch.
struct TSwitch {
  const char* Property;
  TKeySupportOptions TKeySupportObject::*Field;
  TKeySupportOptions Default;
  TKeySupportOptions Changed;
  // Must spell the same constant as Changed, since the text is searched for it.
  const char* ChangedText;
};
// In the order the properties are published and written.
const TSwitch kSwitches[] = {
    {"A", &TKeySupportObject::FSelectAll, ksoCtrl, ksoAlt, "ksoAlt"},
    {"C", &TKeySupportObject::FCopy, ksoCtrl, ksoNotActive, "ksoNotActive"},
    {"Del", &TKeySupportObject::FDelete, ksoActive, ksoCtrl, "ksoCtrl"},
    {"Ins", &TKeySupportObject::FInsert, ksoActive, ksoCtrlAlt, "ksoCtrlAlt"},
    {"N", &TKeySupportObject::FSelectNone, ksoCtrl, ksoActive, "ksoActive"},
    {"V", &TKeySupportObject::FPaste, ksoCtrl, ksoAlt, "ksoAlt"},
    {"X", &TKeySupportObject::FCut, ksoCtrl, ksoActive, "ksoActive"},
    {"Z", &TKeySupportObject::FUndo, ksoCtrl, ksoCtrlAlt, "ksoCtrlAlt"},
};

// Streams the designer into memory in binary form and converts that to text. The writer has its
// own scope, so it is destroyed before the bytes are read.
QByteArray DesignerText(TPlanora* Designer) {
  TMemoryStream Binary;
  {
    TWriter Writer(&Binary);
    Writer.SetRoot(Designer->Owner());
    Writer.WriteSignature();
    Writer.WriteComponent(Designer);
  }
  return ObjectBinaryToText(Binary.Bytes());
}

TEST(KeySupportStream, AllEightAreWrittenAndReadBack) {
  testsupport::EnsureApplication();
  TComponent Owner(nullptr);
  auto* Source = new TPlanora(&Owner);
  Source->SetName("Planora1");

  // Defaults are written too: no property has a default value.
  QByteArray Text = DesignerText(Source);
  for (const TSwitch& S : kSwitches) {
    // Knows only the two defaults found in the table; a row with another default needs its name
    // added here.
    const char* Default = S.Default == ksoCtrl ? "ksoCtrl" : "ksoActive";
    // The line end is part of the search: without it "ksoCtrl" would also match a line holding
    // "ksoCtrlAlt".
    EXPECT_TRUE(Text.contains(QByteArray("  KeySupportOptions.") + S.Property + " = " + Default + "\r\n"))
        << S.Property << " not written in\n"
        << Text.constData();
  }

  for (const TSwitch& S : kSwitches) Source->KeySupportOptions->*S.Field = S.Changed;
  Text = DesignerText(Source);
  // Starts at -1, so a hit at offset 0 still counts. A missing line also gives -1, which is never
  // greater than Last, so one comparison catches both absence and wrong order.
  qsizetype Last = -1;
  for (const TSwitch& S : kSwitches) {
    const QByteArray Line = QByteArray("  KeySupportOptions.") + S.Property + " = " + S.ChangedText + "\r\n";
    const qsizetype At = Text.indexOf(Line);
    EXPECT_GT(At, Last) << Line.constData() << " missing or out of order in\n" << Text.constData();
    Last = At;
  }

  // A fresh designer under its own owner: its switches still hold the defaults, so the changed
  // values can only come from the stream.
  TComponent OtherOwner(nullptr);
  auto* Target = new TPlanora(&OtherOwner);
  TMemoryStream Binary;
  const QByteArray Bytes = ObjectTextToBinary(Text);
  Binary.WriteBuffer(Bytes.constData(), Bytes.size());
  // Writing left the position at the end; the reader has to start at the signature.
  Binary.SetPosition(0);
  {
    TReader Reader(&Binary);
    Reader.ReadRootComponent(Target);
  }
  for (const TSwitch& S : kSwitches) EXPECT_EQ(Target->KeySupportOptions->*S.Field, S.Changed) << S.Property;
}

TEST(KeySupportStream, AssignCopiesEverySwitch) {
  TKeySupportObject From, To;
  for (const TSwitch& S : kSwitches) From.*S.Field = S.Changed;
  To.Assign(&From);
  for (const TSwitch& S : kSwitches) EXPECT_EQ(To.*S.Field, S.Changed) << S.Property;
}

// The redo switch came later: it is written only when switched on, so that
// designers stored before it read and write the same.
TEST(KeySupportStream, RedoIsWrittenOnlyWhenOn) {
  testsupport::EnsureApplication();
  TComponent Owner(nullptr);
  auto* Source = new TPlanora(&Owner);
  Source->SetName("Planora1");
  EXPECT_EQ(Source->KeySupportOptions->FRedo, ksoNotActive);
  // Searches for the name without a value, so the property written with any setting fails here.
  EXPECT_FALSE(DesignerText(Source).contains("KeySupportOptions.Y"));
  Source->KeySupportOptions->FRedo = ksoCtrl;
  const QByteArray Text = DesignerText(Source);
  EXPECT_TRUE(Text.contains("  KeySupportOptions.Y = ksoCtrl\r\n")) << Text.constData();

  TComponent OtherOwner(nullptr);
  auto* Target = new TPlanora(&OtherOwner);
  TMemoryStream Binary;
  const QByteArray Bytes = ObjectTextToBinary(Text);
  Binary.WriteBuffer(Bytes.constData(), Bytes.size());
  Binary.SetPosition(0);
  {
    TReader Reader(&Binary);
    Reader.ReadRootComponent(Target);
  }
  EXPECT_EQ(Target->KeySupportOptions->FRedo, ksoCtrl);
  TKeySupportObject Copy;
  // Copies from the source, not from the designer read back, so this checks Assign independently
  // of the streaming.
  Copy.Assign(Source->KeySupportOptions);
  EXPECT_EQ(Copy.FRedo, ksoCtrl);
}

}  // namespace
