// The component writer and reader: which properties are written, how they
// read back, names, references, handlers and the errors of bad streams.
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/core/Streaming.h"

namespace {

// Object text is compared byte for byte with CR LF line ends, so literals here are written with
// plain \n. One that already held \r\n would end up with a doubled \r.
QByteArray crlf(const char* text) { return QByteArray(text).replace("\n", "\r\n"); }

// Turns the object in a written stream into text. Writing leaves the position at the end, so it
// must go back to 0 before the conversion can read anything.
QByteArray asText(TMemoryStream& bin) {
  bin.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&bin, &text);
  return text.Bytes();
}

// The writer works through a 4096 byte buffer and is destroyed on return, so callers look at the
// stream only after the writer has finished with it.
void writeRoot(TComponent* root, TMemoryStream& out) {
  TWriter w(&out, 4096);
  w.WriteRootComponent(root);
}

// Makes the binary form of a single object block, rewound so that a reader can start on it at
// once.
TMemoryStream fromText(const char* text) {
  TMemoryStream in, out;
  const QByteArray t = crlf(text);
  in.WriteBuffer(t.constData(), t.size());
  in.SetPosition(0);
  ObjectTextToBinary(&in, &out);
  out.SetPosition(0);
  return out;
}

class Streaming : public ::testing::Test {
 protected:
  // The reader finds classes by the name in the stream, so the test classes have to be registered
  // before a test reads TItem.
  void SetUp() override { RegisterTestClasses(); }
};

TEST_F(Streaming, WritesChangedPropertiesOfEveryKindAndNestedRecords) {
  TItem root(nullptr);
  root.SetName(QStringLiteral("Form1"));
  auto* a = new TItem(&root);
  a->SetName(QStringLiteral("Item1"));
  a->SetParentComponent(&root);
  a->Number = -300;
  a->Flag = true;
  a->Caption = QStringLiteral("it's");
  a->Kind = kTwo;
  a->Styles = {stBold, stUnder};
  a->Color = clRed;
  a->Ratio = 1.5;
  a->Big = 5000000000LL;
  a->Small = 200;
  // Set to a non-zero value but missing from the expected text: this property is not one that is
  // written.
  a->Hidden = 7;
  a->Font()->Name = QStringLiteral("Mono");
  a->Lines()->Add(QStringLiteral("one"));
  a->Lines()->Add(QStringLiteral("two"));
  // Only the method's name reaches the stream, as "OnFire = Fire"; the object it is bound to does
  // not.
  a->OnFire.Bind(TMethod{&root, "Fire"});
  auto* b = new TItem(&root);
  // Root owns both items, but Item2 has Item1 as its parent component and so is written inside
  // Item1's record. Nesting follows the parent, not the owner.
  b->SetName(QStringLiteral("Item2"));
  b->SetParentComponent(a);
  b->Buddy = a;
  // No identifier stands for this colour, so it is written as the decimal number 1193046
  // (0x123456), while clRed above keeps its name.
  b->Color = TColor(0x123456);
  // Has an owner but no parent component. It is created last and still expected ahead of Item1 in
  // the text.
  auto* plain = new TComponent(&root);
  plain->SetName(QStringLiteral("Plain1"));
  plain->SetTag(3);

  TMemoryStream bin;
  writeRoot(&root, bin);
  EXPECT_EQ(asText(bin), crlf("object Form1: TItem\n"
                              "  object Plain1: TComponent\n"
                              "    Tag = 3\n"
                              "  end\n"
                              "  object Item1: TItem\n"
                              "    Number = -300\n"
                              "    Flag = True\n"
                              "    Caption = 'it'#39's'\n"
                              "    Kind = kTwo\n"
                              "    Styles = [stBold, stUnder]\n"
                              "    Color = clRed\n"
                              "    Ratio = 1.500000000000000000\n"
                              "    Big = 5000000000\n"
                              "    Small = 200\n"
                              "    Font.Name = 'Mono'\n"
                              "    Lines.Strings = (\n"
                              "      'one'\n"
                              "      'two')\n"
                              "    OnFire = Fire\n"
                              "    object Item2: TItem\n"
                              "      Color = 1193046\n"
                              "      Buddy = Item1\n"
                              "    end\n"
                              "  end\n"
                              "end\n"));
}

// Nothing is set here except the names, so each line expected after the object's own is a property
// written at its initial value. TBounded writes Number and Flag but no Tag, TAllStored writes Tag
// as well.
TEST_F(Streaming, ClassesSayWhichPropertiesAreAlwaysWritten) {
  TComponent owner(nullptr);
  auto* all = new TAllStored(&owner);
  all->SetName(QStringLiteral("A"));
  auto* bounded = new TBounded(&owner);
  bounded->SetName(QStringLiteral("B"));
  TMemoryStream s1, s2;
  writeRoot(all, s1);
  writeRoot(bounded, s2);
  EXPECT_EQ(asText(s1), crlf("object A: TAllStored\n  Tag = 0\n  Number = 0\n  Caption = ''\nend\n"));
  EXPECT_EQ(asText(s2), crlf("object B: TBounded\n  Number = 0\n  Flag = False\nend\n"));
}

TEST_F(Streaming, ReadsBackIntoAnExistingRootWithReferencesHandlersAndLoaded) {
  TMemoryStream bin = fromText(
      "object Stored: TItem\n"
      "  Number = 4\n"
      "  object Item2: TItem\n"
      "    Buddy = Item1\n"  // a reference forward to a later record
      "    OnFire = Fire\n"
      "  end\n"
      "  object Item1: TItem\n"
      "    Caption = #1055#1088'x'\n"
      "    Kind = KTWO\n"
      "    Styles = [stItalic]\n"
      "    Color = clHighlight\n"
      "    Ratio = 2.25\n"
      "    Big = -5000000000\n"
      "    Font.Size = 12\n"
      "    Font.Color = 255\n"
      "    Lines.Strings = (\n"
      "      'a'\n"
      "      'b')\n"
      "  end\n"
      "end\n");
  TItem root(nullptr);
  root.SetName(QStringLiteral("Old"));
  {
    // The reader lives in its own block because the stream position checked below is final only
    // once the reader is gone.
    TReader r(&bin, 4096);
    r.ReadRootComponent(&root);
  }
  EXPECT_EQ(bin.Position(), bin.Size());  // the reader gives back what it buffered
  EXPECT_EQ(root.Name(), QStringLiteral("Stored"));
  EXPECT_EQ(root.Number, 4);
  ASSERT_EQ(root.ComponentCount(), 2);
  auto* i2 = qobject_cast<TItem*>(root.FindComponent(QStringLiteral("Item2")));
  auto* i1 = qobject_cast<TItem*>(root.FindComponent(QStringLiteral("Item1")));
  ASSERT_TRUE(i1 && i2);
  // Item1 did not exist when Item2's Buddy was read. The name is kept until the object is there
  // and is linked by the end of the read.
  EXPECT_EQ(i2->Buddy, i1);
  EXPECT_EQ(i1->ParentItem, &root);
  EXPECT_TRUE(i1->WasLoadingWhenRead);
  // Character codes and quoted parts join into one string: 1055 and 1088 are the two Cyrillic
  // letters, followed by the quoted x.
  EXPECT_EQ(i1->Caption, QStringLiteral("Прx"));
  // The stream says KTWO, so enumeration names are matched without regard to case.
  EXPECT_EQ(i1->Kind, kTwo);
  EXPECT_EQ(i1->Styles, TStyles({stItalic}));
  EXPECT_EQ(i1->Color, clHighlight);
  EXPECT_EQ(i1->Ratio, 2.25);
  EXPECT_EQ(i1->Big, -5000000000LL);
  EXPECT_EQ(i1->Font()->Size, 12);
  // A colour may be given as a number too: 255 has only the low byte set, which is red in a
  // TColor.
  EXPECT_EQ(i1->Font()->Color, clRed);
  EXPECT_EQ(i1->Lines()->ToStringList(), QStringList({"a", "b"}));
  // The handler name was looked up in the root. Calling the event with i2 as its sender must
  // therefore run root's method, which records that sender.
  i2->OnFire(i2);
  EXPECT_EQ(root.Fired, i2);
  // Each component, the root included, gets Loaded exactly once and is out of the loading and
  // reading states afterwards.
  for (TItem* c : {&root, i1, i2}) {
    EXPECT_EQ(c->LoadedCount, 1);
    EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(csReading));
  }
}

TEST_F(Streaming, ReadComponentsCreatesEachRecordWithOwnerParentAndNameHook) {
  TItem owner(nullptr);
  // Occupies the name Item1, so the first record in the stream collides with it unless the name
  // hook below changes the name.
  auto* taken = new TItem(&owner);
  taken->SetName(QStringLiteral("Item1"));
  auto* parent = new TItem(&owner);
  parent->SetName(QStringLiteral("Box"));

  TMemoryStream bin;
  {
    TMemoryStream text;
    const QByteArray t = crlf(
        "object Item1: TItem\n  Number = 1\n  object Inner: TItem\n  end\nend\n"
        "object Other: TItem\n  Number = 2\nend\n");
    text.WriteBuffer(t.constData(), t.size());
    text.SetPosition(0);
    while (text.Position() < text.Size()) ObjectTextToBinary(&text, &bin);
    // ObjectTextToBinary converts one object per call, so the loop above appends both records.
    // ReadComponents reads records up to a list end, which has to be added by hand after the last
    // one.
    TWriter w(&bin);
    w.WriteListEnd();
  }
  bin.SetPosition(0);
  std::vector<TComponent*> seen;
  std::vector<QString> hooked;
  TReader r(&bin);
  // The hook gets the name by reference before it is set, and what it leaves there is used. The
  // name is noted before the change, so hooked holds Item1 although the component becomes Item1_2.
  r.OnSetName = [&](TReader*, TComponent* c, String& name) {
    hooked.push_back(name);
    if (owner.FindComponent(name) && owner.FindComponent(name) != c) name += QStringLiteral("_2");
  };
  // The callback runs for top-level records only, and after their nested records are in place:
  // Item1_2 already has its one child, Other has none. Inner reaches the name hook but not this
  // callback.
  r.ReadComponents(&owner, parent, [&](TComponent* c) {
    EXPECT_EQ(qobject_cast<TItem*>(c)->Kids.size(), c->Name() == QStringLiteral("Item1_2") ? 1u : 0u);
    seen.push_back(c);
  });
  EXPECT_EQ(hooked, (std::vector<QString>{"Item1", "Inner", "Other"}));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0]->Name(), QStringLiteral("Item1_2"));
  EXPECT_EQ(seen[1]->Name(), QStringLiteral("Other"));
  auto* inner = qobject_cast<TItem*>(owner.FindComponent(QStringLiteral("Inner")));
  ASSERT_TRUE(inner);
  // A nested component belongs to the owner passed to ReadComponents. The record around it becomes
  // only its parent.
  EXPECT_EQ(inner->Owner(), &owner);
  EXPECT_EQ(inner->ParentItem, seen[0]);
  EXPECT_EQ(qobject_cast<TItem*>(seen[1])->ParentItem, parent);
}

TEST_F(Streaming, BadStreamsRaiseTheClassLibrarysErrorsAndKeepWhatWasRead) {
  struct Case {
    const char* text;
    const char* error;
    int left;  // components of the owner after the failure (2 before)
  };
  // A component whose own record fails is removed again, so the owner is back to 2. In the last
  // case A was complete before B failed and stays, giving 3. A failing nested property is reported
  // with its whole path, as in A.Font.Foo.
  const Case cases[] = {
      {"object A: TNope\nend\n", "Class TNope not found", 2},
      {"object A: TItem\n  Foo = 1\nend\n", "Error reading A.Foo: Property Foo does not exist", 2},
      {"object A: TItem\n  Font.Foo = 1\nend\n", "Error reading A.Font.Foo: Property Foo does not exist", 2},
      {"object A: TItem\n  Number = 'x'\nend\n", "Error reading A.Number: Invalid property value", 2},
      {"object A: TItem\n  Kind = kThree\nend\n", "Error reading A.Kind: Invalid property value", 2},
      {"object A: TItem\n  Styles = [stNo]\nend\n", "Error reading A.Styles: Invalid property value", 2},
      {"object A: TItem\n  OnFire = NoSuchMethod\nend\n", "Error reading A.OnFire: Invalid property value", 2},
      {"object Keep: TItem\nend\n", "A component named Keep already exists", 2},
      {"object A: TItem\nend\nobject B: TNope\nend\n", "Class TNope not found", 3},
  };
  for (const Case& c : cases) {
    // A fresh owner for each case, so that a component kept by one case cannot change the count in
    // the next.
    TItem owner(nullptr);
    (new TItem(&owner))->SetName(QStringLiteral("Keep"));
    (new TItem(&owner))->SetName(QStringLiteral("Keep2"));
    TMemoryStream text, bin;
    const QByteArray t = crlf(c.text);
    text.WriteBuffer(t.constData(), t.size());
    text.SetPosition(0);
    while (text.Position() < text.Size()) ObjectTextToBinary(&text, &bin);
    // Ends the list of records, the part WriteListEnd plays in the test above.
    bin.WriteBuffer("", 1);
    bin.SetPosition(0);
    try {
      TReader r(&bin);
      r.ReadComponents(&owner, &owner, nullptr);
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.error)) << c.text;
    }
    EXPECT_EQ(owner.ComponentCount(), c.left) << c.text;
    // Components that survive the failure must not be left in the loading state.
    for (TComponent* k : owner.ComponentList()) EXPECT_FALSE(k->ComponentState().Contains(csLoading));
  }
}

TEST_F(Streaming, ASignatureIsRequired) {
  TItem root(nullptr);
  // An empty stream, one that stops inside the signature, and one with a wrong first letter. The
  // last needs its length spelled out because it contains zero bytes.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("TPF"), QByteArray("XPF0\x05TItem\0\0\0", 12)}) {
    TMemoryStream m;
    m.WriteBuffer(bytes.constData(), bytes.size());
    m.SetPosition(0);
    TReader r(&m);
    try {
      r.ReadRootComponent(&root);
      ADD_FAILURE();
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Invalid stream format"));
    }
  }
}

TEST_F(Streaming, WriterStringsAndIntegersTakeTheSmallestKind) {
  struct Case {
    std::int64_t v;
    QByteArray bytes;
  };
  // The first byte is the kind, the value follows with its low byte first. -128 still fits one
  // signed byte, 128 needs two (80 00), -32769 needs four, and 2147483648 is one more than a
  // signed 32-bit value can hold, so it takes eight.
  const Case cases[] = {
      {0, QByteArray("\x02\x00", 2)},
      {-128, QByteArray("\x02\x80", 2)},
      {128, QByteArray("\x03\x80\x00", 3)},
      {-32769, QByteArray("\x04\xff\x7f\xff\xff", 5)},
      {2147483648LL, QByteArray("\x13\x00\x00\x00\x80\x00\x00\x00\x00", 9)},
  };
  for (const Case& c : cases) {
    TMemoryStream m;
    {
      TWriter w(&m);
      w.WriteInteger(c.v);
    }
    EXPECT_EQ(m.Bytes(), c.bytes) << c.v;
  }
  TMemoryStream m;
  {
    TWriter w(&m);
    // 300 characters are too many for a length of one byte, so the length takes four: 300 is
    // 0x12C, stored as 2c 01 00 00. With the kind byte that makes 5 + 300 bytes, and the next
    // string starts at offset 305.
    w.WriteString(QString(300, QLatin1Char('x')));
    w.WriteString(QStringLiteral("é"));
  }
  EXPECT_EQ(m.Bytes().left(5), QByteArray("\x0c\x2c\x01\x00\x00", 5));
  // A string outside ASCII gets a kind of its own and is stored as UTF-8. Its length counts bytes,
  // not characters: 2 for this one letter.
  EXPECT_EQ(m.Bytes().mid(305), QByteArray("\x14\x02\x00\x00\x00\xc3\xa9", 7));
  m.SetPosition(0);
  TReader r(&m);
  EXPECT_EQ(r.ReadString(), QString(300, QLatin1Char('x')));
  EXPECT_EQ(r.ReadString(), QStringLiteral("é"));
}

// The writer keeps what it learnt of each class between components: an
// identifier registered after a class was written must still be used.
TEST_F(Streaming, IdentifiersRegisteredAfterAWriteAreWrittenNext) {
  TItem root(nullptr);
  root.SetName(QStringLiteral("Item1"));
  root.Number = 4242;
  // Uses a new writer and stream for each call, so whatever is remembered between two calls lies
  // outside the writer object.
  const auto write = [&] {
    TMemoryStream out;
    writeRoot(&root, out);
    return asText(out);
  };
  // This write must come before the registration, as it is what makes the class known to the
  // writer.
  EXPECT_TRUE(write().contains("Number = 4242")) << write().constData();
  // One function turns a name into a number, the other a number into a name; returning false means
  // there is no match. The registration is not undone here, but no other test in the file gives
  // Number the value 4242.
  RegisterIntegerConsts(
      ClassOf<TItem>(), "Number",
      [](const String& Ident, int& Value) {
        if (Ident.compare(QLatin1String("nAnswer"), Qt::CaseInsensitive) != 0) return false;
        Value = 4242;
        return true;
      },
      [](int Value, String& Ident) {
        if (Value != 4242) return false;
        Ident = QStringLiteral("nAnswer");
        return true;
      });
  EXPECT_TRUE(write().contains("Number = nAnswer")) << write().constData();
}

}  // namespace
