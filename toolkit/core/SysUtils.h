#pragma once
// Strings and the exception classes of the class library.
#include <QString>
#include <stdexcept>
#include <string>

using String = QString;

// Base of every error the toolkit raises; Message is what the user reads.
class Exception : public std::exception {
 public:
  explicit Exception(const String& message) : FMessage(message), FUtf8(message.toStdString()) {}
  const String& Message() const { return FMessage; }
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

#define TK_EXCEPTION(Name, Base) \
  class Name : public Base {     \
   public:                       \
    using Base::Base;            \
  };

TK_EXCEPTION(EStreamError, Exception)
TK_EXCEPTION(EReadError, EStreamError)
TK_EXCEPTION(EWriteError, EStreamError)
TK_EXCEPTION(EFilerError, EStreamError)
TK_EXCEPTION(EFOpenError, EStreamError)
TK_EXCEPTION(EFCreateError, EStreamError)
TK_EXCEPTION(EParserError, Exception)
TK_EXCEPTION(EClassNotFound, EFilerError)
TK_EXCEPTION(EComponentError, Exception)
TK_EXCEPTION(EInvalidOperation, Exception)
TK_EXCEPTION(EConvertError, Exception)
TK_EXCEPTION(EStringListError, Exception)

String IntToStr(long long value);
// Raises EConvertError "'x' is not a valid integer value".
int StrToInt(const String& s);
int StrToIntDef(const String& s, int Default);
// Case-insensitive comparison, as the class library compares names.
bool SameText(const String& a, const String& b);
// A letter or underscore, then letters, digits or underscores.
bool IsValidIdent(const String& s);
