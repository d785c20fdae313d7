// The streaming catalog loader against the one built on the whole-file
// document: the same records, field by field, and the same answer, on
// hostile inputs, the conformance corpus, the fuzz seeds and generated
// catalogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "catalog/game_data.h"
#include "support/document_loader.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, because
// the stream iterator then starts at its end.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The global lists are cleared before and after each test, so records from one comparison never
// carry into the next test.
struct LoaderDifferentialTest : ::testing::Test {
  void SetUp() override { GameData::ClearLists(); }
  void TearDown() override { GameData::ClearLists(); }
};

// Each case is a whole games.json where the loaders could part ways.
TEST_F(LoaderDifferentialTest, HostileAndBoundaryInputsGiveTheSameResult) {
  // Arrays nested 511, 512 and 513 deep, each closed again, sit on either side of one depth.
  const std::string deep511 = std::string(511, '[') + std::string(511, ']');
  const std::string deep512 = std::string(512, '[') + std::string(512, ']');
  const std::string deep513 = std::string(513, '[') + std::string(513, ']');
  // Inside [{"info": ...}] the outer array and object add two levels. So 510 brackets reach 512 in
  // all, like deep512, and 511 reach 513, like deep513.
  const std::string objectsDeep = "[{\"info\":" + std::string(510, '[') + std::string(510, ']') + "}]";
  const std::string objectsTooDeep =
      "[{\"info\":" + std::string(511, '[') + std::string(511, ']') + "}]";
  // The inputs cover BOMs, NUL bytes, bad UTF-8 and surrogates, repeated keys, number edge cases,
  // broken escapes, stray punctuation, non-object elements, deep nesting and very long texts.
  const std::string cases[] = {
      "", " ", "[]", "[ ]", "{}", "1", "\"x\"", "null", "true", "[{}]", "[{},{}]",
      "\xEF\xBB\xBF[{\"id\":3}]", "\xEF\xBB\xBF\xEF\xBB\xBF[]", "[{\"id\":1}]\xEF\xBB\xBF",
      std::string("[{\"name\":\"a\0b\"}]", 15), std::string("[{}]\0", 5), std::string("\0[]", 3),
      "[{\"name\":\"\xC3\x28\"}]", "[{\"name\":\"\xED\xA0\x80\"}]", "[{\"name\":\"\xF4\x90\x80\x80\"}]",
      "[{\"name\":\"\xC0\xAF\"}]", "[{\"name\":\"Ёж \xF0\x9F\x8E\xAE\"}]",
      "[{\"id\":1,\"id\":2,\"name\":\"first\",\"name\":\"second\"}]",
      "[{\"info\":{\"genre\":\"a\"},\"info\":{\"genre\":\"b\"}}]",
      "[{\"info\":\"x\",\"info\":{\"genre\":\"g\"}}]", "[{\"info\":{\"year\":1,\"year\":2}}]",
      "[{\"inf\\u006f\":{\"g\\u0065nre\":\"escaped names\"},\"info\":{\"genre\":\"later\"}}]",
      "[{\"info\":{\"info\":{\"genre\":\"deeper\"},\"genre\":{\"genre\":\"x\"}}}]",
      "[{\"info\":null,\"name\":null,\"id\":null}]", "[{\"info\":[],\"name\":[1],\"url\":{}}]",
      "[{\"id\":1e308}]", "[{\"id\":1e309}]", "[{\"id\":-1e309}]", "[{\"name\":1.7976931348623157e308}]",
      "[{\"name\":1.8e308}]", "[{\"name\":1e-400}]", "[{\"name\":-0}]", "[{\"name\":-0.0e-0}]",
      "[{\"id\":18446744073709551615}]", "[{\"id\":18446744073709551616}]",
      "[{\"id\":-9223372036854775809}]", "[{\"id\":" + std::string(400, '9') + "}]",
      "[{\"id\":" + std::string(308, '9') + "}]", "[{\"id\":" + std::string(309, '9') + "}]",
      "[{\"id\":0." + std::string(400, '0') + "1}]", "[{\"id\":2147483648}]", "[{\"id\":-2147483648}]",
      "[{\"id\":\"$7FFFFFFF\"}]", "[{\"id\":\" -12\"}]", "[{\"id\":true}]", "[{\"id\":1.0}]",
      "[{\"id\":01}]", "[{\"id\":1.}]", "[{\"id\":.5}]", "[{\"id\":+1}]", "[{\"id\":1e}]", "[{\"id\":-}]",
      "[{\"id\":0x10}]", "[{\"id\":NaN}]", "[{\"id\":Infinity}]", "[{\"id\":1 2}]",
      "[{\"name\":tru}]", "[{\"name\":truex}]", "[{\"name\":nul}]", "[{\"name\":False}]",
      "[{\"name\":\"\\u00e9\\n\\t\\\"\\\\\\/\\b\\f\\r\"}]", "[{\"name\":\"\\u0000\"}]",
      "[{\"name\":\"\\uD83C\\uDFAE\"}]", "[{\"name\":\"\\uD83C\"}]", "[{\"name\":\"\\uDFAE\"}]",
      "[{\"name\":\"\\uD83Cx\"}]", "[{\"name\":\"\\uD83C\\u0041\"}]", "[{\"name\":\"\\x41\"}]",
      "[{\"name\":\"\\u12\"}]", "[{\"name\":\"\\uGGGG\"}]", "[{\"name\":\"tab\there\"}]",
      "[{\"name\":\"line\nbreak\"}]", "[{\"na\\u006de\":\"escaped key\"}]", "[{\"\\uD800\":1}]",
      "[{\"name\":\"unclosed}]", "[{\"name\" \"x\"}]", "[{\"name\":\"x\",}]", "[{,\"name\":\"x\"}]",
      "[{\"name\":\"x\"} {\"name\":\"y\"}]", "[{\"name\":\"x\"},]", "[,{}]", "[{}", "[{}]]", "[{}] x",
      "[{}] 1", "[{}]\n\t\r ", "[{name:\"x\"}]", "[{'name':'x'}]", "[{\"name\":\"x\"}}",
      "[\"name\": 2}]", "[\"a\" 2]", "[1:2]", "[{\"a\"::1}]", "[{\"a\":1,,\"b\":2}]",
      "[{\"a\":1}}]", "[{\"a\":1]]", "[{\"a\":[1}]", "[{\"a\":{\"b\":1]}]", "[{\"a\":\"b\":1}]",
      "{\"a\":1 \"b\":2}", "{\"a\":1}}", "[{}]{}", "[[],[]:[]]", "[{\"a\":1},{\"b\":2}:3]",
      "[1]", "[{\"id\":5},1,{\"id\":6}]", "[{\"id\":5},\"x\",{\"id\":6},]",
      "[{\"id\":5},[],{\"id\":6}]", "[{\"id\":5},null]", "[{\"id\":5},{\"id\":1e999}]",
      "[{\"id\":5},1,{\"name\":\"\\uDFAE\"}]", "[{\"id\":5},1,[" + std::string(600, '[') + "]",
      deep511, deep512, deep513, objectsDeep, objectsTooDeep,
      "[{\"info\":{\"name\":\"same\"},\"name\":\"same\"}]", "[{\"info\":{\"name\":\"\"},\"name\":\"n\"}]",
      "[{\"info\":{\"name\":5,\"genre\":true,\"year\":2024,\"text1\":1.50}}]",
      "[{\"info\":{\"genre\":\"Аркада\"}},{\"info\":{\"genre\":\"Аркада\"}},{\"info\":{\"genre\":\"Аркада\\u0020\"}}]",
      "[" + std::string(100000, ' ') + "]", "[{\"name\":\"" + std::string(70000, 'x') + "\"}]",
      "[{\"name\":\"" + std::string(5000, 'x') + "\\n\"}]",
  };
  for (const std::string& input : cases) {
    // CompareLoaders returns an empty string when both loaders agree; otherwise its text says what
    // differed. Only 200 bytes of the input are shown.
    EXPECT_EQ(velmar_test::CompareLoaders(input), "") << "input: " << input.substr(0, 200);
  }
}

// The streaming loader's own answers where the document one stands for the
// old behaviour: what a refusal leaves, and the first of two equal names.
TEST_F(LoaderDifferentialTest, ANonObjectElementStopsTheLoadAfterTheListWasSized) {
  std::vector<GameData::TGameInfo> games;
  // The loader is called directly on a vector. The first record repeats "id", and the first value,
  // 5, is the one kept.
  const bool loaded = GameData::ReadGames(
      platform::PaddedBytes::Copy("[{\"id\":5,\"id\":9},1,{\"id\":6}]"), games);
  EXPECT_FALSE(loaded);
  // Three elements size the list to three. The records after the bare 1 are never filled and stay
  // default.
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].ID, 5);
  EXPECT_EQ(games[1], GameData::TGameInfo{});
  EXPECT_EQ(games[2], GameData::TGameInfo{});

  games.assign(1, GameData::TGameInfo{});
  games[0].ID = 42;
  // Here the file is invalid as JSON, because 1e999 overflows. The list is not resized and keeps
  // its single record 42.
  EXPECT_FALSE(GameData::ReadGames(platform::PaddedBytes::Copy("[{\"id\":5},1,{\"id\":1e999}]"), games));
  ASSERT_EQ(games.size(), 1u) << "an invalid file leaves the list as it was";
  EXPECT_EQ(games[0].ID, 42);
}

// Every file of JSONTestSuite, as it is and as the value of a game's name,
// where it must be walked and checked as a member value.
TEST_F(LoaderDifferentialTest, ConformanceCorpusGivesTheSameResult) {
  // The corpus sits under the shared folder; without it the test is skipped, not failed.
  const fs::path corpus = fs::path(VELMAR_SHARED_DIR) / "jsontestsuite";
  if (!fs::is_directory(corpus)) {
    GTEST_SKIP() << "JSONTestSuite not found at " << corpus.string()
                 << " (it lives in the shared folder beside the repository)";
  }
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    // Only regular files ending in .json are compared; other entries are skipped.
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string bytes = ReadFile(entry.path());
    ++files;
    EXPECT_EQ(velmar_test::CompareLoaders(bytes), "") << entry.path().filename().string();
    // The same bytes are placed as a name value, which the reader must walk and check inside a
    // member.
    EXPECT_EQ(velmar_test::CompareLoaders("[{\"id\":1,\"name\":" + bytes + "}]"), "")
        << "as a name: " << entry.path().filename().string();
    // As a genre inside info, with a second record after it, so that what the reader does after
    // the value is compared too.
    EXPECT_EQ(velmar_test::CompareLoaders("[{\"info\":{\"genre\":" + bytes + "}},{\"id\":2}]"), "")
        << "as a genre: " << entry.path().filename().string();
  }
  // Fewer than 301 files means the corpus was only partly found.
  EXPECT_GT(files, 300) << "the corpus looks incomplete";
}

TEST_F(LoaderDifferentialTest, FuzzSeedsAndFixturesGiveTheSameResult) {
  // The fixtures, the sample data, and the fuzz seeds in a folder beside the fixtures.
  const fs::path folders[] = {fs::path(VELMAR_FIXTURES_DIR), fs::path(VELMAR_SAMPLE_DATA_DIR),
                              fs::path(VELMAR_FIXTURES_DIR).parent_path() / "fuzz" / "seeds"};
  int files = 0;
  for (const fs::path& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      ++files;
      EXPECT_EQ(velmar_test::CompareLoaders(ReadFile(entry.path())), "") << entry.path().string();
    }
  }
  // At least six files must have been compared.
  EXPECT_GT(files, 5);
}

// An escape at every place in texts and member names of every length
// around the steps of eight bytes the reader looks for backslashes in.
TEST_F(LoaderDifferentialTest, AnEscapeAnywhereInATextIsDecoded) {
  // Each text length from 1 to 72 is tried with the escape at every place. Replacing one character
  // with the two-character \n makes each text one longer than the loop length.
  for (std::size_t length = 1; length <= 72; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, 'x');
      text.replace(at, 1, "\\n");
      // The same text goes in as a name value, as a member name the reader ignores, and as a genre
      // inside info.
      const std::string json = "[{\"name\":\"" + text + "\",\"" + text + "\":1,\"info\":{\"genre\":\"" +
                               text + "\"}}]";
      ASSERT_EQ(velmar_test::CompareLoaders(json), "") << json;
    }
  }
}

// Catalogs made at random from pieces that test the conversion rules:
// texts with escapes and non-ASCII letters, ids of every kind, repeated and
// missing members, nested values the reader ignores.
TEST_F(LoaderDifferentialTest, GeneratedCatalogsGiveTheSameResult) {
  // Names one letter off those read as well: the reader tells names apart
  // by their length and a letter before it compares them whole.
  const char* const keys[] = {"id",   "name", "url",  "apkUrl", "post", "qrcode", "other",
                              "Name", "ix",   "nams", "pose",   "Info", "inf0",   "apkUrk",
                              "qrcodf", "urn", "nfo0"};
  // As with keys above, these are info names mixed with names one letter off, so a near-miss must
  // be ignored, not read.
  const char* const infoKeys[] = {"name",  "genre", "developer", "year",  "text1", "text2",
                                  "text3", "text4", "text5",     "text6", "text7", "text8",
                                  "extra", "text0", "text9",     "textA", "nbme",  "yeaf",
                                  "genrf", "developes", "text:"};
  const char* const values[] = {
      "\"Звёздный картограф\"", "\"Neon Drift\"", "\"a\\u0308\\t\\\"q\\\"\"", "\"\\uD83D\\uDE00 игра\"",
      "7", "-3", "1.5", "2e3", "-0", "99999999999", "\"0x1F\"", "\"$FF\"", "\" 12\"", "true",
      "false", "null", "[1,{\"a\":[]}]", "{\"x\":{\"y\":null}}", "\"\"", "\"2024\"", "\"Аркада\"",
      "12345678901234567890123", "1E+2", "\"\\/path\\\\to\""};
  // A fixed seed builds the same 300 catalogs on every run, so a failure repeats.
  std::mt19937 random(2026);
  // Picks an entry by taking the random number modulo the list's size.
  const auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
  for (int round = 0; round < 300; ++round) {
    std::string json = "[";
    // From none to five games; each gets up to eight members, drawn with repeats allowed.
    const int games = int(random() % 6);
    for (int g = 0; g < games; ++g) {
      if (g) json += ",";
      json += "{";
      const int members = int(random() % 9);
      for (int m = 0; m < members; ++m) {
        if (m) json += ",";
        json += std::string("\"") + pick(keys) + "\":" + pick(values);
      }
      // About half the games get an info object. It is preceded by a comma only when other members
      // came before it.
      if (random() % 2) {
        json += std::string(members ? "," : "") + "\"info\":{";
        const int info = int(random() % 10);
        for (int i = 0; i < info; ++i) {
          if (i) json += ",";
          json += std::string("\"") + pick(infoKeys) + "\":" + pick(values);
        }
        json += "}";
      }
      json += "}";
    }
    json += "]";
    // Stops at the first catalog where the loaders disagree, and prints that whole catalog.
    ASSERT_EQ(velmar_test::CompareLoaders(json), "") << json;
  }
}

}  // namespace
