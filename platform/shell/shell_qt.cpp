// The toolkit's side of shell_system.h, for the systems other than Windows:
// Qt calls, nothing else.
#include "platform/shell/shell_system.h"

#include <QDesktopServices>
#include <QUrl>

namespace fmx::system {

// The desktop's handler (xdg-open on Linux).
void OpenAddress(const std::u16string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address), QUrl::TolerantMode));
}

}  // namespace fmx::system
