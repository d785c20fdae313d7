/*
 * Tests for reading games.json into the global Games list. Each test writes bytes into its own
 * temp folder through LoadGamesTest::Load, calls LoadGames, and then checks Games and sometimes
 * FavoriteIDs. The cases cover how fields map to records, how recurring texts share one copy
 * (SharesWith), and a table of how raw JSON values convert into an ID and into a text. They also
 * cover info defaults, which of two repeated keys wins, and bad files that leave Games exactly as
 * it was. One failure instead leaves Games resized, and the last test checks the demo catalog that
 * replaces everything.
 */
#include <filesystem>
#include <fstream>

#include "catalog_test_support.h"
#include "support/temp_folder.h"
#include "support/unreadable.h"

using namespace GameData;
using testing_support::TempFolder;
using testing_support::ToText;

namespace {

// Each test gets a fresh temp folder. Load always writes to the same name, games.json, so a second
// call in one test replaces the first file.
class LoadGamesTest : public CatalogTest {
 protected:
  // folder_.write returns the path it wrote, and that path goes straight to LoadGames. The result
  // is LoadGames' own true or false.
  bool Load(std::string_view bytes) {
    return LoadGames(ToText(folder_.write("games.json", bytes)));
  }
  TempFolder folder_;
};

// Every member and every info member is spelt out once. The second record has no info at all, so
// its list name becomes its info name (checked at the end).
TEST_F(LoadGamesTest, ReadsEveryFieldInFileOrder) {
  ASSERT_TRUE(Load(R"([
    {"id": 7, "name": "Лабиринт", "url": "https://a/", "apkUrl": "https://a/x.apk",
     "post": "p.png", "qrcode": "q.png",
     "info": {"name": "Лабиринт теней", "genre": "Аркада", "developer": "Север", "year": "2024",
              "text1": "t1", "text2": "t2", "text3": "t3", "text4": "t4",
              "text5": "t5", "text6": "t6", "text7": "t7", "text8": "t8"}},
    {"id": 3, "name": "Second"}
  ])"));
  ASSERT_EQ(Games.size(), 2u);
  const TGameInfo& g = Games[0];
  EXPECT_EQ(g.ID, 7);
  EXPECT_EQ(g.Name, u"Лабиринт");
  EXPECT_EQ(g.URL, u"https://a/");
  EXPECT_EQ(g.APKUrl, u"https://a/x.apk");
  EXPECT_EQ(g.PostImage, u"p.png");
  EXPECT_EQ(g.QRCodeImage, u"q.png");
  EXPECT_EQ(g.InfoName, u"Лабиринт теней");
  EXPECT_EQ(g.InfoGenre, u"Аркада");
  EXPECT_EQ(g.InfoDeveloper, u"Север");
  EXPECT_EQ(g.InfoYear, u"2024");
  const std::u16string_view texts[] = {g.InfoText1, g.InfoText2, g.InfoText3, g.InfoText4,
                                  g.InfoText5, g.InfoText6, g.InfoText7, g.InfoText8};
  // The expected text is built from the index: u'1' + i gives '1' for i = 0 and '8' for i = 7, so
  // the line expects "t1" to "t8" in order.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[i], u"t" + std::u16string(1, u'1' + i));
  EXPECT_EQ(Games[1].ID, 3);
  // Games[1] has no "info", so its InfoName falls back to its list name "Second".
  EXPECT_EQ(Games[1].InfoName, u"Second");
}

// A genre, developer or info line that several games have is kept once, and
// a game's info name equal to its list name is that same text.
TEST_F(LoadGamesTest, RecurringTextsAreKeptOnce) {
  ASSERT_TRUE(Load(R"([
    {"id": 1, "name": "A", "info": {"genre": "Аркада", "developer": "Север", "text1": "Офлайн"}},
    {"id": 2, "name": "B", "info": {"genre": "Аркада", "developer": "Юг", "text3": "Офлайн"}},
    {"id": 3, "name": "Маяк", "info": {"name": "Маяк", "genre": "Гонки"}},
    {"id": 4, "name": "Нет инфо"},
    {"id": 5, "info": {"genre": "\u0410ркада", "developer": "\u042eг"}},
    {"id": 6, "info": {"developer": "\u042eг", "text2": "Офлай\u043d"}}
  ])"));
  ASSERT_EQ(Games.size(), 6u);
  // The same text however it is spelt: as it is, or with escapes, met first
  // or later.
  EXPECT_TRUE(Games[4].InfoGenre.SharesWith(Games[0].InfoGenre));
  EXPECT_TRUE(Games[4].InfoDeveloper.SharesWith(Games[1].InfoDeveloper));
  EXPECT_TRUE(Games[5].InfoDeveloper.SharesWith(Games[1].InfoDeveloper));
  EXPECT_TRUE(Games[5].InfoText2.SharesWith(Games[0].InfoText1));
  EXPECT_TRUE(Games[0].InfoGenre.SharesWith(Games[1].InfoGenre));
  EXPECT_TRUE(Games[0].InfoText1.SharesWith(Games[1].InfoText3));
  // Different texts in the same field stay apart: "Север" and "Юг" are not shared.
  EXPECT_FALSE(Games[0].InfoDeveloper.SharesWith(Games[1].InfoDeveloper));
  EXPECT_EQ(Games[1].InfoDeveloper, u"Юг");
  EXPECT_EQ(Games[2].InfoGenre, u"Гонки");
  // An info name equal to the list name shares its storage. When info is missing, the fallback
  // text also shares the list name (next line).
  EXPECT_TRUE(Games[2].InfoName.SharesWith(Games[2].Name));
  EXPECT_TRUE(Games[3].InfoName.SharesWith(Games[3].Name));
  EXPECT_EQ(Games[3].InfoName, u"Нет инфо");
}

// One member value and what each reader makes of it.
struct ConversionCase {
  // The raw JSON text of the value. The test puts it in as both "id" and "name".
  const char* value;
  std::int32_t asId;  // default 1 (the first element's position)
  // What Name holds after loading. The number literals keep their exact spelling here, for example
  // "1.50" and "-0".
  std::u16string asText;
};

// Lets gtest show the raw JSON value, not the struct's bytes, when a row fails.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.value; }

// Joins the temp-folder fixture with the table rows below.
class MemberConversion : public LoadGamesTest,
                         public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(MemberConversion, FollowsTheConversionRules) {
  const ConversionCase& c = GetParam();
  // For the value "7" the file becomes [{"id":7,"name":7}], so one row checks both the ID reader
  // and the text reader on the same input.
  ASSERT_TRUE(Load(std::string("[{\"id\":") + c.value + ",\"name\":" + c.value + "}]"));
  EXPECT_EQ(Games[0].ID, c.asId) << c.value;
  EXPECT_EQ(Games[0].Name, c.asText) << c.value;
}

// Worked rows: "2147483648" does not fit in 32 bits, so the ID stays at its default 1 while Name
// keeps the digits. "$FF" gives 255 and "X10" gives 16. "$FFFFFFFF" wraps to -1, but "$100000000"
// is too wide and gives 1. A leading space ("  -12") is accepted, but spaces around a number (" 7
// ") are not. false gives ID 0, and null, arrays and objects give an empty Name.
INSTANTIATE_TEST_SUITE_P(
    Table, MemberConversion,
    ::testing::Values(ConversionCase{"7", 7, u"7"}, ConversionCase{"-5", -5, u"-5"},
                      ConversionCase{"0", 0, u"0"}, ConversionCase{"-0", 0, u"-0"},
                      ConversionCase{"2147483647", 2147483647, u"2147483647"},
                      ConversionCase{"-2147483648", -2147483647 - 1, u"-2147483648"},
                      ConversionCase{"2147483648", 1, u"2147483648"},
                      ConversionCase{"7.9", 1, u"7.9"}, ConversionCase{"7.0", 1, u"7.0"},
                      ConversionCase{"1.50", 1, u"1.50"}, ConversionCase{"1E3", 1, u"1E3"},
                      ConversionCase{"true", 1, u"true"}, ConversionCase{"false", 0, u"false"},
                      ConversionCase{"null", 1, u""}, ConversionCase{"[7]", 1, u""},
                      ConversionCase{"{\"a\":7}", 1, u""},
                      ConversionCase{"\"7\"", 7, u"7"}, ConversionCase{"\"  -12\"", -12, u"  -12"},
                      ConversionCase{"\"+007\"", 7, u"+007"},
                      ConversionCase{"\"7a\"", 1, u"7a"}, ConversionCase{"\" 7 \"", 1, u" 7 "},
                      ConversionCase{"\"\"", 1, u""}, ConversionCase{"\"-\"", 1, u"-"},
                      ConversionCase{"\"$FF\"", 255, u"$FF"}, ConversionCase{"\"0x1f\"", 31, u"0x1f"},
                      ConversionCase{"\"X10\"", 16, u"X10"}, ConversionCase{"\"-x10\"", -16, u"-x10"},
                      ConversionCase{"\"$FFFFFFFF\"", -1, u"$FFFFFFFF"},
                      ConversionCase{"\"$100000000\"", 1, u"$100000000"},
                      ConversionCase{"\"0x\"", 1, u"0x"}, ConversionCase{"\"99999999999\"", 1, u"99999999999"},
                      ConversionCase{"\"\\u0041\\n\"", 1, u"A\n"}));

// An info value that is not an object counts as missing. Member names match exactly, so "Name" and
// "ID" are ignored, and of two repeated keys the first wins.
TEST_F(LoadGamesTest, InfoDefaultsAndExactNames) {
  ASSERT_TRUE(Load(R"([
    {"name": "A", "info": null},
    {"name": "B", "info": "text"},
    {"name": "C", "info": [1]},
    {"name": "D", "info": {}},
    {"name": "E", "info": {"genre": "Гонки", "Name": "ignored"}},
    {},
    {"Name": "ignored", "ID": 99, "name": "first", "name": "second", "id": 4, "id": 5}
  ])"));
  ASSERT_EQ(Games.size(), 7u);
  // Records A to D have null, a string, an array and an empty object as info. All of them fall
  // back to the list name and an empty genre.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Games[i].InfoName, Games[i].Name) << i;
    EXPECT_EQ(Games[i].InfoGenre, u"") << i;
  }
  EXPECT_EQ(Games[4].InfoName, u"E");
  EXPECT_EQ(Games[4].InfoGenre, u"Гонки");
  // The empty object {} is the sixth element, so its only non-default field is ID 6, which comes
  // from its 1-based position.
  TGameInfo empty;
  empty.ID = 6;
  EXPECT_EQ(Games[5], empty);
  // The second "name" and the later "id"s (5, and the capitalised "ID" 99) are ignored, so the
  // first ones win.
  EXPECT_EQ(Games[6].Name, u"first");
  EXPECT_EQ(Games[6].ID, 4);
}

// The list is filled beforehand to show that a valid empty array clears it rather than appending
// nothing.
TEST_F(LoadGamesTest, EmptyArrayIsAnEmptyCatalog) {
  Games.push_back(Game(1));
  ASSERT_TRUE(Load("[]"));
  EXPECT_TRUE(Games.empty());
}

// Both records with ID 2 are kept, and both are starred at load time, because the flag is set from
// FavoriteIDs for each record.
TEST_F(LoadGamesTest, DuplicateIdsBothBecomeRecordsAndFavouritesMark) {
  FavoriteIDs = {2};
  ASSERT_TRUE(Load(R"([{"id":2,"name":"a"},{"id":2,"name":"b"},{"id":3}])"));
  EXPECT_EQ(Ids(Games), (std::vector<std::int32_t>{2, 2, 3}));
  EXPECT_TRUE(Games[0].IsFavorite);
  EXPECT_TRUE(Games[1].IsFavorite);
  EXPECT_FALSE(Games[2].IsFavorite);
}

// The three byte order mark bytes are skipped. The name bytes decode as UTF-8 to the letter
// checked below.
TEST_F(LoadGamesTest, ByteOrderMarkIsAccepted) {
  ASSERT_TRUE(Load("\xEF\xBB\xBF[{\"name\":\"\xD0\x81\"}]"));
  EXPECT_EQ(Games[0].Name, u"Ё");
}

// label names the case in the test's name; bytes is the whole file.
struct BadCatalog {
  const char* label;
  std::string bytes;
};

void PrintTo(const BadCatalog& c, std::ostream* os) { *os << c.label; }

// Each row loads its bytes over a catalog that already holds one game.
class BadCatalogs : public LoadGamesTest, public ::testing::WithParamInterface<BadCatalog> {};

// Games starts as one record, 42 "kept", so any change to it shows after a failed load.
TEST_P(BadCatalogs, LoadFailsAndLeavesGamesUntouched) {
  Games = {Game(42, u"kept")};
  EXPECT_FALSE(Load(GetParam().bytes));
  EXPECT_EQ(Ids(Games), std::vector<std::int32_t>{42});
}

// The last argument turns each label into the test's name suffix. gtest only accepts letters,
// digits and underscores there, so labels must keep to those.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCatalogs,
    ::testing::Values(
        BadCatalog{"empty_file", ""}, BadCatalog{"bom_only", "\xEF\xBB\xBF"},
        BadCatalog{"whitespace_only", " \n\t"},
        BadCatalog{"utf16_le", std::string("\xFF\xFE[\0]\0", 6)},
        BadCatalog{"utf16_be_no_bom", std::string("\0[\0]", 4)},
        BadCatalog{"cp1251_cyrillic", "[{\"name\":\"\xCF\xF0\xE8\xE2\xE5\xF2\"}]"},
        BadCatalog{"invalid_utf8_in_key", "[{\"n\xFF\":1}]"},
        BadCatalog{"nul_byte", std::string("[\0]", 3)},
        BadCatalog{"text_after_array", "[] trailing"},
        BadCatalog{"second_array", "[][]"},
        BadCatalog{"not_an_array", "{\"id\":1}"}, BadCatalog{"a_string", "\"games\""},
        BadCatalog{"unterminated", "[{\"id\":1}"},
        BadCatalog{"deep_nesting", std::string(100000, '[')},
        BadCatalog{"number_overflowing_double", "[{\"id\":1e999}]"},
        BadCatalog{"comment", "[] // games"}),
    [](const auto& info) { return std::string(info.param.label); });

// The array has four elements. Games is resized to four before the loader meets the bare 3, so
// this failure, unlike the table above, does not leave the old single record.
TEST_F(LoadGamesTest, NonObjectElementFailsAfterSizingTheCatalog) {
  Games = {Game(42)};
  EXPECT_FALSE(Load(R"([{"id":1},{"id":2},3,{"id":4}])"));
  // The caller replaces the catalog with the demo; nothing of it is trusted.
  EXPECT_EQ(Games.size(), 4u);
}

// Neither a missing file nor a folder called games.json loads, and both leave the earlier record
// alone.
TEST_F(LoadGamesTest, MissingFileOrFolderInsteadOfFileFails) {
  Games = {Game(42)};
  EXPECT_FALSE(LoadGames(folder_.text() + u"missing.json"));
  std::filesystem::create_directory(folder_.path() / "games.json");
  EXPECT_FALSE(LoadGames(folder_.text() + u"games.json"));
  EXPECT_EQ(Ids(Games), std::vector<std::int32_t>{42});
}

TEST_F(LoadGamesTest, UnreadableFileFails) {
  const auto file = folder_.write("games.json", "[]");
  // MakeUnreadable returning false means the file stays readable here, so a failure could not be
  // shown.
  if (!testing_support::MakeUnreadable(file)) {
    GTEST_SKIP() << "this system lets the test read a file nobody may read (root on Linux; "
                    "Wine, which decides by the Linux permissions)";
  }
  EXPECT_FALSE(LoadGames(ToText(file)));
}

TEST_F(CatalogTest, DemoCatalogReplacesEverything) {
  Games = {Game(99, u"partial")};
  FavoriteIDs = {3};
  // The earlier record 99 and its partial text must be gone afterwards, not merged with the demo.
  LoadDemoGames();
  // What a user sees when games.json cannot be used: eight games with one
  // starred, addresses on the maker's host, and no pictures.
  const struct {
    std::int32_t id;
    const char16_t* url;
    bool favorite;
  } expected[] = {
      {1, u"https://velmar.example/game1", true},  {2, u"https://velmar.example/game2", false},
      {3, u"https://velmar.example/game3", false}, {4, u"https://velmar.example/game4", false},
      {5, u"https://velmar.example/game5", false}, {6, u"https://velmar.example/game6", false},
      {7, u"https://velmar.example/game7", false}, {8, u"https://velmar.example/game8", false},
  };
  // Exactly the eight rows of the table: nothing of the earlier catalog is kept.
  ASSERT_EQ(Games.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TGameInfo& game = Games[i];
    EXPECT_EQ(game.ID, expected[i].id) << i;
    EXPECT_EQ(game.Name, u"Название") << i;
    EXPECT_EQ(game.URL, expected[i].url) << i;
    EXPECT_EQ(game.IsFavorite, expected[i].favorite) << i;
    EXPECT_EQ(game.InfoName, u"Название") << i;
    EXPECT_EQ(game.InfoGenre, u"Жанр") << i;
    EXPECT_EQ(game.InfoDeveloper, u"Разработчик") << i;
    EXPECT_EQ(game.InfoYear, u"2024") << i;
    // Every remaining text field is walked through a pointer to its SharedText, and each must be
    // empty.
    for (const platform::SharedText* empty :
         {&game.APKUrl, &game.PostImage, &game.QRCodeImage, &game.InfoText1, &game.InfoText2,
          &game.InfoText3, &game.InfoText4, &game.InfoText5, &game.InfoText6, &game.InfoText7,
          &game.InfoText8}) {
      EXPECT_TRUE(empty->empty()) << i;
    }
  }
  // The demo marks game 1 but leaves the stored favourites alone.
  EXPECT_EQ(FavoriteIDs, std::vector<std::int32_t>{3});
}

}  // namespace
