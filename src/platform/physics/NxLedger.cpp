/*
 * Keeps a live count and a failure countdown for each kind of object, plus one total of abandoned
 * objects, in atomics that need no lock and are zero before dynamic initialization begins.
 */
#include "platform/physics/NxLedger.h"

#include <array>
#include <atomic>

namespace physics {
namespace {

struct Account {
    std::atomic<std::size_t> live;
    std::atomic<std::size_t> creationsUntilFailure; ///< zero when no failure is due
};

constinit std::array<Account, static_cast<std::size_t>(NxObjectKind::Count)> g_aAccounts{};
constinit std::atomic<std::size_t> g_nAbandoned{};

Account& accountOf(NxObjectKind kind)
{
    return g_aAccounts[static_cast<std::size_t>(kind)];
}

} // namespace

std::size_t NxLedger::liveCount(NxObjectKind kind)
{
    return accountOf(kind).live;
}

std::size_t NxLedger::liveCount()
{
    std::size_t total = 0;
    for (const Account& account : g_aAccounts)
        total += account.live;
    // The counts are read one after another, so the sum is no snapshot while other threads create
    // or destroy.
    return total;
}

std::size_t NxLedger::abandonedCount()
{
    return g_nAbandoned;
}

void NxLedger::failCreation(NxObjectKind kind, std::size_t successesBefore)
{
    accountOf(kind).creationsUntilFailure = successesBefore + 1;
}

// Fails the call that finds 1. With `successesBefore` 2 the countdown starts at 3: two calls pass,
// the third fails, and 0 then lets later ones through. A failed exchange reloads `left`, so two
// threads cannot take the same step.
bool NxLedger::mayCreate(NxObjectKind kind)
{
    std::atomic<std::size_t>& countdown = accountOf(kind).creationsUntilFailure;
    std::size_t left = countdown;
    while (left != 0 && !countdown.compare_exchange_weak(left, left - 1)) {}
    return left != 1;
}

void NxLedger::noteCreated(NxObjectKind kind)
{
    ++accountOf(kind).live;
}

void NxLedger::noteDestroyed(NxObjectKind kind)
{
    --accountOf(kind).live;
}

void NxLedger::noteAbandoned(std::size_t count)
{
    g_nAbandoned += count;
}

} // namespace physics
