#pragma once

#include <cstddef>

namespace physics {

enum class NxMemoryType { Persistent, Temporary };

/// Where the SDK gets the memory for bulk data: cooked meshes and height-field cells.
class NxUserAllocator {
public:
    virtual ~NxUserAllocator() = default;

    virtual void* mallocDEBUG(std::size_t size, const char* file, int line, const char* className,
                              NxMemoryType type) = 0;
    virtual void* mallocDEBUG(std::size_t size, const char* file, int line) = 0;
    virtual void* malloc(std::size_t size, NxMemoryType type) = 0;
    virtual void* malloc(std::size_t size) = 0;
    virtual void* realloc(void* memory, std::size_t size) = 0;
    virtual void free(void* memory) = 0;
    /// A chance to verify the heap, for an allocator that can.
    virtual void check() {}
};

} // namespace physics
