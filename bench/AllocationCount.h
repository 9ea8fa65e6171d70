#pragma once

// Replaces the global operator new with one that counts. Include it in one source of a benchmark program; the others
// declare `std::size_t CountAllocations();`.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_allocations = 0;

} // namespace

/// Since the program started.
std::size_t CountAllocations()
{
    return g_allocations;
}

[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept
{
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
