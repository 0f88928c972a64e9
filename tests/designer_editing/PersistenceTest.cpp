// Saving and loading the design.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <unistd.h>

#include "EditingSupport.h"
#include "toolkit/controls/Menus.h"

using namespace testsupport;
using namespace editing;

// A control that cannot be written once Fail is set, as a full disk would
// stop a save part-way.
class TBrittle : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(int Boom READ Boom WRITE SetBoom)
 public:
  // Q_INVOKABLE puts the constructor in the class's meta-object, so an instance can also be made
  // through its QMetaObject and not just with new.
  Q_INVOKABLE explicit TBrittle(TComponent* AOwner) : TGraphicControl(AOwner) {}
  int Boom() const {
    // The error leaves through an ordinary property read, so a save meets it when it comes to this
    // control's properties, in the middle of its work and not at the opening of the file.
    if (Fail) throw EWriteError("Stream write error");
    return 7;
  }
  void SetBoom(int) {}
  // One flag serves all instances and outlives each test, so whoever sets it must clear it again,
  // or a later read of Boom throws as well.
  static inline bool Fail = false;
};

namespace {

// Each test starts from the same small design: Base, named Panel1, holds Label1, Shape1 and
// Panel2, and Button1 lies on Panel2. The tests look controls up by these names, so a change in
// SetUp reaches their expected orders, record counts and lock bytes.
class Persistence : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so this one would run on.
    // Without Board it stops here and P, B, L and S stay null.
    if (!Board) return;
    P = AddPanel(Base, 16, 16, 160, 120);
    B = AddButton(P, 8, 8, 60, 24);
    L = Fixed(AddLabel(Base, 200, 40, 50, 16));
    S = new TShape(Form);
    S->SetName("Shape1");
    S->SetBounds(220, 100, 40, 40);
    S->SetShape(stCircle);
    S->SetParent(Base);
    // The apostrophe is deliberate test data: object text delimits strings with apostrophes, so
    // this caption has to be escaped there and come back unchanged in the text round trips.
    L->SetCaption("It's me");
  }
  // Returns the whole stream: one record for each control directly on the base after the base's
  // own, a zero byte that ends the list, and then the lock block if some control is locked.
  QByteArray Save() {
    TMemoryStream M;
    Planora->SaveBCToStream(&M);
    return M.Bytes();
  }
  void Load(const QByteArray& Bytes) {
    TMemoryStream M;
    M.WriteBuffer(Bytes.constData(), Bytes.size());
    // Writing leaves the position at the end, and the load reads from the current position, so
    // without the rewind it would find nothing to read.
    M.SetPosition(0);
    Planora->LoadBCFromStream(&M);
  }
  // These pointers hold only until the design is cleared or loaded successfully, because that
  // frees the controls and makes new ones. After a load the tests find controls by name; after a
  // refused load the pointers are still good.
  TPanel* P = nullptr;
  TButton* B = nullptr;
  TLabel* L = nullptr;
  TShape* S = nullptr;
};

TEST_F(Persistence, SaveThenLoadRestoresTheDesignWithNothingSelected) {
  Base->SetColor(clYellow);
  const String Design = DescribeAll(Base, Form);
  const QStringList Order = ChildNames(Base);
  Planora->AddToSelection(L);
  Planora->ShowSelection(true);  // grab handles lie on the base now
  QTemporaryDir Dir;
  const String File = Dir.filePath("design.pnl");
  Planora->SaveBCToFile(File);
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  const QByteArray Bytes = F.readAll();
  // The handles are children of the base like the design's own controls, so the save has to leave
  // them out by itself while they are showing.
  EXPECT_FALSE(Bytes.contains("TGrabHandle"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"design.pnl"});

  // Change everything, then load.
  Planora->AddUndo(ukMove);
  // The selection is still the label alone, so this removes L. Deleting P next also frees the
  // button on it, which leaves just the shape of the first design.
  Planora->DeleteSelection();
  delete P;
  AddButton(Base, 5, 5, 20, 20);
  Base->SetColor(clRed);
  Base->SetName("Elsewhere");
  ASSERT_FALSE(Planora->UndoList.empty());
  int Removed = 0, Cleared = 0;
  // The handlers are set only now, so the two deletions above are not counted and the numbers
  // below belong to the load alone.
  Planora->OnRemoveControl = [&](TObject*, TControl*) { ++Removed; };
  Planora->AfterBaseControlClear = [&](TObject*) { ++Cleared; };

  Planora->LoadBCFromFile(File);
  EXPECT_EQ(Removed, 2);  // the shape and the new button
  EXPECT_EQ(Cleared, 1);
  EXPECT_EQ(Base->Name(), "Panel1");
  EXPECT_EQ(Base->Color(), clYellow);
  EXPECT_EQ(ChildNames(Base), Order);
  EXPECT_EQ(DescribeAll(Base, Form), Design);
  EXPECT_EQ(Planora->GetControlCount(), 0);
  EXPECT_TRUE(Planora->UndoList.empty());  // its entries named controls of the old design
  auto* Button = qobject_cast<TButton*>(Form->FindComponent("Button1"));
  ASSERT_TRUE(Button);
  EXPECT_EQ(Button->Parent(), Form->FindComponent("Panel2"));
  EXPECT_FALSE(Planora->DesignerState.Contains(dsLoading));
}

TEST_F(Persistence, LoadedControlsReferToTheOwnersComponentsAndGetTheirWindows) {
  auto* Menu = new TPopupMenu(Form);
  Menu->SetName("PopupMenu1");
  // The base's record comes first and each block of the list becomes one record after it. The menu
  // is named in the text but not contained in it, so the reference can only be met by the
  // component already on the form.
  Load(DesignStream("object Panel1: TPanel\r\nend\r\n",
                    {"object Outer: TPanel\r\n  Left = 8\r\n  PopupMenu = PopupMenu1\r\n"
                     "  object Inner: TPanel\r\n    PopupMenu = PopupMenu1\r\n  end\r\nend\r\n",
                     "object Stray: TPanel\r\n  Top = 100\r\n  PopupMenu = Nowhere\r\nend\r\n"}));
  auto* Outer = qobject_cast<TPanel*>(Form->FindComponent("Outer"));
  auto* Inner = qobject_cast<TPanel*>(Form->FindComponent("Inner"));
  auto* Stray = qobject_cast<TPanel*>(Form->FindComponent("Stray"));
  ASSERT_TRUE(Outer && Inner && Stray);
  EXPECT_EQ(Outer->PopupMenu(), Menu);
  EXPECT_EQ(Inner->PopupMenu(), Menu);
  // A reference to a name that no component bears ends as null and does not make the load fail.
  EXPECT_EQ(Stray->PopupMenu(), nullptr);
  EXPECT_EQ(ChildNames(Base), (QStringList{"Outer", "Stray"}));
  EXPECT_EQ(Inner->Parent(), Outer);
  // Nothing is left of the read but what lies on the base.
  for (TComponent* C : Form->ComponentList()) EXPECT_FALSE(C->Name().isEmpty() && !qobject_cast<TPlanora*>(C));
  ProcessEvents();
  EXPECT_TRUE(Outer->Showing());
  EXPECT_TRUE(Inner->Showing());
  // The hit test at a point inside Inner must give Inner and not the Outer around it, so the
  // nested panel has to be in place as well as shown.
  EXPECT_EQ(FindDragTarget(At(Inner, 2, 2), false), Inner);
  // Gone with the menu, the references do not dangle.
  delete Menu;
  EXPECT_EQ(Outer->PopupMenu(), nullptr);
}

TEST_F(Persistence, EmptyBaseIsTheRootRecordAndTheListEnd) {
  Planora->ClearBaseControl();
  TMemoryStream Root;
  {
    // The inner block destroys the writer before Root.Bytes() is read, so nothing can still be
    // waiting in its 4096-byte buffer when the bytes are compared.
    TWriter W(&Root, 4096);
    W.WriteRootComponent(Base);
  }
  EXPECT_EQ(Save(), Root.Bytes() + QByteArray(1, '\0'));
}

// Every record of the design stream reads with the reference converter, and
// its text converts back to the very same bytes there.
TEST_F(Persistence, DesignStreamReadsWithTheReferenceConverter) {
  const char* Source = std::getenv("PLANORA_SOURCE_DIR");
  const String Build = QDir(Source ? Source : ".").filePath("../shared/tools/refconv/build.sh");
  // Both the build script and an fpc on the path are needed. The shell's command -v gives a
  // non-zero status when fpc is not found, and the test is then skipped, not failed.
  if (!QFile::exists(Build) || std::system("command -v fpc >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no reference converter (needs fpc)";
  QTemporaryDir Dir;
  const String Out = Dir.filePath("refconv-build");
  ASSERT_EQ(std::system(QString("sh '%1' '%2' >/dev/null").arg(Build, Out).toLocal8Bit().constData()), 0);
  const String Refconv = QDir(Out).filePath("refconv");

  const QByteArray Stream = Save();
  TMemoryStream M;
  M.WriteBuffer(Stream.constData(), Stream.size());
  M.SetPosition(0);
  int Records = 0;
  // The last byte is the list end and not a record, so the loop stops one byte short of the size.
  // This holds because nothing is locked here; a lock block would follow the list end and be taken
  // for a record.
  while (M.Position() < M.Size() - 1) {
    const auto From = M.Position();
    TMemoryStream Text;
    // The text is thrown away. The call is made for its effect on M, which it moves past exactly
    // one record, so From and the new position mark out that record's bytes.
    ObjectBinaryToText(&M, &Text);
    const QByteArray Record = Stream.mid(From, M.Position() - From);
    ASSERT_TRUE(Record.startsWith("TPF0"));
    const String Bin = Dir.filePath("r.bin"), Txt = Dir.filePath("r.txt"), Back = Dir.filePath("r2.bin");
    QFile F(Bin);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Record);
    // Closing flushes the record to disk, which must happen before the converter, a separate
    // process, opens the file.
    F.close();
    ASSERT_EQ(std::system(QString("'%1' b2t '%2' '%3'").arg(Refconv, Bin, Txt).toLocal8Bit().constData()), 0);
    // The text goes back to binary into a file of its own, so the comparison below reads what the
    // converter wrote and not the input it was given.
    ASSERT_EQ(std::system(QString("'%1' t2b '%2' '%3'").arg(Refconv, Txt, Back).toLocal8Bit().constData()), 0);
    QFile R(Back);
    ASSERT_TRUE(R.open(QIODevice::ReadOnly));
    EXPECT_EQ(R.readAll(), Record) << "record " << Records;
    ++Records;
  }
  EXPECT_EQ(Records, 4);  // the base, the panel (with its button), the label, the shape
  EXPECT_EQ(Stream.right(1), QByteArray(1, '\0'));
}

// A load that fails leaves the design as it was: the same controls, the same
// base control, the same selection, and no host event.
TEST_F(Persistence, FailedLoadLeavesTheDesignAsItWas) {
  // Left and Color are given values of their own so that a load which applied the root record
  // before failing would show up in the comparison with BaseText.
  const QByteArray Root = "object Panel1: TPanel\r\n  Left = 1\r\n  Color = clRed\r\nend\r\n";
  const QByteArray Good = "object Label5: TLabel\r\n  Caption = 'x'\r\nend\r\n";
  const QByteArray Valid = DesignStream(Root, {Good});
  struct Case {
    const char* What;
    QByteArray Bytes;
  };
  // Most cases put a good record before the bad part, so the failure comes when some of the design
  // has already been read. The last one has a whole valid design, then a lock list that announces
  // two names: Label5 is complete, but the second claims 9 bytes and has 3. Its length is given as
  // 4 + 4 + 1 + 6 + 1 + 3 = 19 because the bytes contain zeros.
  const Case Cases[] = {
      {"damaged", Valid.left(Valid.size() - 6)},
      {"not a design", "hello world"},
      {"unknown class", DesignStream(Root, {Good, "object X1: TNoSuchThing\r\nend\r\n"})},
      {"nested unknown class",
       DesignStream(Root, {"object Panel5: TPanel\r\n  object X1: TNoSuchThing\r\n  end\r\nend\r\n"})},
      {"duplicate name", DesignStream(Root, {Good, Good})},
      {"name of a component that stays", DesignStream(Root, {Good, "object Planora1: TLabel\r\nend\r\n"})},
      {"unknown property", DesignStream(Root, {Good, "object Label6: TLabel\r\n  Bogus = 1\r\nend\r\n"})},
      {"unknown root property", DesignStream("object Panel1: TPanel\r\n  Bogus = 1\r\nend\r\n", {Good})},
      {"damaged list of locked controls", Valid + QByteArray("PLCK\x02\0\0\0\x06Label5\x09Lab", 19)},
  };
  Planora->AddToSelection(L);
  Planora->AddToSelection(S);
  // The list holds pointers, so comparing it later proves that the very same controls are still
  // there, which equal descriptions alone would not.
  const std::vector<TControl*> Children = Base->ControlList();
  const String Design = DescribeAll(Base, Form);
  const String BaseText = Describe(Base, Base);
  // Controls made by a load that then fails could stay on the form without lying on the base. The
  // count finds them where the descriptions of the base would not.
  const int Components = Form->ComponentCount();
  int Events = 0;
  Planora->OnRemoveControl = [&](TObject*, TControl*) { ++Events; };
  Planora->AfterBaseControlClear = [&](TObject*) { ++Events; };
  // The cases run one after another on the same design with no reset between them, so damage done
  // by one would also fail those after it.
  for (const Case& C : Cases) {
    EXPECT_THROW(Load(C.Bytes), Exception) << C.What;
    EXPECT_EQ(Base->ControlList(), Children) << C.What;
    EXPECT_EQ(DescribeAll(Base, Form), Design) << C.What;
    EXPECT_EQ(Describe(Base, Base), BaseText) << C.What;
    EXPECT_EQ(Form->ComponentCount(), Components) << C.What;
    EXPECT_EQ(Planora->Selection, (std::vector<TControl*>{L, S})) << C.What;
    EXPECT_EQ(Events, 0) << C.What;
    EXPECT_FALSE(Planora->DesignerState.Contains(dsLoading));
  }
  EXPECT_THROW(Planora->LoadBCFromFile("/nonexistent/design.pnl"), EFOpenError);
  EXPECT_EQ(Base->ControlList(), Children);
  // This shows that the cases above failed because of their damage and not because Root or Good
  // could not be loaded.
  EXPECT_NO_THROW(Load(Valid)) << "the good stream itself loads";
  EXPECT_EQ(ChildNames(Base), QStringList{"Label5"});
}

// The locks follow the design's records, which stay as they were: a reader
// of the records never sees them.
TEST_F(Persistence, LocksAreSavedAndLoadedAfterTheRecords) {
  const QByteArray Unlocked = Save();
  Planora->SetLocked(B, true);
  Planora->SetLocked(L, true);
  const QByteArray Locked = Save();
  ASSERT_TRUE(Locked.startsWith(Unlocked));
  // The block is the mark PLCK, the count 2 in four bytes with the lowest first, then each name
  // after a length byte: 4 + 4 + (1 + 6) + (1 + 7) = 23 bytes. Label1 comes first although Button1
  // was locked first. The literal is split after \x07 because the B of Button1 is a hex digit and
  // would join the escape.
  EXPECT_EQ(Locked.mid(Unlocked.size()), QByteArray("PLCK\x02\0\0\0\x06"
                                                    "Label1\x07"
                                                    "Button1",
                                                    23));
  Planora->SetLocked(B, false);
  Planora->SetLocked(L, false);
  // With the last lock gone there is no block at all, not one with a count of zero.
  EXPECT_EQ(Save(), Unlocked);

  Planora->SetLockControls(true);  // the designer's own, not the design's
  EXPECT_EQ(Save(), Unlocked);
  Planora->SetLockControls(false);

  TMemoryStream M;
  M.WriteBuffer(Locked.constData(), Locked.size());
  // The four bytes after the locks belong to someone else. The load must leave the position in
  // front of them, even if it has looked ahead to see whether a lock block follows.
  M.WriteBuffer("tail", 4);
  M.SetPosition(0);
  Planora->LoadBCFromStream(&M);
  EXPECT_EQ(M.Position(), Locked.size()) << "the load ends after the locks";
  // The load has replaced the controls, so B and L no longer point to live ones. The lookup gives
  // null for a missing name, and the assertion below stops the test before a null reaches Locked.
  auto Find = [&](const char* Name) { return dynamic_cast<TControl*>(Form->FindComponent(Name)); };
  ASSERT_TRUE(Find("Button1") && Find("Label1") && Find("Panel2") && Find("Shape1"));
  EXPECT_TRUE(Planora->Locked(Find("Button1")));
  EXPECT_TRUE(Planora->Locked(Find("Label1")));
  EXPECT_FALSE(Planora->Locked(Find("Panel2")));
  EXPECT_FALSE(Planora->Locked(Find("Shape1")));
  EXPECT_EQ(Save(), Locked);
  // The stream without a lock block must also clear the locks that the design had before this
  // load.
  Load(Unlocked);
  EXPECT_FALSE(Planora->Locked(Find("Button1")));
}

// In object text the locks are one last object block, which reads back to
// the same block after the records; a design without locks has the text of
// its records alone, as before there were locks.
TEST_F(Persistence, LocksSurviveObjectText) {
  const auto ToText = [](const QByteArray& Binary) {
    TMemoryStream In, Out;
    In.WriteBuffer(Binary.constData(), Binary.size());
    In.SetPosition(0);
    TPlanora::DesignBinaryToText(&In, &Out);
    // The converter must use up the whole input, including the list end and the locks, although
    // neither the list end nor its zero byte appears in the text.
    EXPECT_EQ(In.Position(), In.Size());
    return Out.Bytes();
  };
  const auto FromText = [](const QByteArray& Text) {
    TMemoryStream In, Out;
    In.WriteBuffer(Text.constData(), Text.size());
    In.SetPosition(0);
    TPlanora::DesignTextToBinary(&In, &Out);
    return Out.Bytes();
  };
  const QByteArray Unlocked = Save();
  QByteArray Records;  // each record's text, up to the list end
  {
    TMemoryStream In, Out;
    In.WriteBuffer(Unlocked.constData(), Unlocked.size());
    // Each call appends one record's text to Out and moves In to the next record. A record begins
    // with the letter T of TPF0, so a zero byte at the position can only be the list end.
    In.SetPosition(0);
    while (In.Memory()[In.Position()] != 0) ObjectBinaryToText(&In, &Out);
    Records = Out.Bytes();
  }
  EXPECT_EQ(ToText(Unlocked), Records);
  // The records' text says nothing of the list end, so the conversion back has to add that byte
  // itself for the two to be equal.
  EXPECT_EQ(FromText(Records), Unlocked);

  Planora->SetLocked(B, true);
  Planora->SetLocked(L, true);
  const QByteArray Locked = Save();
  const QByteArray Text = ToText(Locked);
  ASSERT_TRUE(Text.startsWith(Records));
  EXPECT_EQ(Text.mid(Records.size()), QByteArray("object TPlanoraLocks\r\n"
                                                 "  Names = (\r\n"
                                                 "    'Label1'\r\n"
                                                 "    'Button1')\r\n"
                                                 "end\r\n"));
  EXPECT_EQ(FromText(Text), Locked);
  // Any reader of object blocks takes it: one block of text to one record.
  EXPECT_EQ(ObjectBinaryToText(ObjectTextToBinary(Text.mid(Records.size()))), Text.mid(Records.size()));

  // Unlocking first makes sure that the locks found after the load come from the converted text
  // and were not simply left over.
  Planora->SetLocked(B, false);
  Planora->SetLocked(L, false);
  Load(FromText(Text));
  auto Find = [&](const char* Name) { return dynamic_cast<TControl*>(Form->FindComponent(Name)); };
  ASSERT_TRUE(Find("Button1") && Find("Label1") && Find("Panel2") && Find("Shape1"));
  EXPECT_TRUE(Planora->Locked(Find("Button1")));
  EXPECT_TRUE(Planora->Locked(Find("Label1")));
  EXPECT_FALSE(Planora->Locked(Find("Panel2")));
  EXPECT_FALSE(Planora->Locked(Find("Shape1")));
}

// Text or binary that is not a design with its locks is refused with a clear
// error, and nothing is written.
TEST_F(Persistence, DamagedLocksInEitherFormAreRefused) {
  Planora->SetLocked(B, true);
  const QByteArray Locked = Save();
  // Everything before the mark includes the zero byte of the list end. That is why the case
  // without a list end takes one byte off Records.
  const QByteArray Records = Locked.left(Locked.indexOf("PLCK"));
  QByteArray Text;
  {
    TMemoryStream In, Out;
    In.WriteBuffer(Locked.constData(), Locked.size());
    In.SetPosition(0);
    TPlanora::DesignBinaryToText(&In, &Out);
    Text = Out.Bytes();
  }
  const QByteArray RecordsText = Text.left(Text.indexOf("object TPlanoraLocks"));
  const String Damaged = "The design's list of locked controls is damaged";
  // Errors in text name the line of the lock block, after the records.
  const String OnItsLine = Damaged + String(" on line %1").arg(RecordsText.count('\n') + 1);
  struct Case {
    const char* What;
    // Selects the converter to call and with it the error type expected: EReadError for binary
    // input, EParserError for text.
    bool Binary;
    QByteArray Input;
    String Message;
  };
  // In the damaged block two bytes are missing at the end, so the name announced with 7 bytes has
  // only "Butto" left.
  const Case Cases[] = {
      {"data after the locks", true, Locked + "x", "Data after the design"},
      {"data after the list end", true, Records + "x", "Data after the design"},
      {"no list end", true, Records.chopped(1), "The design ends without its list end"},
      {"damaged block", true, Locked.chopped(2), Damaged},
      {"an object after the locks", false, Text + "object Label9: TLabel\r\nend\r\n",
       String("The list of locked controls must be the design's last object on line %1").arg(Text.count('\n') + 1)},
      {"another property", false,
       RecordsText + "object TPlanoraLocks\r\n  Names = (\r\n    'Label1')\r\n  Left = 1\r\nend\r\n", OnItsLine},
      {"a number among the names", false,
       RecordsText + "object TPlanoraLocks\r\n  Names = (\r\n    'Label1'\r\n    5)\r\nend\r\n", OnItsLine},
      {"no list", false, RecordsText + "object TPlanoraLocks\r\n  Names = 'Label1'\r\nend\r\n", OnItsLine},
      {"a child", false,
       RecordsText + "object TPlanoraLocks\r\n  Names = (\r\n    'Label1')\r\n  object X: TLabel\r\n  end\r\nend\r\n",
       OnItsLine},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TMemoryStream In, Out;
    In.WriteBuffer(C.Input.constData(), C.Input.size());
    In.SetPosition(0);
    // The output already holds four bytes, so the check after the call shows both that nothing was
    // added by a failed conversion and that earlier content was not cleared.
    Out.WriteBuffer("keep", 4);
    // If nothing is thrown the message stays empty, and the comparison after the handlers fails,
    // so an accepted input cannot pass unnoticed.
    String Message;
    try {
      if (C.Binary) TPlanora::DesignBinaryToText(&In, &Out);
      else TPlanora::DesignTextToBinary(&In, &Out);
    } catch (const EReadError& E) {
      EXPECT_TRUE(C.Binary);
      Message = E.Message();
    } catch (const EParserError& E) {
      EXPECT_FALSE(C.Binary);
      Message = E.Message();
    }
    EXPECT_EQ(Message, C.Message);
    EXPECT_EQ(Out.Bytes(), QByteArray("keep"));
  }
}

TEST_F(Persistence, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile) {
  QTemporaryDir Dir;
  const String File = Dir.filePath("design.pnl");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("previous design");
  }
  auto* Brittle = new TBrittle(Form);
  Brittle->SetName("Brittle1");
  Brittle->SetParent(Base);
  TBrittle::Fail = true;
  EXPECT_THROW(Planora->SaveBCToFile(File), EWriteError);
  // EXPECT_THROW records a failure and carries on, so this reset is reached whatever the save did,
  // and the later save and other tests are not affected.
  TBrittle::Fail = false;
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_EQ(F.readAll(), "previous design");
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"design.pnl"});
  // The same QFile object is opened again further down, and open fails on one that is still open.
  F.close();

  delete Brittle;
  Planora->SaveBCToFile(File);
  ASSERT_TRUE(F.open(QIODevice::ReadOnly));
  EXPECT_TRUE(F.readAll().startsWith("TPF0"));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"design.pnl"});
  // The folder in this path does not exist, so creating the file fails, which is reported with an
  // error type other than that of a failed write.
  EXPECT_THROW(Planora->SaveBCToFile(Dir.filePath("missing/design.pnl")), EFCreateError);
}

// Saving keeps what the name stands for: the file a symbolic link leads to
// (the link stays a link), every name of a hard-linked file, and a writable
// file in a folder where no new file can be made.
TEST_F(Persistence, SaveWritesTheFileTheNameStandsFor) {
  QTemporaryDir Dir;
  // The marker text for a file that cannot be opened keeps such a failure from being taken for an
  // empty file.
  const auto Contents = [](const QString& Name) {
    QFile F(Name);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray("(unreadable)");
  };
  // Opening for writing truncates the existing file and keeps its identity, so links to it stay as
  // they are. A failed assertion leaves only this lambda, not the test.
  const auto Write = [](const QString& Name) {
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write("previous design");
  };
  const QByteArray Design = Save();
  const QString Real = Dir.filePath("real.pnl");
  Write(Real);

  const QString Sym = Dir.filePath("sym.pnl");
  ASSERT_TRUE(QFile::link(Real, Sym));
  Planora->SaveBCToFile(Sym);
  // Putting a new file in place of the name would have turned the link into a plain file and left
  // the old contents in real.pnl.
  EXPECT_TRUE(QFileInfo(Sym).isSymLink());
  EXPECT_EQ(Contents(Real), Design);

  // The old contents are put back so that the check of Real below cannot succeed on what the save
  // through the symbolic link wrote.
  Write(Real);
  const QString Hard = Dir.filePath("hard.pnl");
  ASSERT_EQ(::link(QFile::encodeName(Real).constData(), QFile::encodeName(Hard).constData()), 0);
  Planora->SaveBCToFile(Hard);
  // Both names must show the new design. Replacing hard.pnl by a renamed new file would split the
  // pair and leave real.pnl with the old text.
  EXPECT_EQ(Contents(Real), Design);
  EXPECT_EQ(Contents(Hard), Design);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::System).size(), 3);

  const QString Locked = Dir.filePath("locked");
  ASSERT_TRUE(QDir(Dir.path()).mkdir("locked"));
  const QString InLocked = Locked + "/design.pnl";
  Write(InLocked);
  // Without write permission on the folder no file can be made or renamed in it, but the file
  // inside keeps its own permissions and can still be written in place.
  ASSERT_TRUE(QFile::setPermissions(Locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // The destructor gives the write permission back on every way out, including the skip and a
  // failed assertion. It is declared after Dir and so runs before it, as Dir must be able to
  // delete the file in this folder.
  struct Unlock {
    QString Name;
    ~Unlock() { QFile::setPermissions(Name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
  } Unlock{Locked};
  // A user such as root is not held back by the permission bits, so the save would succeed there
  // without showing anything.
  if (QFileInfo(Locked).isWritable()) GTEST_SKIP() << "folder permissions do not bind this user";
  Planora->SaveBCToFile(InLocked);
  EXPECT_EQ(Contents(InLocked), Design);
  EXPECT_EQ(QDir(Locked).entryList(QDir::Files), QStringList{"design.pnl"});
}

TEST_F(Persistence, ClearBaseControlTellsOfEachControlOnIt) {
  std::vector<String> Removed;
  int Cleared = 0;
  Planora->OnRemoveControl = [&](TObject*, TControl* C) { Removed.push_back(C->Name()); };
  Planora->AfterBaseControlClear = [&](TObject*) { ++Cleared; };
  Planora->AddToSelection(L);
  // The handles are on the base while it is cleared, yet the list below has only the three
  // controls of the design: the host is not told of handles.
  Planora->ShowSelection(true);
  Planora->ClearBaseControl();
  EXPECT_EQ(Removed, (std::vector<String>{"Panel2", "Shape1", "Label1"}));  // last child first
  EXPECT_EQ(Cleared, 1);
  EXPECT_TRUE(ChildNames(Base).isEmpty());
  EXPECT_EQ(Planora->GetControlCount(), 0);
}

// A form as the base control keeps, through a load, the components it owns
// that do not lie on it: menus, the designer itself.
TEST(PersistenceOfAForm, KeepsTheComponentsThatAreNotOnIt) {
  // This is a plain TEST without the fixture, so it has to set up the application itself before it
  // makes a form.
  EnsureApplication();
  TTestForm TestForm;
  TForm* F = TestForm.Form();
  F->SetName("Form7");
  auto* Menu = new TPopupMenu(F);
  Menu->SetName("PopupMenu1");
  auto* Designer = new TPlanora(F);
  Designer->SetName("Planora1");
  // The form is both the base control and the owner of the designer, so a load that freed
  // everything the form owns would free the designer carrying it out.
  Designer->SetBaseControl(F);
  Designer->SetEditMode(true);
  auto* Panel = new TPanel(F);
  Panel->SetName("Panel1");
  Panel->SetBounds(10, 10, 100, 80);
  Panel->SetParent(F);
  auto* Label = new TLabel(F);
  Label->SetName("Label1");
  Label->SetCaption("on the panel");
  Label->SetParent(Panel);
  Fixed(Label);
  const String Design = DescribeAll(F, F);

  TMemoryStream M;
  Designer->SaveBCToStream(&M);
  // The label lies on the panel and goes with it, so both must come from the stream. The menu and
  // the designer stay, and the pointer comparisons below show that they are the same objects and
  // not copies.
  delete Panel;
  M.SetPosition(0);
  Designer->LoadBCFromStream(&M);
  EXPECT_EQ(F->FindComponent("PopupMenu1"), Menu);
  EXPECT_EQ(F->FindComponent("Planora1"), Designer);
  EXPECT_EQ(Designer->BaseControl(), F);
  EXPECT_EQ(DescribeAll(F, F), Design);
  EXPECT_EQ(M.Position(), M.Size());
}

// Loading and pasting take controls only: any other record is refused with
// its reason, and the design stays as it was, with nothing left on the form.
TEST_F(Persistence, RecordsThatAreNotControlsAreRefusedByLoadAndPaste) {
  // With the class registered the reader can find TTimer, so the refusal is for not being a
  // control and not for an unknown class.
  RegisterClass(ClassOf<TTimer>());
  struct Case {
    const char* What;
    QByteArray Block;
    const char* Message;
  };
  const Case Cases[] = {
      {"a timer", "object Timer1: TTimer\r\nend\r\n", "Timer1: TTimer is not a control; a design holds controls only"},
      {"a second designer", "object Planora2: TPlanora\r\nend\r\n", "There should only be one Planora on a form!"},
      {"a label in a label", "object Label7: TLabel\r\n  object Label8: TLabel\r\n  end\r\nend\r\n",
       "Label8: TLabel cannot lie on Label7: TLabel, which holds no controls"},
      {"a timer in a panel", "object Panel7: TPanel\r\n  object Timer1: TTimer\r\n  end\r\nend\r\n",
       "Timer1: TTimer is not a control; a design holds controls only"},
      {"a page on its own", "object TPage\r\nend\r\n", "TPage is a notebook's page; it lies on a notebook only"},
  };
  const QByteArray Root = "object Panel1: TPanel\r\nend\r\n";
  const String Design = DescribeAll(Base, Form);
  const int Components = Form->ComponentCount();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    try {
      // A good label comes before the refused block, so both the load and the paste have something
      // to take back when they fail.
      Load(DesignStream(Root, {"object Label5: TLabel\r\nend\r\n", C.Block}));
      ADD_FAILURE() << "loaded";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    // The clipboard gets the same two blocks as text but no root record, since a paste adds to the
    // present base and does not replace it.
    SetClipboardText(QString::fromLatin1("object Label5: TLabel\r\nend\r\n" + C.Block));
    try {
      Planora->PasteFromClipboard();
      ADD_FAILURE() << "pasted";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
    EXPECT_EQ(DescribeAll(Base, Form), Design);
    EXPECT_EQ(Form->ComponentCount(), Components);
  }
  // The label alone loads, so the refusals above were due to the blocks that followed it.
  EXPECT_NO_THROW(Load(DesignStream(Root, {"object Label5: TLabel\r\nend\r\n"})));
}

}  // namespace

#include "PersistenceTest.moc"
