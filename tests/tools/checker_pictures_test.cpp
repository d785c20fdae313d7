// The catalog checker on the pictures a catalog names: judged as the window
// loads them, found as the program finds them, each folder listed once.

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalog/game_data.h"
#include "checker_test_support.h"
#include "platform/files/files.h"
#include "platform/pictures/picture_check.h"
#include "platform/text/utf8.h"
#include "support/fifo.h"
#include "support/system.h"

using checker::CheckCatalogFolder;
using checker::Report;
using ::testing::ElementsAreArray;

namespace {

// --- pictures ---------------------------------------------------------------

TEST_F(CheckerTest, PicturesAreJudgedAsTheWindowLoadsThem) {
  WriteCatalog(
      "[\n"
      "{\"url\": \"https://v/1\", \"post\": \"poster.jpg\", \"qrcode\": \"qr.png\"},\n"
      "{\"url\": \"https://v/2\", \"post\": \"missing.png\", \"qrcode\": \"broken.png\"},\n"
      "{\"url\": \"https://v/3\", \"post\": \"poster.webp\", \"qrcode\": \"sub\\\\qr.png\"}\n"
      "]");
  // Each catalog name gets a file here except missing.png, which gives the missing-file finding.
  CopySample("assets/post/turbo-yozhik.jpg", "assets/post/poster.jpg");
  CopySample("assets/qrcod/turbo-yozhik-qr.png", "assets/qrcod/qr.png");
  CopySample("assets/qrcod/turbo-yozhik-qr.png", "assets/qrcod/sub/qr.png");
  // The bytes are a sample PNG, yet the .webp name still gets "unsupported picture format" in the
  // expected lines.
  CopySample("assets/post/neon-kolibri.png", "assets/post/poster.webp");
  // Written bytes that no decoder takes. The Telegram icon gets the same treatment, and the APK
  // icon is never written, so both icon findings come from the checker's own look at assets/icon,
  // with no catalog line or column.
  folder_.write("assets/qrcod/broken.png", "not a picture");
  folder_.write("assets/icon/telegram-icon.png", "not a picture");

  // What the decoder says about a broken file is its own wording.
  std::string brokenReason;
  // The expected lines take the decoder's reason as it is, so they hold whatever the decoder says;
  // the assertion first makes sure the file really fails to decode.
  ASSERT_FALSE(fmx::CanDecodePicture(folder_.text() + u"assets/qrcod/broken.png", &brokenReason));
  // folder_.text() is the temporary folder as UTF-16; Lines() later writes it back as "DATA/".
  const Report report = CheckCatalogFolder(folder_.text());
  // Catalog findings come first, in the order of their lines and columns, then the icon findings.
  EXPECT_THAT(
      Lines(report),
      ElementsAreArray(std::vector<std::string>{
          "DATA/games.json:3:32: warning: poster \"missing.png\" not found at "
          "DATA/assets/post/missing.png; the poster area shows \"Картинка\" [missing-file]",
          "DATA/games.json:3:57: warning: QR image \"broken.png\" cannot be shown: " +
              brokenReason + "; the QR square stays empty [undecodable-image]",
          "DATA/games.json:4:32: warning: poster \"poster.webp\" cannot be shown: unsupported "
          "picture "
          "format; the poster area shows \"Ошибка загрузки\" [undecodable-image]",
          "DATA/assets/icon/apk-icon.png: warning: icon not found; the APK button shows no icon "
          "[missing-file]",
          "DATA/assets/icon/telegram-icon.png: warning: icon cannot be shown: " + brokenReason +
              "; the Telegram button shows its caption only [undecodable-image]"}));
}

// The bundled sample data must yield at least one game and no finding at all.
TEST_F(CheckerTest, BundledSampleDataChecksClean) {
  // The trailing "/" is there because the checker is handed a folder path ending in a separator,
  // as folder_.text() is.
  const Report report = CheckCatalogFolder(platform::Utf8ToUtf16(VELMAR_SAMPLE_DATA_DIR "/"));
  EXPECT_GT(report.games, 0u);
  for (const checker::Finding& finding : report.findings) {
    // Each finding fails the test on its own line, so one run shows all of them in the checker's
    // own format.
    ADD_FAILURE() << checker::FormatFinding(finding);
  }
}

// --- pictures that are not what they seem -----------------------------------

TEST_F(CheckerTest, PicturesOutsideTheirFolderOrNotFilesAreReported) {
  VELMAR_SKIP_ON_WINDOWS("symbolic links need rights and FIFOs do not exist on Windows");
  CopyIcons();
  CopySample("assets/post/zvezdny-kartograf.png", "assets/post/sub/ok.png");
  // A link inside assets/post to a folder outside the data folder: the expected line reports
  // "share/x.png" as missing-file at its path inside assets/post, not as path-outside-data.
  std::filesystem::create_symlink("/usr/share", folder_.path() / "assets/post/share");
  // A FIFO with a picture's name; the expected line calls it not a regular file, which the checker
  // can only say without reading from it.
  ASSERT_TRUE(testing_support::MakeFifo(folder_.path() / "assets/post/pipe.png"));
  // The `"id": n, ` prefix moves each "post" value to column 42, ten columns past the first test's
  // 32. Game 1 gives no finding.
  WriteCatalog(
      "[{\"id\": 1, \"url\": \"https://v/1\", \"post\": \"sub\\\\ok.png\"},\n"
      " {\"id\": 2, \"url\": \"https://v/2\", \"post\": \"..\\\\..\\\\games.json\"},\n"
      " {\"id\": 3, \"url\": \"https://v/3\", \"post\": \"share/x.png\"},\n"
      " {\"id\": 4, \"url\": \"https://v/4\", \"post\": \"pipe.png\"}]");
  const Report report = CheckCatalogFolder(folder_.text());
  EXPECT_THAT(
      Lines(report),
      ElementsAreArray(std::vector<std::string>{
          "DATA/games.json:2:42: warning: poster \"..\\\\..\\\\games.json\" leads outside its "
          "assets folder (DATA/assets/post/../../games.json), so the program does not look at "
          "it; the poster area shows \"Картинка\" [path-outside-data]",
          "DATA/games.json:3:42: warning: poster \"share/x.png\" not found at "
          "DATA/assets/post/share/x.png; the poster area shows \"Картинка\" [missing-file]",
          "DATA/games.json:4:42: warning: poster \"pipe.png\" at DATA/assets/post/pipe.png is not "
          "a regular file, so the program does not read it; the poster area shows "
          "\"Картинка\" [missing-file]"}));
}

// Names a Windows author may write that would lead off the data folder: a
// drive, a server, steps up. None is looked at where it leads.
TEST_F(CheckerTest, PicturesNamedOffTheDataFolderAreNotLookedAt) {
  // Drive letters and server names only mean something in Windows paths.
  VELMAR_SKIP_UNLESS_WINDOWS("drive letters and servers are names of Windows paths");
  CopyIcons();
  CopySample("assets/post/zvezdny-kartograf.png", "assets/post/sub/ok.png");
  // A real picture beside games.json, outside assets, so a name that reached it would find a file.
  CopySample("assets/post/zvezdny-kartograf.png", "elsewhere.png");
  std::filesystem::create_directories(folder_.path() / "assets" / "qrcod");
  // The absolute path of elsewhere.png with each backslash doubled, so that the JSON string
  // decodes back to that path.
  const std::string elsewhere = Folder() + "elsewhere.png";
  std::string escaped;
  for (char c : elsewhere) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  // Game 1's QR name steps from assets/qrcod into assets/post. That file exists but lies outside
  // the QR image's own folder, and it gives the first expected line.
  WriteCatalog(
      "[{\"id\": 1, \"url\": \"https://v/1\", \"post\": \"sub\\\\ok.png\", \"qrcode\": \"../post/sub/ok.png\"},\n"
      " {\"id\": 2, \"url\": \"https://v/2\", \"post\": \"" + escaped + "\"},\n"
      " {\"id\": 3, \"url\": \"https://v/3\", \"post\": \"\\\\\\\\localhost\\\\share\\\\x.png\"},\n"
      " {\"id\": 4, \"url\": \"https://v/4\", \"post\": \"..\\\\..\\\\elsewhere.png\"}]");
  const std::vector<std::string> lines = Lines(CheckCatalogFolder(folder_.text()));
  // Exactly one finding per odd name; on failure all lines are printed.
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("[path-outside-data]"));  // the QR image
  EXPECT_THAT(lines[1], ::testing::StartsWith("DATA/games.json:2:"));
  // Game 2's absolute path names an existing file, yet it is reported missing: the drive path is
  // not followed.
  EXPECT_THAT(lines[1], ::testing::HasSubstr("[missing-file]"));
  EXPECT_THAT(lines[2], ::testing::StartsWith("DATA/games.json:3:"));
  // The leading backslashes of the server name are dropped, and what is left is looked up under
  // assets/post.
  EXPECT_THAT(lines[2], ::testing::HasSubstr("not found at DATA/assets/post/localhost/share/x.png"));
  EXPECT_THAT(lines[3], ::testing::StartsWith("DATA/games.json:4:"));
  EXPECT_THAT(lines[3], ::testing::HasSubstr("[path-outside-data]"));
}

// Pictures that show, but not as their names or sizes suggest.
TEST_F(CheckerTest, PicturesThatShowDifferentlyFromWhatTheirNamesSuggest) {
  // The icons are copied here so that no icon finding joins the four expected lines.
  CopyIcons();
  // JPEG bytes under a .png name give misnamed-image.
  CopySample("assets/post/severny-ekspress.jpg", "assets/post/jpeg-inside.png");
  // The file differs from the catalog's "pixel-drift.PNG" only in letter case, which gives
  // name-case.
  CopySample("assets/post/zvezdny-kartograf.png", "assets/post/Pixel-Drift.png");
  folder_.write("assets/qrcod/small.png",
                testing_support::ReadBytes(std::filesystem::path(VELMAR_FIXTURES_DIR) /
                                           "qr-codes/assets/qrcod/qr-29.png"));
  // A square poster, far from the 672:400 area: the QR fixture will do.
  folder_.write("assets/post/square.png",
                testing_support::ReadBytes(std::filesystem::path(VELMAR_FIXTURES_DIR) /
                                           "qr-codes/assets/qrcod/qr-300.png"));
  // square.png (300 x 300) is set against the 672 x 400 poster area and small.png (29 x 29)
  // against the 84 x 84 QR square, giving the two notes.
  WriteCatalog(
      "[{\"id\": 1, \"url\": \"https://v/1\", \"post\": \"jpeg-inside.png\"},\n"
      " {\"id\": 2, \"url\": \"https://v/2\", \"post\": \"pixel-drift.PNG\"},\n"
      " {\"id\": 3, \"url\": \"https://v/3\", \"post\": \"square.png\", \"qrcode\": \"small.png\"}]");
  const Report report = CheckCatalogFolder(folder_.text());
  EXPECT_THAT(
      Lines(report),
      ElementsAreArray(std::vector<std::string>{
          "DATA/games.json:1:42: warning: poster \"jpeg-inside.png\" is a JPEG picture, not PNG as "
          "its name says; it shows, but the name misleads [misnamed-image]",
          "DATA/games.json:2:42: warning: poster \"pixel-drift.PNG\" is the file "
          "\"Pixel-Drift.png\", which matches only ignoring letter case; works on Windows and in "
          "Velmar; rename to \"Pixel-Drift.png\" [name-case]",
          "DATA/games.json:3:42: note: poster \"square.png\" is 300 x 300, a shape unlike the 672 x "
          "400 poster area; it is stretched to fill it [poster-stretched]",
          "DATA/games.json:3:66: note: QR image \"small.png\" is 29 x 29, smaller than its 84 x 84 "
          "square; it is enlarged with sharp modules, which scanners read well [qr-enlarged]"}));
  // The two warnings and two notes add up as counted: misnamed-image and name-case are warnings,
  // poster-stretched and qr-enlarged are notes.
  EXPECT_EQ(checker::FormatSummary(report), "3 games, 0 errors, 2 warnings, 2 notes");
}

TEST_F(CheckerTest, FolderNamedInAnotherCaseIsToldToBeRenamed) {
  // The icons exist only under "Assets", so the checker finds them ignoring case and tells the
  // folder to be renamed rather than reporting the icons missing.
  CopySample("assets/icon/apk-icon.png", "Assets/icon/apk-icon.png");
  CopySample("assets/icon/telegram-icon.png", "Assets/icon/telegram-icon.png");
  // An empty catalog leaves the icon findings as the only lines.
  WriteCatalog("[]");
  EXPECT_THAT(Lines(CheckCatalogFolder(folder_.text())),
              ElementsAreArray(std::vector<std::string>{
                  "DATA/Assets/icon/apk-icon.png: warning: icon \"apk-icon.png\" is in the folder "
                  "\"Assets/icon\", which matches only ignoring letter case; works on Windows and "
                  "in Velmar; rename the folder to \"assets/icon\" [name-case]",
                  "DATA/Assets/icon/telegram-icon.png: warning: icon \"telegram-icon.png\" is in "
                  "the folder \"Assets/icon\", which matches only ignoring letter case; works on "
                  "Windows and in Velmar; rename the folder to \"assets/icon\" [name-case]"}));
}

// --- many pictures and many findings ---------------------------------------

// Thousands of poster names that match their files only ignoring case, and
// as many that match nothing, in one folder: the folder is listed once, not
// once a name.
TEST_F(CheckerTest, EachFolderIsListedOnceHoweverManyNamesAreLookedUp) {
  // 3000 games, each poster written in lower case and named in upper case in the catalog, and no
  // QR file written at all.
  CopyIcons();
  constexpr int kGames = 3000;
  std::string catalog = "[";
  for (int i = 0; i < kGames; ++i) {
    const std::string n = std::to_string(i);
    folder_.write("assets/post/poster-" + n + ".png", "not a picture");
    if (i > 0) catalog += ",\n";
    catalog += "{\"id\": " + std::to_string(i + 1) + ", \"url\": \"https://v/\", \"post\": \"POSTER-" +
               n + ".PNG\", \"qrcode\": \"qr-" + n + ".png\"}";
  }
  WriteCatalog(catalog + "]");
  // FolderListingsRead() is a running count; the difference around the check is how many folder
  // listings it read.
  const std::size_t before = platform::FolderListingsRead();
  const Report report = CheckCatalogFolder(folder_.text());
  const std::size_t listed = platform::FolderListingsRead() - before;
  // assets, assets/post, assets/qrcod, assets/icon at most.
  EXPECT_LE(listed, 4u);
  std::map<std::string, int> codes;
  for (const checker::Finding& finding : report.findings) ++codes[finding.code];
  // A poster found ignoring case still gets read and fails to decode; the total below shows no
  // name-case finding is made for these names.
  EXPECT_EQ(codes["undecodable-image"], kGames) << "each poster is found ignoring case";
  EXPECT_EQ(codes["missing-file"], kGames) << "no QR image is there";
  EXPECT_EQ(report.findings.size(), 2u * kGames);
}

// A name that matches two entries ignoring case matches neither, through
// the index as through a single look-up.
TEST(FolderIndex, AnswersAsASingleLookUpDoes) {
  // Same.png and SAME.png make "same.png" match two entries; Ёлка.png checks case folding beyond
  // ASCII.
  testing_support::TempFolder folder;
  folder.write("Same.png", "a");
  folder.write("SAME.png", "b");
  folder.write("Only.png", "c");
  folder.write("Ёлка.png", "d");
  // One index serves every look-up below, so its answers are compared with fresh single look-ups
  // on the same folder.
  platform::FolderIndex index;
  for (const std::u16string name :
       {u"Same.png", u"same.png", u"only.PNG", u"ёЛКА.png", u"none.png", u"Only.png"}) {
    EXPECT_EQ(index.FindEntryIgnoringCase(folder.text(), name),
              platform::FindEntryIgnoringCase(folder.text(), name))
        << platform::Utf16ToUtf8(name);
  }
  // On Windows the two writes of Same.png and SAME.png name one file, so the two-entry case only
  // exists elsewhere.
  if (!testing_support::kOnWindows) {
    // Where a folder holds names that differ only in case, and the program
    // does the folding itself.
    EXPECT_EQ(index.FindEntryIgnoringCase(folder.text(), u"ёЛКА.png"), u"Ёлка.png");
    // Two entries match "same.png" ignoring case, so the answer is the empty name, not either one.
    EXPECT_EQ(index.FindEntryIgnoringCase(folder.text(), u"same.png"), u"");
  }
}


}  // namespace
