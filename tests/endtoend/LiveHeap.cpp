#include "endtoend/LiveHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every form but the over-aligned ones is replaced, and exported, so that the libraries' calls come here too: the
// sanitizers bring each form of their own, and a block must go back to the form that made it. The over-aligned forms
// stay a pair of their own.

namespace {

std::atomic<std::size_t> g_liveBytes = 0;

void* Allocate(std::size_t size) noexcept
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block)
        g_liveBytes += malloc_usable_size(block);
    return block;
}

void Free(void* block) noexcept
{
    if (!block)
        return;
    g_liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

} // namespace

std::size_t LiveHeapBytes()
{
    return g_liveBytes;
}

#define EXPORTED [[gnu::visibility("default")]]

EXPORTED void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

EXPORTED void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

EXPORTED void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

EXPORTED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

EXPORTED void operator delete(void* block) noexcept
{
    Free(block);
}

EXPORTED void operator delete[](void* block) noexcept
{
    Free(block);
}

EXPORTED void operator delete(void* block, std::size_t) noexcept
{
    Free(block);
}

EXPORTED void operator delete[](void* block, std::size_t) noexcept
{
    Free(block);
}

EXPORTED void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

EXPORTED void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}
