// The search's lower-casing on Windows is the system's own, CharLowerBuffW.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/text/text_case.h"

namespace {

// Lowers a single unit through a one-element buffer, so each code unit is compared with no
// neighbouring text around it.
wchar_t SystemLower(char16_t unit) {
  wchar_t text[1] = {static_cast<wchar_t>(unit)};
  CharLowerBuffW(text, 1);
  return text[0];
}

TEST(TextCaseWindows, EveryUnitIsLowerCasedAsCharLowerBuffWDoesIt) {
  int differing = 0;
  // A char32_t counter can reach 0x10000 and end the loop; a 16-bit counter would wrap to 0 and
  // never stop. The loop covers all 65536 code units.
  for (char32_t unit = 0; unit < 0x10000; ++unit) {
    const auto u = static_cast<char16_t>(unit);
    // A surrogate half alone is no character; it passes unchanged.
    const wchar_t expected = unit >= 0xD800 && unit <= 0xDFFF ? u : SystemLower(u);
    // Every mismatch is counted, but short-circuiting reports only the first ten, so one broken
    // range does not flood the log.
    if (platform::LowerCaseUnit(u) != static_cast<char16_t>(expected) && ++differing <= 10) {
      ADD_FAILURE() << "U+" << std::hex << unsigned(unit) << ": " << unsigned(platform::LowerCaseUnit(u))
                    << " instead of " << unsigned(expected);
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(TextCaseWindows, ATextIsLowerCasedAsTheSystemLowerCasesItWhole) {
  std::u16string text = u"ЗВЁЗДНЫЙ Картограф, NEON Drift, ΑΒΓ, ÀÉÎ, İstanbul, ǅ, Ⅻ, Ａ";
  std::wstring system(text.begin(), text.end());
  // One call over the whole buffer, so LowerCaseInPlace must agree with the system even where it
  // handles text as a run rather than unit by unit.
  CharLowerBuffW(system.data(), static_cast<DWORD>(system.size()));
  platform::LowerCaseInPlace(text);
  EXPECT_EQ(std::wstring(text.begin(), text.end()), system);
  // The first 18 units are the two words: 8 letters, a space and 9 letters.
  EXPECT_EQ(text.substr(0, 18), u"звёздный картограф");
}

}  // namespace
