/*
 * Makes test links on POSIX with the standard filesystem calls, which need no special rights, so a
 * failure is reported as not made but never as cannot.
 */
#include "support/links.h"

namespace testing_support {

namespace {

template <typename Make>
LinkMade Try(Make make) {
  std::error_code error;
  make(error);
  // The message of the failed call's error code becomes why.
  return error ? LinkMade{false, false, error.message()} : LinkMade{true, false, {}};
}

}  // namespace

LinkMade LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
  return Try([&](std::error_code& error) { std::filesystem::create_directory_symlink(target, link, error); });
}

LinkMade LinkFile(const std::filesystem::path& target, const std::filesystem::path& link) {
  return Try([&](std::error_code& error) { std::filesystem::create_symlink(target, link, error); });
}

}  // namespace testing_support
