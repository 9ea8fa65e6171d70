// The second process of the shared-object tests. It answers one ping by doubling the first shared byte, and then holds
// its objects until it is killed.

#include "platform/os/NamedEvent.h"
#include "platform/os/NamedLock.h"

int main(int argc, char** argv)
{
    constexpr std::uint32_t kPatienceMs = 120'000;
    if (argc != 2)
        return 1;
    os::SetSharedNameSuffix(argv[1]);

    os::NamedLock lock;
    os::SharedMemory block;
    os::NamedEvent ping;
    os::NamedEvent pong;
    if (!lock.Acquire("lock") || !block.Open("block", 1) || !block.Map() || !ping.Open("ping", false)
        || !pong.Open("pong", false) || !ping.Wait(kPatienceMs))
        return 1;

    block.Bytes()[0] *= 2;
    pong.Set();
    ping.Wait(kPatienceMs);
    return 0;
}
