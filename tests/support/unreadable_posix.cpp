/*
 * Removes every permission bit, then answers whether opening the file for reading fails.
 */
#include "support/unreadable.h"

#include <fstream>

namespace testing_support {

bool MakeUnreadable(const std::filesystem::path& file) {
  std::filesystem::permissions(file, std::filesystem::perms::none);
  return !std::ifstream(file).good();
}

}  // namespace testing_support
