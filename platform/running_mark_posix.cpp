// POSIX side of running_mark_system.h: no mark, files are replaced under a
// running program without harm.
#include "platform/running_mark_system.h"

namespace platform::system {

void* TakeRunningMark() { return nullptr; }

void ReleaseRunningMark(void*) {}

}  // namespace platform::system
