#pragma once

#include <cstddef>
#include <memory>

// Raw blocks from the process-wide VBlockAllocator, aligned to 16 bytes. Any thread may call these.

/// Null when memory is exhausted, and for 2 GiB or more.
[[nodiscard]] void* VMemAlloc(std::size_t size);

/// Ignores null.
void VMemFree(void* block);

/// Blocks never shrink. Size 0 frees the block and gives null; on failure the block is untouched.
[[nodiscard]] void* VMemRealloc(void* block, std::size_t size);

/// The usable bytes of a block, which may be more than were asked for.
std::size_t VMemSize(const void* block);

struct VMemDeleter {
    void operator()(void* block) const { VMemFree(block); }
};

/// Owns a block from VMemAlloc: `VMemPtr<std::byte[]>`.
template <class T>
using VMemPtr = std::unique_ptr<T, VMemDeleter>;
