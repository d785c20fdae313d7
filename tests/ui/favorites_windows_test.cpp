// Favourites on Windows when another program (an editor, a synchronising
// tool) holds favorites.json open for writing while the window starts.

#include <windows.h>

#include <filesystem>

#include "main_form_fixture.h"

namespace {

class FavoritesHeldTest : public MainFormTest {};

// Held for the whole start-up and let go before the star click: the click
// keeps the user's favourites and adds the new one; nothing is lost.
TEST_F(FavoritesHeldTest, AFileHeldAtStartUpIsMergedByTheStarClick) {
  const auto file = settings_.write("Velmar/favorites.json", testing_support::WithByteOrderMark("[1]"));
  const HANDLE editor = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  Open();
  EXPECT_TRUE(GameData::FavoriteIDs.empty()) << "the held file was read";
  EXPECT_EQ(StarText(1), u"☆");

  // While it is still held, a star works in memory and the file stays.
  Form().ClickAt(StarX(), RowY(1));  // Бета, id 2
  EXPECT_EQ(GameData::FavoriteIDs, std::vector<std::int32_t>{2});
  EXPECT_EQ(VisibleIds(), (std::vector<std::int32_t>{2, 1, 0, -3, 2}));
  CloseHandle(editor);
  EXPECT_EQ(FavoritesBytes(), testing_support::WithByteOrderMark("[1]"));

  // Let go: the next click reads the file first. Alpha looked unstarred
  // and is starred now; it was in the file, so it stays there once.
  Form().ClickAt(StarX(), RowY(1));  // Alpha, id 1
  EXPECT_EQ(FavoritesBytes(), testing_support::WithByteOrderMark("[1,2]"));
  EXPECT_EQ(GameData::FavoriteIDs, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(VisibleIds(), (std::vector<std::int32_t>{2, 1, 0, -3, 2}));
  EXPECT_EQ(StarText(0), u"★");
  EXPECT_EQ(StarText(1), u"★");
  Close();
  EXPECT_EQ(FavoritesBytes(), testing_support::WithByteOrderMark("[1,2]"));
}

// Held at start-up and never clicked: closing the window does not write an
// empty list over it, and once let go it is written back as it was.
TEST_F(FavoritesHeldTest, ClosingKeepsAFileThatWasHeldAtStartUp) {
  const auto file = settings_.write("Velmar/favorites.json", "[ 2, 1 ]");
  HANDLE editor = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  Open();
  Close();
  CloseHandle(editor);
  EXPECT_EQ(FavoritesBytes(), "[ 2, 1 ]");
}

}  // namespace
