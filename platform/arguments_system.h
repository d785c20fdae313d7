#pragma once

// The command line as the system keeps it (arguments_posix.cpp,
// arguments_windows.cpp); not offered outside the services.

#include <optional>
#include <string>
#include <vector>

namespace platform::system {

// The program's arguments in UTF-8, read anew from the system, where main()
// may have been given them in another encoding; nothing where main()'s are
// right as they are.
std::optional<std::vector<std::string>> ArgumentsInUtf8();

}  // namespace platform::system
