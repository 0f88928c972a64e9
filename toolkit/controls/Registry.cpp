/*
 * Maps registry-style keys onto one QSettings store. The constructor splits the key into
 * organisation, application and group, and Path joins that group with a section and a value name
 * into a slash-separated path. Reads fall back to the caller's default, while writes and deletions
 * end in Written, which syncs at once and raises an exception on failure. The listing methods
 * enter a QSettings group for a moment and must leave it again, because the paths built by Path
 * start at the application's root.
 */
#include "toolkit/controls/Registry.h"

#include <QSettings>

namespace {
// "Software\Org\App\Deeper" -> ("Org", "App", "Deeper").
void SplitKey(const String& Key, String& Org, String& App, String& Group) {
  QStringList Parts =
      QString(Key).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  // A leading "Software" is optional and matched in any case. It is dropped because QSettings puts
  // its own native keys under Software on Windows.
  if (!Parts.isEmpty() && SameText(Parts.first(), QStringLiteral("Software"))) Parts.removeFirst();
  Org = Parts.value(0);
  App = Parts.value(1);
  Group = Parts.mid(2).join(QLatin1Char('/'));
  // A key of one name is taken as the application: "Planora" gives App "Planora" and an empty Org.
  // "Software" alone or an empty key leaves both empty, which the constructor rejects.
  if (App.isEmpty()) {
    App = Org;
    Org = String();
  }
}
}  // namespace

TRegIniFile::TRegIniFile(const String& FileName) : FFileName(FileName) {
  String Org, App;
  SplitKey(FileName, Org, App, FGroup);
  if (App.isEmpty()) throw ERegistryException(QStringLiteral("Invalid registry key \"%1\"").arg(FileName));
  FSettings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Org, App);
}

TRegIniFile::~TRegIniFile() {
  if (FSettings) FSettings->sync();
}

// Empty parts add no slash: group "Deeper", section "Grid" and name "Width" give
// "Deeper/Grid/Width", while an empty Ident gives the section's own path "Deeper/Grid".
String TRegIniFile::Path(const String& Section, const String& Ident) const {
  // A backslash in a section names a sub-key, as in the registry.
  String P = FGroup;
  auto Add = [&P](const String& Part) {
    if (Part.isEmpty()) return;
    if (!P.isEmpty()) P += QLatin1Char('/');
    P += Part;
  };
  Add(Section);
  Add(Ident);
  return P;
}

String TRegIniFile::ReadString(const String& Section, const String& Ident, const String& Default) const {
  const QVariant V = FSettings->value(Path(Section, Ident));
  return V.isValid() ? V.toString() : Default;
}

int TRegIniFile::ReadInteger(const String& Section, const String& Ident, int Default) const {
  const QVariant V = FSettings->value(Path(Section, Ident));
  bool Ok = false;
  const int I = V.toInt(&Ok);
  // Text that does not parse as a number counts as absent, so the caller gets Default, not 0.
  return V.isValid() && Ok ? I : Default;
}

bool TRegIniFile::ReadBool(const String& Section, const String& Ident, bool Default) const {
  const QVariant V = FSettings->value(Path(Section, Ident));
  if (!V.isValid()) return Default;
  // Stored as 0 or 1, as the registry keeps Booleans; "true"/"false" too.
  const String S = V.toString();
  if (SameText(S, QStringLiteral("true"))) return true;
  if (SameText(S, QStringLiteral("false"))) return false;
  bool Ok = false;
  const int I = S.toInt(&Ok);
  // Any nonzero number is true, so "2" reads as true; text that is neither a number nor a known
  // word gives Default.
  return Ok ? I != 0 : Default;
}

void TRegIniFile::Written() {
  // The sync comes first because QSettings buffers writes, and status can report a failed write
  // only once it was tried.
  FSettings->sync();
  if (FSettings->status() != QSettings::NoError)
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(FFileName));
}

void TRegIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  FSettings->setValue(Path(Section, Ident), Value);
  Written();
}

void TRegIniFile::WriteInteger(const String& Section, const String& Ident, int Value) {
  FSettings->setValue(Path(Section, Ident), Value);
  Written();
}

void TRegIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  FSettings->setValue(Path(Section, Ident), Value ? 1 : 0);
  Written();
}

bool TRegIniFile::SectionExists(const String& Section) const {
  return FSettings->childGroups().contains(Section, Qt::CaseInsensitive) ||
         !FSettings->value(Path(Section, String())).isNull() || [&] {
           QSettings& S = *FSettings;
           S.beginGroup(Path(Section, String()));
           const bool Any = !S.childKeys().isEmpty() || !S.childGroups().isEmpty();
           S.endGroup();
           return Any;
         }();
}

bool TRegIniFile::ValueExists(const String& Section, const String& Ident) const {
  return FSettings->contains(Path(Section, Ident));
}

void TRegIniFile::ReadSection(const String& Section, TStrings* Strings) const {
  Strings->Clear();
  // childKeys lists just the current group's direct values, so the section has to be entered
  // first.
  FSettings->beginGroup(Path(Section, String()));
  for (const QString& K : FSettings->childKeys()) Strings->Add(K);
  FSettings->endGroup();
}

void TRegIniFile::ReadSections(TStrings* Strings) const {
  Strings->Clear();
  // FGroup is fixed after construction, so this test and the one before endGroup agree and the
  // group calls stay paired.
  if (!FGroup.isEmpty()) FSettings->beginGroup(FGroup);
  for (const QString& G : FSettings->childGroups()) Strings->Add(G);
  if (!FGroup.isEmpty()) FSettings->endGroup();
}

void TRegIniFile::EraseSection(const String& Section) {
  // Removing a group's path takes its values and subgroups along.
  FSettings->remove(Path(Section, String()));
  Written();
}

void TRegIniFile::DeleteKey(const String& Section, const String& Ident) {
  FSettings->remove(Path(Section, Ident));
  Written();
}

void TRegIniFile::UpdateFile() { Written(); }
