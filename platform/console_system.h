#pragma once

// The standard streams and message box of each system (console_posix.cpp,
// console_windows.cpp); not offered outside the services. See console.h.

#include <string_view>

#include "platform/console.h"

namespace platform::system {

bool WriteStandard(StandardStream stream, std::string_view utf8);
void ShowSystemMessage(std::string_view title, std::string_view utf8, bool error);

}  // namespace platform::system
