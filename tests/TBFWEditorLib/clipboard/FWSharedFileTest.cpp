/*
 * Checks the memory file that carries archives over the clipboard. A file either grows its own
 * block while writing or takes over a finished one through Attach, and Detach gives the block away
 * and leaves the file empty. Positions stay inside the block, and its size is that of the memory,
 * not of the data written.
 */
#include "TBFWEditorLib/clipboard/FWSharedFile.h"
#include "TBFWEditorLib/art/FWModifierRing.h"
#include "TBFWEditorLib/base/FWArchive.h"

#include <gmock/gmock.h>

#include <array>
#include <numeric>

namespace {

using Block = FWSharedFile::Block;

// The first write needs 10 bytes but gets the grow size of 1024. The second ends at 1020 + 10 =
// 1030, past the block, which then grows to just that size and not by another 1024.
TEST(FWSharedFile, GrowsItsFirstBlockToTheGrowSizeAndThenToExactlyWhatIsWritten)
{
    FWSharedFile file(1024);
    std::array<std::uint8_t, 20> bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
    std::size_t written = 0;
    ASSERT_TRUE(file.Write(bytes.data(), 10, &written));
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(file.GetMemSize(), 1024u);
    EXPECT_EQ(file.GetPos(), 10u);

    ASSERT_TRUE(file.Seek(1020, VFSeek::Start));
    ASSERT_TRUE(file.Write(bytes.data(), 10, &written));
    EXPECT_EQ(file.GetMemSize(), 1030u);

    const std::optional<Block> block = file.Detach();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size(), 1030u);
    // The bytes count up from 1, so the tenth byte of each write is 10. Finding it at both 9 and
    // 1029 shows that growing kept the old content.
    EXPECT_EQ((*block)[9], 10);
    EXPECT_EQ((*block)[1029], 10);
    EXPECT_EQ(file.GetMemSize(), 0u);
    EXPECT_EQ(file.GetPos(), 0u);
    EXPECT_FALSE(file.Detach());
}

// Reading without a block fails, while reading at the end of one succeeds with a count of 0. From
// position 20 of 50, a request for 100 bytes gets the 30 that are left.
TEST(FWSharedFile, ReadsWhatIsLeftOfAnAttachedBlockAndWillNotGrowIt)
{
    FWSharedFile file(0);
    std::array<std::uint8_t, 100> buffer{};
    std::size_t count = 99;
    EXPECT_FALSE(file.Read(buffer.data(), 1, &count));

    file.Attach(Block(50, 7), false);
    ASSERT_TRUE(file.Seek(20, VFSeek::Start));
    ASSERT_TRUE(file.Read(buffer.data(), 100, &count));
    EXPECT_EQ(count, 30u);
    EXPECT_EQ(buffer[29], 7);
    ASSERT_TRUE(file.Read(buffer.data(), 100, &count));
    EXPECT_EQ(count, 0u);

    ASSERT_TRUE(file.Seek(45, VFSeek::Start));
    const std::array<std::uint8_t, 10> news{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Starts at a value that can't be right, to show that a refused write sets the count to 0.
    std::size_t written = 99;
    // 45 + 10 passes the end at 50, and the block was attached as not growable. The write is
    // refused as a whole: not even the five bytes that would fit are changed.
    EXPECT_FALSE(file.Write(news.data(), news.size(), &written));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(file.Detach().value(), Block(50, 7));
}

// Without a block no position is valid, not even 0. In a block of 10 the valid ones are 0 to 9, so
// from the end an offset of 0 gives 9, -9 gives 0 and -10 is refused.
TEST(FWSharedFile, SeeksOnlyInsideItsBlock)
{
    FWSharedFile file(16);
    EXPECT_FALSE(file.Seek(0, VFSeek::Start));
    file.Attach(Block(10), true);

    struct Case {
        std::int64_t offset;
        VFSeek origin;
        bool ok;
        std::size_t position;
    };
    // The end counts from the last byte. A step that fails leaves the position where it was.
    for (const Case& c :
         {Case{0, VFSeek::End, true, 9}, Case{-3, VFSeek::Current, true, 6}, Case{4, VFSeek::Current, false, 6},
          Case{-7, VFSeek::Current, false, 6}, Case{9, VFSeek::Start, true, 9}, Case{10, VFSeek::Start, false, 9},
          Case{-10, VFSeek::End, false, 9}, Case{-9, VFSeek::End, true, 0}}) {
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.ok) << c.offset;
        EXPECT_EQ(file.GetPos(), c.position) << c.offset;
    }
}

TEST(FWSharedFile, CarriesAnArchiveFromCopyToPaste)
{
    FWModifierRing ring;
    ring.SetSpeed(33.0f);
    FWSharedFile copy(1024);
    {
        // The inner scope ends the archive before its file gives the block away.
        FWArchive ar(&copy, FWArchive::Store);
        std::int32_t count = 1;
        ar.Value(count);
        ar.WriteObject(ring);
    }

    FWSharedFile paste(0);
    paste.Attach(copy.Detach().value(), false);
    FWArchive ar(&paste, FWArchive::Load);
    std::int32_t count = 0;
    ar.Value(count);
    ASSERT_EQ(count, 1);
    const auto pLoaded = ar.ReadObjectOf<FWModifierRing>();
    EXPECT_EQ(pLoaded->GetSpeed(), 33.0f);
    // The pasted block has the full 1024 bytes although the archive filled only a part. The size
    // therefore doesn't tell where the data ends, which is why the number of objects is stored
    // first.
    EXPECT_EQ(paste.Detach()->size(), 1024u);
}

} // namespace
