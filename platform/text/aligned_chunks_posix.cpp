// POSIX side of aligned_chunks_system.h: POSIX calls, nothing else.
#include "platform/text/aligned_chunks_system.h"

#include <cstdlib>

namespace platform::system {

void* AllocateAlignedChunk(std::size_t bytes) noexcept {
  void* memory = nullptr;
  return posix_memalign(&memory, bytes, bytes) == 0 ? memory : nullptr;
}

void FreeAlignedChunk(void* chunk) noexcept { std::free(chunk); }

}  // namespace platform::system
