#pragma once

// The rules for JSON's scalar tokens that the on-demand reader checks itself,
// the way the document parser applies them.

#include <string>
#include <string_view>

namespace platform::json {

// The token without the JSON whitespace that follows it. Inline: it is
// asked of every scalar in the file.
inline std::string_view TrimTrailingSpace(std::string_view token) {
  std::size_t size = token.size();
  while (size > 0 && (token[size - 1] == ' ' || token[size - 1] == '\t' ||
                      token[size - 1] == '\n' || token[size - 1] == '\r')) {
    --size;
  }
  return token.substr(0, size);
}

// JSON's number grammar, and a value a double holds (1e309 is refused, as
// the document parser refuses it; 1e-400 is taken, as zero).
bool IsJsonNumber(std::string_view token);

// The characters between a string's quotes: every escape well-formed, a
// surrogate escape only as a high-low pair. With `out`, the text with its
// escapes decoded, in UTF-8, is appended to it. Raw control characters and
// UTF-8 are checked over the whole file before this.
bool UnescapeString(std::string_view inner, std::string* out);

}  // namespace platform::json
