/*
 * Tests for the favourites list. The global FavoriteIDs is saved to favorites.json as a byte order
 * mark followed by a compact array, and loaded back. ToggleFavorite changes the list and keeps
 * IsFavorite on Games in step. GetSettingsDir creates the app's folder under a settings base that
 * ScopedSettingsBase can swap out for one test. Permission cases run inside RunUnprivileged and
 * report their first failure as text, so that a read-only or unreadable file really refuses
 * access.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "catalog_test_support.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"
#include "support/system.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

using namespace GameData;
using testing_support::TempFolder;
using testing_support::ToText;

namespace {

// The settings base the system would give, replaced for one test.
class ScopedSettingsBase {
 public:
  // Points the settings base at the given folder until the destructor runs. An empty text means no
  // base at all.
  explicit ScopedSettingsBase(std::u16string base) {
    platform::OverrideSettingsBaseFolder(std::move(base));
  }
  // Passing nullopt restores the system's base. Since this runs when an ASSERT returns early too,
  // later tests never see the test folder.
  ~ScopedSettingsBase() { platform::OverrideSettingsBaseFolder(std::nullopt); }
};

class FavoritesTest : public CatalogTest {
 protected:
  // Every test uses favorites.json inside its own temp folder.
  std::u16string Path() const { return folder_.text() + u"favorites.json"; }
  TempFolder folder_;
};

TEST_F(FavoritesTest, SettingsFolderIsCreatedUnderTheBase) {
  ScopedSettingsBase base(ToText(folder_.path()));
  const std::u16string dir = GetSettingsDir();
  // The result is the base plus the folder name plus a trailing separator. The folder exists after
  // the first call.
  EXPECT_EQ(dir, folder_.text() + u"Velmar" + platform::kPathSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "Velmar"));
  EXPECT_EQ(GetSettingsDir(), dir);  // second call finds it
}

// A user whose profile folder has Cyrillic letters and a space in its name
// keeps favourites there like anyone else.
TEST_F(FavoritesTest, AProfileFolderWithCyrillicLettersHoldsTheFavorites) {
  // The profile path holds Cyrillic letters and a space, and goes in through a UTF-8 path.
  const std::filesystem::path profile = folder_.path() / std::filesystem::path(u8"Ёлкин Пётр") / "AppData";
  std::filesystem::create_directories(profile);
  ScopedSettingsBase base(ToText(profile));
  const std::u16string dir = GetSettingsDir();
  EXPECT_EQ(dir, ToText(profile) + platform::kPathSeparator + u"Velmar" + platform::kPathSeparator);
  FavoriteIDs = {7, 3};
  ASSERT_TRUE(SaveFavorites(dir + u"favorites.json"));
  // The saved bytes are the byte order mark and the IDs in list order, with no spaces.
  EXPECT_EQ(testing_support::ReadBytes(profile / "Velmar" / "favorites.json"), "\xEF\xBB\xBF[7,3]");
  FavoriteIDs.clear();
  ASSERT_TRUE(LoadFavorites(dir + u"favorites.json"));
  EXPECT_EQ(FavoriteIDs, (std::vector<std::int32_t>{7, 3}));
}

TEST_F(FavoritesTest, SettingsFolderIsRelativeWithoutABase) {
  // An empty base makes the settings folder relative to the current directory. The test points
  // that directory at the temp folder and restores it right after the call.
  ScopedSettingsBase none(u"");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  const std::u16string dir = GetSettingsDir();
  std::filesystem::current_path(previous);
  EXPECT_EQ(dir, std::u16string(u"Velmar") + platform::kPathSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "Velmar"));
}

TEST_F(FavoritesTest, SettingsFolderThatCannotBeCreatedRaisesANamedError) {
  // A plain file stands where the base folder would have to be, so the folder under it cannot be
  // created.
  folder_.write("blocker", "a file where the base folder should be");
  const std::u16string base = ToText(folder_.path() / "blocker");
  ScopedSettingsBase settings(base);
  try {
    GetSettingsDir();
    // Reached only if GetSettingsDir returned instead of throwing.
    FAIL() << "expected SettingsFolderError";
  } catch (const SettingsFolderError& error) {
    EXPECT_EQ(error.folder(), ToText(folder_.path() / "blocker" / "Velmar"));
    const std::u16string folder = base + platform::kPathSeparator + u"Velmar";
    // what() is narrow text, so the expected folder is converted to UTF-8 before searching for it.
    EXPECT_NE(std::string(error.what()).find(platform::Utf16ToUtf8(folder)), std::string::npos)
        << error.what();
  }
}

// The user made the file read-only: the toggle holds in memory, the save
// answers false and the file stays as it was, byte for byte.
TEST_F(FavoritesTest, AReadOnlyFileIsKeptAndTheSaveSaysSo) {
  // The lambda returns an empty string when every check holds, or a description of the first one
  // that failed.
  const std::string failure = testing_support::RunUnprivileged(folder_.path(), [&]() -> std::string {
    const auto file = folder_.write("favorites.json", testing_support::WithByteOrderMark("[3]"));
    // Only read permissions are left, for owner, group and others.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    FavoriteIDs = {3};
    // In memory the list becomes {3, 5}; the next lines check that this stays even though the save
    // fails.
    ToggleFavorite(5);
    if (SaveFavorites(Path())) return "the save said true";
    if (FavoriteIDs != std::vector<std::int32_t>{3, 5}) return "the toggle was lost";
    if (testing_support::ReadBytes(file) != testing_support::WithByteOrderMark("[3]")) {
      return "the file changed";
    }
    return {};
  });
  EXPECT_EQ(failure, "");
}

// A file that is there but cannot be read at start-up (here: permissions;
// on Windows another program's handle) is not lost. While it stays
// unreadable no save replaces it; the first save that can read it keeps its
// IDs and puts this run's stars on top, and the games show them.
TEST_F(FavoritesTest, AFileThatCouldNotBeReadIsMergedByTheNextSaveNotReplaced) {
  VELMAR_SKIP_ON_WINDOWS("file modes refuse nothing on Windows; its tests hold the file open");
  struct Case {
    const char* name;
    // Each ID is toggled in turn, so {9, 9} stars 9 and then unstars it.
    std::vector<std::int32_t> stars;  // star clicks while the file was unreadable
    std::optional<std::string> later;  // the file once it can be read; nothing: removed
    // The expected file text without its byte order mark, which the check adds.
    std::string saved;
  };
  // In the third row, 9 is starred and then unstarred while the file is unreadable. The merged
  // save drops 9 from the file's [9,10] and writes [10]. In the fifth row, {} is no list, so only
  // this run's 5 is written.
  const std::vector<Case> cases = {
      {"a new star joins the file's", {5}, "[9,10]", "[9,10,5]"},
      {"a star the file has is kept once", {9}, "[9,10]", "[9,10]"},
      {"starred and unstarred is removed", {9, 9}, "[9,10]", "[10]"},
      {"a later BOM and spacing read too", {5}, testing_support::WithByteOrderMark(" [ 9 ]"), "[9,5]"},
      {"a file holding no list counts as empty", {5}, "{}", "[5]"},
      {"a removed file counts as empty", {5}, std::nullopt, "[5]"},
  };
  namespace fs = std::filesystem;
  const std::string failure = testing_support::RunUnprivileged(folder_.path(), [&]() -> std::string {
    for (const Case& c : cases) {
      const std::string at = std::string(c.name) + ": ";
      Games = {Game(5), Game(9), Game(10)};
      const auto file = folder_.write("favorites.json", "[9,10]");
      // With no permissions the load fails, FavoriteIDs stays empty and the file is marked unread.
      fs::permissions(file, fs::perms::none);
      if (LoadFavorites(Path())) return at + "an unreadable file loaded";
      if (!FavoritesFileUnread() || !FavoriteIDs.empty()) return at + "not marked unread";
      for (const std::int32_t id : c.stars) ToggleFavorite(id);
      // While the file is still unreadable the save must refuse, not overwrite the user's stars
      // with this run's.
      if (SaveFavorites(Path())) return at + "a save replaced the unreadable file";
      // Read access comes back so the test can check the bytes and the next save can read them.
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      if (testing_support::ReadBytes(file) != "[9,10]") return at + "the unreadable file changed";
      // The file is replaced with the row's later content, or removed when the row has none.
      if (c.later) folder_.write("favorites.json", *c.later);
      else fs::remove(file);
      // This save can read the file, so it merges the file's IDs with the clicks made meanwhile,
      // and clears the unread mark.
      if (!SaveFavorites(Path())) return at + "the save that could read the file failed";
      if (testing_support::ReadBytes(file) != testing_support::WithByteOrderMark(c.saved)) {
        return at + "saved " + testing_support::ReadBytes(file);
      }
      if (FavoritesFileUnread()) return at + "still marked unread";
      // After the merge every game's star must agree with the merged list, including IDs that came
      // from the file.
      for (const TGameInfo& game : Games) {
        if (game.IsFavorite != IsFavoriteID(game.ID)) {
          return at + "game " + std::to_string(game.ID) + " shows the wrong star";
        }
      }
    }
    return {};
  });
  EXPECT_EQ(failure, "");
}

// IDs are written in list order. Duplicates stay, and the 32-bit extremes are written in full.
TEST_F(FavoritesTest, SavedBytesAreExact) {
  struct Case {
    std::vector<std::int32_t> ids;
    std::string text;
  };
  const Case cases[] = {
      {{}, "[]"},
      {{5, 2}, "[5,2]"},
      {{-7, 0, 2147483647, -2147483647 - 1}, "[-7,0,2147483647,-2147483648]"},
      {{3, 3}, "[3,3]"},
  };
  for (const Case& c : cases) {
    FavoriteIDs = c.ids;
    ASSERT_TRUE(SaveFavorites(Path()));
    EXPECT_EQ(folder_.read("favorites.json"), testing_support::WithByteOrderMark(c.text));
  }
}

// A missing folder is not created by the save, and the list in memory keeps its ID.
TEST_F(FavoritesTest, SaveFailsWhenTheFolderIsMissingAndKeepsTheList) {
  FavoriteIDs = {1};
  EXPECT_FALSE(SaveFavorites(folder_.text() + u"missing/favorites.json"));
  EXPECT_EQ(FavoriteIDs, std::vector<std::int32_t>{1});
}

// A byte order mark and any whitespace between the numbers are accepted. Repeated IDs stay, as in
// [3,3].
TEST_F(FavoritesTest, LoadAcceptsWholeNumbersWithAnySpacing) {
  struct Case {
    std::string bytes;
    std::vector<std::int32_t> ids;
  };
  const Case cases[] = {
      {testing_support::WithByteOrderMark("[5,2]"), {5, 2}},
      {"[ 3 ,\n\t3 ]", {3, 3}},
      {"[-4, 0, 2147483647, -2147483648]", {-4, 0, 2147483647, -2147483647 - 1}},
      {"[]", {}},
  };
  for (const Case& c : cases) {
    folder_.write("favorites.json", c.bytes);
    EXPECT_TRUE(LoadFavorites(Path())) << c.bytes;
    EXPECT_EQ(FavoriteIDs, c.ids) << c.bytes;
  }
}

// Strings, non-integers and exponents are refused, and so are null, true and nested arrays,
// numbers just outside 32 bits, trailing text, UTF-16, a bad byte and 100000 open brackets.
TEST_F(FavoritesTest, BadFilesLoadNothing) {
  const std::string cases[] = {
      "",
      testing_support::WithByteOrderMark(""),
      "[\"3\"]",
      "{}",
      "[3.0]",
      "[1e2]",
      "[1, null]",
      "[true]",
      "[[1]]",
      "[2147483648]",
      "[-2147483649]",
      "[1,2] x",
      std::string("\xFF\xFE[\0" "3\0]\0", 8),
      "[1,\xC0]",
      std::string(100000, '['),
  };
  for (const std::string& bytes : cases) {
    // The list is filled before each load so that the check below shows a failed load clears it.
    FavoriteIDs = {9};
    folder_.write("favorites.json", bytes);
    // Only the first 20 bytes are printed, which keeps the 100000-bracket case readable.
    EXPECT_FALSE(LoadFavorites(Path())) << testing::PrintToString(bytes.substr(0, 20));
    EXPECT_TRUE(FavoriteIDs.empty()) << testing::PrintToString(bytes.substr(0, 20));
  }
  FavoriteIDs = {9};
  EXPECT_FALSE(LoadFavorites(folder_.text() + u"none.json"));
  EXPECT_TRUE(FavoriteIDs.empty());
  // A folder named like the file also fails to load.
  std::filesystem::create_directory(folder_.path() / "dir.json");
  EXPECT_FALSE(LoadFavorites(folder_.text() + u"dir.json"));
}

// Games[1] and Games[2] share ID 2. Only the first record with an ID gets or loses the flag.
TEST_F(FavoritesTest, ToggleAppendsRemovesAndFlagsTheFirstRecordOnly) {
  Games = {Game(5), Game(2), Game(2), Game(3)};
  ToggleFavorite(5);
  ToggleFavorite(2);
  EXPECT_EQ(FavoriteIDs, (std::vector<std::int32_t>{5, 2}));
  EXPECT_TRUE(Games[0].IsFavorite);
  EXPECT_TRUE(Games[1].IsFavorite);
  EXPECT_FALSE(Games[2].IsFavorite);  // same ID, later record
  ToggleFavorite(5);
  EXPECT_EQ(FavoriteIDs, std::vector<std::int32_t>{2});
  EXPECT_FALSE(Games[0].IsFavorite);
  // An ID no game has is still added to the list and answers true from IsFavoriteID.
  ToggleFavorite(77);  // no such game: still listed
  EXPECT_EQ(FavoriteIDs, (std::vector<std::int32_t>{2, 77}));
  EXPECT_TRUE(IsFavoriteID(77));
  EXPECT_FALSE(IsFavoriteID(5));
}

// A file listing 3 twice needs two toggles to empty the list, but the first toggle already clears
// the game's flag.
TEST_F(FavoritesTest, DuplicateIdsInTheFileAreRemovedOneAtATime) {
  Games = {Game(3)};
  folder_.write("favorites.json", "[3,3]");
  ASSERT_TRUE(LoadFavorites(Path()));
  ToggleFavorite(3);
  EXPECT_EQ(FavoriteIDs, std::vector<std::int32_t>{3});
  EXPECT_FALSE(Games[0].IsFavorite);  // flag cleared although 3 is still listed
  ToggleFavorite(3);
  EXPECT_TRUE(FavoriteIDs.empty());
}

// Negative IDs and IDs no game has survive a save and a load, in their saved order.
TEST_F(FavoritesTest, RoundTripKeepsOrderAndUnknownIds) {
  FavoriteIDs = {10, -3, 999};
  ASSERT_TRUE(SaveFavorites(Path()));
  FavoriteIDs.clear();
  ASSERT_TRUE(LoadFavorites(Path()));
  EXPECT_EQ(FavoriteIDs, (std::vector<std::int32_t>{10, -3, 999}));
}

}  // namespace
