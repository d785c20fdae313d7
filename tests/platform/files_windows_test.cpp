// Files on Windows: what other programs' handles, the read-only attribute,
// devices, long and Cyrillic paths do to reading and saving.

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/system_path_windows.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::ToText;

namespace {

// Another program's handle on a file, with the sharing it allows.
class OtherHandle {
 public:
  OtherHandle(const fs::path& file, DWORD access, DWORD share)
      : handle_(CreateFileW(file.c_str(), access, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OtherHandle() { Close(); }
  bool Open() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (Open()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

int EntryCount(const fs::path& folder) {
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  return entries;
}

TEST(FilesWindows, ReadingFailsWhileAnotherProgramWritesTheFile) {
  TempFolder folder;
  const auto file = folder.write("games.json", "[]");
  {
    OtherHandle writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.Open());
    std::string reason;
    EXPECT_FALSE(platform::ReadWholeFile(ToText(file), 1 << 20, &reason));
    EXPECT_FALSE(reason.empty());
  }
  // A reader that lets others read is no obstacle, and once the writer is
  // gone the file reads.
  OtherHandle reader(file, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(platform::ReadWholeFile(ToText(file)), "[]");
}

TEST(FilesWindows, WhileTheFileIsReadOthersCannotWriteIt) {
  // The reading handle shares reading only: a writer that comes while it is
  // open is refused. ReadWholeFile keeps its handle inside, so its sharing is
  // shown by one opened the same way.
  TempFolder folder;
  const auto file = folder.write("favorites.json", "[1]");
  OtherHandle reading(file, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(reading.Open());
  OtherHandle writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_FALSE(writer.Open());
  EXPECT_EQ(platform::ReadWholeFile(ToText(file)), "[1]");
}

TEST(FilesWindows, SaveThatMeetsAHeldFileFailsAndKeepsItByteForByte) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old");
  OtherHandle holder(file, GENERIC_READ, FILE_SHARE_READ);  // no sharing of deletion
  ASSERT_TRUE(holder.Open());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::WriteFileAtomically(ToText(file), "new"));
  // Tried again for a moment, not for ever.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  holder.Close();
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(EntryCount(folder.path()), 1) << "a temporary file was left";
}

TEST(FilesWindows, SaveWaitsForAProgramThatHoldsTheFileForAMoment) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old");
  auto holder = std::make_unique<OtherHandle>(file, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(holder->Open());
  // A virus scanner lets go after a short look.
  std::thread scanner([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    holder->Close();
  });
  EXPECT_TRUE(platform::WriteFileAtomically(ToText(file), "new"));
  scanner.join();
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(EntryCount(folder.path()), 1);
}

TEST(FilesWindows, AReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(platform::WriteFileAtomically(ToText(file), "new"));
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(EntryCount(folder.path()), 1);
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Where no temporary file may be made beside it, the file is written over
// in place.
TEST(FilesWindows, AFolderThatRefusesNewFilesHasItsFileRewrittenInPlace) {
  TempFolder folder;
  const auto settings = folder.path() / "Velmar";
  fs::create_directory(settings);
  const auto file = folder.write("Velmar/favorites.json", "old");
  // Nobody may add files to the folder.
  EXPLICIT_ACCESSW deny{};
  BuildExplicitAccessWithNameW(&deny, const_cast<wchar_t*>(L"EVERYONE"),
                               FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY, DENY_ACCESS, NO_INHERITANCE);
  PACL acl = nullptr;
  ASSERT_EQ(SetEntriesInAclW(1, &deny, nullptr, &acl), ERROR_SUCCESS);
  const DWORD set = SetNamedSecurityInfoW(const_cast<wchar_t*>(settings.c_str()), SE_FILE_OBJECT,
                                          DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr);
  LocalFree(acl);
  const auto probe = settings / "probe";
  const HANDLE probed = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (set != ERROR_SUCCESS || probed != INVALID_HANDLE_VALUE) {
    if (probed != INVALID_HANDLE_VALUE) CloseHandle(probed);
    GTEST_SKIP() << "this system does not hold a folder to its permissions (Wine keeps the "
                    "permissions of Linux, which its root user passes)";
  }
  EXPECT_TRUE(platform::WriteFileAtomically(ToText(file), "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(EntryCount(settings), 1);
  SetNamedSecurityInfoW(const_cast<wchar_t*>(settings.c_str()), SE_FILE_OBJECT,
                        DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, nullptr, nullptr);
}

// A save that was stopped (the program killed, the power gone) leaves its
// temporary file; the next start removes those of its own naming that are
// old enough not to be another copy's save going on.
TEST(FilesWindows, LeftoverTemporariesOfOurOwnNamingAreRemoved) {
  TempFolder folder;
  const auto target = folder.write("favorites.json", "[1]");
  const auto age = [&](const char* name, int seconds) {
    const auto path = folder.write(name, "[1,2]");
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER when{{now.dwLowDateTime, now.dwHighDateTime}};
    when.QuadPart -= static_cast<ULONGLONG>(seconds) * 10'000'000;  // 100-ns steps
    const FILETIME written{when.LowPart, when.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
  };
  age("favorites.json.aB3dE9", 120);   // ours, from a stopped save: removed
  age("favorites.json.Zz0000", 3600);  // ours: removed
  age("favorites.json.Qw12er", 5);     // may be another copy's save going on: kept
  age("favorites.json.bak", 3600);     // not our naming: kept
  age("favorites.json.aB3dE9x", 3600); // seven characters: kept
  age("other.json.aB3dE9", 3600);      // another file's: kept
  fs::create_directory(folder.path() / "favorites.json.FOLDER");

  platform::RemoveLeftoverTemporaries(ToText(target));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"favorites.json", "favorites.json.FOLDER",
                                            "favorites.json.Qw12er", "favorites.json.aB3dE9x",
                                            "favorites.json.bak", "other.json.aB3dE9"}));
  EXPECT_EQ(ReadBytes(target), "[1]");
}

TEST(FilesWindows, DevicesAreNotFiles) {
  // NUL and CON answer to their name in every folder.
  TempFolder folder;
  for (const char16_t* name : {u"NUL", u"CON"}) {
    const std::u16string path = folder.text() + name;
    EXPECT_NE(platform::KindOf(path), platform::FileKind::Regular);
    EXPECT_FALSE(platform::ReadWholeFile(path));
    EXPECT_FALSE(platform::StampOf(path));
  }
}

TEST(FilesWindows, PathsLongerThanTheOldLimitWork) {
  TempFolder folder;
  std::u16string deep = folder.text();
  while (deep.size() < 320) deep += u"папка-с-длинным-именем\\";
  ASSERT_TRUE(platform::CreateFolders(deep));
  EXPECT_TRUE(platform::FolderExists(deep));
  const std::u16string file = deep + u"favorites.json";
  ASSERT_TRUE(platform::WriteFileAtomically(file, "[1]"));
  EXPECT_TRUE(platform::FileExists(file));
  EXPECT_EQ(platform::ReadWholeFile(file), "[1]");
  EXPECT_TRUE(platform::StampOf(file));
  EXPECT_EQ(platform::FindEntryIgnoringCase(deep, u"FAVORITES.JSON"), u"favorites.json");
  ASSERT_TRUE(platform::WriteFileAtomically(file, "[2]"));
  EXPECT_EQ(platform::ReadWholeFile(file), "[2]");
}

TEST(FilesWindows, BothSlashesSeparateAndTheNameOnDiskIsFound) {
  TempFolder folder;
  folder.write("assets/post/sub/Pixel-Drift.JPG", "x");
  EXPECT_TRUE(platform::FileExists(folder.text() + u"assets/post\\sub/Pixel-Drift.JPG"));
  // The system matches any letter case and tells the name as it is on disk.
  EXPECT_EQ(platform::FindEntryIgnoringCase(folder.text() + u"assets\\post\\sub", u"pixel-drift.jpg"),
            u"Pixel-Drift.JPG");
  EXPECT_EQ(platform::FindEntryIgnoringCase(folder.text() + u"assets\\post\\sub", u"*.JPG"), u"");
  EXPECT_EQ(platform::FindEntryIgnoringCase(folder.text() + u"assets\\post\\sub", u"none.jpg"), u"");
}

TEST(FilesWindows, SettingsBaseIsTheRoamingApplicationDataFolder) {
  const std::u16string base = platform::SettingsBaseFolder();
  ASSERT_FALSE(base.empty());
  EXPECT_TRUE(base.ends_with(u"\\AppData\\Roaming"));
  EXPECT_TRUE(platform::FolderExists(base));
}

TEST(FilesWindows, ExecutableFolderIsAPlainPath) {
  const std::u16string folder = platform::ExecutableFolder();
  EXPECT_FALSE(folder.starts_with(u"\\\\?\\"));
  EXPECT_EQ(folder.back(), u'\\');
  EXPECT_TRUE(platform::FileExists(folder + u"platform_services_test.exe"));
}

// The long form is chosen by the length of the path the system will use, and
// it says what the short form would: the same folder, the same file.
TEST(FilesWindows, TheLongFormIsMadeOfTheCleanedAbsolutePath) {
  using platform::windows::SystemPath;
  const std::wstring deep = L"C:\\" + std::wstring(250, L'd');
  const struct {
    std::wstring path, expected;
  } cases[] = {
      {L"C:\\short\\file.json", L"C:\\short\\file.json"},  // short: the system's own clean-up
      {deep + L"\\a\\..\\file.json", L"\\\\?\\" + deep + L"\\file.json"},
      {deep + L"/a/./file.json", L"\\\\?\\" + deep + L"\\a\\file.json"},
      {deep + L"\\poster.png.", L"\\\\?\\" + deep + L"\\poster.png"},
      {deep + L"\\poster.png. .", L"\\\\?\\" + deep + L"\\poster.png"},
      {L"\\\\server\\share\\" + std::wstring(250, L's') + L"\\f",
       L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L's') + L"\\f"},
      {L"\\\\?\\" + deep + L"\\x.", L"\\\\?\\" + deep + L"\\x."},  // already long: as it is
      {L"\\\\.\\pipe\\velmar", L"\\\\.\\pipe\\velmar"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemPath(std::u16string(c.path.begin(), c.path.end())), c.expected)
        << std::string(c.path.begin(), c.path.end());
  }
}

// A relative name that is short as written but long once the working folder
// is put before it.
TEST(FilesWindows, AShortRelativePathInADeepFolderTakesTheLongForm) {
  TempFolder folder;
  std::wstring deep = folder.path().wstring();
  while (deep.size() < 300) deep += L"\\папка-с-длинным-именем";
  ASSERT_TRUE(platform::CreateFolders(std::u16string(deep.begin(), deep.end())));
  wchar_t before[32768];
  GetCurrentDirectoryW(32768, before);
  if (!SetCurrentDirectoryW((L"\\\\?\\" + deep).c_str()) && !SetCurrentDirectoryW(deep.c_str())) {
    GTEST_SKIP() << "this system keeps the working folder under the old limit";
  }
  const std::wstring expected = L"\\\\?\\" + deep + L"\\favorites.json";
  const std::wstring got = platform::windows::SystemPath(u"favorites.json");
  EXPECT_TRUE(platform::WriteFileAtomically(u"favorites.json", "[1]"));
  EXPECT_EQ(platform::ReadWholeFile(u"favorites.json"), "[1]");
  SetCurrentDirectoryW(before);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ReadBytes(fs::path(deep) / "favorites.json"), "[1]");
}

// The replacement keeps what the user set on the file.
TEST(FilesWindows, ASaveKeepsTheFilesAttributes) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old");
  // Wine keeps hidden and system in its own records of a file; Windows
  // keeps all.
  const DWORD set = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), set));
  ASSERT_EQ(GetFileAttributesW(file.c_str()) & set, set);
  ASSERT_TRUE(platform::WriteFileAtomically(ToText(file), "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  EXPECT_EQ(GetFileAttributesW(file.c_str()) & set, set);
  EXPECT_EQ(EntryCount(folder.path()), 1);
}

// Another program holds the file for a moment at start-up: it is read once
// it lets go; held for good, the read gives up in about a second, as held.
TEST(FilesWindows, APatientReadWaitsOutABriefHold) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "[9,10]");
  auto holder = std::make_unique<OtherHandle>(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(holder->Open());
  platform::ReadError error = platform::ReadError::None;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::ReadWholeFilePatiently(ToText(file), 100, &error));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(error, platform::ReadError::Held);
  EXPECT_GE(waited, std::chrono::milliseconds(500)) << "gave up at once";
  EXPECT_LT(waited, std::chrono::seconds(5)) << "waited for ever";

  std::thread scanner([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    holder->Close();
  });
  EXPECT_EQ(platform::ReadWholeFilePatiently(ToText(file), 100, &error), "[9,10]");
  scanner.join();
  EXPECT_EQ(error, platform::ReadError::None);
}

// The settings folder's notice tells the real cause.
TEST(FilesWindows, AFolderThatCannotBeMadeSaysTheSystemsReason) {
  auto text = [](DWORD code) { return platform::windows::ErrorText(code); };
  const DWORD drives = GetLogicalDrives();
  wchar_t letter = L'Q';
  while (letter > L'D' && (drives & (1u << (letter - L'A')))) --letter;
  ASSERT_FALSE(drives & (1u << (letter - L'A'))) << "every drive letter is taken";
  TempFolder folder;
  const struct {
    std::u16string path;
    DWORD cause, orCause;
  } cases[] = {
      // Windows says the path is not found, Wine the file.
      {std::u16string(1, char16_t(letter)) + u":\\Velmar\\Roaming", ERROR_PATH_NOT_FOUND, ERROR_FILE_NOT_FOUND},
      {folder.text() + u"bad<name>\\Velmar", ERROR_INVALID_NAME, ERROR_INVALID_NAME},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(platform::CreateFolders(c.path, &reason));
    EXPECT_TRUE(reason == text(c.cause) || reason == text(c.orCause))
        << std::string(c.path.begin(), c.path.end()) << ": " << reason;
  }
}

}  // namespace
