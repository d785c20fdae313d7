// Windows side of the limited child: a program in a job, a pipe read by a
// thread. Win32 calls, nothing else.
#include "platform/process/limited_child_windows.h"

#include <thread>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/windows_api.h"

namespace platform {

namespace {

using windows::Handle;

// A job that holds its process to the memory limit and ends it when the
// job's last handle closes; null when the system will not set it up.
HANDLE LimitingJob(SIZE_T memory) {
  Handle job(CreateJobObjectW(nullptr, nullptr));
  if (!job.Valid()) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE |
                                            JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
                                            JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.ProcessMemoryLimit = memory;
  if (!SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits,
                               sizeof limits)) {
    return nullptr;
  }
  const HANDLE result = job.Get();
  *job.Out() = nullptr;
  return result;
}

std::string Utf8(const std::wstring& text) { return Utf16ToUtf8(std::u16string(text.begin(), text.end())); }

}  // namespace

TChildRun RunLimited(const std::wstring& program, std::wstring command,
                     std::span<const HANDLE> inherited, TChildLimits limits) {
  TChildRun run;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle readEnd, writeEnd;
  if (!CreatePipe(readEnd.Out(), writeEnd.Out(), &inherit, 0)) {
    run.Failure = "no pipe for " + Utf8(program);
    return run;
  }
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);

  std::vector<HANDLE> handles(inherited.begin(), inherited.end());
  handles.push_back(writeEnd.Get());
  SIZE_T attributeBytes = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeBytes);
  std::string attributeMemory(attributeBytes, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeMemory.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &attributeBytes)) {
    run.Failure = "cannot start " + Utf8(program);
    return run;
  }
  const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                handles.data(), handles.size() * sizeof(HANDLE),
                                                nullptr, nullptr);
  const Handle job(listed ? LimitingJob(static_cast<SIZE_T>(limits.Memory)) : nullptr);
  PROCESS_INFORMATION process{};
  bool started = false;
  if (job.Valid()) {
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = writeEnd.Get();
    startup.lpAttributeList = attributes;
    started = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                             CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                             nullptr, nullptr, &startup.StartupInfo, &process);
  }
  DeleteProcThreadAttributeList(attributes);
  if (!started) {
    run.Failure = "cannot start " + Utf8(program);
    return run;
  }
  const Handle child(process.hProcess), thread(process.hThread);
  // Suspended, it has run nothing yet: outside its limits it never will.
  if (!AssignProcessToJobObject(job.Get(), child.Get())) {
    TerminateProcess(child.Get(), 1);
    WaitForSingleObject(child.Get(), INFINITE);
    run.Failure = "cannot hold " + Utf8(program) + " to its limits";
    return run;
  }
  ResumeThread(thread.Get());
  // Only the child writes now, so its end closes when the child ends.
  writeEnd.Close();

  std::thread reader([&run, pipe = readEnd.Get()] {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      run.Output.append(buffer, got);
    }
  });
  if (WaitForSingleObject(child.Get(), static_cast<DWORD>(limits.Time.count())) != WAIT_OBJECT_0) {
    run.TimedOut = true;
    // The process itself, not only its job: whatever the job holds, the
    // wait below ends.
    TerminateJobObject(job.Get(), 1);
    TerminateProcess(child.Get(), 1);
    WaitForSingleObject(child.Get(), INFINITE);
  }
  reader.join();
  DWORD code = 0;
  if (!run.TimedOut && GetExitCodeProcess(child.Get(), &code)) run.ExitCode = static_cast<int>(code);
  return run;
}

}  // namespace platform
