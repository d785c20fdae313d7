// Files that are not what they seem: pipes and devices where a file should
// be, links, a full disk, a folder that refuses new files, leftovers of a
// killed save.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;
using platform::FileKind;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::ToText;

namespace {

// Creates a named pipe with owner-only read and write mode (0600). A failed mkfifo is recorded as
// a test failure but the path is still returned, so the test goes on and its later checks report
// against the missing entry.
fs::path MakeFifo(const TempFolder& folder, const char* name) {
  const fs::path path = folder.path() / name;
  if (mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path;
  return path;
}

// Makes a symbolic link called `name` that points at `to`. The target need not exist, which the
// dangling and looping links below depend on; create_symlink throws filesystem_error if the link
// cannot be made.
fs::path Link(const TempFolder& folder, const char* name, const fs::path& to) {
  const fs::path path = folder.path() / name;
  fs::create_symlink(to, path);
  return path;
}

// symlink_status does not follow links, so a link that points at a pipe answers false here; only
// the pipe entry itself answers true.
bool IsFifo(const fs::path& path) { return fs::is_fifo(fs::symlink_status(path)); }

// Sorts the names so that a test can compare the whole folder with an expected list, whatever
// order the directory iterator yields. This is how the tests catch a temporary file left behind.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A link is judged by what it finally resolves to: a link to a file is Regular, a link to a pipe
// is Other, and a link to nothing is Missing, the same as a path that is absent.
TEST(HostileFiles, KindOfTellsRegularFilesFromEverythingElse) {
  TempFolder folder;
  const auto file = folder.write("file", "x");
  const auto fifo = MakeFifo(folder, "fifo");
  const struct {
    fs::path path;
    FileKind kind;
  } cases[] = {
      {file, FileKind::Regular},
      {folder.path(), FileKind::Folder},
      {fifo, FileKind::Other},
      {"/dev/zero", FileKind::Other},
      {Link(folder, "to-file", file), FileKind::Regular},
      {Link(folder, "to-fifo", fifo), FileKind::Other},
      {Link(folder, "to-nothing", folder.path() / "none"), FileKind::Missing},
      {folder.path() / "none", FileKind::Missing},
  };
  for (const auto& c : cases) {
    // FileExists must be true exactly for the Regular cases, so a folder, a pipe, /dev/zero and a
    // dangling link all count as not existing.
    EXPECT_EQ(platform::KindOf(ToText(c.path)), c.kind) << c.path;
    EXPECT_EQ(platform::FileExists(ToText(c.path)), c.kind == FileKind::Regular) << c.path;
  }
}

// Each of these would block for ever (a pipe without a writer) or read up
// to the size limit (a device without end) if it were opened as a file.
TEST(HostileFiles, ReadWholeFileRefusesWhatIsNotARegularFileWithoutWaiting) {
  TempFolder folder;
  const auto fifo = MakeFifo(folder, "fifo");
  for (const fs::path& path :
       {fifo, Link(folder, "to-fifo", fifo), fs::path("/dev/zero"), Link(folder, "zero", "/dev/zero")}) {
    std::string reason;
    // The same fixed reason text is expected for the pipe and the device and for links to each of
    // them, so the check must look at the resolved target before anything is opened.
    EXPECT_FALSE(platform::ReadWholeFile(ToText(path), std::size_t{1} << 30, &reason)) << path;
    EXPECT_EQ(reason, "not a regular file") << path;
  }
}

TEST(HostileFiles, SaveFollowsLinksOnlyToRegularFiles) {
  TempFolder folder;
  const auto real = folder.write("real.json", "old");
  const auto fifo = MakeFifo(folder, "fifo");
  const auto link = Link(folder, "link.json", real);
  const auto chain = Link(folder, "chain.json", link);
  const auto dangling = Link(folder, "dangling.json", folder.path() / "created.json");
  const auto toFifo = Link(folder, "to-fifo.json", fifo);
  // loop-a names loop-b and loop-b names loop-a, so resolving either one never reaches a file.
  const auto loop = Link(folder, "loop-a", folder.path() / "loop-b");
  Link(folder, "loop-b", loop);

  EXPECT_TRUE(platform::WriteFileAtomically(ToText(link), "through a link"));
  // The link must still be a link after the save, so the new bytes must replace the file it
  // resolves to and not the link entry itself.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "through a link");

  EXPECT_TRUE(platform::WriteFileAtomically(ToText(chain), "through two links"));
  EXPECT_TRUE(fs::is_symlink(chain) && fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "through two links");

  // The dangling link's target does not exist yet; the save must create created.json there and
  // leave the link in place.
  EXPECT_TRUE(platform::WriteFileAtomically(ToText(dangling), "new file"));
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(ReadBytes(folder.path() / "created.json"), "new file");

  EXPECT_FALSE(platform::WriteFileAtomically(ToText(fifo), "x"));
  EXPECT_FALSE(platform::WriteFileAtomically(ToText(toFifo), "x"));
  // Refused saves must leave the pipe as a pipe and the link to it as a link, rather than
  // replacing either one with a regular file.
  EXPECT_TRUE(IsFifo(fifo));
  EXPECT_TRUE(fs::is_symlink(toFifo));
  EXPECT_FALSE(platform::WriteFileAtomically(ToText(loop), "x"));
  EXPECT_FALSE(platform::WriteFileAtomically(ToText(folder.path()), "x"));

  // The exact listing shows that no save, whether it succeeded or was refused, left a temporary
  // file behind. created.json is the only new entry.
  EXPECT_EQ(Entries(folder.path()),
            (std::vector<std::string>{"chain.json", "created.json", "dangling.json", "fifo",
                                      "link.json", "loop-a", "loop-b", "real.json",
                                      "to-fifo.json"}));
}

TEST(HostileFiles, SaveKeepsTheFilePermissions) {
  TempFolder folder;
  const auto file = folder.write("favorites.json", "old");
  // Sets mode 0640. After the save the mode must still be 0640, so a file that replaces the old
  // one has to take the old file's permissions instead of the default creation mode. Masking with
  // perms::all drops the set-id and sticky bits from the comparison.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(platform::WriteFileAtomically(ToText(file), "new"));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The folder refuses the temporary file; the file itself may be written.
TEST(HostileFiles, FolderThatRefusesNewFilesGetsTheFileRewrittenInPlace) {
  TempFolder folder;
  // The lambda returns an empty string on success, or text naming the first step that failed; the
  // EXPECT_EQ below then prints that text.
  const std::string failure = testing_support::RunUnprivileged(folder.path(), [&]() -> std::string {
    const auto settings = folder.path() / "settings";
    fs::create_directory(settings);
    // The old content is 32 bytes and the first new content is 5 bytes, so the check on the next
    // save's result also catches a rewrite that does not cut the file down to the new length.
    const auto file = folder.write("settings/favorites.json", "old content, longer than the new");
    // With owner read and execute only, the folder's existing file can still be opened, but no new
    // entry can be created in it.
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_exec);
    if (!platform::WriteFileAtomically(ToText(file), "[1,2]")) return "the in-place save failed";
    if (ReadBytes(file) != "[1,2]") return "in place: wrote " + ReadBytes(file);
    // This content is 40 bytes, longer than the original 32, so the in-place rewrite must also
    // grow the file.
    if (!platform::WriteFileAtomically(ToText(file), "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]")) {
      return "a longer in-place save failed";
    }
    if (ReadBytes(file) != "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]") return "longer: wrong bytes";
    // No temporary file may be left beside the file in the read-only folder.
    if (Entries(settings) != std::vector<std::string>{"favorites.json"}) return "files were left";
    return {};
  });
  EXPECT_EQ(failure, "");
}

// A write the system refuses part-way (here: beyond the process's file size
// limit) must not reach the file, and the save must say so.
TEST(HostileFiles, WriteRefusedPartWayKeepsTheOldFile) {
  TempFolder folder;
  const std::string old(3000, 'o');
  const auto file = folder.write("favorites.json", old);
  // The new content is 8004 bytes, beyond the 4096-byte soft file-size limit, while the old 3000
  // bytes fit within it.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // SIGXFSZ is ignored, so writing past the limit fails with an error instead of the signal ending
  // the test process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved_ok = platform::WriteFileAtomically(ToText(file), std::string(8004, 'n'));
  // The limit and the signal handler are restored before the checks, so the failure reports and
  // the later tests run under the original settings.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(ReadBytes(file), old);
  // The refused save must not leave its temporary file in the folder.
  EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"favorites.json"});
}

// A small file system of its own, mounted for one test.
class SmallDisk {
 public:
  // Mounting needs privilege. A failed mount only leaves mounted_ false, and the test that uses
  // this class skips.
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH unmounts lazily, so the file system is detached even if something still holds a
    // file open on it. The unmount is tried only after a mount that succeeded.
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  // Fills the disk, then frees `keepFree` bytes of it again.
  void Fill(std::size_t keepFree) {
    const auto filler = at_ / "filler";
    {
      FILE* out = std::fopen(filler.c_str(), "wb");
      const std::string block(4096, 'f');
      // Writes 4096-byte blocks and flushes after each one, so the loop stops as soon as the disk
      // refuses data rather than when buffered data is written later.
      while (std::fwrite(block.data(), 1, block.size(), out) == block.size() && std::fflush(out) == 0) {
      }
      std::fclose(out);
    }
    const auto size = fs::file_size(filler);
    // Cuts the filler by keepFree bytes, stopping at zero. For example, a filler of 61,440 bytes
    // with keepFree 4096 becomes 57,344 bytes.
    fs::resize_file(filler, size > keepFree ? size - keepFree : 0);
  }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST(HostileFiles, FullDiskKeepsTheOldFileAndSaysFalse) {
  TempFolder folder;
  SmallDisk disk(folder.path() / "disk");
  if (!disk.mounted()) {
    GTEST_SKIP() << "mounting a small tmpfs needs root; the full-disk case is not run";
  }
  // 8,004 bytes of favourites: about a thousand ids.
  std::string old = "\xEF\xBB\xBF[";
  // Starts from the three-byte UTF-8 byte-order mark and '[', appends ids from 1000 onward until
  // there are at least 8003 bytes, cuts back to 8003 bytes and closes with ']', for 8004 bytes in
  // all.
  for (int id = 1000; old.size() < 8003; ++id) old += std::to_string(id) + ",";
  old.resize(8003);
  old += "]";
  const auto file = folder.write("disk/favorites.json", old);
  std::string newer = old;
  // Bytes 0 to 3 are the mark and '['. Byte 5 is the second digit of 1000, so newer holds 1900
  // there and has the same length as old.
  newer[5] = '9';

  // The first round leaves 4096 bytes free, fewer than the 8004 the new content needs, and the
  // second leaves none. In each round the save must fail, the old bytes must survive, and only
  // favorites.json and filler may remain.
  for (std::size_t free : {std::size_t{4096}, std::size_t{0}}) {
    disk.Fill(free);
    EXPECT_FALSE(platform::WriteFileAtomically(ToText(file), newer)) << free << " bytes free";
    EXPECT_EQ(ReadBytes(file), old) << free << " bytes free";
    EXPECT_EQ(Entries(folder.path() / "disk"), (std::vector<std::string>{"favorites.json", "filler"}));
    fs::remove(folder.path() / "disk" / "filler");
  }
  // With the filler removed the same save succeeds, which shows the earlier failures came from the
  // full disk.
  EXPECT_TRUE(platform::WriteFileAtomically(ToText(file), newer));
  EXPECT_EQ(ReadBytes(file), newer);
}

TEST(HostileFiles, LeftoverTemporariesOfOurOwnNamingAreRemoved) {
  TempFolder folder;
  const auto target = folder.write("favorites.json", "[1]");
  // Writes a file and sets its modification time the given number of seconds in the past.
  const auto age = [&](const char* name, int seconds) {
    const auto path = folder.write(name, "[1,2]");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  };
  age("favorites.json.aB3dE9", 120);   // ours, from a killed save: removed
  age("favorites.json.Zz0000", 3600);  // ours: removed
  age("favorites.json.Qw12er", 5);     // may be another copy's save going on: kept
  age("favorites.json.bak", 3600);     // not our naming: kept
  age("favorites.json.aB3dE9x", 3600); // seven characters: kept
  age("favorites.json.aB-dE9", 3600);  // not a letter or digit: kept
  age("other.json.aB3dE9", 3600);      // another file's: kept
  // The folder's name has a six-letter suffix like the temporaries, yet it is kept, so only
  // regular files are removed.
  fs::create_directory(folder.path() / "favorites.json.FOLDER");
  Link(folder, "favorites.json.LiNk00", target);  // a link: kept, the file it names too

  platform::RemoveLeftoverTemporaries(ToText(target));
  // Only the two old, six-character letter-and-digit suffixes of favorites.json are gone.
  EXPECT_EQ(Entries(folder.path()),
            (std::vector<std::string>{"favorites.json", "favorites.json.FOLDER",
                                      "favorites.json.LiNk00", "favorites.json.Qw12er",
                                      "favorites.json.aB-dE9", "favorites.json.aB3dE9x",
                                      "favorites.json.bak", "other.json.aB3dE9"}));
  // The file that the kept link points at is untouched.
  EXPECT_EQ(ReadBytes(target), "[1]");
}

}  // namespace
