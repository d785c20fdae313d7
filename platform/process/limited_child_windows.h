#pragma once

// A helper program run under a memory and a time limit, its standard output
// collected: the HD Photo decoder's process runs so.

#include <windows.h>

#include <span>
#include <string>

namespace fmx::system {

struct TChildLimits {
  DWORD Milliseconds = 0;
  SIZE_T Memory = 0;  // committed memory of the process
};

struct TChildRun {
  // Empty when the program ran under its limits; else why it did not run.
  std::string Failure;
  bool TimedOut = false;  // ended by the program at the time limit
  DWORD ExitCode = 1;
  std::string Output;
};

// Runs `program` with the command line `command` (the program's quoted
// name first) in a job that holds it to `limits` and ends it with the job.
// The program inherits exactly `inherited` and its standard output. It
// never runs without the limits: a job that cannot be set up or joined
// ends it before it starts.
TChildRun RunLimited(const std::wstring& program, std::wstring command,
                     std::span<const HANDLE> inherited, TChildLimits limits);

}  // namespace fmx::system
