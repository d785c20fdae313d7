// velmar-check: tells a catalog author what Velmar would make of a data
// folder: why it would show its demo catalog instead of games.json, and
// what in games.json and the pictures it would ignore or not show.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/game_data.h"
#include "platform/arguments.h"
#include "platform/console.h"
#include "platform/pictures/picture_check.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"
#include "tools/check/catalog_checker.h"
#include "tools/check/report_formats.h"
#include "texts/build_settings.h"

namespace {

// Also printed after every wrong-usage message, before the hint to try --help.
constexpr const char* kUsage =
    "usage: velmar-check [--format=text|json|sarif] [--max-findings=N] [FOLDER]\n";

constexpr const char* kHelp =
    "Checks FOLDER/games.json and the pictures it names under FOLDER/assets/ the way\n"
    "Velmar reads them. FOLDER may also be given as the path of its games.json. Without\n"
    "FOLDER, checks the data folder Velmar itself would use: the folder of this program if\n"
    "it holds games.json, else two folders up, else one.\n"
    "\n"
    "Each finding is one line, as compilers write them:\n"
    "  PATH:LINE:COLUMN: error: MESSAGE [code]\n"
    "LINE and COLUMN point into games.json (columns count characters). Findings with no\n"
    "place in games.json (games.json missing or unreadable, a button icon) give PATH only.\n"
    "A summary line follows: N games, E errors, W warnings.\n"
    "\n"
    "  --format=json   the findings as a JSON array of {path, line, column, severity,\n"
    "                  code, message}, for editors and CI\n"
    "  --format=sarif  the findings as a SARIF 2.1.0 log, for code-scanning tools\n"
    "  --max-findings=N  at most N findings of each code (default 100); the rest are\n"
    "                  counted in one line \"... and M more [code]\" and in the summary.\n"
    "                  0 shows them all\n"
    "\n";

constexpr const char* kExitStatus =
    "\n"
    "Exit status: 0 without errors (warnings and notes allowed), 1 with errors, 2 wrong usage.\n"
    "velmar-check only reads; it changes nothing.\n";

void Say(std::string_view text) { platform::WriteStandard(platform::StandardStream::Output, text); }

// Lists every documented code under its severity heading, with errors first, then warnings, then
// notes. Each name is padded to 19 characters so the help texts line up; a name of 19 or more
// characters keeps its full length.
void PrintCodes() {
  using checker::Severity;
  const struct {
    Severity severity;
    const char* heading;
  } groups[] = {
      {Severity::Error, "Errors - Velmar shows its 8-game demo catalog instead of games.json:"},
      {Severity::Warning, "Warnings - Velmar runs, but not as the file seems to mean:"},
      {Severity::Note, "Notes - works as meant, said so nothing surprises you:"}};
  std::string text;
  for (const auto& group : groups) {
    text += group.heading;
    text += '\n';
    for (const checker::DiagnosticCode& code : checker::kDiagnosticCodes) {
      if (code.severity != group.severity) continue;
      std::string name(code.code);
      name.resize(std::max<std::size_t>(name.size(), 19), ' ');
      text += "  " + name + " ";
      text += code.help;
      text += '\n';
    }
  }
  Say(text);
}

// Writes to standard error and returns 2, the wrong-usage exit status the help text names.
int WrongUsage(const std::string& why) {
  platform::WriteStandard(platform::StandardStream::Error, "velmar-check: " + why + "\n" + kUsage +
                                                               "Try 'velmar-check --help'.\n");
  return 2;
}

constexpr std::size_t kDefaultMaxFindings = 100;

// A whole number of at most 18 digits, nothing else.
std::optional<std::size_t> Count(std::string_view text) {
  // At most 18 digits keeps n below 10^18, so the sum fits in a 64-bit size_t. For example, "100"
  // builds up as 1, 10, 100.
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::size_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + std::size_t(c - '0');
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::Utf8Arguments utf8(argc, argv);
  std::optional<std::u16string> folder;
  checker::ReportFormat format = checker::ReportFormat::Text;
  std::size_t maxFindings = kDefaultMaxFindings;
  bool optionsEnd = false;
  // Options may come in any order. After "--", every argument is taken as the folder, even one
  // starting with '-'. When --help is reached, the run ends with status 0.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && (arg == "--help" || arg == "-h")) {
      Say(kUsage);
      Say(kHelp);
      PrintCodes();
      Say(kExitStatus);
      return 0;
    } else if (!optionsEnd && arg.starts_with("--format=")) {
      // 9 is the length of "--format=".
      const std::string_view name = arg.substr(9);
      if (name == "text") format = checker::ReportFormat::Text;
      else if (name == "json") format = checker::ReportFormat::Json;
      else if (name == "sarif") format = checker::ReportFormat::Sarif;
      else return WrongUsage("unknown format '" + std::string(name) + "'");
    } else if (!optionsEnd && arg.starts_with("--max-findings=")) {
      // 15 is the length of "--max-findings="; 0 is accepted and is passed on as the limit that
      // keeps every finding.
      const auto count = Count(arg.substr(15));
      if (!count) return WrongUsage("--max-findings takes a whole number, 0 for all");
      maxFindings = *count;
    } else if (!optionsEnd && arg.size() > 1 && arg.front() == '-') {
      return WrongUsage("unknown option '" + std::string(arg) + "'");
    } else if (folder) {
      return WrongUsage("more than one folder given");
    } else if (arg.empty()) {
      return WrongUsage("the folder name is empty");
    } else if (platform::FindInvalidUtf8(arg) != platform::kValidUtf8) {
      return WrongUsage("the folder name is not UTF-8");
    } else {
      folder = platform::Utf8ToUtf16(arg);
    }
  }
  // The path of a catalog file stands for its folder.
  if (folder && platform::KindOf(*folder) == platform::FileKind::Regular) {
    const std::size_t slash = folder->find_last_of(u"/\\");
    const std::u16string name = slash == std::u16string::npos ? *folder : folder->substr(slash + 1);
    // The file name must equal GameData::kCatalogFileName exactly; any other regular file is
    // refused as wrong usage.
    if (name != GameData::kCatalogFileName) {
      return WrongUsage("'" + platform::Utf16ToUtf8(*folder) +
                        "' is a file; give the data folder or its games.json");
    }
    *folder = slash == std::u16string::npos ? std::u16string() : folder->substr(0, slash + 1);
  }

  fmx::PictureDecoders decoders(argc, argv);
  // Each piece the writer makes goes to standard output as soon as it is made. The version is used
  // only by the SARIF writer, which names it in the log.
  const auto writer = checker::MakeReportWriter(
      format, [](std::string_view part) { Say(part); },
      VELMAR_VERSION);
  // Without a folder argument, the folder GameData::GetAppDir returns is checked.
  const checker::Summary report = checker::CheckCatalogFolder(
      folder ? *folder : GameData::GetAppDir(), *writer, maxFindings);
  // Finish writes the omitted counts and the summary, or closes the JSON or SARIF document, so it
  // must come after the whole check.
  writer->Finish(report);
  // Any error gives exit status 1; warnings and notes alone give 0.
  return report.Count(checker::Severity::Error) > 0 ? 1 : 0;
}
