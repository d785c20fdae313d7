#pragma once

// Comparing short byte strings (member names, recurring catalog texts)
// without a call: a few loads of whole words, the last overlapping the one
// before, in place of a loop over bytes or memcmp.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

inline std::uint64_t LoadWord(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline std::uint32_t LoadHalfWord(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether two texts of the same size hold the same bytes.
inline bool SameBytes(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  const char* x = a.data();
  const char* y = b.data();
  if (size > 16) return std::memcmp(x, y, size) == 0;
  if (size >= 8) return LoadWord(x) == LoadWord(y) && LoadWord(x + size - 8) == LoadWord(y + size - 8);
  if (size >= 4) {
    return LoadHalfWord(x) == LoadHalfWord(y) && LoadHalfWord(x + size - 4) == LoadHalfWord(y + size - 4);
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

}  // namespace platform
