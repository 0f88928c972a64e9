#pragma once
// Strings and the exception classes of the class library.
#include <QString>
#include <stdexcept>
#include <string>

/// The toolkit's string, Qt's Unicode string.
using String = QString;

/// Base of every error the toolkit raises; Message is what the user reads.
class Exception : public std::exception {
 public:
  /// Makes the error with the text the user reads.
  explicit Exception(const String& message) : FMessage(message), FUtf8(message.toStdString()) {}
  /// The error's text, as the user reads it.
  const String& Message() const { return FMessage; }
  /// The same text in UTF-8, for code that catches std::exception.
  const char* what() const noexcept override { return FUtf8.c_str(); }

 private:
  String FMessage;
  std::string FUtf8;
};

/// Declares the error class Name, derived from Base, with Base's constructors.
#define TK_EXCEPTION(Name, Base) \
  class Name : public Base {     \
   public:                       \
    using Base::Base;            \
  };

/// Reading from or writing to a stream failed.
TK_EXCEPTION(EStreamError, Exception)
/// An object text or binary stream could not be read.
TK_EXCEPTION(EReadError, EStreamError)
/// A stream could not be written.
TK_EXCEPTION(EWriteError, EStreamError)
/// A filer met something it cannot store or restore (a duplicate name, an unknown property).
TK_EXCEPTION(EFilerError, EStreamError)
/// A file could not be opened for reading.
TK_EXCEPTION(EFOpenError, EStreamError)
/// A file could not be created for writing.
TK_EXCEPTION(EFCreateError, EStreamError)
/// The parser met text that is not object text where it expected it.
TK_EXCEPTION(EParserError, Exception)
/// A stream names a class that is not registered.
TK_EXCEPTION(EClassNotFound, EFilerError)
/// A component cannot take a name or an owner (the name is invalid or taken).
TK_EXCEPTION(EComponentError, Exception)
/// The operation is not possible in the object's present state.
TK_EXCEPTION(EInvalidOperation, Exception)
/// A text does not convert to the number or value asked for.
TK_EXCEPTION(EConvertError, Exception)
/// An index or operation a string list cannot serve (out of range, a duplicate where none are allowed).
TK_EXCEPTION(EStringListError, Exception)

/// The decimal digits of value, with a minus sign when it is negative.
String IntToStr(long long value);
/// Raises EConvertError "'x' is not a valid integer value".
int StrToInt(const String& s);
/// The integer s stands for, or Default when it stands for none.
int StrToIntDef(const String& s, int Default);
/// Case-insensitive comparison, as the class library compares names.
bool SameText(const String& a, const String& b);
/// A letter or underscore, then letters, digits or underscores.
bool IsValidIdent(const String& s);
