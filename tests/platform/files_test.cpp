/*
 * Tests the platform file services: existence checks, path resolving, folder creation, whole-file
 * reads with their kinds of failure, atomic writes, and the executable and settings folders. Each
 * test works in its own TempFolder. Some tests need a file mode that refuses access, so they run
 * their body through RunUnprivileged. That body returns an empty string on success, or a message
 * naming the first check that failed, and the outer EXPECT_EQ shows it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/files.h"
#include "support/scoped_environment.h"
#include "support/system.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::ToText;

namespace {

TEST(Files, FileExistsIsTrueForFilesOnly) {
  TempFolder folder;
  const auto file = folder.write("a.json", "[]");
  // A folder named like a file shows that FileExists and FolderExists each accept only their own
  // kind.
  fs::create_directory(folder.path() / "games.json");
  EXPECT_TRUE(platform::FileExists(ToText(file)));
  EXPECT_FALSE(platform::FileExists(ToText(folder.path() / "games.json")));
  EXPECT_FALSE(platform::FileExists(ToText(folder.path() / "missing")));
  EXPECT_FALSE(platform::FileExists(u""));
  EXPECT_TRUE(platform::FolderExists(ToText(folder.path() / "games.json")));
  EXPECT_FALSE(platform::FolderExists(ToText(file)));
}

TEST(Files, PathsAreUsedAsTheyAre) {
  TempFolder folder;
  folder.write("assets/post/sub/p.png", "x");
  // folder.text() is followed directly by a name here, so it must end in a separator.
  const std::u16string windowsStyle = folder.text() + u"assets\\post\\sub\\p.png";
  if (testing_support::kOnWindows) {
    EXPECT_TRUE(platform::FileExists(windowsStyle));
  } else {
    // A folder name may hold a real backslash; only catalog file names are
    // split at one.
    EXPECT_FALSE(platform::FileExists(windowsStyle));
    // Off Windows, "back\slash" becomes a single folder name with a backslash in it.
    folder.write("back\\slash/f.txt", "x");
    EXPECT_TRUE(platform::FileExists(folder.text() + u"back\\slash/f.txt"));
  }
}

TEST(Files, ResolvePathRemovesDotStepsAndKeepsTrailingSeparator) {
  TempFolder folder;
  fs::create_directories(folder.path() / "bin" / "Release");
  const std::u16string sep(1, platform::kPathSeparator);
  const std::u16string start = folder.text() + u"bin" + sep + u"Release" + sep;
  // Two ".." steps from bin/Release/ lead back to the temp folder itself, and the trailing
  // separator stays.
  EXPECT_EQ(platform::ResolvePath(start + u".." + sep + u".." + sep), folder.text());
  // bin/Release/.. is bin, and the "." step drops out, giving bin/x; x need not exist.
  EXPECT_EQ(platform::ResolvePath(start + u".." + sep + u"." + sep + u"x"),
            folder.text() + u"bin" + sep + u"x");
}

TEST(Files, CreateFoldersMakesParentsAndExplainsFailure) {
  TempFolder folder;
  const auto deep = folder.path() / "a" / "b" / "c";
  EXPECT_TRUE(platform::CreateFolders(ToText(deep)));
  EXPECT_TRUE(fs::is_directory(deep));
  // Calling again on a folder that already exists still succeeds.
  EXPECT_TRUE(platform::CreateFolders(ToText(deep)));  // already there

  const auto blocker = folder.write("file", "x");
  std::string reason;
  // A path under a regular file cannot be made, and the reason is filled in.
  EXPECT_FALSE(platform::CreateFolders(ToText(blocker / "sub"), &reason));
  EXPECT_FALSE(reason.empty());
}

TEST(Files, ReadWholeFileReadsBytesAndRefusesWhatItCannot) {
  TempFolder folder;
  // These four bytes hold a NUL and 0xFF, so the read must keep every byte and not stop at the
  // NUL.
  const std::string bytes("a\0b\xFF", 4);
  const auto file = folder.write("f.bin", bytes);
  EXPECT_EQ(platform::ReadWholeFile(ToText(file)), bytes);
  EXPECT_FALSE(platform::ReadWholeFile(ToText(folder.path())));           // a folder
  EXPECT_FALSE(platform::ReadWholeFile(ToText(folder.path() / "none")));  // missing
  // The file is 4 bytes and the limit is 3, so the read is refused.
  EXPECT_FALSE(platform::ReadWholeFile(ToText(file), 3));                 // too large
  // An empty file reads as an empty string, not as a failure.
  EXPECT_EQ(platform::ReadWholeFile(ToText(folder.write("empty", ""))), std::string());
}

// What a caller acts on: a file that is there but could not be read is told
// apart from one that is missing or no file at all.
TEST(Files, ReadWholeFileSaysWhyItFailed) {
  TempFolder folder;
  const auto file = folder.write("f.json", "[1]");
  const struct {
    fs::path path;
    std::size_t maxBytes;
    platform::ReadError error;
  } cases[] = {
      {file, 100, platform::ReadError::None},
      {folder.path() / "none", 100, platform::ReadError::Missing},
      {folder.path() / "none" / "deeper", 100, platform::ReadError::Missing},
      {folder.path(), 100, platform::ReadError::NotAFile},
      {file, 2, platform::ReadError::TooLarge},
  };
  for (const auto& c : cases) {
    // Starting from Held shows that each call writes the error, None included.
    platform::ReadError error = platform::ReadError::Held;
    std::string reason;
    const auto bytes = platform::ReadWholeFile(ToText(c.path), c.maxBytes, &reason, &error);
    EXPECT_EQ(error, c.error) << c.path;
    EXPECT_EQ(bytes.has_value(), c.error == platform::ReadError::None) << c.path;
    // Missing, NotAFile and TooLarge do not count as unreadable; Refused, below, does.
    EXPECT_FALSE(platform::IsUnreadable(error)) << c.path;
  }
  VELMAR_SKIP_ON_WINDOWS("file modes refuse nothing on Windows");
  const std::string failure = testing_support::RunUnprivileged(folder.path(), [&]() -> std::string {
    const auto locked = folder.write("locked.json", "[2]");
    // With every permission removed, an unprivileged open is refused.
    fs::permissions(locked, fs::perms::none);
    platform::ReadError error = platform::ReadError::None;
    std::string reason;
    if (platform::ReadWholeFilePatiently(ToText(locked), 100, &error)) return "a locked file was read";
    if (error != platform::ReadError::Refused) return "not told as refused";
    if (!platform::IsUnreadable(error)) return "a refusal is not a passing failure";
    // The plain read is called here only to get the reason text.
    platform::ReadWholeFile(ToText(locked), 100, &reason, &error);
    if (reason.empty()) return "no reason";
    return {};
  });
  EXPECT_EQ(failure, "");
}

TEST(Files, WriteFileAtomicallyReplacesWholeAndLeavesNoTemporary) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old content that is longer");
  ASSERT_TRUE(platform::WriteFileAtomically(ToText(file), "new"));
  EXPECT_EQ(testing_support::ReadBytes(file), "new");
  int entries = 0;
  // A single entry means no temporary file was left beside the target.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
  TempFolder folder;
  // A folder that refuses new files, holding a file that refuses writing.
  const std::string failure = testing_support::RunUnprivileged(folder.path(), [&]() -> std::string {
    const auto settings = folder.path() / "settings";
    fs::create_directory(settings);
    const auto file = folder.write("settings/favorites.json", "old");
    fs::permissions(file, fs::perms::owner_read);
    // The file cannot be written and the folder takes no new entries, so neither a temporary file
    // nor a rewrite in place can succeed.
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec);
    if (platform::WriteFileAtomically(ToText(file), "new")) return "the save said true";
    if (testing_support::ReadBytes(file) != "old") return "the old content changed";
    // A missing parent folder makes the save fail; it is not created.
    if (platform::WriteFileAtomically(ToText(folder.path() / "missing" / "f"), "x")) {
      return "a save into a missing folder said true";
    }
    return {};
  });
  EXPECT_EQ(failure, "");
}

TEST(Files, AReadOnlyFileInAWritableFolderIsNotReplaced) {
  TempFolder folder;
  const std::string failure = testing_support::RunUnprivileged(folder.path(), [&]() -> std::string {
    const auto file = folder.write("favorites.json", "old");
    // The folder is writable, so a temporary file could be renamed over this one, yet the save
    // must still refuse a read-only file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (platform::WriteFileAtomically(ToText(file), "new")) return "the save said true";
    if (testing_support::ReadBytes(file) != "old") return "the old content changed";
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    if (entries != 1) return "a temporary file was left";
    // Made writable again by the user, it is saved as before.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    if (!platform::WriteFileAtomically(ToText(file), "new")) return "the writable file was not saved";
    return testing_support::ReadBytes(file) == "new" ? "" : "the saved content is wrong";
  });
  EXPECT_EQ(failure, "");
}

TEST(Files, ExecutableFolderHoldsThisTest) {
  const std::u16string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  // The folder ends with the separator, so a file name can be appended directly.
  EXPECT_EQ(folder.back(), platform::kPathSeparator);
  EXPECT_TRUE(platform::FolderExists(folder));
}

TEST(Files, SettingsBaseFollowsXdgThenHome) {
  VELMAR_SKIP_ON_WINDOWS("XDG_CONFIG_HOME and HOME say where settings go on Linux; Windows has "
                         "SettingsBaseIsTheRoamingApplicationDataFolder");
  using testing_support::ScopedEnvironment;
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(platform::SettingsBaseFolder(), u"/tmp/cfg");
  }
  {
    // A relative XDG_CONFIG_HOME is skipped, and HOME plus /.config is used instead.
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative");  // not absolute: ignored
    ScopedEnvironment home("HOME", "/home/u");
    EXPECT_EQ(platform::SettingsBaseFolder(), u"/home/u/.config");
  }
  // With both XDG_CONFIG_HOME and HOME given nullptr, no base can be formed and the answer is
  // empty.
  ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironment home("HOME", nullptr);
  EXPECT_EQ(platform::SettingsBaseFolder(), u"");
}

}  // namespace
