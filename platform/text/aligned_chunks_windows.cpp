// Windows side of aligned_chunks_system.h: Win32 calls, nothing else.
#include "platform/text/aligned_chunks_system.h"

#include <windows.h>

namespace platform::system {

// The system hands out address space in 64 KiB steps, so a block of that
// size is aligned to it already.
void* AllocateAlignedChunk(std::size_t bytes) noexcept {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  if (bytes > system.dwAllocationGranularity) return nullptr;
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeAlignedChunk(void* chunk) noexcept { VirtualFree(chunk, 0, MEM_RELEASE); }

}  // namespace platform::system
