#include "app/demo_catalog_report.h"


#include "platform/console.h"
#include "platform/text/utf8.h"
#include "tools/check/catalog_checker.h"

void ReportDemoCatalog(const std::u16string& catalogPath) {
  const std::size_t slash = catalogPath.find_last_of(u"/\\");
  const std::u16string folder =
      slash == std::u16string::npos ? std::u16string() : catalogPath.substr(0, slash + 1);
  const auto error = checker::FirstCatalogError(folder);
  const std::string line =
      error ? checker::FormatFinding(*error)
            : platform::Utf16ToUtf8(catalogPath) + ": error: cannot be used [io]";
  // Said where a console or a log can take it; the window itself is the
  // answer for a user who started the program from a shortcut.
  platform::WriteStandard(platform::StandardStream::Error,
                          line + "\nvelmar: showing the demo catalog instead; run 'velmar-check " +
                              platform::Utf16ToUtf8(folder) + "' for the details\n");
}
