/*
 * Serves small requests from per-class free lists and passes larger ones to malloc, with a header
 * in front of every block whose tag tells Free and SizeOf which path it took. Alloc pops the head
 * of its class's list, carving a new chunk when the list is empty; Free pushes the block back on
 * the front, so the last block freed is the first reused. Each class has its own spin lock over
 * its list, chunk table and counts. Chunks go back to the C heap only in the destructor.
 */
#include "foundation/memory/VBlockAllocator.h"

#include "platform/os/Clock.h"

#include <cstdlib>
#include <new>
#include <sanitizer/asan_interface.h>

namespace {

enum class Tag : std::uint16_t { SmallInUse = 256, SmallFree = 257, Large = 512 };

constexpr std::size_t BlockSizeOf(std::size_t classIndex)
{
    return VBlockAllocator::kAlignment * (classIndex + 1);
}

} // namespace

// As large as kAlignment, which AllocLarge asserts, so the block behind an aligned header is
// aligned too. The link matters only while the block is on a free list.
struct alignas(VBlockAllocator::kAlignment) VBlockAllocator::Header {
    Tag tag;
    std::uint16_t classIndex;
    std::uint32_t largeSize; ///< the bytes asked for
    Header* nextFree;

    static Header* Of(const void* block) { return static_cast<Header*>(const_cast<void*>(block)) - 1; }

    void* Block() { return this + 1; }
    bool IsSmallInUse() const { return tag == Tag::SmallInUse && classIndex < kClassCount; }
};

VBlockAllocator::~VBlockAllocator()
{
    // Large blocks are recorded in no class, so any still in use are not freed here.
    for (SizeClass& sizeClass : m_aClasses) {
        for (std::size_t i = 0; i < sizeClass.counts.chunks; ++i)
            std::free(sizeClass.chunkTable[i]);
        std::free(sizeClass.chunkTable);
    }
}

void* VBlockAllocator::Alloc(std::size_t size)
{
    if (size > kLargestSmallBlock)
        return AllocLarge(size);

    // Rounds up to a class: 1 to 16 bytes give 0, 17 gives 16 / 16 = 1, and 256 gives 15. Size 0
    // is set apart because size - 1 would wrap around.
    const auto classIndex = static_cast<std::uint16_t>(size == 0 ? 0 : (size - 1) / kAlignment);
    SizeClass& sizeClass = m_aClasses[classIndex];

    Lock(sizeClass);
    // The chunk is carved under the lock, so two threads that find the list empty do not both add
    // one.
    if (!sizeClass.firstFree && !AllocChunk(sizeClass, BlockSizeOf(classIndex))) {
        Unlock(sizeClass);
        return nullptr;
    }
    Header* header = sizeClass.firstFree;
    sizeClass.firstFree = header->nextFree;
    --sizeClass.counts.freeBlocks;
    Unlock(sizeClass);

    *header = {Tag::SmallInUse, classIndex, 0, nullptr};
    // Opens the whole class size, not just the bytes asked for, because SizeOf reports all of it
    // as usable.
    ASAN_UNPOISON_MEMORY_REGION(header->Block(), BlockSizeOf(classIndex));
    return header->Block();
}

void VBlockAllocator::Free(void* block)
{
    if (!block)
        return;
    Header* header = Header::Of(block);
    if (header->tag == Tag::Large)
        return FreeLarge(header);
    if (!header->IsSmallInUse())
        return;

    // Tag and poison are set before the block is linked; once on the list, another thread may take
    // it and write its own header.
    header->tag = Tag::SmallFree;
    ASAN_POISON_MEMORY_REGION(block, BlockSizeOf(header->classIndex));

    SizeClass& sizeClass = m_aClasses[header->classIndex];
    Lock(sizeClass);
    header->nextFree = sizeClass.firstFree;
    sizeClass.firstFree = header;
    ++sizeClass.counts.freeBlocks;
    ++sizeClass.counts.frees;
    Unlock(sizeClass);
}

std::size_t VBlockAllocator::SizeOf(const void* block)
{
    if (!block)
        return 0;
    const Header* header = Header::Of(block);
    if (header->tag == Tag::Large)
        return header->largeSize;
    return header->IsSmallInUse() ? BlockSizeOf(header->classIndex) : 0;
}

VBlockAllocator::Statistics VBlockAllocator::GetStatistics(std::size_t classIndex)
{
    // An index of 16 or more throws here, before the lock is taken.
    SizeClass& sizeClass = m_aClasses.at(classIndex);
    Lock(sizeClass);
    const Statistics counts = sizeClass.counts;
    Unlock(sizeClass);
    return counts;
}

void* VBlockAllocator::AllocLarge(std::size_t size)
{
    static_assert(sizeof(Header) == kAlignment && alignof(std::max_align_t) >= kAlignment);

    // The limit also keeps the size within the header's 32 bits.
    void* memory = size <= kLargestRequest ? std::malloc(sizeof(Header) + size) : nullptr;
    if (!memory)
        return nullptr;
    return (new (memory) Header{Tag::Large, 0, static_cast<std::uint32_t>(size), nullptr})->Block();
}

void VBlockAllocator::FreeLarge(Header* header)
{
    std::free(header);
}

bool VBlockAllocator::AllocChunk(SizeClass& sizeClass, std::size_t blockSize)
{
    void* chunk = std::malloc(kBlocksPerChunk * (sizeof(Header) + blockSize));
    Statistics& counts = sizeClass.counts;
    // A table slot is secured before anything is recorded, so on failure the chunk is given back
    // and the class stays usable.
    if (!chunk || (counts.chunks == counts.chunkCapacity && !GrowChunkTable(sizeClass))) {
        std::free(chunk);
        return false;
    }
    sizeClass.chunkTable[counts.chunks++] = chunk;
    // Overwriting the head loses nothing, since Alloc calls this only when the list is empty.
    sizeClass.firstFree = LinkChunk(chunk, blockSize);
    counts.totalBlocks += kBlocksPerChunk;
    counts.freeBlocks += kBlocksPerChunk;
    return true;
}

/// The table lives on the C heap: a container would come back here through operator new.
bool VBlockAllocator::GrowChunkTable(SizeClass& sizeClass)
{
    constexpr std::size_t kLeastGrowth = 6;
    // Capacities run 0, 6, 15, 28: half as much again, plus 6.
    const std::size_t capacity = sizeClass.counts.chunkCapacity * 3 / 2 + kLeastGrowth;
    // The result is held apart because a failed realloc leaves the old table valid and still
    // needed.
    void* table = std::realloc(sizeClass.chunkTable, capacity * sizeof(void*));
    if (!table)
        return false;
    sizeClass.chunkTable = static_cast<void**>(table);
    sizeClass.counts.chunkCapacity = capacity;
    return true;
}

/// Chains a chunk's blocks in address order, and returns the first.
VBlockAllocator::Header* VBlockAllocator::LinkChunk(void* chunk, std::size_t blockSize)
{
    Header* first = nullptr;
    // Runs from the last block down, so each header can point to the one already built behind it.
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        void* place = static_cast<std::byte*>(chunk) + i * (sizeof(Header) + blockSize);
        first = new (place) Header{Tag::SmallFree, 0, 0, first};
        ASAN_POISON_MEMORY_REGION(first->Block(), blockSize);
    }
    return first;
}

void VBlockAllocator::Lock(SizeClass& sizeClass)
{
    // Acquire pairs with the release in Unlock, so the new holder sees the list and counts as the
    // last one left them.
    while (sizeClass.isLocked.test_and_set(std::memory_order_acquire))
        os::Sleep(0);
}

void VBlockAllocator::Unlock(SizeClass& sizeClass)
{
    sizeClass.isLocked.clear(std::memory_order_release);
}
