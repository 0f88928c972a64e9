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

/// The settings store could not be opened or written.
TK_EXCEPTION(ERegistryException, Exception)

/// Settings below a key, read and written as sections of named values.
class TRegIniFile : public TObject {
 public:
  /// Opens the settings of the key FileName ("Software\\Organisation\\Application..."); raises ERegistryException for a
  /// key that names no application.
  explicit TRegIniFile(const String& FileName);
  /// Closes the store; what was written is already in it.
  ~TRegIniFile() override;
  TRegIniFile(const TRegIniFile&) = delete;
  TRegIniFile& operator=(const TRegIniFile&) = delete;

  /// The key the settings were opened with.
  String FileName() const { return FFileName; }

  /// A string value, or Default when the value is absent or not of the kind asked for.
  String ReadString(const String& Section, const String& Ident, const String& Default) const;
  /// An integer value, or Default.
  int ReadInteger(const String& Section, const String& Ident, int Default) const;
  /// A Boolean value (stored as 0 or 1), or Default.
  bool ReadBool(const String& Section, const String& Ident, bool Default) const;
  /// Writes a string value; the writes raise ERegistryException when the store cannot be written.
  void WriteString(const String& Section, const String& Ident, const String& Value);
  /// Writes an integer value.
  void WriteInteger(const String& Section, const String& Ident, int Value);
  /// Writes a Boolean value as 0 or 1.
  void WriteBool(const String& Section, const String& Ident, bool Value);

  /// Whether the section holds a value or a subsection (case-insensitive).
  bool SectionExists(const String& Section) const;
  /// Whether the section holds the value Ident.
  bool ValueExists(const String& Section, const String& Ident) const;
  /// Replaces Strings by the names of the section's values.
  void ReadSection(const String& Section, TStrings* Strings) const;
  /// Replaces Strings by the names of the sections below the key.
  void ReadSections(TStrings* Strings) const;
  /// Deletes the section and everything in it.
  void EraseSection(const String& Section);
  /// Deletes the value Ident of the section.
  void DeleteKey(const String& Section, const String& Ident);
  /// Writes what is pending to the store.
  void UpdateFile();

 private:
  String Path(const String& Section, const String& Ident) const;
  void Written();
  String FFileName, FGroup;
  std::unique_ptr<QSettings> FSettings;
};
