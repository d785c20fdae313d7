#pragma once

#include <filesystem>

namespace testing_support {

// A named pipe at `path`, as a catalog or a picture name may meet one on a
// POSIX system. False where the file system has none (Windows).
bool MakeFifo(const std::filesystem::path& path);

}  // namespace testing_support
