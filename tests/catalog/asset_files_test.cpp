// Where the program finds a picture a catalog names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/game_data.h"
#include "platform/text/utf8.h"
#include "support/fifo.h"
#include "support/links.h"
#include "support/system.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using GameData::FindAssetFile;
using GameData::TAssetFile;
using State = GameData::TAssetFile::TState;
using testing_support::TempFolder;

namespace {

// Gives the state as a name, so a failed EXPECT_STREQ prints names rather than enum numbers; "?"
// covers a value outside the four cases.
const char* StateName(State state) {
  switch (state) {
    case State::Found:
      return "Found";
    case State::Missing:
      return "Missing";
    case State::OutsideFolder:
      return "OutsideFolder";
    case State::NotAFile:
      return "NotAFile";
  }
  return "?";
}

// One row of the lookup table; foundAt and caseDiffers are checked against the result, foundAt
// only when the row expects Found.
struct AssetCase {
  const char* label;
  const char* name;       // as the catalog writes it
  State state;
  const char* foundAt;    // relative to the data folder, when found
  bool caseDiffers;
  // Rows needing a FIFO or a symbolic link set this, and the test body skips them on Windows,
  // where SetUpTestSuite makes neither.
  bool posixOnly = false;  // a pipe or a symbolic link, made on POSIX only
};

// gtest prints a parameter through this; the label alone names the row in failure output.
void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.label; }

class AssetLookup : public ::testing::TestWithParam<AssetCase> {
 protected:
  // One folder serves every row of both instantiations. Twin.png/twin.PNG make a name that matches
  // two files ignoring case, while both.png/Both.png add an exact match among them. folder.png is
  // a directory. The file written one level above the data folder is named after that folder, so
  // each run's name differs.
  static void SetUpTestSuite() {
    data_ = new TempFolder;
    data_->write("assets/post/exact.png", "p");
    data_->write("assets/post/Pixel-Drift.jpg", "p");
    data_->write("assets/post/sub/deep.png", "p");
    data_->write("assets/post/Twin.png", "p");
    data_->write("assets/post/twin.PNG", "p");
    data_->write("assets/post/both.png", "p");
    data_->write("assets/post/Both.png", "p");
    data_->write("assets/qrcod/qr.png", "q");
    data_->write("games.json", "[]");
    data_->write("../outside-" + data_->path().filename().string() + ".png", "secret");
    fs::create_directory(data_->path() / "assets/post/folder.png");
    if (!testing_support::kOnWindows) {
      const fs::path post = data_->path() / "assets/post";
      testing_support::MakeFifo(post / "pipe.png");
      fs::create_symlink("/usr", post / "usr-link");
      fs::create_symlink(data_->path() / "games.json", post / "catalog-link.png");
      fs::create_symlink("sub/deep.png", post / "inner-link.png");
    }
  }
  // The file beside the data folder is removed by the same name SetUpTestSuite built for it.
  static void TearDownTestSuite() {
    fs::remove(data_->path().parent_path() /
               ("outside-" + data_->path().filename().string() + ".png"));
    delete data_;
  }
  static TempFolder* data_;
};

TempFolder* AssetLookup::data_ = nullptr;

TEST_P(AssetLookup, FindsTheFileAuthorsMean) {
  const AssetCase& c = GetParam();
  if (c.posixOnly) VELMAR_SKIP_ON_WINDOWS("pipes and symbolic links are made on POSIX only");
  // This row needs Twin.png and twin.PNG side by side, which a Windows folder cannot hold.
  if (std::string_view(c.label) == "two_match_ignoring_case") {
    VELMAR_SKIP_ON_WINDOWS("a Windows folder cannot hold two names that differ only in letter case");
  }
  std::u16string name = platform::Utf8ToUtf16(c.name);
  // Names of a file beside the data folder differ from run to run.
  const std::u16string outside = u"OUTSIDE";
  // OUTSIDE is replaced by the run's real name: "..\\..\\..\\OUTSIDE.png" becomes
  // "..\\..\\..\\outside-<data folder name>.png", and three steps up from assets/post reach the
  // folder holding the data folder.
  if (const auto at = name.find(outside); at != std::u16string::npos) {
    name.replace(at, outside.size(),
                 platform::Utf8ToUtf16("outside-" + data_->path().filename().string()));
  }
  const TAssetFile found = FindAssetFile(data_->text(), GameData::kPosterFolder, name);
  EXPECT_STREQ(StateName(found.State), StateName(c.state));
  EXPECT_EQ(found.CaseDiffers, c.caseDiffers);
  // fs::equivalent compares the files themselves, so a different spelling of the same path, such
  // as other separators, still passes.
  if (c.state == State::Found) {
    EXPECT_TRUE(fs::equivalent(fs::path(found.Path), data_->path() / c.foundAt));
  }
}

// Rows to note: "..\\..\\games.json" stays inside the data folder yet leaves the poster folder, so
// it is OutsideFolder; "/exact.png" is taken inside the poster folder, not from the filesystem
// root; "TWIN.png" matches two files ignoring case and so is Missing, while "both.png" has an
// exact match and wins with caseDiffers false.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetLookup,
    ::testing::Values(
        AssetCase{"exact", "exact.png", State::Found, "assets/post/exact.png", false},
        AssetCase{"other_case", "pixel-drift.JPG", State::Found, "assets/post/Pixel-Drift.jpg",
                  true},
        AssetCase{"backslash_folder", "sub\\deep.png", State::Found, "assets/post/sub/deep.png",
                  false},
        AssetCase{"slash_folder_other_case", "SUB/Deep.png", State::Found,
                  "assets/post/sub/deep.png", true},
        AssetCase{"doubled_separators", "sub\\\\deep.png", State::Found,
                  "assets/post/sub/deep.png", false},
        AssetCase{"dot_dot_inside", "sub\\..\\exact.png", State::Found, "assets/post/exact.png",
                  false},
        AssetCase{"two_match_ignoring_case", "TWIN.png", State::Missing, "", false},
        AssetCase{"exact_wins_over_other_cases", "both.png", State::Found, "assets/post/both.png",
                  false},
        AssetCase{"missing", "none.png", State::Missing, "", false},
        AssetCase{"empty", "", State::Missing, "", false},
        AssetCase{"only_separators", "\\\\", State::Missing, "", false},
        AssetCase{"other_folder_by_dot_dot", "..\\..\\games.json", State::OutsideFolder, "", false},
        AssetCase{"sibling_folder_by_dot_dot", "../../assets/qrcod/qr.png", State::OutsideFolder,
                  "", false},
        AssetCase{"beside_the_data_folder", "..\\..\\..\\OUTSIDE.png", State::OutsideFolder, "",
                  false},
        AssetCase{"absolute_is_inside", "/exact.png", State::Found, "assets/post/exact.png", false},
        AssetCase{"a_folder", "folder.png", State::NotAFile, "", false}),
    [](const auto& info) { return std::string(info.param.label); });

// usr-link/share resolves under /usr, and catalog-link.png to games.json, outside the poster
// folder, so both are OutsideFolder; inner-link.png resolves to sub/deep.png and is found at the
// link's own path.
INSTANTIATE_TEST_SUITE_P(
    PipesAndLinks, AssetLookup,
    ::testing::Values(
        AssetCase{"a_pipe", "pipe.png", State::NotAFile, "", false, true},
        AssetCase{"link_out_of_the_folder", "usr-link/share", State::OutsideFolder, "", false, true},
        AssetCase{"link_to_the_catalog", "catalog-link.png", State::OutsideFolder, "", false, true},
        AssetCase{"link_inside_the_folder", "inner-link.png", State::Found,
                  "assets/post/inner-link.png", false, true}),
    [](const auto& info) { return std::string(info.param.label); });

// Folder names on disk in other letter case still match the asset folder, and that alone sets
// CaseDiffers, since code.png matches exactly.
TEST(AssetFolders, AssetsAndFolderNamesMatchIgnoringCase) {
  TempFolder data;
  data.write("Assets/QRCOD/code.png", "q");
  const TAssetFile found = FindAssetFile(data.text(), GameData::kQRCodeFolder, u"code.png");
  EXPECT_TRUE(found.Found());
  EXPECT_TRUE(found.CaseDiffers);
  EXPECT_EQ(fs::path(found.Path), data.path() / "Assets/QRCOD/code.png");
}

// The poster folder itself is a link into another temporary folder; the file is still expected
// Found, not OutsideFolder. Where no link can be made, the test is skipped; otherwise the link
// must exist.
TEST(AssetFolders, AssetsFolderKeptElsewhereThroughALinkStillCounts) {
  TempFolder data, shared;
  shared.write("post/p.png", "p");
  fs::create_directory(data.path() / "assets");
  const auto link = testing_support::LinkFolder(shared.path() / "post", data.path() / "assets/post");
  if (link.cannot) GTEST_SKIP() << "no link can be made here: " << link.why;
  ASSERT_TRUE(link.made) << link.why;
  const TAssetFile found = FindAssetFile(data.text(), GameData::kPosterFolder, u"p.png");
  EXPECT_TRUE(found.Found()) << StateName(found.State) << " at " << platform::Utf16ToUtf8(found.Path);
}

}  // namespace
