/*
 * Turns values from games.json into the words findings show: UTF-16 text as UTF-8, texts quoted
 * and escaped onto one line, and JSON values either as the document holds them or as words for
 * their kind.
 */
#include "tools/check/finding_text_p.h"

#include <cstdio>

#include "platform/text/utf8.h"

namespace checker {

using platform::json::Kind;
using platform::json::Value;

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

std::string Number(std::size_t n) { return std::to_string(n); }

std::string Quoted(std::string_view utf8) {
  constexpr std::size_t kMaxCharacters = 48;
  std::string out = "\"";
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Only bytes that are not UTF-8 continuation bytes (10xxxxxx) count as characters, so the
    // first byte of the 49th character ends the text with an ellipsis, and a multi-byte character
    // is never cut in half.
    if ((c & 0xC0) != 0x80 && ++characters > kMaxCharacters) {
      out += "…";
      break;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Quoted(std::u16string_view text) { return Quoted(Utf8(text)); }

std::string Shown(Value value) {
  return value.kind() == Kind::String ? Quoted(value.text()) : std::string(value.text());
}

std::string KindName(Value value) {
  switch (value.kind()) {
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Boolean:
      return value.boolean() ? "true" : "false";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
    case Kind::Null:
      break;
  }
  return "null";
}

}  // namespace checker
