#pragma once

// The mark a running Velmar leaves for the installer (running_mark_posix.cpp,
// running_mark_windows.cpp); not offered outside the services.

namespace platform::system {

// What stands for the mark while the program runs; nullptr where there is
// none.
void* TakeRunningMark();
void ReleaseRunningMark(void* mark);

}  // namespace platform::system
