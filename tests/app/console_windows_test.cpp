// What velmar.exe and velmar-check.exe say on Windows where their user reads
// it: a console started from cmd or PowerShell (read back from its screen
// buffer), a message box when velmar is started with nowhere to write, and
// the UTF-8 bytes themselves when the output goes to a file.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/text/utf8.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

std::wstring Wide(std::string_view utf8) {
  const std::u16string text = platform::Utf8ToUtf16(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text) {
  return platform::Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

std::wstring CommandLine(const char* program, const std::wstring& args) {
  return L"\"" + Wide(program) + L"\" " + args;
}

struct Started {
  PROCESS_INFORMATION process{};
  bool ok = false;
  ~Started() {
    if (!ok) return;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // The exit status, once the program ends within the time.
  DWORD Wait() const {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.hProcess, &code);
    }
    return code;
  }
};

// Starts a program that inherits no handle and gets none given.
void Start(Started& started, std::wstring commandLine, DWORD flags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started.ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                              nullptr, &startup, &started.process);
  ASSERT_TRUE(started.ok) << GetLastError();
}

// A message box of the process: its caption and the texts in it. It is
// closed as its OK button would close it.
struct Box {
  std::wstring caption, text;
};
Box CloseMessageBoxOf(DWORD processId) {
  struct Search {
    DWORD processId;
    HWND found = nullptr;
  } search{processId};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!search.found && std::chrono::steady_clock::now() < deadline) {
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t kind[16] = {};
          GetClassNameW(window, kind, 16);
          // A box is looked at once it shows, its texts set.
          if (owner != s->processId || std::wstring(kind) != L"#32770" || !IsWindowVisible(window)) {
            return TRUE;
          }
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Box box;
  if (!search.found) return box;
  wchar_t buffer[4096] = {};
  GetWindowTextW(search.found, buffer, 4096);
  box.caption = buffer;
  EnumChildWindows(
      search.found,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t kind[16] = {}, text[4096] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"Static") == 0 && GetWindowTextW(child, text, 4096) > 0) {
          *reinterpret_cast<std::wstring*>(data) += text;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&box.text));
  PostMessageW(search.found, WM_COMMAND, IDOK, 0);
  return box;
}

TEST(NoConsoleWindows, StartedWithNowhereToWriteVelmarShowsAMessageBox) {
  const struct {
    std::wstring args;
    DWORD status;
    std::string text;
  } cases[] = {
      {L"--data Z:\\нет-такой-папки", 2, "velmar: no folder Z:\\нет-такой-папки"},
      {L"--version", 0, "Velmar 1."},
      {L"--bogus", 2, "velmar: unknown option '--bogus'"},
  };
  for (const auto& c : cases) {
    Started velmar;
    Start(velmar, CommandLine(VELMAR_EXE, c.args), DETACHED_PROCESS);
    const Box box = CloseMessageBoxOf(velmar.process.dwProcessId);
    EXPECT_EQ(box.caption, L"Velmar") << Narrow(c.args);
    EXPECT_NE(Narrow(box.text).find(c.text), std::string::npos) << Narrow(box.text);
    EXPECT_EQ(velmar.Wait(), c.status) << Narrow(c.args);
  }
}

// A console of the test's own, as cmd has one: programs started in it
// without handles of their own write there, and the test reads it back.
class ConsoleWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    FreeConsole();
  }

  // Everything on the screen buffer, row after row; a line longer than a
  // row goes on in the next, so a line is found whole.
  std::string Screen() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return {};
    std::wstring text(std::size_t(info.dwSize.X) * std::size_t(info.dwSize.Y), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen_, text.data(), static_cast<DWORD>(text.size()), COORD{0, 0},
                                &read);
    text.resize(read);
    return Narrow(text);
  }

  // Runs the program in the console; the screen once `expected` shows (or
  // the program ended without it).
  std::string RunAndRead(const char* program, const std::wstring& args, const std::string& expected,
                         DWORD& status) {
    Started started;
    Start(started, CommandLine(program, args), 0);
    status = started.Wait();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string screen = Screen();
    while (screen.find(expected) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      screen = Screen();
    }
    return screen;
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(ConsoleWindows, VelmarAnswersInTheConsoleItWasStartedFrom) {
  const struct {
    std::wstring args;
    DWORD status;
    std::string text;
  } cases[] = {
      {L"--help", 0, "usage: velmar [--data FOLDER]"},
      {L"--data Z:\\Игры-нет", 2, "velmar: no folder Z:\\Игры-нет"},
  };
  for (const auto& c : cases) {
    DWORD status = 0;
    const std::string screen = RunAndRead(VELMAR_EXE, c.args, c.text, status);
    EXPECT_NE(screen.find(c.text), std::string::npos) << screen;
    EXPECT_EQ(status, c.status) << Narrow(c.args);
  }
}

// A Cyrillic path in a finding reads as it is in the console; written to a
// file it stays the UTF-8 it always was.
TEST_F(ConsoleWindows, VelmarCheckWritesCyrillicToAConsoleAndUtf8ToAFile) {
  testing_support::TempFolder temp;
  temp.write("Игры/readme.txt", "no catalog here");
  const std::u16string folder = temp.text() + u"Игры";
  const std::string expected = platform::Utf16ToUtf8(folder) + "\\games.json: error:";
  DWORD status = 0;
  const std::string screen =
      RunAndRead(VELMAR_CHECK_EXE, L"\"" + std::wstring(folder.begin(), folder.end()) + L"\"", expected, status);
  EXPECT_NE(screen.find(expected), std::string::npos) << screen;
  EXPECT_EQ(status, 1u);

  const auto redirected = testing_support::RunProgram(VELMAR_CHECK_EXE, {platform::Utf16ToUtf8(folder)});
  EXPECT_EQ(redirected.status, 1);
  EXPECT_NE(redirected.out.find(expected), std::string::npos) << redirected.out;
}

}  // namespace
