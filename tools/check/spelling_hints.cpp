/*
 * Suggests the known member name a mistyped one most likely meant. ClosestKey first looks for a
 * case-insensitive match. Failing that, it picks the key with the smallest edit distance within a
 * limit, comparing lowercased text. EditDistance counts insertions, deletions, replacements and
 * swaps of neighbouring bytes.
 */
#include "tools/check/spelling_hints_p.h"

#include <algorithm>
#include <vector>

namespace checker {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Swapping two neighbours costs 1 instead of 2 replacements; for example, "tilte" is one
      // edit from "title".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::optional<std::string_view> ClosestKey(std::string_view name,
                                           std::span<const std::string_view> keys) {
  const std::string lower = Lower(name);
  for (std::string_view key : keys) {
    if (Lower(key) == lower) return key;
  }
  // Long names would only be compared to waste time.
  if (name.size() > 32) return std::nullopt;
  // For example, "nmae" (4 bytes) may be at most one edit away and "tilte" two. Only a strictly
  // smaller distance replaces the best so far, so on a tie the earlier key wins.
  const std::size_t limit = name.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  std::size_t bestDistance = limit + 1;
  for (std::string_view key : keys) {
    const std::size_t distance = EditDistance(lower, Lower(key));
    if (distance < bestDistance) {
      best = key;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace checker
