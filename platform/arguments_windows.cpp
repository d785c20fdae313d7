// Windows side of arguments_system.h: Win32 calls, nothing else.
#include "platform/arguments_system.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/text/utf8.h"

namespace platform::system {

// main() is given its arguments in the ANSI code page, which loses a folder
// named in another script; the UTF-16 command line keeps them whole.
std::optional<std::vector<std::string>> ArgumentsInUtf8() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::nullopt;
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    texts.push_back(Utf16ToUtf8(std::u16string(wide[i], wide[i] + wcslen(wide[i]))));
  }
  LocalFree(wide);
  return texts;
}

}  // namespace platform::system
