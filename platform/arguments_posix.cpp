// POSIX side of arguments_system.h: nothing to read anew, the arguments are
// the bytes the system passed.
#include "platform/arguments_system.h"

namespace platform::system {

std::optional<std::vector<std::string>> ArgumentsInUtf8() { return std::nullopt; }

}  // namespace platform::system
