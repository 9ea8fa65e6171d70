#include "foundation/memory/VMemory.h"

#include "foundation/memory/VBlockAllocator.h"

#include <cstring>

namespace {

/// Ready before any constructor runs, and never destroyed: through operator new it also serves libraries that
/// allocate before main and free after it.
union ProcessHeap {
    constexpr ProcessHeap() : allocator() {}
    ~ProcessHeap() {}

    VBlockAllocator allocator;
};

constinit ProcessHeap g_heap;

} // namespace

void* VMemAlloc(std::size_t size)
{
    return g_heap.allocator.Alloc(size);
}

void VMemFree(void* block)
{
    g_heap.allocator.Free(block);
}

void* VMemRealloc(void* block, std::size_t size)
{
    if (!block)
        return VMemAlloc(size);
    if (size == 0) {
        VMemFree(block);
        return nullptr;
    }

    const std::size_t oldSize = VMemSize(block);
    if (size <= oldSize)
        return block;
    void* larger = VMemAlloc(size);
    if (larger) {
        std::memcpy(larger, block, oldSize);
        VMemFree(block);
    }
    return larger;
}

std::size_t VMemSize(const void* block)
{
    return VBlockAllocator::SizeOf(block);
}
