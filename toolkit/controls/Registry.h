#pragma once
// Per-user settings in the platform's native store (the registry on
// Windows, a configuration file elsewhere), read and written as an INI file
// of sections and values below a key.
//
// The key "Software\Brakko\Planora" names the organisation Brakko and the
// application Planora; deeper keys become groups of the application's
// settings. Sections are groups below that.
#include <memory>

#include "toolkit/core/Classes.h"
#include "toolkit/core/Streams.h"

class QSettings;

TK_EXCEPTION(ERegistryException, Exception)

class TRegIniFile : public TObject {
 public:
  explicit TRegIniFile(const String& FileName);
  ~TRegIniFile() override;
  TRegIniFile(const TRegIniFile&) = delete;
  TRegIniFile& operator=(const TRegIniFile&) = delete;

  String FileName() const { return FFileName; }

  // Default when the value is absent or not of the kind asked for.
  String ReadString(const String& Section, const String& Ident, const String& Default) const;
  int ReadInteger(const String& Section, const String& Ident, int Default) const;
  bool ReadBool(const String& Section, const String& Ident, bool Default) const;
  // Raise ERegistryException when the store cannot be written.
  void WriteString(const String& Section, const String& Ident, const String& Value);
  void WriteInteger(const String& Section, const String& Ident, int Value);
  void WriteBool(const String& Section, const String& Ident, bool Value);

  bool SectionExists(const String& Section) const;
  bool ValueExists(const String& Section, const String& Ident) const;
  void ReadSection(const String& Section, TStrings* Strings) const;
  void ReadSections(TStrings* Strings) const;
  void EraseSection(const String& Section);
  void DeleteKey(const String& Section, const String& Ident);
  // Writes what is pending to the store.
  void UpdateFile();

 private:
  String Path(const String& Section, const String& Ident) const;
  void Written();
  String FFileName, FGroup;
  std::unique_ptr<QSettings> FSettings;
};
