#pragma once

// Work done in a child process held to a memory and a time limit, its
// standard output collected: what a damaged file can crash or hang (the HD
// Photo decoders) runs so. How the child is started is each system's own:
// limited_child_posix.h forks and runs a function, limited_child_windows.h
// starts a program in a job.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {

struct TChildLimits {
  std::chrono::milliseconds Time{0};  // then the child is ended
  // Bytes the child may take: on POSIX besides what the forked process holds
  // already, on Windows its whole committed memory.
  std::uint64_t Memory = 0;
};

struct TChildRun {
  // Empty when the child ran under its limits; else why it did not run.
  std::string Failure;
  bool TimedOut = false;  // ended at the time limit
  // The child's exit status; -1 when it did not end by itself (a signal).
  int ExitCode = -1;
  std::string Output;
};

}  // namespace platform
