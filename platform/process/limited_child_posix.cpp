// POSIX side of the limited child: fork, an address-space limit, a pipe
// read with a deadline. POSIX calls, nothing else.
#include "platform/process/limited_child_posix.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// Caps the address space at what the process uses now plus `extra`. Only
// calls that are safe after fork.
void LimitAddressSpace(std::uint64_t extra) {
  const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (statm < 0) return;
  char text[64] = {};
  const ssize_t n = ::read(statm, text, sizeof text - 1);
  ::close(statm);
  if (n <= 0) return;
  std::uint64_t pages = 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) pages = pages * 10 + std::uint64_t(*c - '0');
  const std::uint64_t used = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return;
  const rlim_t wanted = static_cast<rlim_t>(used + extra);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= wanted) return;
  limit.rlim_cur = wanted;
  ::setrlimit(RLIMIT_AS, &limit);
}

// Reads until the child closes its end, for at most `time`.
bool ReadAll(int fd, std::string& into, std::chrono::milliseconds time) {
  const auto deadline = std::chrono::steady_clock::now() + time;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    into.append(buffer, std::size_t(n));
  }
}

}  // namespace

TChildRun RunLimited(const std::function<int(int output)>& work, TChildLimits limits) {
  TChildRun run;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    run.Failure = "no pipe for the child process";
    return run;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    run.Failure = "cannot start the child process";
    return run;
  }
  if (child == 0) {
    ::close(fds[0]);
    LimitAddressSpace(limits.Memory);
    ::_exit(work(fds[1]));
  }
  ::close(fds[1]);
  const bool complete = ReadAll(fds[0], run.Output, limits.Time);
  ::close(fds[0]);
  if (!complete) {
    run.TimedOut = true;
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace platform
