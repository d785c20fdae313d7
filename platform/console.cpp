/*
 * Hands standard-stream writes and message boxes on to the system-specific side in
 * console_system.h.
 */
#include "platform/console.h"

#include "platform/console_system.h"

namespace platform {

bool WriteStandard(StandardStream stream, std::string_view utf8) {
  return system::WriteStandard(stream, utf8);
}

void ShowSystemMessage(std::string_view title, std::string_view utf8, bool error) {
  system::ShowSystemMessage(title, utf8, error);
}

}  // namespace platform
