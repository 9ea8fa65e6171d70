/*
 * Checks named shared memory, events and locks across two processes. The fixture opens a block and
 * two events, starts a peer with the same name suffix, and trades one byte with it through ping
 * and pong. The peer then keeps its lock and objects until it is killed, which lets the tests look
 * at what a dead process leaves behind.
 */
#include "platform/os/NamedEvent.h"
#include "platform/os/NamedLock.h"
#include "platform/os/Process.h"
#include "support/SourceTree.h"
#include "support/platform/PrivateSharedNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPatienceMs = 120'000;

class SharedObjects : public testing::Test {
protected:
    /// Starts the peer and has it double 21.
    void TalkToPeer()
    {
        ASSERT_TRUE(block.Open("block", 1) && block.Map() && ping.Open("ping", false) && pong.Open("pong", false));
        ASSERT_TRUE(peer.Start(std::string(BinaryFolder()) + "/SharedObjectPeer", {{names.Suffix()}}));
        // The byte must be in place before the ping, since the peer doubles it as soon as its wait
        // ends.
        block.Bytes()[0] = 21;
        ping.Set();
        ASSERT_TRUE(pong.Wait(kPatienceMs));
    }

    // Declared first, so it is destroyed last, after the peer and the objects that use its names.
    PrivateSharedNames names;
    os::SharedMemory block;
    os::NamedEvent ping;
    os::NamedEvent pong;
    os::Process peer;
};

TEST_F(SharedObjects, ReachASecondProcessWhoseLockEndsWithIt)
{
    EXPECT_FALSE(os::NamedLock::IsHeld("lock"));
    ASSERT_NO_FATAL_FAILURE(TalkToPeer());
    EXPECT_EQ(block.Bytes()[0], 42);

    os::NamedLock lock;
    EXPECT_FALSE(lock.Acquire("lock"));
    EXPECT_TRUE(os::NamedLock::IsHeld("lock"));

    peer.Terminate();
    EXPECT_FALSE(os::NamedLock::IsHeld("lock"));
    EXPECT_TRUE(lock.Acquire("lock"));
}

TEST_F(SharedObjects, StartAfreshAfterACrashAndGoWithTheirLastUser)
{
    ASSERT_NO_FATAL_FAILURE(TalkToPeer());
    // With this side closed first, the peer is the block's last user, and its death leaves the
    // file on disk.
    block.Close();
    pong.Close();
    peer.Terminate();
    ASSERT_TRUE(fs::exists(names.OnDisk("block")));

    ASSERT_TRUE(block.Open("block", 1) && block.Map() && pong.Open("pong", true));
    EXPECT_EQ(block.Bytes()[0], 0);
    // The initial state counts again because the event is made anew.
    EXPECT_TRUE(pong.Wait(0));

    block.Close();
    EXPECT_FALSE(fs::exists(names.OnDisk("block")));
}

TEST_F(SharedObjects, AnEventDoesNotCountAndJoiningLeavesItAlone)
{
    os::NamedEvent joined;
    ASSERT_TRUE(ping.Open("ping", false) && joined.Open("ping", true));
    EXPECT_FALSE(joined.Wait(1));

    ping.Set();
    ping.Set();
    EXPECT_TRUE(joined.Wait(0));
    // Two sets released just one wait.
    EXPECT_FALSE(joined.Wait(0));
}

TEST_F(SharedObjects, RefuseABlockThatIsTooSmallOrOpenToOthers)
{
    ASSERT_TRUE(block.Open("block", 16));
    EXPECT_EQ(fs::status(names.OnDisk("block")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    os::SharedMemory second;
    EXPECT_FALSE(second.Open("block", 17));
    fs::permissions(names.OnDisk("block"), fs::perms::others_write, fs::perm_options::add);
    EXPECT_FALSE(second.Open("block", 16));
}

} // namespace
