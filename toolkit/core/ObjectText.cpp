/*
 * Converts between the binary component stream and its object text, with one recursive-descent
 * converter for each direction. BinaryToText walks the bytes and appends text, while TextToBinary
 * pulls one token at a time through Next() and appends bytes. Both follow the same grammar:
 * ConvertObject handles a record and its children, ConvertProperty a name and its value, and
 * ConvertValue calls itself for lists and collections, with a depth count against kMaxDepth
 * bounding the recursion. The stream functions at the end wrap the input in an InputRange, run a
 * converter, move the input to just behind what was used and then write the result. Errors leave
 * as exceptions.
 */
#include "toolkit/core/ObjectText.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "toolkit/core/Streaming.h"

// Both directions work on the input as one contiguous byte range and build
// the output in memory, which is written only when the conversion succeeded.

namespace {

using tk::kMaxDepth;

// The input from the stream's position to its end.
class InputRange {
 public:
  // FBegin and FEnd may point into this object's own FHold, so an InputRange must stay where it
  // was built: a copy would still point into the first one.
  explicit InputRange(TStream* s) : FStream(s), FStart(s->Position()) {
    // A memory stream is read in place without a copy, so its contents must not change while a
    // converter runs over the range.
    if (auto* ms = dynamic_cast<TMemoryStream*>(s)) {
      const std::int64_t size = ms->Size();
      // The minimum keeps the range empty when the position lies past the end: position 12 in a
      // stream of 10 bytes gives FBegin == FEnd.
      FBegin = reinterpret_cast<const unsigned char*>(ms->Memory()) + std::min(FStart, size);
      FEnd = reinterpret_cast<const unsigned char*>(ms->Memory()) + size;
    } else {
      // Other streams are read whole from the current position on, which leaves them at their end
      // until Consumed() sets the position. A position past the end counts as zero bytes.
      const std::int64_t n = std::max<std::int64_t>(0, s->Size() - FStart);
      FHold.resize(size_t(n));
      s->ReadBuffer(FHold.data(), n);
      FBegin = reinterpret_cast<const unsigned char*>(FHold.data());
      FEnd = FBegin + n;
    }
  }
  const unsigned char* begin() const { return FBegin; }
  const unsigned char* end() const { return FEnd; }
  // p has to lie within the range. The offset is counted from FBegin: a range that began at stream
  // position 100 and used 40 bytes leaves the stream at 140.
  void Consumed(const unsigned char* p) { FStream->SetPosition(FStart + (p - FBegin)); }

 private:
  TStream* FStream;
  std::int64_t FStart;
  // Owns the bytes when the stream is not a memory stream, and stays empty otherwise.
  std::string FHold;
  const unsigned char* FBegin = nullptr;
  const unsigned char* FEnd = nullptr;
};

// The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
// run out of room and its error code needs no look. to_chars writes no terminator, hence the
// length from r.ptr.
void AppendInt(std::string& out, std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, size_t(r.ptr - buf));
}

// 16 significant decimal digits and the decimal exponent of v (v finite).
void DecimalDigits(long double v, std::string& digits, int& exp) {
  char buf[64];
  // Precision 15 means one digit before the point and 15 behind it. 1234.5 becomes
  // 1.234500000000000e+03, which gives the digits 1234500000000000 and exponent 3. When rounding
  // carries into a new digit, the exponent is read from the same text and so agrees with the
  // digits.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 15);
  const char* e = std::find(buf, r.ptr, 'e');
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  exp = 0;
  // from_chars takes a minus sign but no plus, so a plus is stepped over: e+03 is read from 03,
  // e-05 from -05.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp);
}

// Scientific form of the general format: 1.7E308, 1E-7.
void AppendScientific(std::string& out, std::string digits, int exp) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The caller has to pass at least one digit. The loop above keeps the last one, so a lone 0
  // would survive as well.
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'E';
  AppendInt(out, exp);
}

// Has to run before the digit code, because the text that to_chars makes for these values has no
// exponent to search for. Returns true when the value has been written and the caller is done.
bool AppendSpecial(std::string& out, long double v) {
  if (std::isnan(v)) out += "NAN";
  else if (std::isinf(v)) out += v < 0 ? "-INF" : "INF";
  else return false;
  return true;
}

// The extended value as the class library writes it: fixed point with 18
// decimals of a 16-digit rounding, scientific beyond 16 integer digits.
void AppendFixed(std::string& out, long double v) {
  if (AppendSpecial(out, v)) return;
  // signbit also sees the sign of a negative zero, so that one is written with its minus. From
  // here on the code works with the absolute value.
  if (std::signbit(v)) out += '-';
  if (v == 0) {
    out += "0.000000000000000000";
    return;
  }
  std::string digits;
  int exp;
  DecimalDigits(v, digits, exp);
  // 1E15 still has 16 integer digits and stays in fixed point; 1E16 is the first power of ten to
  // go scientific.
  if (exp >= 16) {
    AppendScientific(out, digits, exp);
    return;
  }
  // At exponent -3 there are two zeros after the point and then 16 digits, which fills the 18
  // decimals exactly. At -4 it would take 19.
  if (exp < -3) {
    // More decimals than 18 would be needed: round at the 18th.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 18);
    out.append(buf, size_t(r.ptr - buf));
    return;
  }
  // 0.25 has exponent -1: no zeros after the point, 16 digits, then two zeros of padding. 0.0025
  // has exponent -3: two zeros, 16 digits and no padding.
  if (exp < 0) {
    out += "0.";
    out.append(size_t(-exp - 1), '0');
    out += digits;
    out.append(size_t(18 - (-exp - 1) - 16), '0');
    return;
  }
  // 1234.5 has exponent 3: four integer digits, the other 12 digits behind the point, then 18 - 12
  // = 6 zeros.
  out.append(digits, 0, size_t(exp + 1));
  out += '.';
  out.append(digits, size_t(exp + 1), std::string::npos);
  out.append(size_t(18 - (15 - exp)), '0');
}

// The general format with 15 significant digits (FloatToStr).
void AppendGeneral(std::string& out, long double v) {
  if (AppendSpecial(out, v)) return;
  // Unlike AppendFixed, this form drops the sign of a negative zero and writes a plain 0.
  if (std::signbit(v) && v != 0) out += '-';
  if (v == 0) {
    out += '0';
    return;
  }
  char buf[64];
  // Precision 14 gives the 15 significant digits: one before the point, 14 behind it.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  const char* e = std::find(buf, r.ptr, 'e');
  std::string digits;
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  int exp = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp);
  // 0.00001 has exponent -5 and is written out, while 0.000001 becomes 1E-6. At the upper end 1E14
  // is written out and 1E15 is not.
  if (exp >= 15 || exp < -5) {
    AppendScientific(out, digits, exp);
    return;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // For 0.025 the digits are 25 and the exponent is -2, so one zero goes between the point and the
  // digits.
  if (exp < 0) {
    out += "0.";
    out.append(size_t(-exp - 1), '0');
    out += digits;
    return;
  }
  // A whole number gets back the zeros that were stripped: 1200 has digits 12 and exponent 3, so 3
  // + 1 - 2 = 2 zeros follow.
  if (int(digits.size()) <= exp + 1) {
    out += digits;
    out.append(size_t(exp + 1 - int(digits.size())), '0');
    return;
  }
  out.append(digits, 0, size_t(exp + 1));
  out += '.';
  out.append(digits, size_t(exp + 1), std::string::npos);
}

// ---------------------------------------------------------------- binary to text

class BinaryToText {
 public:
  // The bytes are borrowed, not copied, and have to outlive the converter. An instance is meant
  // for one Run().
  BinaryToText(const unsigned char* p, const unsigned char* end) : P(p), End(end) {}

  void Run() {
    Need(4);
    if (std::memcmp(P, "TPF0", 4) != 0) throw EReadError(QStringLiteral("Invalid stream format"));
    P += 4;
    ConvertObject(0);
  }

  // The read position. It is public because after Run() it tells the caller where the record
  // ended.
  const unsigned char* P;
  const unsigned char* End;
  std::string Out;

 private:
  // The indentation level of the output, raised and lowered in pairs. It is separate from the
  // depth arguments, which limit recursion. An exception leaves it raised, which does not matter
  // as the converter is then given up.
  int Nest = 0;

  [[noreturn]] static void ReadError() { throw EReadError(QStringLiteral("Stream read error")); }
  [[noreturn]] static void FormatError() { throw EReadError(QStringLiteral("Invalid stream format")); }

  // Guards each read of the input. Negative lengths from a damaged stream are refused here too.
  // Comparing the bytes left with n avoids forming a pointer beyond the end.
  void Need(std::int64_t n) const {
    if (n < 0 || End - P < n) ReadError();
  }
  unsigned char Byte() {
    Need(1);
    return *P++;
  }
  unsigned char Peek() const {
    Need(1);
    return *P;
  }
  // Copies the bytes because a value can start at an odd address in the stream. They are taken in
  // the machine's own byte order.
  template <class T>
  T Get() {
    Need(sizeof(T));
    T v;
    std::memcpy(&v, P, sizeof(T));
    P += sizeof(T);
    return v;
  }
  // A short string: (pointer, length).
  std::pair<const char*, int> Str() {
    // The result points into the input and has no terminator, so it must be used together with its
    // length of 0 to 255.
    const int n = Byte();
    Need(n);
    const char* s = reinterpret_cast<const char*>(P);
    P += n;
    return {s, n};
  }
  void Indent() { Out.append(size_t(Nest) * 2, ' '); }
  void NewLine() {
    Out += "\r\n";
    Indent();
  }
  // Looks without consuming; ListEnd() then takes the marker. At the end of the data Peek()
  // raises, so a list that lacks its marker ends in an error and not in an endless loop.
  bool EndOfList() const { return Peek() == vaNull; }
  void ListEnd() {
    if (Byte() != vaNull) FormatError();
  }
  // Reads the child position behind a prefix. A tag other than the four integer sizes is a format
  // error.
  std::int64_t Integer() {
    switch (Byte()) {
      case vaInt8: return Get<std::int8_t>();
      case vaInt16: return Get<std::int16_t>();
      case vaInt32: return Get<std::int32_t>();
      case vaInt64: return Get<std::int64_t>();
      default: FormatError();
    }
  }

  void ConvertObject(int depth) {
    if (depth > kMaxDepth) FormatError();
    int flags = 0;
    std::int64_t pos = 0;
    // A record starts either with the length byte of its class name or with a prefix byte whose
    // upper half is F. In the lower half, 1 means inherited, 2 that a position follows and 4
    // inline: F3 is an inherited object with a position.
    if ((Peek() & 0xF0) == 0xF0) {
      flags = Byte() & 0x0F;
      if (flags & 2) pos = Integer();
    }
    auto cls = Str();
    auto name = Str();
    Indent();
    if (flags & 1) Out += "inherited ";
    else if (flags & 4) Out += "inline ";
    else Out += "object ";
    // The stream holds the class before the name, the text shows the name first. An object without
    // a name is written as its class alone, with no colon.
    if (name.second > 0) {
      Out.append(name.first, size_t(name.second));
      Out += ": ";
    }
    Out.append(cls.first, size_t(cls.second));
    if (flags & 2) {
      Out += " [";
      AppendInt(Out, pos);
      Out += ']';
    }
    Out += "\r\n";
    // Properties come first and are closed by one null marker, then the child records, closed by a
    // second one. Both are written one level deeper than the object line.
    ++Nest;
    while (!EndOfList()) ConvertProperty(depth);
    ListEnd();
    while (!EndOfList()) ConvertObject(depth + 1);
    ListEnd();
    --Nest;
    Indent();
    Out += "end\r\n";
  }

  // The name can be a dotted path and is copied as it stands. The indentation is written here, but
  // the line end only after the value, since a value may spread over several lines.
  void ConvertProperty(int depth) {
    Indent();
    auto name = Str();
    Out.append(name.first, size_t(name.second));
    Out += " = ";
    ConvertValue(depth + 1);
    Out += "\r\n";
  }

  // Quoted runs of the characters that may stand there, #nnn for the
  // others; after 64 characters of the value a line ends with " +".
  template <class Unit, class Plain>
  void WriteQuoted(const Unit* s, int len, Plain plain) {
    if (len == 0) {
      Out += "''";
      return;
    }
    const int lineLength = 64;
    // One more level, so that continued lines stand deeper than the property they belong to.
    ++Nest;
    // A value of more than 64 units starts on a line of its own below the property name.
    if (len > lineLength) NewLine();
    // i is the next unit to write, k the first unit of the current output line. Their difference
    // counts units of the value, not printed characters, so a line full of #nnn can be much longer
    // than 64 columns.
    int i = 0, k = 0;
    do {
      bool lineBreak = false;
      if (plain(s[i])) {
        const int j = i;
        do ++i;
        while (i < len && plain(s[i]) && i - k < lineLength);
        if (i - k >= lineLength) {
          lineBreak = true;
          // A line never ends inside a UTF-8 sequence.
          int b = i;
          while (sizeof(Unit) == 1 && b > j + 1 && b < len && (std::uint32_t(s[b]) & 0xC0) == 0x80) --b;
          // Takes over the cut found by stepping back. If a two-byte character occupies units 63
          // and 64 of a line that starts at 0, b goes from 64 to 63 and the character moves whole
          // to the next line. At least one unit of the run is kept, so the loop always moves on.
          if (b > j + 1 || (sizeof(Unit) == 1 && b < len && (std::uint32_t(s[b]) & 0xC0) != 0x80)) i = b;
        }
        Out += '\'';
        for (int x = j; x < i; ++x) Out += char(s[x]);
        Out += '\'';
      } else {
        // Quoted runs and numbers follow each other without a separator, as in 'A'#13#10'B'.
        Out += '#';
        AppendInt(Out, std::int64_t(s[i]));
        ++i;
        if (i - k >= lineLength) lineBreak = true;
      }
      // The plus sign means that more follows, so none is written when the break falls on the very
      // end of the value.
      if (lineBreak && i < len) {
        Out += " +";
        NewLine();
        k = i;
      }
    } while (i < len);
    --Nest;
  }

  void WriteNarrow(const unsigned char* s, int len) {
    // A quote is not plain either and comes out as #39. Bytes from 128 up go between the quotes
    // unchanged.
    WriteQuoted(s, len, [](unsigned char c) { return c >= ' ' && c != '\''; });
  }
  void WriteWide(const std::u16string& w) {
    // Anything beyond ASCII is written as the number of its UTF-16 unit, such as #233, and a
    // character outside the basic plane as two numbers. This is what makes the narrowing to char
    // in WriteQuoted lossless.
    WriteQuoted(w.data(), int(w.size()), [](char16_t c) { return c >= u' ' && c != u'\'' && c <= 127; });
  }

  void ConvertValue(int depth) {
    if (depth > kMaxDepth) FormatError();
    const unsigned char t = Byte();
    switch (t) {
      case vaList:
        // Each element goes on its own line, one level deeper; the closing bracket follows the
        // last element directly.
        Out += '(';
        ++Nest;
        while (!EndOfList()) {
          NewLine();
          ConvertValue(depth + 1);
        }
        ListEnd();
        --Nest;
        Out += ')';
        return;
      case vaInt8: AppendInt(Out, Get<std::int8_t>()); return;
      case vaInt16: AppendInt(Out, Get<std::int16_t>()); return;
      case vaInt32: AppendInt(Out, Get<std::int32_t>()); return;
      case vaInt64: AppendInt(Out, Get<std::int64_t>()); return;
      case vaExtended: {
        Need(10);
        const long double v = ExtendedToDouble(P);
        P += 10;
        AppendFixed(Out, v);
        return;
      }
      // Written like an extended value, so the text does not tell the two apart, and a finite
      // double comes back from the text as vaExtended.
      case vaDouble: AppendFixed(Out, Get<double>()); return;
      case vaSingle:
        AppendGeneral(Out, Get<float>());
        Out += 's';
        return;
      case vaCurrency:
        AppendGeneral(Out, (long double)Get<std::int64_t>());
        Out += 'c';
        return;
      case vaDate:
        AppendGeneral(Out, Get<double>());
        Out += 'd';
        return;
      case vaString: {
        const int n = Byte();
        Need(n);
        WriteNarrow(P, n);
        P += n;
        return;
      }
      case vaLString: {
        const std::int32_t n = Get<std::int32_t>();
        Need(n);
        WriteNarrow(P, n);
        P += n;
        return;
      }
      case vaWString: {
        const std::int32_t n = Get<std::int32_t>();
        // The product is formed in 64 bits, so a large count cannot overflow, and it is checked
        // before the string is allocated: a damaged length raises instead of claiming memory.
        Need(std::int64_t(n) * 2);
        std::u16string w(size_t(n), u'\0');
        std::memcpy(w.data(), P, size_t(n) * 2);
        P += std::int64_t(n) * 2;
        WriteWide(w);
        return;
      }
      case vaUTF8String: {
        const std::int32_t n = Get<std::int32_t>();
        Need(n);
        // Decoded to UTF-16 and written in the wide form. Read back, a text with characters above
        // 127 becomes vaWString and a plain ASCII one a narrow string.
        const QString s = QString::fromUtf8(reinterpret_cast<const char*>(P), n);
        P += n;
        WriteWide(s.toStdU16String());
        return;
      }
      case vaIdent: {
        auto s = Str();
        Out.append(s.first, size_t(s.second));
        return;
      }
      case vaFalse: Out += "False"; return;
      case vaTrue: Out += "True"; return;
      case vaNil: Out += "nil"; return;
      case vaNull: Out += "Null"; return;
      case vaBinary: {
        static const char hex[] = "0123456789ABCDEF";
        std::int32_t n = Get<std::int32_t>();
        Need(n);
        Out += '{';
        ++Nest;
        // Fewer than 32 bytes stay on the property's line. From 32 up each line holds 32 bytes as
        // 64 hex digits: 40 bytes give one line of 32 and one of 8.
        const bool multiLine = n >= 32;
        while (n > 0) {
          if (multiLine) NewLine();
          const int k = std::min<std::int32_t>(n, 32);
          for (int i = 0; i < k; ++i) {
            Out += hex[P[i] >> 4];
            Out += hex[P[i] & 15];
          }
          P += k;
          n -= k;
        }
        --Nest;
        Out += '}';
        return;
      }
      case vaSet: {
        Out += '[';
        bool first = true;
        // The names run until one of length zero, which serves as the end mark of the set.
        for (auto s = Str(); s.second > 0; s = Str()) {
          if (!first) Out += ", ";
          Out.append(s.first, size_t(s.second));
          first = false;
        }
        Out += ']';
        return;
      }
      case vaCollection:
        Out += '<';
        ++Nest;
        while (!EndOfList()) {
          NewLine();
          Out += "item";
          const unsigned char n = Peek();
          // An item may carry a number before its property list. A 64-bit integer is not accepted
          // there and fails the vaList check below.
          if (n == vaInt8 || n == vaInt16 || n == vaInt32) {
            Out += " [";
            ConvertValue(depth + 1);
            Out += ']';
          }
          Out += "\r\n";
          if (Byte() != vaList) FormatError();
          // The item's properties stand one level deeper than the word item, and the closing end
          // returns to the level of item.
          ++Nest;
          while (!EndOfList()) ConvertProperty(depth + 1);
          ListEnd();
          --Nest;
          Indent();
          Out += "end";
        }
        ListEnd();
        --Nest;
        Out += '>';
        return;
      default: FormatError();
    }
  }
};

// ---------------------------------------------------------------- text to binary

enum Token { tEOF, tSymbol, tString, tInteger, tFloat, tChar };

// strtold follows the process's locale: with a decimal comma it would stop at the point of 1.5.
// The C locale is made once on first use and kept for the life of the process.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return loc;
}

// Works with one token of look-ahead. Run() loads the first token; a Convert method starts with
// its first token loaded and returns with the token after its construct loaded. ConvertBinary is
// the exception: it reads characters itself, and its caller fetches the next token.
class TextToBinary {
 public:
  TextToBinary(const unsigned char* p, const unsigned char* end, int firstLine = 1)
      : P(p), End(end), Line(firstLine), TokLine(firstLine) {
    // A UTF-8 byte order mark is skipped here, as its first byte would otherwise count as the
    // start of an identifier.
    if (End - P >= 3 && P[0] == 0xEF && P[1] == 0xBB && P[2] == 0xBF) P += 3;
    // The input may hold many blocks after this one (a paste converts them
    // one by one): a large reservation for each would only be given back.
    Out.reserve(std::min<size_t>(size_t(End - P) / 2, 1 << 14) + 64);
  }

  void Run() {
    Out += "TPF0";
    Next();
    ConvertObject(0);
  }

  // The scan position, already behind the current token. To go on after the block a caller needs
  // TokenStart, since P has moved past the token that follows END.
  const unsigned char* P;
  const unsigned char* End;
  // Where the token after the block starts.
  const unsigned char* TokenStart = nullptr;
  std::string Out;

 private:
  // Says which of the value fields is current: TokChar for tChar, TokInt for tInteger, TokFloat
  // for tFloat, Units and Wide for tString. The others keep values of earlier tokens.
  Token Tok = tEOF;
  char TokChar = 0;
  // The token's spelling within the input, borrowed and gone with the next call of Next(); a name
  // needed longer must be copied first.
  const unsigned char* TokBegin = nullptr;
  const unsigned char* TokEnd = nullptr;
  int Line = 1;
  // The line on which the current token starts, used in error messages. Line belongs to the scan
  // position.
  int TokLine = 1;
  std::int64_t TokInt = 0;
  long double TokFloat = 0;
  // A string token: its code units, whether a #nnn above 127 made it wide.
  std::u16string Units;
  bool Wide = false;

  [[noreturn]] void Error(const QString& what) const {
    throw EParserError(QStringLiteral("%1 on line %2").arg(what).arg(TokLine));
  }
  [[noreturn]] void Expected(const char* what) const { Error(QStringLiteral("%1 expected").arg(QLatin1String(what))); }

  // One look-up per character: a paste converts hundreds of kilobytes.
  enum : unsigned char { kIdentStart = 1, kDigit = 2 };
  // Bytes from 128 up count as identifier starts, so a UTF-8 name forms one token without being
  // decoded.
  static constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80) t[size_t(c)] = kIdentStart;
      if (c >= '0' && c <= '9') t[size_t(c)] = kDigit;
    }
    return t;
  }();
  static bool IsIdentStart(unsigned char c) { return kClasses[c] & kIdentStart; }
  static bool IsIdentChar(unsigned char c) { return kClasses[c] & (kIdentStart | kDigit); }
  static bool IsDigit(unsigned char c) { return kClasses[c] & kDigit; }
  // The -1 for other characters also ends the digit loop in ScanHex.
  static int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  void SkipBlanks() {
    while (P < End) {
      const unsigned char c = *P;
      // Most blanks are the indentation's.
      if (c == ' ') {
        ++P;
        continue;
      }
      // Lines are counted at the line feed alone, so CR LF counts once. Quoted strings may not
      // contain a line feed, so this is the one place that counts.
      if (c == '\n') ++Line;
      else if (c != '\t' && c != '\r') return;
      ++P;
    }
  }

  void Next() {
    SkipBlanks();
    TokLine = Line;
    TokenStart = P;
    TokBegin = P;
    if (P >= End) {
      Tok = tEOF;
      return;
    }
    const unsigned char c = *P;
    // A point belongs to the symbol when an identifier start follows: Font.Name is one token,
    // while in "end." the point is a token of its own.
    if (IsIdentStart(c)) {
      ++P;
      while (P < End && (IsIdentChar(*P) || (*P == '.' && P + 1 < End && IsIdentStart(P[1])))) ++P;
      Tok = tSymbol;
    } else if (c == '\'' || c == '#') {
      ScanString();
    } else if (IsDigit(c) || (c == '-' && P + 1 < End && IsDigit(P[1]))) {
      ScanNumber();
    } else if (c == '$') {
      ScanHex();
    } else {
      // Anything else becomes a token of one byte: brackets, = and +, and also a minus without a
      // digit behind it. The parser decides whether it fits.
      ++P;
      Tok = tChar;
      TokChar = char(c);
    }
    TokEnd = P;
  }

  void ScanString() {
    Units.clear();
    Wide = false;
    // Quoted runs and #nnn that touch are joined into one token: 'A'#13'B' gives three units. A
    // blank ends the token.
    while (P < End) {
      if (*P == '\'') {
        ++P;
        for (;;) {
          // A string has to close on its own line; longer ones are continued with + between
          // tokens.
          if (P >= End || *P == '\n' || *P == '\r') Error(QStringLiteral("Invalid string constant"));
          if (*P == '\'') {
            // Two quotes in a row inside a string stand for one.
            if (P + 1 < End && P[1] == '\'') {
              Units += u'\'';
              P += 2;
              continue;
            }
            ++P;
            break;
          }
          // Characters between quotes are taken byte by byte.
          Units += char16_t(*P++);
        }
      } else if (*P == '#') {
        ++P;
        std::uint32_t v = 0;
        while (P < End && IsDigit(*P)) {
          v = std::min<std::uint32_t>(v * 10 + std::uint32_t(*P - '0'), 0x7FFFFFFF);
          ++P;
        }
        if (v > 0xFFFF) v = 0;
        // Bytes above 127 between quotes do not make the string wide: a UTF-8 character such as C3
        // A9 stays two units that are written back as the same two bytes.
        if (v > 127) Wide = true;
        Units += char16_t(v);
      } else {
        break;
      }
    }
    Tok = tString;
  }

  void ScanNumber() {
    const unsigned char* start = P;
    const bool negative = *P == '-';
    if (negative) ++P;
    bool isFloat = false;
    std::uint64_t v = 0;
    bool overflow = false;
    while (P < End && IsDigit(*P)) {
      const unsigned d = unsigned(*P - '0');
      // Tested before the step, while v is still exact. With v = 1844674407370955161 a further
      // digit 5 just reaches the 64-bit maximum, and a 6 is one too many.
      if (v > (UINT64_MAX - d) / 10) overflow = true;
      v = v * 10 + d;
      ++P;
    }
    if (P < End && *P == '.') {
      isFloat = true;
      ++P;
      while (P < End && IsDigit(*P)) ++P;
    }
    if (P < End && (*P == 'e' || *P == 'E')) {
      isFloat = true;
      ++P;
      if (P < End && (*P == '+' || *P == '-')) ++P;
      // An e without digits is refused here; strtold would quietly stop before it.
      if (P >= End || !IsDigit(*P)) Error(QStringLiteral("Invalid numeric value"));
      while (P < End && IsDigit(*P)) ++P;
    }
    const unsigned char* numEnd = P;
    if (P < End && (*P == 's' || *P == 'S' || *P == 'c' || *P == 'C' || *P == 'd' || *P == 'D')) {
      // The type suffixes of single, currency and date values; the value
      // is written as an extended one all the same.
      isFloat = true;
      ++P;
    }
    if (isFloat) {
      char buf[128];
      // The type suffix lies behind numEnd and is left out. strtold needs a terminated text, so up
      // to 127 characters are copied to the stack and longer ones to a string.
      const size_t n = size_t(numEnd - start);
      std::string big;
      const char* text;
      if (n < sizeof buf) {
        std::memcpy(buf, start, n);
        buf[n] = 0;
        text = buf;
      } else {
        big.assign(reinterpret_cast<const char*>(start), n);
        text = big.c_str();
      }
      // strtold sets errno on failure but does not clear it on success. It also reports underflow
      // as ERANGE; such a value is not infinite and is accepted.
      errno = 0;
      TokFloat = strtold_l(text, nullptr, CLocale());
      // Beyond the extended range there is no value the text could show again.
      if (errno == ERANGE && std::isinf(TokFloat)) Error(QStringLiteral("Invalid numeric value"));
      Tok = tFloat;
      return;
    }
    // Checked after the float branch on purpose: a float with many digits was parsed from its text
    // and does not use v.
    if (overflow) Error(QStringLiteral("Invalid numeric value"));
    // The negation is done unsigned, where it cannot overflow: for -9223372036854775808, 0 - v is
    // again 2 to the 63rd and converts to the lowest value.
    TokInt = negative ? std::int64_t(0 - v) : std::int64_t(v);
    Tok = tInteger;
  }

  void ScanHex() {
    ++P;
    std::uint64_t v = 0;
    int digits = 0;
    while (P < End && HexValue(*P) >= 0) {
      v = (v << 4) | std::uint64_t(HexValue(*P));
      ++P;
      ++digits;
    }
    // Sixteen digits fill the 64 bits, so $FFFFFFFFFFFFFFFF is -1. More digits would have been
    // shifted out, and the count catches that.
    if (digits == 0 || digits > 16) Error(QStringLiteral("Invalid numeric value"));
    TokInt = std::int64_t(v);
    Tok = tInteger;
  }

  // Compares without regard to case and without making a string. The argument has to be given in
  // upper-case ASCII, as only the token's letters are folded.
  bool IsSymbol(const char* upper) const {
    if (Tok != tSymbol) return false;
    const size_t n = std::strlen(upper);
    if (size_t(TokEnd - TokBegin) != n) return false;
    for (size_t i = 0; i < n; ++i) {
      unsigned char c = TokBegin[i];
      if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
      if (c != static_cast<unsigned char>(upper[i])) return false;
    }
    return true;
  }
  bool IsChar(char c) const { return Tok == tChar && TokChar == c; }
  void CheckChar(char c) const {
    if (!IsChar(c)) Error(QStringLiteral("'%1' expected").arg(QLatin1Char(c)));
  }
  void CheckSymbol() const {
    if (Tok != tSymbol) Error(QStringLiteral("Identifier expected"));
  }

  void Byte(unsigned char b) { Out += char(b); }
  void ShortStr(const unsigned char* s, size_t n) {
    // The length is stored in one byte, and it counts bytes, not characters.
    if (n > 255) Error(QStringLiteral("Identifier too long"));
    Out += char(n);
    Out.append(reinterpret_cast<const char*>(s), n);
  }
  void ShortStr(const std::string& s) { ShortStr(reinterpret_cast<const unsigned char*>(s.data()), s.size()); }
  template <class T>
  void Raw(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    Out.append(b, sizeof(T));
  }
  // Picks the smallest tag that holds the value: 127 goes out as vaInt8, 128 as vaInt16 and 40000
  // as vaInt32.
  void Integer(std::int64_t v) {
    if (v >= -128 && v <= 127) {
      Byte(vaInt8);
      Raw(std::int8_t(v));
    } else if (v >= -32768 && v <= 32767) {
      Byte(vaInt16);
      Raw(std::int16_t(v));
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
      Byte(vaInt32);
      Raw(std::int32_t(v));
    } else {
      Byte(vaInt64);
      Raw(v);
    }
  }

  // A name, dotted or not (Font.Name, Form1.Button1: one token).
  std::string DottedSymbol() {
    CheckSymbol();
    // Copied before Next() moves TokBegin and TokEnd to the following token.
    std::string name(reinterpret_cast<const char*>(TokBegin), size_t(TokEnd - TokBegin));
    Next();
    return name;
  }

  void ConvertObject(int depth) {
    if (depth > kMaxDepth) Error(QStringLiteral("Nesting too deep"));
    int flags = 0;
    // The flags are the lower bits of the binary prefix: 1 inherited, 4 inline, and 2 is added
    // below when a position is given.
    if (IsSymbol("INHERITED")) flags = 1;
    else if (IsSymbol("INLINE")) flags = 4;
    else if (!IsSymbol("OBJECT")) Expected("OBJECT");
    Next();
    CheckSymbol();
    // The first identifier is taken for the class until a colon shows that it was the name.
    // "object Button1: TButton" yields both, "object TButton" leaves the name empty.
    std::string cls(reinterpret_cast<const char*>(TokBegin), size_t(TokEnd - TokBegin));
    std::string name;
    Next();
    if (IsChar(':')) {
      Next();
      CheckSymbol();
      name = cls;
      cls.assign(reinterpret_cast<const char*>(TokBegin), size_t(TokEnd - TokBegin));
      Next();
    }
    std::int64_t pos = 0;
    if (IsChar('[')) {
      Next();
      if (Tok != tInteger) Error(QStringLiteral("Number expected"));
      pos = TokInt;
      Next();
      CheckChar(']');
      Next();
      flags |= 2;
    }
    if (flags) {
      Byte(std::uint8_t(0xF0 | flags));
      if (flags & 2) Integer(pos);
    } else if (cls.size() >= 0xF0) {
      // Its length byte would read back as the prefix of an inherited or
      // inline object.
      Error(QStringLiteral("Identifier too long"));
    }
    ShortStr(cls);
    ShortStr(name);
    // Properties have to stand before the first child object: once this loop has ended, the next
    // one accepts nothing but objects until END.
    while (!IsSymbol("END") && !IsSymbol("OBJECT") && !IsSymbol("INHERITED") && !IsSymbol("INLINE"))
      ConvertProperty(depth);
    Byte(vaNull);
    while (!IsSymbol("END")) ConvertObject(depth + 1);
    Byte(vaNull);
    // Steps over END. For the outermost object this sets TokenStart to whatever follows the block.
    Next();
  }

  void ConvertProperty(int depth) {
    ShortStr(DottedSymbol());
    CheckChar('=');
    Next();
    ConvertValue(depth + 1);
  }

  void WriteStringValue() {
    // A copy, because the next string token overwrites Units and Wide.
    std::u16string all = Units;
    bool wide = Wide;
    Next();
    while (IsChar('+')) {
      Next();
      if (Tok != tString) Error(QStringLiteral("String expected"));
      all += Units;
      wide = wide || Wide;
      Next();
    }
    // One wide piece makes the whole joined value wide, so the pieces end up in a single
    // vaWString.
    if (wide) {
      Byte(vaWString);
      Raw(std::int32_t(all.size()));
      for (char16_t u : all) Raw(std::uint16_t(u));
      return;
    }
    if (all.size() <= 255) {
      Byte(vaString);
      Byte(std::uint8_t(all.size()));
    } else {
      Byte(vaLString);
      Raw(std::int32_t(all.size()));
    }
    // Without a wide piece each unit came from a single byte or from a #nnn up to 127, so the cast
    // to char loses nothing.
    for (char16_t u : all) Out += char(u);
  }

  void ConvertBinary() {
    // {hex pairs}, blanks allowed between pairs.
    Byte(vaBinary);
    // The length is not known until the closing brace, so four bytes are reserved here and filled
    // in at the end. An index is kept, not a pointer, since Out may move as it grows.
    const size_t lenAt = Out.size();
    Raw(std::int32_t(0));
    for (;;) {
      // Reads characters and not tokens, because hex such as 4E or 12 would scan as numbers or
      // names. P stands right behind the opening brace at this point.
      SkipBlanks();
      if (P >= End) Error(QStringLiteral("Invalid binary value"));
      if (*P == '}') {
        ++P;
        break;
      }
      const int hi = HexValue(*P);
      // The two digits of a pair have to touch; a blank or the end of the input between them is an
      // error.
      const int lo = P + 1 < End ? HexValue(P[1]) : -1;
      if (hi < 0 || lo < 0) Error(QStringLiteral("Invalid binary value"));
      Out += char((hi << 4) | lo);
      P += 2;
    }
    const std::int32_t n = std::int32_t(Out.size() - lenAt - 4);
    std::memcpy(&Out[lenAt], &n, 4);
  }

  void ConvertValue(int depth) {
    if (depth > kMaxDepth) Error(QStringLiteral("Nesting too deep"));
    switch (Tok) {
      case tString: WriteStringValue(); return;
      case tSymbol: {
        const std::string id = DottedSymbol();
        // The length is compared first because IsSymbolText relies on it.
        if (id.size() == 4 && (IsSymbolText(id, "TRUE"))) Byte(vaTrue);
        else if (id.size() == 5 && IsSymbolText(id, "FALSE")) Byte(vaFalse);
        else if (id.size() == 3 && IsSymbolText(id, "NIL")) Byte(vaNil);
        else {
          Byte(vaIdent);
          ShortStr(id);
        }
        return;
      }
      case tInteger:
        Integer(TokInt);
        Next();
        return;
      case tFloat: {
        std::uint8_t ext[10];
        DoubleToExtended(TokFloat, ext);
        Byte(vaExtended);
        Out.append(reinterpret_cast<const char*>(ext), 10);
        Next();
        return;
      }
      // The characters that open a bracketed value are handled in the second switch, which only
      // this case reaches, so TokChar is current there.
      case tChar: break;
      case tEOF: Error(QStringLiteral("Invalid property value"));
    }
    switch (TokChar) {
      case '[':
        Next();
        Byte(vaSet);
        if (!IsChar(']')) {
          // A name has to follow each comma, so a trailing comma before the bracket is refused.
          for (;;) {
            CheckSymbol();
            ShortStr(TokBegin, size_t(TokEnd - TokBegin));
            Next();
            if (IsChar(']')) break;
            CheckChar(',');
            Next();
          }
        }
        // The empty name that closes the set.
        Byte(0);
        Next();
        return;
      case '(':
        Next();
        Byte(vaList);
        // Elements are separated by blanks alone. Without the test for the end of the text the
        // message would not name the missing bracket.
        while (!IsChar(')')) {
          if (Tok == tEOF) Error(QStringLiteral("')' expected"));
          ConvertValue(depth + 1);
        }
        Byte(vaNull);
        Next();
        return;
      case '{':
        ConvertBinary();
        Next();
        return;
      case '<':
        Next();
        Byte(vaCollection);
        while (!IsChar('>')) {
          // Also reached when the text ends inside the collection, which is reported as a missing
          // item.
          if (!IsSymbol("ITEM")) Expected("item");
          Next();
          if (IsChar('[')) {
            Next();
            if (Tok != tInteger) Error(QStringLiteral("Number expected"));
            Integer(TokInt);
            Next();
            CheckChar(']');
            Next();
          }
          // Written for an item without properties as well, since the binary form expects a list
          // behind the optional number.
          Byte(vaList);
          while (!IsSymbol("END")) ConvertProperty(depth + 1);
          Byte(vaNull);
          Next();
        }
        Byte(vaNull);
        Next();
        return;
      default: Error(QStringLiteral("Invalid property value"));
    }
  }

  // Walks the length of s, so the caller must have checked that both texts are equally long.
  static bool IsSymbolText(const std::string& s, const char* upper) {
    for (size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (c != upper[i]) return false;
    }
    return true;
  }
};

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  InputRange in(Input);
  BinaryToText conv(in.begin(), in.end());
  conv.Run();
  // conv.P stands behind the final null marker of the record, so several records in one stream can
  // be converted by repeated calls.
  in.Consumed(conv.P);
  Output->WriteBuffer(conv.Out.data(), std::int64_t(conv.Out.size()));
}

void ObjectTextToBinary(TStream* Input, TStream* Output, int FirstLine) {
  InputRange in(Input);
  TextToBinary conv(in.begin(), in.end(), FirstLine);
  conv.Run();
  // Blanks after END are skipped too, so the next call starts right at the next block or at the
  // end of the input.
  in.Consumed(conv.TokenStart);
  Output->WriteBuffer(conv.Out.data(), std::int64_t(conv.Out.size()));
}

// Converts the first record; bytes behind it are ignored.
QByteArray ObjectBinaryToText(const QByteArray& Binary) {
  const auto* p = reinterpret_cast<const unsigned char*>(Binary.constData());
  BinaryToText conv(p, p + Binary.size());
  conv.Run();
  return QByteArray(conv.Out.data(), qsizetype(conv.Out.size()));
}

// Converts the first block and numbers lines from 1. Text after the block is not converted.
QByteArray ObjectTextToBinary(const QByteArray& Text) {
  const auto* p = reinterpret_cast<const unsigned char*>(Text.constData());
  TextToBinary conv(p, p + Text.size());
  conv.Run();
  return QByteArray(conv.Out.data(), qsizetype(conv.Out.size()));
}
