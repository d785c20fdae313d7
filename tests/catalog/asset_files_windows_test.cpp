// Picture names on Windows: a catalog finds the same files whether its data
// folder is near the root or deeper than the old 260-character limit, where
// paths go to the system in their long form.

#include <gtest/gtest.h>

#include <string>

#include "catalog/game_data.h"
#include "platform/files.h"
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
    const auto near = FindAssetFile(shallow, GameData::kPosterFolder, name);
    const auto far = FindAssetFile(deep, GameData::kPosterFolder, name);
    const std::string shown(name.begin(), name.end());
    EXPECT_EQ(near.State, far.State) << shown;
    EXPECT_EQ(near.Found(), name != u"poster.jpg") << shown;
    if (near.Found() && far.Found()) {
      EXPECT_EQ(platform::ReadWholeFile(near.Path), "png") << shown;
      EXPECT_EQ(platform::ReadWholeFile(far.Path), "png") << shown;
    }
  }
}

}  // namespace
