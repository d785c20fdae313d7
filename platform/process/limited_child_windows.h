#pragma once

// Windows: the work is a program, started in a job that holds it to the
// limits and ends it with the job.

#include <windows.h>

#include <span>
#include <string>

#include "platform/process/limited_child.h"

namespace platform {

// Runs `program` with the command line `command` (the program's quoted
// name first). The program inherits exactly `inherited` and its standard
// output. It never runs without the limits: a job that cannot be set up or
// joined ends it before it starts.
TChildRun RunLimited(const std::wstring& program, std::wstring command,
                     std::span<const HANDLE> inherited, TChildLimits limits);

}  // namespace platform
