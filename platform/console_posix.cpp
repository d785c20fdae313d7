// POSIX side of console_system.h: standard streams are bytes, whatever they
// lead to.
#include "platform/console_system.h"

#include <cstdio>

namespace platform::system {

bool WriteStandard(StandardStream stream, std::string_view utf8) {
  std::FILE* file = stream == StandardStream::Output ? stdout : stderr;
  return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
}

// A desktop launcher keeps standard error in the session's log; there is no
// box to show before the toolkit starts.
void ShowSystemMessage(std::string_view, std::string_view, bool) {}

}  // namespace platform::system
