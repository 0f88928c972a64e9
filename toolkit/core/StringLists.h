#pragma once
// String lists: TStrings and TStringList.
#include <QStringList>

#include "toolkit/core/Classes.h"

class TStream;

// A list of strings. Text joins the lines with CRLF; streams and files hold
// the text in UTF-8. Streamed by the writer as the defined property
// "Strings" (so a memo's lines appear as Lines.Strings).
class TStrings : public TPersistent {
  Q_OBJECT
 public:
  TStrings() = default;
  virtual int Count() const = 0;
  virtual String Get(int Index) const = 0;
  virtual void Put(int Index, const String& S);
  virtual void Insert(int Index, const String& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  String Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const String& S) { Put(Index, S); }
  String operator[](int Index) const { return Get(Index); }
  int Add(const String& S);
  void AddStrings(const TStrings* Strings);
  // Case-insensitive, as the class library compares; -1 when absent.
  virtual int IndexOf(const String& S) const;
  bool Equals(const TStrings* Strings) const;

  String Text() const;
  // Splits at CRLF, CR or LF; a final line break adds no empty line.
  virtual void SetText(const String& Text);
  QStringList ToStringList() const;

  // Changes between the calls are reported once, at the outer EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream) const;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName) const;

  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

 protected:
  virtual void SetUpdateState(bool Updating) {}

 private:
  int FUpdateCount = 0;
};

class TStringList : public TStrings {
  Q_OBJECT
 public:
  Q_INVOKABLE TStringList() = default;
  int Count() const override { return int(FList.size()); }
  String Get(int Index) const override;
  void Put(int Index, const String& S) override;
  void Insert(int Index, const String& S) override;
  void Delete(int Index) override;
  void Clear() override;
  void SetText(const String& Text) override;

  // Raised after each change (once per BeginUpdate/EndUpdate bracket).
  TNotifyEvent OnChange;

 protected:
  void SetUpdateState(bool Updating) override;

 private:
  void CheckIndex(int Index, bool AllowEnd) const;
  void Changed();
  QStringList FList;
  bool FChangedWhileUpdating = false;
};
