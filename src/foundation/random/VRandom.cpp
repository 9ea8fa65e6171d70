/*
 * Steps two independent process-wide generators, each with its state in one atomic: a linear
 * congruence behind VRand and Park-Miller behind VRandInt. The range and float functions each
 * consume one draw, so they shift the sequence for every other caller of that generator.
 */
#include "foundation/random/VRandom.h"

#include "foundation/random/ParkMiller.h"
#include "platform/os/Clock.h"

#include <atomic>

namespace {

constexpr std::uint32_t kRandMultiplier = 214013;
constexpr std::uint32_t kRandIncrement = 2531011;
constexpr int kRandShift = 16;

constexpr std::uint32_t kFirstEngineSeed = 765983;

std::atomic<std::uint32_t> g_randState = 1;
std::atomic<std::uint32_t> g_engineState = kFirstEngineSeed;

/// Two threads may draw the same number, which does no harm and spares every draw a locked instruction.
template <class Next>
std::uint32_t Step(std::atomic<std::uint32_t>& state, Next next)
{
    const auto value = static_cast<std::uint32_t>(next(state.load(std::memory_order_relaxed)));
    state.store(value, std::memory_order_relaxed);
    return value;
}

} // namespace

bool VInitRandom()
{
    const auto now = static_cast<std::uint32_t>(os::CalendarSeconds());
    VSeedRand(now);
    VSeedRandInt(now + 1);
    return true;
}

int VRand()
{
    const std::uint32_t state =
        Step(g_randState, [](std::uint32_t old) { return old * kRandMultiplier + kRandIncrement; });
    // Bits 16 to 30 form the result. Seed 1 gives state 2745024, and so 41.
    return static_cast<int>(state >> kRandShift) & kRandMax;
}

void VSeedRand(std::uint32_t seed)
{
    g_randState = seed;
}

int VRandRange(int min, int max)
{
    if (max < min)
        return min;
    // The span is computed in 64 bits, as max - min + 1 can exceed an int. For 1 to 6, a draw of
    // 41 gives 1 + 41 % 6 = 6.
    return min + static_cast<int>(VRand() % (std::int64_t{max} - min + 1));
}

int VRandInt()
{
    // The modulus keeps the state below 2^31 - 1 whatever the seed, so the cast never turns
    // negative.
    return static_cast<int>(Step(g_engineState, ParkMillerNext));
}

void VSeedRandInt(std::uint32_t seed)
{
    g_engineState = seed;
}

float VRandFloat(float min, float max)
{
    return static_cast<float>(min + VRandInt() * (1.0 / kParkMillerModulus) * (max - min));
}
