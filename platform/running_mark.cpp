/*
 * Takes the system's running mark for the object's lifetime; a null handle, as on POSIX, is never
 * released.
 */
#include "platform/running_mark.h"

#include "platform/running_mark_system.h"

namespace platform {

RunningMark::RunningMark() : handle_(system::TakeRunningMark()) {}

RunningMark::~RunningMark() {
  if (handle_) system::ReleaseRunningMark(handle_);
}

}  // namespace platform
