#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

/// Serves requests of up to 256 bytes from sixteen size classes, whose blocks are carved 256 at a time, and larger
/// ones from the C heap. A header in front of every block lets it be freed by its address alone. Any thread may call.
class VBlockAllocator {
public:
    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kClassCount = 16;
    static constexpr std::size_t kLargestSmallBlock = kAlignment * kClassCount;
    static constexpr std::size_t kBlocksPerChunk = 256;
    static constexpr std::size_t kLargestRequest = INT32_MAX;

    struct Statistics {
        std::size_t totalBlocks = 0;
        std::size_t freeBlocks = 0;
        std::size_t frees = 0;
        std::size_t chunks = 0;
        std::size_t chunkCapacity = 0;
    };

    constexpr VBlockAllocator() = default;

    /// Frees the chunks, and with them every small block.
    ~VBlockAllocator();

    /// Null when memory is exhausted or the request is too large.
    void* Alloc(std::size_t size);

    /// Ignores null, a small block that is free already, and a block whose header is not ours.
    void Free(void* block);

    /// The usable bytes of a block in use, otherwise 0.
    static std::size_t SizeOf(const void* block);

    Statistics GetStatistics(std::size_t classIndex);

private:
    struct Header;

    /// On a cache line of its own, so that threads in different classes do not slow each other.
    struct alignas(64) SizeClass {
        std::atomic_flag isLocked;
        Header* firstFree = nullptr;
        void** chunkTable = nullptr;
        Statistics counts;
    };

    static void* AllocLarge(std::size_t size);
    static void FreeLarge(Header* header);
    static bool AllocChunk(SizeClass& sizeClass, std::size_t blockSize);
    static bool GrowChunkTable(SizeClass& sizeClass);
    static Header* LinkChunk(void* chunk, std::size_t blockSize);
    static void Lock(SizeClass& sizeClass);
    static void Unlock(SizeClass& sizeClass);

    std::array<SizeClass, kClassCount> m_aClasses{};
};
