// A stand-in for a helper program run under limits:
//   child-stand-in sleep         never ends by itself
//   child-stand-in say TEXT N    writes TEXT and ends with status N
//   child-stand-in limits        writes "job" and the memory limit its job
//                                holds it to (0: not said), or "no job"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "sleep") == 0) {
    Sleep(INFINITE);
  } else if (argc == 4 && std::strcmp(argv[1], "say") == 0) {
    std::fputs(argv[2], stdout);
    return std::atoi(argv[3]);
  } else if (argc == 2 && std::strcmp(argv[1], "limits") == 0) {
    BOOL inJob = FALSE;
    if (!IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) || !inJob) {
      std::fputs("no job", stdout);
      return 0;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // No job handle: the job this process is in. Wine answers no limits.
    QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &limits, sizeof limits,
                              nullptr);
    const bool held = limits.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    std::printf("job %llu",
                held ? static_cast<unsigned long long>(limits.ProcessMemoryLimit) : 0ull);
    return 0;
  }
  return 100;
}
