#include "platform/shell/shell_system.h"

#include <QDesktopServices>
#include <QUrl>

namespace fmx::system {

// The desktop's handler (xdg-open on Linux).
void OpenAddress(const std::u16string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address), QUrl::TolerantMode));
}

}  // namespace fmx::system
