// Picture names on Windows: a catalog finds the same files whether its data
// folder is near the root or deeper than the old 260-character limit, where
// paths go to the system in their long form.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "catalog/game_data.h"
#include "platform/files/files.h"
#include "support/temp_folder.h"

namespace {

using GameData::FindAssetFile;

// A data folder holding assets\post\poster.png and an empty sub-folder
// under `folder`.
std::u16string DataFolder(std::u16string folder) {
  const std::u16string post = folder + u"assets\\post\\";
  EXPECT_TRUE(platform::CreateFolders(post + u"sub"));
  EXPECT_TRUE(platform::WriteFileAtomically(post + u"poster.png", "png"));
  return folder;
}

TEST(AssetFilesWindows, ANameFindsTheSameFileAtAnyFolderDepth) {
  testing_support::TempFolder temp;
  const std::u16string shallow = DataFolder(temp.text() + u"data\\");
  std::u16string deep = temp.text();
  while (deep.size() < 250) deep += u"каталог-игр-в-глубокой-папке\\";
  deep = DataFolder(deep);
  ASSERT_GT(deep.size() + std::u16string(u"assets\\post\\poster.png").size(), 260u);

  // Trailing dots and spaces are no part of a name on Windows; a name that
  // leads out and back in is the same name.
  for (const std::u16string name : {u"poster.png", u"poster.png.", u"poster.png ", u"poster.png. .",
                                    u"POSTER.PNG", u"sub\\..\\poster.png", u"poster.jpg"}) {
    const auto atTop = FindAssetFile(shallow, GameData::kPosterFolder, name);
    const auto deepDown = FindAssetFile(deep, GameData::kPosterFolder, name);
    const std::string shown(name.begin(), name.end());
    EXPECT_EQ(atTop.State, deepDown.State) << shown;
    EXPECT_EQ(atTop.Found(), name != u"poster.jpg") << shown;
    if (atTop.Found() && deepDown.Found()) {
      EXPECT_EQ(platform::ReadWholeFile(atTop.Path), "png") << shown;
      EXPECT_EQ(platform::ReadWholeFile(deepDown.Path), "png") << shown;
    }
  }
}

// A name holding what the system takes for wildcards, and a file's short
// 8.3 name, are not the names of the files they would match.
TEST(AssetFilesWindows, ANameMatchesOnlyAFileOfThatName) {
  testing_support::TempFolder temp;
  const std::u16string data = DataFolder(temp.text());
  const std::u16string post = data + u"assets\\post\\";
  ASSERT_TRUE(platform::WriteFileAtomically(post + u"a-long-poster-name.png", "long"));
  for (const std::u16string name : {u"poster<", u"poster.pn>", u"poster\"png", u"p*", u"poster.pn?",
                                    u"<.png"}) {
    EXPECT_FALSE(FindAssetFile(data, GameData::kPosterFolder, name).Found())
        << std::string(name.begin(), name.end());
  }
  const std::wstring longPath(post.begin(), post.end());
  wchar_t shortPath[MAX_PATH];
  const DWORD length =
      GetShortPathNameW((longPath + L"a-long-poster-name.png").c_str(), shortPath, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring shortName(std::wstring_view(shortPath, length).substr(
      std::wstring_view(shortPath, length).find_last_of(L'\\') + 1));
  if (shortName == L"a-long-poster-name.png") GTEST_SKIP() << "this volume keeps no short names";
  EXPECT_FALSE(FindAssetFile(data, GameData::kPosterFolder,
                             std::u16string(shortName.begin(), shortName.end()))
                   .Found());
  EXPECT_TRUE(FindAssetFile(data, GameData::kPosterFolder, u"A-LONG-POSTER-NAME.PNG").Found());
}

// In a folder that tells letter case apart (Wine's folders on Linux,
// fsutil's case-sensitive folders on Windows, WSL's), a name two entries match
// in other letter cases means neither, as on Linux; an exact name still
// finds its own file.
TEST(AssetFilesWindows, TwoFilesOneNameInAnotherCaseMatchNeither) {
  // Made by the build machine: Windows makes such a folder only when told
  // to (fsutil file setCaseSensitiveInfo).
  const std::filesystem::path twins = VELMAR_CASE_TWINS_DIR;
  std::error_code error;
  if (std::distance(std::filesystem::directory_iterator(twins / "assets/post", error),
                    std::filesystem::directory_iterator()) != 2) {
    GTEST_SKIP() << "no folder here holds twin.png and Twin.png at once";
  }
  const std::u16string data = testing_support::ToText(twins) + u"\\";
  EXPECT_FALSE(FindAssetFile(data, GameData::kPosterFolder, u"TWIN.png").Found());
  EXPECT_FALSE(FindAssetFile(data, GameData::kPosterFolder, u"twin.PNG").Found());
  for (const auto& [name, bytes] : {std::pair{u"twin.png", "lower"}, {u"Twin.png", "upper"}}) {
    const auto found = FindAssetFile(data, GameData::kPosterFolder, name);
    ASSERT_TRUE(found.Found());
    EXPECT_FALSE(found.CaseDiffers);
    EXPECT_EQ(platform::ReadWholeFile(found.Path), bytes);
  }
}

}  // namespace
