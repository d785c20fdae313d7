// QR codes stay readable: snapshots of the window with a 29 by 29 code (one
// pixel per module) and a 300 by 300 one, at device pixel ratios 1 and 2,
// are read back with a real decoder, zbarimg (Debian package zbar-tools).

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "main_form_fixture.h"
#include "platform/controls/core/snapshot.h"
#include "platform/text/utf8.h"

namespace fs = std::filesystem;

namespace {

// Both fixture pictures must decode to exactly this text. Decode joins every symbol found, one per
// line, so a second symbol in the snapshot also makes the comparison fail.
constexpr const char* kAddress = "https://example.org/velmar/qr";

// std::system returns 0 only when the shell's `command -v` finds zbarimg. Its output goes to
// /dev/null so the test log stays quiet.
bool HaveZbarimg() { return std::system("command -v zbarimg >/dev/null 2>&1") == 0; }

// What zbarimg reads in a picture: one line per symbol found.
std::string Decode(const fs::path& picture) {
  // The path is wrapped in single quotes so that spaces survive the shell. `-q` drops zbarimg's
  // status lines and `--raw` prints only each symbol's data.
  const std::string command = "zbarimg -q --raw '" + picture.string() + "' 2>/dev/null";
  std::string output;
  // If popen fails, the output stays empty and the test fails on the comparison instead of
  // crashing.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // Trailing newlines are already gone, so a single decoded symbol compares equal to kAddress.
  return output;
}

// `row` selects an entry in GameData::FilteredGames. `file` must be that row's QRCodeImage.
// `scale` is the device pixel ratio used for the snapshot.
struct QRCase {
  const char* file;
  int row;
  double scale;
};

// Lets gtest print a case as, for example, "qr-29.png at 2" instead of raw bytes.
void PrintTo(const QRCase& c, std::ostream* os) { *os << c.file << " at " << c.scale; }

class QRCodeTest : public MainFormTest, public ::testing::WithParamInterface<QRCase> {
 protected:
  // The base SetUp runs first, then the fixture QR pictures are copied over whatever the data
  // folder already holds.
  void SetUp() override {
    MainFormTest::SetUp();
    fs::copy(fs::path(VELMAR_FIXTURES_DIR) / "qr-codes", data_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
};

TEST_P(QRCodeTest, SnapshotDecodesToTheAddress) {
  // A machine without the decoder skips the test rather than failing it.
  if (!HaveZbarimg()) GTEST_SKIP() << "zbarimg not found (Debian package zbar-tools): QR codes not read back";
  const QRCase& c = GetParam();
  Open();
  Access().SelectGame(c.row);
  // Checks that the selected row really carries the expected picture, so a successful decode says
  // something about that file.
  ASSERT_EQ(GameData::FilteredGames[std::size_t(c.row)].QRCodeImage, platform::Utf8ToUtf16(c.file));
  const fmx::TSnapshot shot = Form().Snapshot(c.scale);
  const fs::path picture = settings_.path() / "window.png";
  ASSERT_TRUE(shot.SavePng(testing_support::ToText(picture)));
  EXPECT_EQ(Decode(picture), kAddress);
}

INSTANTIATE_TEST_SUITE_P(Table, QRCodeTest,
                         ::testing::Values(QRCase{"qr-29.png", 0, 1.0}, QRCase{"qr-29.png", 0, 2.0},
                                           QRCase{"qr-300.png", 1, 1.0},
                                           QRCase{"qr-300.png", 1, 2.0}),
                         [](const ::testing::TestParamInfo<QRCase>& info) {
                           // Names the cases small_at_1, small_at_2, large_at_1 and large_at_2.
                           // `int()` truncates the scale, so a fractional scale would share its
                           // whole number's name.
                           return std::string(info.param.row == 0 ? "small" : "large") + "_at_" +
                                  std::to_string(int(info.param.scale));
                         });

// Enlarged, every module stays a block of pure black or white: no grey edges.
using QRSquareTest = MainFormTest;

// Scale 1.5 is included so that a non-integer ratio is checked as well as the doubled one.
TEST_F(QRSquareTest, EnlargedQRCodeHoldsOnlyBlackAndWhite) {
  fs::copy(fs::path(VELMAR_FIXTURES_DIR) / "qr-codes", data_.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Open();
  const fmx::TRectF r = Access().imgQRCode()->AbsoluteRect();
  for (double scale : {1.0, 2.0, 1.5}) {
    const fmx::TSnapshot shot = Form().Snapshot(scale);
    int black = 0, other = 0;
    // The control's logical rectangle is multiplied by the scale to get the device pixels it
    // covers. At scale 2 an 84-wide square spans 168 pixels.
    for (int y = int(r.Top * scale); y < int(r.Bottom * scale); ++y) {
      for (int x = int(r.Left * scale); x < int(r.Right * scale); ++x) {
        const std::uint32_t c = shot.DevicePixel(x, y);
        // Only fully opaque pure black counts as black. Any pixel that is neither pure black nor
        // pure white counts as other, so one grey edge fails the check.
        if (c == 0xFF000000u) ++black;
        else if (c != 0xFFFFFFFFu) ++other;
      }
    }
    EXPECT_EQ(other, 0) << "scale " << scale;
    // At least a quarter of the 84 by 84 square, in device pixels, must be black. At scale 2 that
    // is 168 × 168 / 4 = 7056 pixels, which rules out a blank or missing code.
    EXPECT_GT(black, int(84 * 84 * scale * scale / 4)) << "scale " << scale;
  }
}

}  // namespace
