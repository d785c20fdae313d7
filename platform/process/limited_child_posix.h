#pragma once

// POSIX: the work runs in a forked copy of this process.

#include <functional>

#include "platform/process/limited_child.h"

namespace platform {

// Forks; the child caps its address space at what it uses now plus
// `limits.Memory`, runs `work` with the write end of a pipe and exits with
// what `work` answers. The parent collects what is written for at most
// `limits.Time`, then ends the child. `work` runs after fork in a process of
// several threads: it must not wait for a lock another thread may hold.
TChildRun RunLimited(const std::function<int(int output)>& work, TChildLimits limits);

}  // namespace platform
