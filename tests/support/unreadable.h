#pragma once

#include <filesystem>

namespace testing_support {

// Takes from everyone the right to read `file` (its permissions on Linux, a
// denying entry in its access list on Windows). Answers whether reading it
// is now refused to this test: not to root on Linux, nor under Wine, which
// decides by the Linux permissions and keeps the access list only to show.
bool MakeUnreadable(const std::filesystem::path& file);

}  // namespace testing_support
