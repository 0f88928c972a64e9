// Clipboard, per-user settings, common dialogs and message boxes, answered
// without a person.
#include <QApplication>
#include <QDialog>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>

#include "support/TestSupport.h"
#include "toolkit/controls/Clipbrd.h"
#include "toolkit/controls/Dialogs.h"
#include "toolkit/controls/Registry.h"
#include "toolkit/controls/StdCtrls.h"

using namespace testsupport;

namespace {

// GetTextBuf returns the number of bytes copied without the terminating zero, and the size passed
// in includes room for that zero.
TEST(StdServices, ClipboardText) {
  Clipboard()->SetTextBuf("object A: TLabel\r\nend\r\n");
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("object A: TLabel\r\nend\r\n"));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  char Buf[8];
  // Eight bytes leave room for seven characters, so the copy stops after the space in "object ".
  EXPECT_EQ(Clipboard()->GetTextBuf(Buf, sizeof Buf), 7);
  EXPECT_STREQ(Buf, "object ");
  // A character of several bytes is not cut in two.
  Clipboard()->SetAsText(QStringLiteral("ab\u00e9\u00e9"));
  char Small[4];
  // Each accented letter takes two bytes in UTF-8. Four bytes leave three for text: "ab" uses two,
  // and the next letter would need a fourth, so it is dropped whole.
  EXPECT_EQ(Clipboard()->GetTextBuf(Small, sizeof Small), 2);
  EXPECT_STREQ(Small, "ab");
  char Whole[16];
  // With enough room the count is in bytes, 2 + 2 + 2 = 6, not the four characters.
  EXPECT_EQ(Clipboard()->GetTextBuf(Whole, sizeof Whole), 6);
  EXPECT_EQ(QString::fromUtf8(Whole), QStringLiteral("ab\u00e9\u00e9"));
  // No text reads as empty.
  Clipboard()->Clear();
  EXPECT_EQ(Clipboard()->AsText(), String());
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
  // The buffer is filled first so that the check below proves an empty clipboard still writes the
  // terminating zero.
  std::memset(Whole, 'x', sizeof Whole);
  EXPECT_EQ(Clipboard()->GetTextBuf(Whole, sizeof Whole), 0);
  EXPECT_EQ(Whole[0], '\0');
}

TEST(StdServices, RegIniFileKeepsValuesBySection) {
  // Test mode moves Qt's standard paths to a separate place, so the user's real settings stay
  // untouched. It must be set before the first store is opened.
  QStandardPaths::setTestModeEnabled(true);
  const String Key = QStringLiteral("Software\\PlanoraTests\\StdCtrls");
  {
    TRegIniFile Reg(Key);
    // An earlier run that stopped halfway may have left values behind, and the default checks
    // below need both sections empty.
    Reg.EraseSection(QStringLiteral("2.0"));
    Reg.EraseSection(QStringLiteral("Other"));
    // Asking with both defaults shows that a missing value returns the default, not a fixed false.
    EXPECT_FALSE(Reg.ReadBool(QStringLiteral("2.0"), QStringLiteral("Installed"), false));
    EXPECT_TRUE(Reg.ReadBool(QStringLiteral("2.0"), QStringLiteral("Installed"), true));
    Reg.WriteBool(QStringLiteral("2.0"), QStringLiteral("Installed"), true);
    // The same value name is used in both sections, so a store that ignored the section would mix
    // them up.
    Reg.WriteString(QStringLiteral("Other"), QStringLiteral("Installed"), QStringLiteral("a/b"));
    Reg.WriteInteger(QStringLiteral("Other"), QStringLiteral("Count"), 42);
  }
  {
    // Another instance (the store, not the object, holds the values).
    TRegIniFile Reg(Key);
    EXPECT_TRUE(Reg.ReadBool(QStringLiteral("2.0"), QStringLiteral("Installed"), false));
    EXPECT_EQ(Reg.ReadString(QStringLiteral("Other"), QStringLiteral("Installed"), String()), QStringLiteral("a/b"));
    EXPECT_EQ(Reg.ReadInteger(QStringLiteral("Other"), QStringLiteral("Count"), 0), 42);
    // The stored "a/b" is not a number, so the integer read falls back to its default of 7.
    EXPECT_EQ(Reg.ReadInteger(QStringLiteral("Other"), QStringLiteral("Installed"), 7), 7);
    EXPECT_TRUE(Reg.ValueExists(QStringLiteral("Other"), QStringLiteral("Count")));
    EXPECT_TRUE(Reg.SectionExists(QStringLiteral("2.0")));
    TStringList Sections;
    Reg.ReadSections(&Sections);
    // Only presence is checked, so the test does not depend on the order of the sections.
    EXPECT_GE(Sections.IndexOf(QStringLiteral("2.0")), 0);
    EXPECT_GE(Sections.IndexOf(QStringLiteral("Other")), 0);
    Reg.EraseSection(QStringLiteral("Other"));
    EXPECT_FALSE(Reg.ValueExists(QStringLiteral("Other"), QStringLiteral("Count")));
    // Erasing one section must leave the same-named value in the other.
    EXPECT_TRUE(Reg.ReadBool(QStringLiteral("2.0"), QStringLiteral("Installed"), false));
    Reg.EraseSection(QStringLiteral("2.0"));
  }
  // A key with a single part is refused when the object is constructed.
  EXPECT_THROW(TRegIniFile(QStringLiteral("Software")), ERegistryException);
}

// The hook's result becomes the result of Execute, and a file name it sets stays in the dialog.
TEST(StdServices, DialogsAnsweredByTheHook) {
  TOpenDialog Open(nullptr);
  EXPECT_EQ(Open.Options(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
  Open.SetFileName(QStringLiteral("old.pnl"));
  std::vector<TCommonDialog*> Asked;
  SetDialogHook([&](TCommonDialog* D) {
    Asked.push_back(D);
    // The dialog is recorded before the size is tested, so a size of 1 means the first call. Later
    // calls, and dialogs of other kinds, are answered as cancelled.
    if (auto* O = qobject_cast<TOpenDialog*>(D); O && Asked.size() == 1) {
      O->SetFileName(QStringLiteral("/tmp/new.pnl"));
      return true;
    }
    return false;
  });
  EXPECT_TRUE(Open.Execute());
  EXPECT_EQ(Open.FileName(), QStringLiteral("/tmp/new.pnl"));
  EXPECT_FALSE(Open.Execute());
  // The cancelled second call keeps the name accepted by the first.
  EXPECT_EQ(Open.FileName(), QStringLiteral("/tmp/new.pnl"));
  TFontDialog Font(nullptr);
  EXPECT_FALSE(Font.Execute());
  SetDialogHook(nullptr);
  // Two calls came from the file dialog and one from the font dialog, so the hook serves all
  // three.
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[2], &Font);
}

TEST(StdServices, ACancelledFileDialogChangesNothing) {
  // Runs the same steps for opening and saving, with no hook set, so the real dialog appears.
  for (bool Save : {false, true}) {
    std::unique_ptr<TOpenDialog> D(Save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
    D->SetFilter(QStringLiteral("Panels (*.pnl)|*.pnl"));
    D->SetDefaultExt(QStringLiteral("pnl"));
    D->SetFileName(QStringLiteral("kept.pnl"));
    // The user closes the dialog as soon as it shows.
    QTimer::singleShot(0, [] {
      // Execute blocks, so the timer is queued beforehand and fires in the dialog's own event
      // loop.
      if (auto* M = qobject_cast<QDialog*>(QApplication::activeModalWidget())) M->reject();
    });
    EXPECT_FALSE(D->Execute());
    EXPECT_EQ(D->FileName(), QStringLiteral("kept.pnl"));
  }
}

// A filter is a row of description and mask pairs split by bars. Semicolons between masks become
// spaces, and the mask is appended in brackets unless the description already carries it.
TEST(StdServices, FiltersAndDefaultExtensions) {
  EXPECT_EQ(FilterToNameFilters(QStringLiteral("Panels (*.pnl)|*.pnl")), QStringList{QStringLiteral("Panels (*.pnl)")});
  EXPECT_EQ(FilterToNameFilters(QStringLiteral("Text|*.txt;*.log|All files (*.*)|*.*")),
            (QStringList{QStringLiteral("Text (*.txt *.log)"), QStringLiteral("All files (*.*)")}));
  // The mask decides, not the description.
  EXPECT_EQ(FilterToNameFilters(QStringLiteral("Panels (*.pnl)|*.pan")),
            QStringList{QStringLiteral("Panels (*.pnl) (*.pan)")});
  EXPECT_EQ(AddDefaultExt(QStringLiteral("/tmp/a"), QStringLiteral("pnl")), QStringLiteral("/tmp/a.pnl"));
  // An existing extension is kept even when it differs from the default one.
  EXPECT_EQ(AddDefaultExt(QStringLiteral("/tmp/a.txt"), QStringLiteral("pnl")), QStringLiteral("/tmp/a.txt"));
  EXPECT_EQ(AddDefaultExt(QStringLiteral("/tmp/a"), String()), QStringLiteral("/tmp/a"));
}

TEST(StdServices, MessageBoxesAnsweredLikeThePlatformsOwn) {
  std::vector<String> Shown;
  // The answering function captures this variable by reference, so changing it sets the reply for
  // the next box.
  int Answer = IDYES;
  AnswerMessageBoxes([&](const String& Text) {
    Shown.push_back(Text);
    return Answer;
  });
  // The platform's answer is translated into a dialog result: IDYES becomes mrYes.
  EXPECT_EQ(MessageDlg(QStringLiteral("Save changes?"), mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrYes);
  Answer = IDCANCEL;
  EXPECT_EQ(MessageDlg(QStringLiteral("Really?"), mtWarning, {mbOK, mbCancel}, 0), mrCancel);
  Answer = IDOK;
  ShowMessage(QStringLiteral("Done"));
  EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Hi"), QStringLiteral("Caption"), MB_OK), IDOK);
  AnswerMessageBoxes(nullptr);
  // All three kinds of box pass through the same function in call order, and it receives the text,
  // not the caption.
  EXPECT_EQ(Shown, (std::vector<String>{QStringLiteral("Save changes?"), QStringLiteral("Really?"),
                                        QStringLiteral("Done"), QStringLiteral("Hi")}));
}

}  // namespace
