/*
 * Keeps the signal in one 32-bit word of shared memory, which Set raises and wakes sleepers for,
 * and which Wait clears as it takes it, sleeping in the kernel between tries.
 */
#include "platform/os/NamedEvent.h"

#include "platform/os/Clock.h"

#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {
namespace {

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kSignalled = 1;

void SleepWhileClear(std::uint32_t* word, std::uint64_t nanoseconds)
{
    const timespec timeout = {static_cast<std::time_t>(nanoseconds / kNanosecondsPerSecond),
                              static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
    // The kernel sleeps only if the word is still clear, so a Set that comes just before this call
    // is not lost. The timeout is relative.
    syscall(SYS_futex, word, FUTEX_WAIT, kClear, &timeout);
}

} // namespace

bool NamedEvent::Open(std::string_view name, bool signalled)
{
    const auto initial = std::bit_cast<std::array<std::uint8_t, sizeof kClear>>(signalled ? kSignalled : kClear);
    return m_memory.Open(name, initial.size(), initial) && m_memory.Map();
}

void NamedEvent::Set()
{
    if (!Word())
        return;
    std::atomic_ref(*Word()).store(kSignalled);
    // All are woken: a single one might be killed before it takes the signal.
    syscall(SYS_futex, Word(), FUTEX_WAKE, INT_MAX);
}

bool NamedEvent::Wait(std::uint32_t timeoutMs)
{
    if (!Word())
        return false;

    const std::uint64_t deadline = SystemNanoseconds() + timeoutMs * kNanosecondsPerMillisecond;
    // Reading and clearing are one step, so of several woken waiters one gets through and the
    // others sleep for their remaining time. A timeout of 0 still makes one try.
    while (std::atomic_ref(*Word()).exchange(kClear) == kClear) {
        const std::uint64_t now = SystemNanoseconds();
        if (now >= deadline)
            return false;
        SleepWhileClear(Word(), deadline - now);
    }
    return true;
}

} // namespace os
