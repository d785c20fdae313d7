// Windows side of console_system.h, Win32 calls only: a console is written
// in UTF-16, anything else in UTF-8 bytes, and a windowed program borrows its
// parent's console.
#include "platform/console_system.h"

#include "platform/text/utf8.h"
#include "platform/windows_api.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace platform::system {

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Leads somewhere: a console, a file, a pipe or a device such as NUL.
bool Usable(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  SetLastError(NO_ERROR);
  return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// The bytes of `text` up to its last whole UTF-8 sequence; what is left is
// kept for the next write, so a character split between two writes still
// reaches the console whole.
std::string WholeCharacters(std::string& pending, std::string_view text) {
  pending.append(text);
  std::size_t end = pending.size();
  std::size_t start = end;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(pending[start - 1]) & 0xC0) == 0x80) {
    --start;
  }
  if (start > 0) {
    const auto lead = static_cast<unsigned char>(pending[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length > 1 && end - (start - 1) < length) end = start - 1;
  }
  std::string whole = pending.substr(0, end);
  pending.erase(0, end);
  return whole;
}

bool WriteConsoleText(HANDLE console, std::string_view utf8) {
  const std::u16string text = Utf8ToUtf16(utf8);
  std::size_t done = 0;
  while (done < text.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data() + done), chunk, &written,
                       nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool WriteStandard(StandardStream stream, std::string_view utf8) {
  static std::string pending[2];
  const bool output = stream == StandardStream::Output;
  std::FILE* file = output ? stdout : stderr;
  const HANDLE handle = GetStdHandle(output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (Usable(handle)) {
    if (!IsConsole(handle)) {
      // Redirected: the bytes as they are.
      return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    }
    std::fflush(file);
    return WriteConsoleText(handle, WholeCharacters(pending[output], utf8));
  }
  // A windowed program started from a console has no handle of its own:
  // the parent's console is borrowed for this write and let go again.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  bool written = false;
  {
    windows::Handle console(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        0, nullptr));
    written = console.Valid() && WriteConsoleText(console.Get(), WholeCharacters(pending[output], utf8));
  }
  FreeConsole();
  return written;
}

void ShowSystemMessage(std::string_view title, std::string_view utf8, bool error) {
  const std::u16string caption = Utf8ToUtf16(title);
  const std::u16string text = Utf8ToUtf16(utf8);
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.c_str()),
              reinterpret_cast<const wchar_t*>(caption.c_str()),
              MB_OK | MB_SETFOREGROUND | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace platform::system
