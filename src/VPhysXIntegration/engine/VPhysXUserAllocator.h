/*
 * Passes the SDK's allocation calls to the C library, so realloc and free accept a block from
 * whichever allocation overload made it.
 */
#pragma once

#include "platform/physics/NxUserAllocator.h"

#include <cstdlib>

/// Serves the SDK from the C heap, away from the engine's small-block pools.
class VPhysXUserAllocator final : public physics::NxUserAllocator {
public:
    void* mallocDEBUG(std::size_t size, const char* szFile, int line, const char*, physics::NxMemoryType) override
    {
        return mallocDEBUG(size, szFile, line);
    }

    void* mallocDEBUG(std::size_t size, const char*, int) override { return std::malloc(size); }
    void* malloc(std::size_t size, physics::NxMemoryType) override { return malloc(size); }
    // Inside the class a bare malloc names the member, so without std:: this would call itself
    // without end.
    void* malloc(std::size_t size) override { return std::malloc(size); }
    void* realloc(void* pMemory, std::size_t size) override { return std::realloc(pMemory, size); }
    void free(void* pMemory) override { std::free(pMemory); }
};
