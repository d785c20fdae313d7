/*
 * Wraps the system allocator, turning its nullptr into std::bad_alloc so callers never see a null
 * chunk.
 */
#include "platform/text/aligned_chunks.h"

#include <new>

#include "platform/text/aligned_chunks_system.h"

namespace platform {

void* AllocateAlignedChunk(std::size_t bytes) {
  void* chunk = system::AllocateAlignedChunk(bytes);
  if (!chunk) throw std::bad_alloc();
  return chunk;
}

void FreeAlignedChunk(void* chunk) noexcept { system::FreeAlignedChunk(chunk); }

}  // namespace platform
