// The package's registrations: class names that streams may carry, the
// palette entry and the first-installation message.
#include <QSettings>
#include <QTemporaryDir>

#include "designer/PlanoraReg.h"
#include "support/DesignFixture.h"
#include "toolkit/controls/Registry.h"

using namespace testsupport;

namespace {

// Each name makes a round trip: GetClass turns it into a class and ClassNameOf must give the same
// name back, so a name registered for the wrong class fails as surely as a missing one.
TEST(Registration, EveryClassOfTheTableResolves) {
  const char* const Names[] = {"TPlanora",       "TLabel",
                               "TEdit",          "TMemo",
                               "TButton",        "TCheckBox",
                               "TRadioButton",   "TListBox",
                               "TComboBox",      "TScrollBar",
                               "TGroupBox",      "TRadioGroup",
                               "TPanel",         "TBitBtn",
                               "TSpeedButton",   "TTabSet",
                               "TNotebook",      "TMaskEdit",
                               "TOutline",       "TStringGrid",
                               "TDrawGrid",      "TImage",
                               "TShape",         "TBevel",
                               "THeader",        "TScrollBox",
                               "TOpenDialog",    "TSaveDialog",
                               "TFontDialog",    "TColorDialog",
                               "TPrintDialog",   "TPrinterSetupDialog",
                               "TFindDialog",    "TReplaceDialog",
                               "TTimer",         "TPaintBox",
                               "TFileListBox",   "TDirectoryListBox",
                               "TDriveComboBox", "TFilterComboBox",
                               "TMediaPlayer"};
  // Pins the list itself, since a name dropped from it by accident would otherwise just be tested
  // no longer. Change the count together with the list.
  ASSERT_EQ(std::size(Names), 41u);
  for (const char* Name : Names) {
    SCOPED_TRACE(Name);
    TPersistentClass C = GetClass(QString::fromLatin1(Name));
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(ClassNameOf(C), QString::fromLatin1(Name));
  }
  // The two lookups differ on an unknown name: GetClass answers null, FindClass throws
  // EClassNotFound.
  EXPECT_EQ(GetClass(QStringLiteral("TMainForm")), nullptr);
  EXPECT_THROW(FindClass(QStringLiteral("TNoSuchControl")), EClassNotFound);
}

TEST(Registration, FirstInstallationIsGreetedOncePerUser) {
  EnsureApplication();
  QTemporaryDir Home;
  ASSERT_TRUE(Home.isValid());
  // setPath affects just the QSettings objects created after it, so both calls come before
  // Register(). The empty directory makes the first call find no earlier installation, whatever
  // the user's own settings hold.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Home.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Home.path());

  std::vector<String> Shown;
  auto Answer = [&](const String& Text) {
    Shown.push_back(Text);
    return IDOK;
  };
  AnswerMessageBoxes(Answer);
  Register();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0], QStringLiteral("Congratulations! You have just installed Planora.\r\n"
                                     "Visit https://planora.example.org for updates and information."));
  // The default passed is false, so true can come only from a value that the first Register()
  // stored.
  EXPECT_TRUE(TRegIniFile(QStringLiteral("Software\\Brakko\\Planora"))
                  .ReadBool(QStringLiteral("2.0"), QStringLiteral("Installed"), false));
  AnswerMessageBoxes(Answer);
  // The stored flag silences these two calls: the count stays at the 1 left by the first.
  Register();
  Register();
  EXPECT_EQ(Shown.size(), 1u);
  // Answer refers to the local Shown, so the hook must not outlive this test.
  AnswerMessageBoxes(nullptr);

  bool OnPalette = false;
  for (const auto& [Page, Class] : RegisteredComponents())
    if (Page == QStringLiteral("Additional") && Class == ClassOf<TPlanora>()) OnPalette = true;
  EXPECT_TRUE(OnPalette);
}

}  // namespace
