/*
 * Routes addresses to a stored handler, or to the system's opener while none is set.
 */
#include "platform/shell/shell.h"

#include "platform/shell/shell_system.h"

namespace fmx {

namespace {

TShellHandler& Handler() {
  static TShellHandler handler;
  return handler;
}

}  // namespace

void ShellOpen(const std::u16string& address) {
  // A copy, so the handler may replace itself while it runs.
  if (TShellHandler handler = Handler()) {
    handler(address);
    return;
  }
  system::OpenAddress(address);
}

TShellHandler SetShellHandler(TShellHandler handler) {
  TShellHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace fmx
