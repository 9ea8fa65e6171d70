// Sends the global operator new and delete of the program that links this file to VMemAlloc and VMemFree.
//
// The standard library's array and nothrow forms call these. Its over-aligned forms stay a pair of their own on the
// C heap. The sanitizers bring their own operators, which see more.

#include "foundation/memory/VMemory.h"

#include <new>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

void* operator new(std::size_t size)
{
    if (void* block = VMemAlloc(size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    VMemFree(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    VMemFree(block);
}

#endif
