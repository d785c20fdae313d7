/*
 * Tests for FindDataFolder's search from an executable folder laid out as <root>/bin/Release/. The
 * own folder wins, then the root two levels up, then bin one level up. A folder named games.json
 * does not count, and when nothing is found the own folder is returned. GetAppDir must end with
 * the separator and exist.
 */
#include <filesystem>

#include "catalog_test_support.h"
#include "platform/files/files.h"
#include "support/temp_folder.h"

using testing_support::TempFolder;

namespace {

// Executable in <root>/bin/Release/, as a Windows build lays it out.
class DataFolderSearch : public ::testing::Test {
 protected:
  // exe_ ends with the separator, as folder texts do elsewhere, so results can be compared as
  // plain strings.
  DataFolderSearch() {
    std::filesystem::create_directories(root_.path() / "bin" / "Release");
    exe_ = root_.text() + u"bin" + sep_ + u"Release" + sep_;
  }
  TempFolder root_;
  std::u16string sep_ = std::u16string(1, platform::kPathSeparator);
  std::u16string exe_;
};

TEST_F(DataFolderSearch, OwnFolderComesFirst) {
  root_.write("bin/Release/games.json", "[]");
  root_.write("games.json", "[]");
  EXPECT_EQ(GameData::FindDataFolder(exe_), exe_);
}

// Both root and bin hold a catalog; the root, two levels up, is chosen over bin.
TEST_F(DataFolderSearch, TwoUpBeforeOneUp) {
  root_.write("games.json", "[]");
  root_.write("bin/games.json", "[]");
  EXPECT_EQ(GameData::FindDataFolder(exe_), root_.text());
}

TEST_F(DataFolderSearch, OneUpWhenOnlyThere) {
  root_.write("bin/games.json", "[]");
  EXPECT_EQ(GameData::FindDataFolder(exe_), root_.text() + u"bin" + sep_);
}

TEST_F(DataFolderSearch, FolderNamedLikeTheCatalogIsSkipped) {
  std::filesystem::create_directory(root_.path() / "bin" / "Release" / "games.json");
  root_.write("bin/games.json", "[]");
  EXPECT_EQ(GameData::FindDataFolder(exe_), root_.text() + u"bin" + sep_);
}

TEST_F(DataFolderSearch, NothingFoundGivesOwnFolder) {
  EXPECT_EQ(GameData::FindDataFolder(exe_), exe_);
}

TEST(DataFolder, GetAppDirEndsWithSeparatorAndExists) {
  const std::u16string folder = GameData::GetAppDir();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), platform::kPathSeparator);
  EXPECT_TRUE(platform::FolderExists(folder));
}

}  // namespace
