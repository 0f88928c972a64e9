#pragma once
// String lists: TStrings and TStringList.
#include <QStringList>

#include "toolkit/core/Classes.h"

class TStream;

/// A list of strings. Text joins the lines with CRLF; streams and files hold
/// the text in UTF-8. Streamed by the writer as the defined property
/// "Strings" (so a memo's lines appear as Lines.Strings).
class TStrings : public TPersistent {
  Q_OBJECT
 public:
  /// An empty list; derived classes hold the strings.
  TStrings() = default;
  /// The number of strings.
  virtual int Count() const = 0;
  /// The string at Index (from 0).
  virtual String Get(int Index) const = 0;
  /// Replaces the string at Index by S.
  virtual void Put(int Index, const String& S);
  /// Inserts S before the string at Index; Index Count() appends.
  virtual void Insert(int Index, const String& S) = 0;
  /// Removes the string at Index.
  virtual void Delete(int Index) = 0;
  /// Removes every string.
  virtual void Clear() = 0;

  /// The string at Index, as Get.
  String Strings(int Index) const { return Get(Index); }
  /// Replaces the string at Index, as Put.
  void SetStrings(int Index, const String& S) { Put(Index, S); }
  /// The string at Index, as Get.
  String operator[](int Index) const { return Get(Index); }
  /// Appends S; answers its index.
  int Add(const String& S);
  /// Appends the strings of Strings (nullptr: none).
  void AddStrings(const TStrings* Strings);
  /// Case-insensitive, as the class library compares; -1 when absent.
  virtual int IndexOf(const String& S) const;
  /// Whether Strings holds the same strings in the same order (compared with case).
  bool Equals(const TStrings* Strings) const;

  /// The strings, each ended by CRLF.
  String Text() const;
  /// Splits at CRLF, CR or LF; a final line break adds no empty line.
  virtual void SetText(const String& Text);
  /// The strings as a Qt string list.
  QStringList ToStringList() const;

  /// Changes between the calls are reported once, at the outer EndUpdate.
  void BeginUpdate();
  /// Ends a BeginUpdate; the outer one reports the changes made since.
  void EndUpdate();
  /// How many BeginUpdate calls are still open.
  int UpdateCount() const { return FUpdateCount; }

  /// Replaces the strings by the text from Stream's position to its end (UTF-8, a leading byte-order mark skipped).
  void LoadFromStream(TStream* Stream);
  /// Writes Text in UTF-8, without a byte-order mark.
  void SaveToStream(TStream* Stream) const;
  /// Replaces the strings by the lines of a UTF-8 text file; raises EFOpenError when it cannot be opened.
  void LoadFromFile(const String& FileName);
  /// Writes Text to a file in UTF-8; raises EFCreateError when it cannot be written.
  void SaveToFile(const String& FileName) const;

  /// Copies the strings of another string list.
  void Assign(TPersistent* Source) override;
  /// Streams the strings as the defined property Strings, when they differ from the ancestor's.
  void DefineProperties(TFiler* Filer) override;

 protected:
  /// Told when the outer BeginUpdate begins (true) and when its EndUpdate ends (false).
  virtual void SetUpdateState(bool Updating) {}

 private:
  int FUpdateCount = 0;
};

/// The string list that holds its strings itself; raises EStringListError for an index out of range.
class TStringList : public TStrings {
  Q_OBJECT
 public:
  /// An empty list.
  Q_INVOKABLE TStringList() = default;
  /// The number of strings.
  int Count() const override { return int(FList.size()); }
  /// The string at Index; raises EStringListError out of range.
  String Get(int Index) const override;
  /// Replaces the string at Index; raises EStringListError out of range.
  void Put(int Index, const String& S) override;
  /// Inserts S before Index (0 to Count()); raises EStringListError out of range.
  void Insert(int Index, const String& S) override;
  /// Removes the string at Index; raises EStringListError out of range.
  void Delete(int Index) override;
  /// Removes every string.
  void Clear() override;
  /// Replaces the strings by Text's lines, reporting one change.
  void SetText(const String& Text) override;

  /// Raised after each change (once per BeginUpdate/EndUpdate bracket).
  TNotifyEvent OnChange;

 protected:
  /// Holds OnChange back while updates are open, and fires it once at the end if anything changed.
  void SetUpdateState(bool Updating) override;

 private:
  void CheckIndex(int Index, bool AllowEnd) const;
  void Changed();
  QStringList FList;
  bool FChangedWhileUpdating = false;
};
