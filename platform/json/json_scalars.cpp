/*
 * Checks JSON number tokens and string contents by the document parser's rules, for a reader that
 * sees only raw tokens. IsJsonNumber walks the number grammar by hand, then asks from_chars
 * whether a double holds any value that is not a short integer, with Overflows deciding which way
 * an out-of-range result went. UnescapeString validates escapes and, given an output string,
 * appends the decoded UTF-8, so one pass serves both checking and building.
 */
#include "platform/json/json_scalars_p.h"

#include <charconv>
#include <cstdint>

#include "platform/text/utf8.h"

namespace platform::json {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at text[at], or -1.
long ReadHex4(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return -1;
  long value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

// A number whose double is out of range: too large (refused) or too small
// (taken as zero, as strtod gives). Too large when its value is at least 1,
// which the place of its first significant digit and its exponent decide.
bool Overflows(std::string_view token) {
  std::size_t i = token.starts_with('-') ? 1 : 0;
  long place = 0;  // decimal exponent of the first significant digit, plus one
  bool seenSignificant = false;
  bool afterPoint = false;
  // place counts the digits before the point from the first nonzero one, less the zeros between
  // the point and the first significant digit: 120.5 gives 3, 0.005 gives -2.
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      afterPoint = true;
    } else if (!seenSignificant && token[i] == '0') {
      if (afterPoint) --place;
    } else {
      seenSignificant = true;
      if (!afterPoint) ++place;
    }
  }
  // With only zero digits the value is zero whatever the exponent.
  if (!seenSignificant) return false;
  long exponent = 0;
  if (i < token.size()) {
    ++i;
    const bool negative = token[i] == '-';
    if (token[i] == '+' || token[i] == '-') ++i;
    for (; i < token.size(); ++i) {
      // The cap keeps a long exponent from overflowing; once it is passed, further digits are
      // skipped, the exponent being far beyond a double's range already.
      if (exponent < 100000000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // For 0.05e2, place -1 plus 2 gives 1, so the value 5 counts as too large; 123e-4 gives 3 - 4 =
  // -1.
  return place + exponent > 0;
}

}  // namespace

bool IsJsonNumber(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  if (i < n && token[i] == '-') ++i;
  if (i >= n) return false;
  // A leading zero stands alone: in 012 the 1 is left over and fails the end check.
  if (token[i] == '0') {
    ++i;
  } else if (IsDigit(token[i])) {
    while (i < n && IsDigit(token[i])) ++i;
  } else {
    return false;
  }
  bool whole = true;
  if (i < n && token[i] == '.') {
    ++i;
    if (i >= n || !IsDigit(token[i])) return false;
    while (i < n && IsDigit(token[i])) ++i;
    whole = false;
  }
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    if (i >= n || !IsDigit(token[i])) return false;
    while (i < n && IsDigit(token[i])) ++i;
    whole = false;
  }
  if (i != n) return false;
  // Integers of up to 19 digits always fit; anything else is read as a double.
  if (whole && n <= 19) return true;
  double value = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + n, value);
  // from_chars reports overflow and underflow alike; Overflows tells them apart.
  if (ec == std::errc::result_out_of_range) return !Overflows(token);
  return ec == std::errc() && end == token.data() + n;
}

bool UnescapeString(std::string_view inner, std::string* out) {
  std::size_t i = 0;
  while (i < inner.size()) {
    const std::size_t slash = inner.find('\\', i);
    const std::size_t plainEnd = slash == std::string_view::npos ? inner.size() : slash;
    if (out) out->append(inner.data() + i, plainEnd - i);
    if (slash == std::string_view::npos) return true;
    i = slash + 1;
    if (i >= inner.size()) return false;
    const char kind = inner[i++];
    char decoded = 0;
    switch (kind) {
      case '"': decoded = '"'; break;
      case '\\': decoded = '\\'; break;
      case '/': decoded = '/'; break;
      case 'b': decoded = '\b'; break;
      case 'f': decoded = '\f'; break;
      case 'n': decoded = '\n'; break;
      case 'r': decoded = '\r'; break;
      case 't': decoded = '\t'; break;
      case 'u': {
        const long unit = ReadHex4(inner, i);
        if (unit < 0) return false;
        i += 4;
        char32_t cp = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          if (i + 2 > inner.size() || inner[i] != '\\' || inner[i + 1] != 'u') return false;
          const long low = ReadHex4(inner, i + 2);
          // Malformed hex gives -1, which this range test also refuses.
          if (low < 0xDC00 || low > 0xDFFF) return false;
          i += 6;
          cp = 0x10000 + ((cp - 0xD800) << 10) + static_cast<char32_t>(low - 0xDC00);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          return false;
        }
        if (out) AppendUtf8(cp, *out);
        // The code point is already appended, so the single-byte append below is skipped.
        continue;
      }
      default:
        return false;
    }
    if (out) *out += decoded;
  }
  return true;
}

}  // namespace platform::json
