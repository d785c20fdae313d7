/*
 * Tests the catalog checker end to end on games.json files written into a temporary folder.
 * Table-driven cases compare the formatted finding lines with the expected ones in file order. For
 * games.json content, each result is also held against the program's own loader: loading must fail
 * exactly when the checker reports an error. Further tests cover the file itself (missing, a
 * folder, a pipe, unreadable), bounded memory on a huge file, the per-code limit on passed
 * findings, and the helpers that format paths, summaries and findings. A global test environment
 * holds the picture decoders for the whole run.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalog/game_data.h"
#include "checker_test_support.h"
#include "platform/pictures/picture_check.h"
#include "platform/files/files.h"
#include "support/fifo.h"
#include "support/peak_memory.h"
#include "support/system.h"
#include "support/unreadable.h"

using checker::CheckCatalogFolder;
using checker::Report;
using checker::Severity;
using ::testing::ElementsAreArray;

namespace {

// The checker runs with the decoders found as velmar-check finds them.
class PictureDecodersEnvironment : public ::testing::Environment {
 public:
  // Built once before any test and destroyed after all of them, from a made-up command line whose
  // only argument is the program name.
  void SetUp() override { decoders_ = std::make_unique<fmx::PictureDecoders>(argc_, argv_); }
  void TearDown() override { decoders_.reset(); }

 private:
  int argc_ = 1;
  // Twelve letters and the NUL fill the 13 characters; argv_ ends with a null pointer, as a C argv
  // does.
  char name_[13] = "checker_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<fmx::PictureDecoders> decoders_;
};

// Google Test owns the registered environment and runs its SetUp and TearDown around all tests;
// the pointer is kept only so the call happens at load time.
[[maybe_unused]] ::testing::Environment* const kDecoders =
    ::testing::AddGlobalTestEnvironment(new PictureDecodersEnvironment);

// --- findings in games.json -------------------------------------------------

struct CatalogCase {
  const char* label;
  std::string bytes;
  // The finding lines in file order; an empty list means the checker must find nothing.
  std::vector<std::string> expected;
};

// Google Test prints a parameter through PrintTo, so failure messages show just the label instead
// of the bytes.
void PrintTo(const CatalogCase& c, std::ostream* os) { *os << c.label; }

class CatalogFindings : public CheckerTest, public ::testing::WithParamInterface<CatalogCase> {
 protected:
  // LoadGames fills the static GameData lists; clearing them keeps one case's games out of the
  // next.
  void TearDown() override { GameData::ClearLists(); }
};

TEST_P(CatalogFindings, AreTheExpectedLinesInFileOrder) {
  const CatalogCase& c = GetParam();
  CopyIcons();
  WriteCatalog(c.bytes);
  // folder_.text() ends with a separator, so the checker gets the temporary folder itself, and the
  // loader below gets games.json inside it.
  const Report report = CheckCatalogFolder(folder_.text());
  // ElementsAreArray demands the same lines, in the same number and order.
  EXPECT_THAT(Lines(report), ElementsAreArray(c.expected));
  // An error is exactly what makes the program give up on games.json.
  const bool loads = GameData::LoadGames(folder_.text() + u"games.json");
  EXPECT_EQ(loads, report.Count(Severity::Error) == 0);
  if (loads) {
    // When the catalog loads, the checker's game count must match the loader's, for example 2 for
    // values_that_convert_are_fine.
    EXPECT_EQ(report.games, GameData::Games.size());
  }
}

// The text Play shows for a missing, empty or null url, shared by the address warnings.
const std::string kNoURL = "Play says \"URL не указан для этой игры\"";

// Each case is named by its label through the lambda, so labels must be unique in the suite and
// use only letters, digits and underscores. Columns count characters: in utf8_after_cyrillic,
// eleven ASCII characters up to the opening quote and six Cyrillic letters fill columns 1 to 17,
// so the bad byte is column 18. In nesting_too_deep, the 513th '[' is the first past 512 levels.
// The utf16 and nul_byte strings give their lengths, since embedded NULs would end a C string.
INSTANTIATE_TEST_SUITE_P(
    Errors, CatalogFindings,
    ::testing::Values(
        CatalogCase{
            "utf8_after_cyrillic",
            "[{\"name\": \"Привет\xCF\xF0\"}]",
            {"DATA/games.json:1:18: error: byte 0xCF is not UTF-8; save the file as UTF-8 [utf8]"}},
        CatalogCase{"utf16",
                    std::string("\xFF\xFE[\0]\0", 6),
                    {"DATA/games.json:1:1: error: the file is UTF-16; save it as UTF-8 [utf8]"}},
        CatalogCase{"trailing_comma",
                    "[\n  {\"id\": 1, \"url\": \"https://v/1\"},\n]",
                    {"DATA/games.json:3:1: error: expected a value after ',', found ']' "
                     "(remove the last comma) [json-syntax]"}},
        // A missing closer is told where the structure shows it.
        CatalogCase{"object_left_open_before_the_next_game",
                    "[\n  {\"id\": 1, \"url\": \"https://v/1\"\n  {\"id\": 2}\n]",
                    {"DATA/games.json:3:3: error: expected '}' to close the object opened at 2:3, "
                     "found '{' [json-syntax]"}},
        CatalogCase{"array_closed_by_a_brace",
                    "[{\"a\": [1, 2}]",
                    {"DATA/games.json:1:13: error: expected ']' to close the array opened at 1:8, "
                     "found '}' [json-syntax]"}},
        CatalogCase{"object_closed_by_a_bracket",
                    "[{\"id\": 1]",
                    {"DATA/games.json:1:10: error: expected '}' to close the object opened at 1:2, "
                     "found ']' [json-syntax]"}},
        CatalogCase{"missing_comma",
                    "[{\"id\": 1 \"name\": \"x\"}]",
                    {"DATA/games.json:1:11: error: expected ',' or '}', found a string "
                     "(missing comma?) [json-syntax]"}},
        CatalogCase{"unknown_word_after_cyrillic",
                    "[{\"name\": \"Ёж\", \"id\": tru}]",
                    {"DATA/games.json:1:26: error: unknown word \"tru\"; the only words are true, "
                     "false and null, and text needs double quotes [json-syntax]"}},
        CatalogCase{"byte_order_mark_is_no_column",
                    "\xEF\xBB\xBF[1,]",
                    {"DATA/games.json:1:4: error: expected a value after ',', found ']' "
                     "(remove the last comma) [json-syntax]"}},
        CatalogCase{"windows_path_in_text",
                    "[{\"post\":\"C:\\games\"}]",
                    {"DATA/games.json:1:14: error: a backslash in text starts an escape such as "
                     "\\n; write \\\\ for a backslash itself [json-syntax]"}},
        CatalogCase{"empty_file",
                    "",
                    {"DATA/games.json:1:1: error: the file is empty; it must hold an array [ ... ] "
                     "of games [json-syntax]"}},
        CatalogCase{"nesting_too_deep",
                    std::string(600, '['),
                    {"DATA/games.json:1:513: error: arrays and objects nested more than 512 levels "
                     "deep [json-syntax]"}},
        CatalogCase{
            "not_array",
            "\n  {\"id\": 1}",
            {"DATA/games.json:2:3: error: the catalog must be an array [ ... ] of games, not "
             "an object [not-array]"}},
        CatalogCase{
            "elements_not_objects_and_the_rest_still_checked",
            "[{\"id\": 1}, 2, \"x\"]",
            {"DATA/games.json:1:2: warning: the game has no \"url\"; " + kNoURL +
                 " [address-not-opened]",
             "DATA/games.json:1:13: error: element 2 of the catalog is a number, not a game "
             "object { ... } [element-not-object]",
             "DATA/games.json:1:16: error: element 3 of the catalog is a string, not a game "
             "object { ... } [element-not-object]"}}),
    [](const auto& info) { return std::string(info.param.label); });

// How the reader's syntax errors are told, one row per kind of mistake.
INSTANTIATE_TEST_SUITE_P(
    SyntaxErrors, CatalogFindings,
    ::testing::Values(
        CatalogCase{"single_quotes",
                    "[{'a':1}]",
                    {"DATA/games.json:1:3: error: text and member names need double quotes, not "
                     "single quotes [json-syntax]"}},
        CatalogCase{"comment",
                    "[] // games",
                    {"DATA/games.json:1:4: error: comments are not allowed in JSON [json-syntax]"}},
        CatalogCase{"text_after_the_catalog",
                    "[] trailing",
                    {"DATA/games.json:1:6: error: unexpected \"trailing\" after the end of the "
                     "catalog [json-syntax]"}},
        CatalogCase{"second_array",
                    "[][]",
                    {"DATA/games.json:1:3: error: unexpected '[' after the end of the catalog "
                     "[json-syntax]"}},
        CatalogCase{"file_ends_early",
                    "[{\"id\":1}",
                    {"DATA/games.json:1:10: error: the file ends too early: expected ',' or ']' "
                     "[json-syntax]"}},
        CatalogCase{"unterminated_text",
                    "[\"abc",
                    {"DATA/games.json:1:6: error: text has no closing quote [json-syntax]"}},
        CatalogCase{"line_break_in_text",
                    "[\"abc\ndef\"]",
                    {"DATA/games.json:1:6: error: inside text, control character U+000A (LF) must "
                     "be escaped to \\u000A or \\n [json-syntax]"}},
        CatalogCase{"missing_colon",
                    "[{\"a\"}]",
                    {"DATA/games.json:1:6: error: expected ':' after the member name, found '}' "
                     "[json-syntax]"}},
        CatalogCase{"bad_number",
                    "[-a]",
                    {"DATA/games.json:1:3: error: invalid number: expected digit after '-' "
                     "[json-syntax]"}},
        CatalogCase{"nul_byte",
                    std::string("[\0]", 3),
                    {"DATA/games.json:1:2: error: unexpected NUL byte; if the file is UTF-16, save "
                     "it as UTF-8 [json-syntax]"}},
        CatalogCase{"second_byte_order_mark",
                    "\xEF\xBB\xBF\xEF\xBB\xBF[]",
                    {"DATA/games.json:1:1: error: a second byte-order mark; only one may start the "
                     "file [json-syntax]"}}),
    [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Warnings, CatalogFindings,
    ::testing::Values(
        CatalogCase{
            "id_not_whole",
            "[\n{\"url\": \"https://v/1\"},\n{\"url\": \"https://v/2\"},\n"
            "{\"id\": 7.5, \"url\": \"https://v/3\"}\n]",
            {"DATA/games.json:4:8: warning: \"id\" 7.5 is not a whole number; the game gets "
             "id 3 (its position) [wrong-type]"}},
        CatalogCase{
            "id_kinds",
            "[\n{\"id\": \"7a\", \"url\": \"https://v/1\"},\n"
            "{\"id\": [2], \"url\": \"https://v/2\"},\n"
            "{\"id\": 3000000000, \"url\": \"https://v/3\"},\n"
            "{\"id\": 4e0, \"url\": \"https://v/4\"}\n]",
            {"DATA/games.json:2:8: warning: \"id\" \"7a\" is not an integer the program "
             "reads; the game gets id 1 (its position) [wrong-type]",
             "DATA/games.json:3:8: warning: \"id\" is an array, not a number; the game gets "
             "id 2 (its position) [wrong-type]",
             "DATA/games.json:4:8: warning: \"id\" 3000000000 is outside "
             "-2147483648..2147483647; the game gets id 3 (its position) [wrong-type]",
             "DATA/games.json:5:8: warning: \"id\" 4e0 is not written as a whole number; the "
             "game gets id 4 (its position) [wrong-type]"}},
        CatalogCase{
            "text_kinds",
            "[{\"name\": [\"x\"], \"url\": \"https://v/1\",\n"
            "  \"info\": {\"name\": {}, \"genre\": [1]}}]",
            {"DATA/games.json:1:11: warning: \"name\" is an array, not text; the program "
             "uses \"\" instead [wrong-type]",
             "DATA/games.json:2:20: warning: \"name\" in \"info\" is an object, not text; the "
             "program uses the game's name instead [wrong-type]",
             "DATA/games.json:2:33: warning: \"genre\" in \"info\" is an array, not text; the "
             "program uses \"\" instead [wrong-type]"}},
        CatalogCase{"info_not_object",
                    "[{\"url\": \"https://v/1\", \"info\": \"Аркада\"}]",
                    {"DATA/games.json:1:33: warning: \"info\" is a string, not an object; the "
                     "program ignores it and the details show only the game's name [wrong-type]"}},
        CatalogCase{
            "unknown_keys",
            "[{\"url\": \"https://v/1\", \"apkURL\": \"https://v/1.apk\",\n"
            "  \"Name\": \"Ёж\", \"genre\": \"Аркада\", \"colour\": 1,\n"
            "  \"info\": {\"text9\": \"x\", \"url\": \"y\", \"yeer\": \"2020\"}}]",
            {"DATA/games.json:1:25: warning: unknown key \"apkURL\" is ignored; did you mean "
             "\"apkUrl\"? [unknown-key]",
             "DATA/games.json:2:3: warning: unknown key \"Name\" is ignored; did you mean "
             "\"name\"? [unknown-key]",
             "DATA/games.json:2:17: warning: unknown key \"genre\" is ignored; it belongs "
             "inside \"info\" [unknown-key]",
             "DATA/games.json:2:36: warning: unknown key \"colour\" is ignored [unknown-key]",
             "DATA/games.json:3:12: warning: unknown key \"text9\" in \"info\" is ignored; the "
             "details show only \"text1\" to \"text8\" [unknown-key]",
             "DATA/games.json:3:26: warning: unknown key \"url\" in \"info\" is ignored; it "
             "belongs in the game, outside \"info\" [unknown-key]",
             "DATA/games.json:3:38: warning: unknown key \"yeer\" in \"info\" is ignored; did "
             "you mean \"year\"? [unknown-key]"}},
        CatalogCase{
            "duplicate_keys",
            "[{\"name\": \"first\", \"url\": \"https://v/1\",\n"
            "  \"name\": \"second\", \"info\": {\"genre\": \"a\", \"genre\": \"b\"}}]",
            {"DATA/games.json:2:3: warning: duplicate key \"name\" is ignored; the first one "
             "(line 1, column 3) is used [duplicate-key]",
             "DATA/games.json:2:44: warning: duplicate key \"genre\" in \"info\" is ignored; "
             "the first one (line 2, column 30) is used [duplicate-key]"}},
        CatalogCase{
            "duplicate_and_non_positive_ids",
            "[\n{\"id\": 2, \"url\": \"https://v/1\"},\n{\"url\": \"https://v/2\"},\n"
            "{\"id\": \"0x2\", \"url\": \"https://v/3\"},\n"
            "{\"id\": false, \"url\": \"https://v/4\"},\n"
            "{\"id\": -3, \"url\": \"https://v/5\"}\n]",
            {"DATA/games.json:3:1: warning: id 2 (its position) is already used by game 1 "
             "(line 2, column 8); selection and star clicks act on the first of them [duplicate-id]",
             "DATA/games.json:4:8: warning: id 2 is already used by game 1 (line 2, column "
             "8); selection and star clicks act on the first of them [duplicate-id]",
             "DATA/games.json:5:8: warning: id 0 is not positive; the game cannot be made a "
             "favourite [id-not-positive]",
             "DATA/games.json:6:8: warning: id -3 is not positive; the game cannot be made a "
             "favourite [id-not-positive]"}},
        CatalogCase{
            "addresses",
            "[\n{\"name\": \"a\"},\n{\"url\": \"\", \"apkUrl\": \"\"},\n"
            "{\"url\": \"ftp://v/3\", \"apkUrl\": \"file:///x.apk\"},\n"
            "{\"url\": \"HTTPS://V/4\", \"apkUrl\": null},\n{\"url\": null}\n]",
            {"DATA/games.json:2:1: warning: the game has no \"url\"; " + kNoURL +
                 " [address-not-opened]",
             "DATA/games.json:3:9: warning: \"url\" is empty; " + kNoURL + " [address-not-opened]",
             "DATA/games.json:3:23: warning: \"apkUrl\" is empty; the APK button says \"APK "
             "ссылка не указана для этой игры\" [address-not-opened]",
             "DATA/games.json:4:9: warning: \"url\" \"ftp://v/3\" is not an http or https "
             "address; Play does nothing [address-not-opened]",
             "DATA/games.json:4:32: warning: \"apkUrl\" \"file:///x.apk\" is not an http or "
             "https address; the APK button does nothing [address-not-opened]",
             "DATA/games.json:6:9: warning: \"url\" is null; " + kNoURL + " [address-not-opened]"}},
        CatalogCase{"values_that_convert_are_fine",
                    "[{\"id\": \"0x1f\", \"name\": 5, \"url\": \"http://v/1\", \"apkUrl\": "
                    "\"https://v/1.apk\", \"info\": null},\n"
                    " {\"id\": true, \"name\": false, \"url\": \"https://v/2\", \"post\": \"\","
                    " \"info\": {\"year\": 2024, \"text8\": \"x\", \"name\": null}}]",
                    {}},
        CatalogCase{"empty_catalog", "[]", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// --- the catalog file itself ------------------------------------------------

struct FileCase {
  const char* label;
  // Sets up the temporary folder before the check; an empty one leaves it untouched, so the file
  // is missing.
  std::function<void(const testing_support::TempFolder&)> prepare;
  const char* folder;  // under the temporary folder
  // The single expected line; each case yields exactly one finding.
  const char* expected;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.label; }

// No TearDown clears GameData here, since these tests never call the loader.
class CatalogFileFindings : public CheckerTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CatalogFileFindings, HaveNoPlaceInTheFile) {
  const FileCase& c = GetParam();
  CopyIcons();
  c.prepare(folder_);
  // The subfolder name is appended after text()'s separator: "" checks the temporary folder
  // itself, and "nowhere" names a folder that is never made.
  const Report report = CheckCatalogFolder(folder_.text() + platform::Utf8ToUtf16(c.folder));
  EXPECT_THAT(Lines(report), ElementsAreArray({std::string(c.expected)}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CatalogFileFindings,
    ::testing::Values(FileCase{"missing_file", [](const auto&) {}, "",
                               "DATA/games.json: error: no such file [io]"},
                      FileCase{"folder_named_games_json",
                               [](const auto& folder) {
                                 // A folder takes the place the catalog file should have.
                                 std::filesystem::create_directory(folder.path() / "games.json");
                               },
                               "", "DATA/games.json: error: is a folder, not a file [io]"},
                      FileCase{"missing_folder", [](const auto&) {}, "nowhere",
                               "DATA/nowhere/games.json: error: the folder does not exist [io]"}),
    [](const auto& info) { return std::string(info.param.label); });

// Reading a pipe would wait for a writer for ever.
TEST_F(CheckerTest, PipeNamedGamesJsonIsAnIoError) {
  VELMAR_SKIP_ON_WINDOWS("FIFOs are a POSIX thing; Windows devices are in files_windows_test.cpp");
  CopyIcons();
  // ASSERT ends the test if no pipe could be made.
  ASSERT_TRUE(testing_support::MakeFifo(folder_.path() / "games.json"));
  EXPECT_THAT(Lines(CheckCatalogFolder(folder_.text())),
              ElementsAreArray({std::string(
                  "DATA/games.json: error: is not a regular file (a pipe, a device or a socket); "
                  "the program does not read it [io]")}));
}

TEST_F(CheckerTest, UnreadableCatalogIsAnIoError) {
  // Only the first finding is examined below, so whatever else the checker reports about the
  // folder does not matter here.
  WriteCatalog("[]");
  const auto file = folder_.path() / "games.json";
  if (!testing_support::MakeUnreadable(file)) {
    GTEST_SKIP() << "this system lets the test read a file nobody may read (root on Linux; "
                    "Wine, which decides by the Linux permissions)";
  }
  const Report report = CheckCatalogFolder(folder_.text());
  ASSERT_FALSE(report.findings.empty());
  EXPECT_EQ(report.findings[0].code, "io");
  EXPECT_EQ(report.findings[0].line, 0u);
  // Only the start is compared, since the reason after it comes from the system.
  EXPECT_TRUE(WithDataFolder(checker::FormatFinding(report.findings[0]))
                  .starts_with("DATA/games.json: error: cannot be read: "));
}

// A catalog of nothing but line breaks costs little more memory to check
// than the file itself.
TEST_F(CheckerTest, HugeWhitespaceFileIsCheckedWithinBoundedMemory) {
  CopyIcons();
  // 50 MiB: 52,428,800 bytes.
  constexpr std::size_t kSize = std::size_t{50} << 20;
  testing_support::WriteLineBreaks(folder_.path() / "games.json", kSize);
  Report report;
  const auto growth =
      testing_support::PeakGrowthDuring([&] { report = CheckCatalogFolder(folder_.text()); });
  if (!growth) GTEST_SKIP() << "the system does not tell the peak resident size";
  EXPECT_THAT(Lines(report),
              ElementsAreArray({"DATA/games.json:52428801:1: error: the file is empty; it must "
                                "hold an array [ ... ] of games [json-syntax]"}));
  // The bound is twice the file plus 50 MiB, 150 MiB in all; the message gives the growth in whole
  // MiB.
  EXPECT_LT(*growth, 2 * kSize + (std::size_t{50} << 20)) << "peak grew by " << (*growth >> 20) << " MB";
}

// 250 games with one id: 249 duplicate-id findings.
std::string SameIdCatalog() {
  std::string catalog = "[";
  // A comma goes before every game but the first; all 250 games sit on one line, so their columns
  // rise in file order.
  for (int i = 0; i < 250; ++i) catalog += std::string(i ? "," : "") + "{\"id\":7,\"url\":\"https://v/\"}";
  return catalog + "]";
}

// A sink that keeps every finding passed to it, for counting and order checks.
class Collected : public checker::FindingSink {
 public:
  void Add(checker::Finding&& finding) override { findings.push_back(std::move(finding)); }
  std::vector<checker::Finding> findings;
};

TEST_F(CheckerTest, FindingsOfACodeBeyondTheLimitAreOnlyCounted) {
  CopyIcons();
  WriteCatalog(SameIdCatalog());
  const struct {
    std::size_t limit, passed, omitted;
  } cases[] = {{100, 100, 149}, {249, 249, 0}, {1, 1, 248}, {0, 249, 0}};
  for (const auto& c : cases) {
    Collected sink;
    const checker::Summary summary = CheckCatalogFolder(folder_.text(), sink, c.limit);
    EXPECT_EQ(sink.findings.size(), c.passed) << c.limit;
    // The first game holding id 7 is no duplicate, so 250 games give 249 warnings whatever the
    // limit.
    EXPECT_EQ(summary.Count(Severity::Warning), 249u) << "the summary counts them all";
    EXPECT_EQ(checker::FormatSummary(summary), "250 games, 0 errors, 249 warnings");
    if (c.omitted == 0) {
      EXPECT_TRUE(summary.omitted.empty()) << c.limit;
    } else {
      // All omitted findings share one code, so there is exactly one entry.
      ASSERT_EQ(summary.omitted.size(), 1u) << c.limit;
      EXPECT_EQ(summary.omitted[0].code, "duplicate-id");
      EXPECT_EQ(summary.omitted[0].count, c.omitted);
    }
    // Those passed on are the first ones, in file order.
    for (std::size_t i = 1; i < sink.findings.size(); ++i) {
      EXPECT_LT(sink.findings[i - 1].column, sink.findings[i].column);
    }
  }
}

TEST(FormatOmitted, GroupsTheDigitsInThousands) {
  const struct {
    std::size_t count;
    const char* expected;
  } cases[] = {{1, "… and 1 more [duplicate-id]"},
               {999, "… and 999 more [duplicate-id]"},
               {1000, "… and 1,000 more [duplicate-id]"},
               {999900, "… and 999,900 more [duplicate-id]"},
               {1234567, "… and 1,234,567 more [duplicate-id]"}};
  for (const auto& c : cases) {
    // The count goes in with its code and severity; 999900 is grouped as 999,900 and 1234567 as
    // 1,234,567, with no separator below 1,000.
    EXPECT_EQ(checker::FormatOmitted({"duplicate-id", Severity::Warning, c.count}), c.expected);
  }
}

// --- paths and the summary --------------------------------------------------

TEST(JoinPath, AddsOneSeparatorOnlyWhenNeeded) {
  // The separator the platform uses is added only after a folder ending in neither '/' nor '\'; an
  // empty folder gives the bare name.
  const std::u16string sep(1, platform::kPathSeparator);
  const struct {
    std::u16string folder, expected;
  } cases[] = {{u"data", u"data" + sep + u"games.json"},
               {u"data/", u"data/games.json"},
               {u"data\\", u"data\\games.json"},
               {u"", u"games.json"}};
  for (const auto& c : cases) {
    EXPECT_EQ(checker::JoinPath(c.folder, u"games.json"), c.expected)
        << platform::Utf16ToUtf8(c.folder);
  }
}

TEST(FormatSummary, CountsGamesErrorsAndWarningsInSingularOrPlural) {
  auto report = [](std::size_t games, std::size_t errors, std::size_t warnings) {
    checker::Summary r;
    r.games = games;
    // counts is indexed by the severity's numeric value.
    r.counts[std::size_t(Severity::Error)] = errors;
    r.counts[std::size_t(Severity::Warning)] = warnings;
    return r;
  };
  // Only a count of exactly 1 is singular; 0 takes the plural.
  EXPECT_EQ(checker::FormatSummary(report(0, 0, 0)), "0 games, 0 errors, 0 warnings");
  EXPECT_EQ(checker::FormatSummary(report(1, 1, 1)), "1 game, 1 error, 1 warning");
  EXPECT_EQ(checker::FormatSummary(report(12, 2, 3)), "12 games, 2 errors, 3 warnings");
}

TEST(FormatFinding, WritesCompilerStyleLinesWithOrWithoutPlace) {
  const checker::Finding placed{Severity::Error, "utf8", u"data/games.json", 3, 14, "bad byte"};
  const checker::Finding unplaced{
      Severity::Warning, "missing-file", u"data/assets/icon/apk-icon.png", 0, 0, "icon not found"};
  // Line and column 0 leave out the place, as the unplaced finding shows.
  EXPECT_EQ(checker::FormatFinding(placed), "data/games.json:3:14: error: bad byte [utf8]");
  EXPECT_EQ(checker::FormatFinding(unplaced),
            "data/assets/icon/apk-icon.png: warning: icon not found [missing-file]");
}

}  // namespace
