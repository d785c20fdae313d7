// Windows only: the long form of paths and the system's error texts.
#include "platform/files/system_path_windows.h"

#include "platform/text/utf8.h"

namespace platform::windows {

namespace {

// Paths from this length on get the long form; CreateDirectoryW stops at
// 248 already.
constexpr std::size_t kLongPath = 240;

}  // namespace

std::wstring AbsolutePath(std::u16string_view text) {
  const std::wstring path(text.begin(), text.end());
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  return full;
}

std::wstring SystemPath(std::u16string_view path) {
  std::wstring wide(path.begin(), path.end());
  if (wide.empty() || wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
  // The decision is taken on the path the system will use: a short relative
  // path in a deep working folder is long.
  std::wstring full = AbsolutePath(path);
  if (full.size() < kLongPath) return wide;
  if (full.starts_with(L"\\\\.\\") || full.starts_with(L"\\\\?\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::string ErrorText(DWORD code) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::u16string text;
  if (length > 0 && message) text.assign(message, message + length);
  LocalFree(message);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ' ||
                           text.back() == u'.')) {
    text.pop_back();
  }
  if (text.empty()) return "system error " + std::to_string(code);
  return Utf16ToUtf8(text);
}

}  // namespace platform::windows
