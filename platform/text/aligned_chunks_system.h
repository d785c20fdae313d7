#pragma once

// How each system hands out aligned blocks (aligned_chunks_posix.cpp,
// aligned_chunks_windows.cpp); not offered outside the services.

#include <cstddef>

namespace platform::system {

// A block of `bytes` aligned to its size, or nullptr.
void* AllocateAlignedChunk(std::size_t bytes) noexcept;
void FreeAlignedChunk(void* chunk) noexcept;

}  // namespace platform::system
