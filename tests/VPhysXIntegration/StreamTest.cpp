/*
 * Checks how the physics code interns names and how it stores values and strings in files and
 * memory buffers. Strings are written as a count with their characters, and reading one back gives
 * the interned pointer or null. The expected bytes are built by hand, so a change of layout shows
 * here. Read streams remember a failure, which lets a caller read several values and ask once at
 * the end.
 */
#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/streams/VPhysXFileImageStream.h"
#include "VPhysXIntegration/streams/VPhysXFileStream.h"
#include "support/VPhysXIntegration/PhysicsFiles.h"
#include "support/foundation/FileLayerTest.h"
#include "support/foundation/FullDisk.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using PhysicsStreams = FileLayerTest;

TEST(PhysicsNames, AreInternedOnceAndByCase)
{
    // The table is shared by the whole process, so the test compares differences. They hold as
    // long as nothing has interned "Box" or "box" before.
    const std::size_t nodes = VPhysXStringManager::GetNodeCount();
    const std::size_t bytes = VPhysXStringManager::GetByteCount();
    EXPECT_EQ(VPhysXStringManager::GetString(nullptr), nullptr);
    EXPECT_EQ(VPhysXStringManager::GetString(""), nullptr);

    const void* pBox = VPhysXStringManager::GetString("Box");
    // This text lies in another buffer, so an equal pointer proves a match by content. The byte
    // count below then shows that the second lookup added nothing.
    EXPECT_EQ(VPhysXStringManager::GetString(std::string("Box")), pBox);
    EXPECT_EQ(VPhysXStringManager::GetByteCount() - bytes, 12u);
    EXPECT_NE(VPhysXStringManager::GetString("box"), pBox);
    EXPECT_EQ(VPhysXStringManager::GetNodeCount() - nodes, 2u);
}

TEST(PhysicsNames, AreTheSameForEveryThread)
{
    // The vectors are declared outside the block, so they outlive the threads that fill them. The
    // block's end joins the threads before the results are compared.
    std::array<std::vector<const void*>, 3> seen;
    {
        std::vector<std::jthread> threads;
        for (auto& names : seen) {
            threads.emplace_back([&names] {
                for (int i = 0; i < 500; ++i)
                    names.push_back(VPhysXStringManager::GetString(std::to_string(i)));
            });
        }
    }
    EXPECT_THAT(seen, testing::Each(seen[0]));
}

TEST(PhysicsNames, AreStoredUpTo1023Characters)
{
    const std::string longest(1023, 'x');
    VPhysXMemoryWriteBuffer out;
    EXPECT_TRUE(WriteStreamString(out, nullptr) && WriteStreamString(out, "")
                && WriteStreamString(out, longest.c_str()));
    // The refused string must leave no trace: the buffer is compared below with just the three
    // strings that fitted.
    EXPECT_FALSE(WriteStreamString(out, (longest + 'x').c_str()));
    // Null and the empty string are both stored as a bare count of 0, and both read back as null.
    const Bytes expected = ByteBuilder().U32(0).U32(0).U32(1023).CString(longest);
    EXPECT_THAT(expected, testing::ElementsAreArray(out.GetData()));

    VPhysXMemoryReadBuffer in(expected);
    EXPECT_EQ(ReadStreamString(in), nullptr);
    EXPECT_EQ(ReadStreamString(in), nullptr);
    EXPECT_STREQ(ReadStreamString(in), longest.c_str());

    // The first count is one above the limit. The second says 2, but a "c" stands where the string
    // should end.
    for (const Bytes& bad :
         {ByteBuilder().U32(1024).CString(longest + 'x').Build(), ByteBuilder().U32(2).Text("abc").Build()}) {
        VPhysXMemoryReadBuffer stream(bad);
        EXPECT_EQ(ReadStreamString(stream), nullptr);
        EXPECT_TRUE(stream.failed());
    }
}

TEST_F(PhysicsStreams, AFileHoldsLittleEndianValuesAndAShortReadSticks)
{
    // The temporary stream closes at the end of the statement, so the file is complete when it is
    // read. The word 0x0302 lies there as 02 03.
    VPhysXFileStream("a.bin", false).storeByte(1).storeWord(0x0302).storeFloat(1.0f).storeDouble(2.0).storeByte(9);
    EXPECT_EQ(ToHex(m_folder.Read("a.bin")), "0102030000803f000000000000004009");

    VPhysXFileStream in("a.bin", true);
    EXPECT_EQ(in.readByte(), 1);
    EXPECT_EQ(in.readWord(), 0x0302);
    EXPECT_EQ(in.readFloat(), 1.0f);
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_FALSE(in.failed());
    // 15 of the 16 bytes are read by now, so four more cannot be had. The byte read after that
    // gives 0 and not the remaining 9, because the stream has failed for good.
    EXPECT_EQ(in.readDword(), 0u);
    EXPECT_EQ(in.readByte(), 0);
    EXPECT_TRUE(in.failed());
}

TEST_F(PhysicsStreams, AnImageBeginsBehindItsTag)
{
    m_folder.Write("tagged.bin", ByteBuilder().Text("MOXB").U32(7).Build());
    m_folder.Write("plain.bin", ByteBuilder().U32(8).U32(7).Build());
    // The four bytes of the tag are skipped where present; a file without them is read from its
    // first byte.
    EXPECT_EQ(VPhysXFileImageStream("tagged.bin").readDword(), 7u);
    EXPECT_EQ(VPhysXFileImageStream("plain.bin").readDword(), 8u);
    EXPECT_FALSE(VPhysXFileImageStream("missing.bin").IsValid());
}

TEST_F(PhysicsStreams, TheWriteBufferKeepsRoomToSpare)
{
    VPhysXMemoryWriteBuffer out;
    out.storeBuffer(NoiseBytes(5000).data(), 5000);
    EXPECT_EQ(out.GetData().size(), 5000u);
    // The buffer grows to what is needed plus 4096: 5000 + 4096 = 9096.
    EXPECT_EQ(out.GetCapacity(), 9096u);
}

TEST_F(PhysicsStreams, SavingTellsOfEveryFailure)
{
    VPhysXActorDesc actor;
    VPhysXFileStream unopened("missing\\a.phy", false);
    EXPECT_FALSE(actor.Save(unopened));
    {
        VPhysXFileStream stream("a.phy", false);
        // The stream is opened before the disk fills up, so the failure comes from writing and not
        // from opening.
        const FullDisk disk(10);
        EXPECT_FALSE(actor.Save(stream));
    }
    // One character above the limit of 1023 makes the save fail even though memory has room.
    actor.SetName(std::string(1024, 'x').c_str());
    VPhysXMemoryWriteBuffer memory;
    EXPECT_FALSE(actor.Save(memory));
}

} // namespace
