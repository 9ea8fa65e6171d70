/*
 * Checks the allocation functions and the block allocator through sizes, addresses and statistics.
 * Requests up to 256 bytes are rounded up to multiples of 16, with 16 as the least, while larger
 * ones keep their size. In the block allocator a chunk holds 256 blocks of one size. The replaced
 * global operators are tried in a program of their own, as they would take over this one too.
 */
#include "foundation/memory/VMemory.h"

#include "foundation/memory/VBlockAllocator.h"
#include "support/SourceTree.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(VMemory, RoundsSmallRequestsUpAndAlignsAll)
{
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 16},    {16, 16},   {17, 32},
                                                         {256, 256}, {257, 257}, {70000, 70000}};
    for (const auto& [asked, usable] : cases) {
        const VMemPtr<void> block(VMemAlloc(asked));
        EXPECT_EQ(VMemSize(block.get()), usable);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.get()) % 16, 0u);
        std::memset(block.get(), 0xFF, usable);
    }
    // Sizes this large are refused with null; rounding SIZE_MAX up would wrap round to a tiny
    // size.
    EXPECT_EQ(VMemAlloc(std::size_t{1} << 31), nullptr);
    EXPECT_EQ(VMemAlloc(SIZE_MAX), nullptr);
}

TEST(VMemory, ReallocMovesOnlyToGrowAndKeepsTheBytes)
{
    void* small = VMemRealloc(nullptr, 0);
    std::memcpy(small, "fifteen letters", 16);
    EXPECT_EQ(VMemRealloc(small, 16), small);
    // A failed request leaves the old block with its owner, and it is used again below.
    EXPECT_EQ(VMemRealloc(small, SIZE_MAX), nullptr);

    void* large = VMemRealloc(small, 1000);
    EXPECT_STREQ(static_cast<char*>(large), "fifteen letters");
    EXPECT_EQ(VMemRealloc(large, 1), large);
    // Size 0 returns null for an existing block, whereas for a null pointer, at the top, it gave a
    // block of 16 bytes.
    EXPECT_EQ(VMemRealloc(large, 0), nullptr);
}

TEST(VBlockAllocator, CarvesAChunkFor256Blocks)
{
    VBlockAllocator allocator;
    const auto allocate = [&](int count) {
        while (count-- > 0)
            allocator.Alloc(20);
        return allocator.GetStatistics(1);
    };
    EXPECT_EQ(allocate(256).chunks, 1u);

    const VBlockAllocator::Statistics second = allocate(1);
    EXPECT_EQ(second.chunks, 2u);
    EXPECT_EQ(second.chunkCapacity, 6u);
    EXPECT_EQ(second.freeBlocks, 255u);
    // 256 + 1 + 1280 = 1537 blocks need 7 chunks, more than the capacity of 6, which has therefore
    // grown to 15.
    EXPECT_EQ(allocate(5 * 256).chunkCapacity, 15u);
}

TEST(VBlockAllocator, IgnoresASecondFreeAndAForeignBlock)
{
    VBlockAllocator allocator;
    void* block = allocator.Alloc(8);
    allocator.Free(block);
    allocator.Free(block);

    // Starting 16 bytes in keeps a look at the bytes just before the block inside this array,
    // where it finds zeros.
    alignas(16) char foreign[32] = {};
    allocator.Free(foreign + 16);
    EXPECT_EQ(VBlockAllocator::SizeOf(foreign + 16), 0u);

    EXPECT_EQ(allocator.GetStatistics(0).frees, 1u);
    EXPECT_EQ(allocator.Alloc(8), block);
    // Had the second free counted, the same block could now be handed out twice.
    EXPECT_NE(allocator.Alloc(8), block);
}

TEST(VBlockAllocator, ThreadsNeverShareABlock)
{
    VBlockAllocator allocator;
    const auto churn = [&](int mark) {
        for (int round = 0; round < 50; ++round) {
            int* blocks[300];
            for (int*& block : blocks)
                block = new (allocator.Alloc(sizeof(int))) int(mark);
            for (int* block : blocks) {
                ASSERT_EQ(*block, mark);
                allocator.Free(block);
            }
        }
    };
    {
        const std::jthread threads[] = {std::jthread(churn, 1), std::jthread(churn, 2), std::jthread(churn, 3)};
    }
    EXPECT_EQ(allocator.GetStatistics(0).freeBlocks, allocator.GetStatistics(0).totalBlocks);
}

TEST(GlobalNew, ServesAWholeProgram)
{
    EXPECT_EQ(std::system(("'" + std::string(BinaryFolder()) + "/GlobalNewProbe'").c_str()), 0);
}

} // namespace
