#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

struct LinkMade {
  bool made = false;
  // Not made, and no fault of the program's: the test lacks the right (on
  // Windows, symbolic links need the developer mode or administrator
  // rights), or the system makes no links here (a FAT volume; Wine 8).
  bool cannot = false;
  std::string why;  // when not made
};

// `link` made a link to the folder `target`; on Windows a junction where a
// symbolic link needs rights the test lacks (junctions need none).
LinkMade LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link);
// `link` made a symbolic link to the file `target`, relative as given.
LinkMade LinkFile(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace testing_support
