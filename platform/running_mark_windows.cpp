// Windows side of running_mark_system.h: Win32 calls, nothing else.
#include "platform/running_mark_system.h"

#include <windows.h>

namespace platform::system {

// The installer (packaging/windows/velmar.nsi) opens a mutex of this name.
void* TakeRunningMark() { return CreateMutexW(nullptr, FALSE, L"Velmar.Running"); }

void ReleaseRunningMark(void* mark) { CloseHandle(mark); }

}  // namespace platform::system
