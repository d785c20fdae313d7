#pragma once

// The member name a mistyped one most likely meant.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace checker {

// ASCII letters in lower case; other bytes as they are.
std::string Lower(std::string_view text);
// Edits (insert, delete, replace, swap of neighbours) from one text to the
// other.
std::size_t EditDistance(std::string_view a, std::string_view b);
// The known key a mistyped one most likely meant: the same letters in
// another case, else the nearest within one edit (two for longer names).
std::optional<std::string_view> ClosestKey(std::string_view name,
                                           std::span<const std::string_view> keys);

}  // namespace checker
