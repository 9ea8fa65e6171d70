#include "editor/CProcessorShare.h"

#include "platform/os/Clock.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

/// A little below a whole core, for the frame that a measurement ends in the middle of.
constexpr std::int64_t kSharePercent = 90;
constexpr std::int64_t kWholePercent = 100;

constexpr auto kNanosecondsPerMillisecond = static_cast<std::int64_t>(os::kNanosecondsPerMillisecond);

} // namespace

void CProcessorShare::BeginFrame(const Reading& now)
{
    if (m_lastFrameEnd)
        Owe(*m_lastFrameEnd, now, kLongestRestForAGapMs * kNanosecondsPerMillisecond);
    m_frameStart = now;
}

std::uint32_t CProcessorShare::RestAfterFrame(const Reading& now)
{
    // A frame's own cost is given back whole: that is where a loop at rest spends nearly all its time.
    if (const std::optional<Reading> start = std::exchange(m_frameStart, std::nullopt))
        Owe(*start, now, std::numeric_limits<std::int64_t>::max());
    m_lastFrameEnd = now;
    const std::int64_t restMs = (m_iOwedNs + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(restMs, kLongestRestMs));
}

void CProcessorShare::Owe(const Reading& from, const Reading& to, std::int64_t mostNs)
{
    const auto processor = static_cast<std::int64_t>(to.processorNs - from.processorNs);
    const auto wall = static_cast<std::int64_t>(to.wallNs - from.wallNs);
    m_iOwedNs =
        std::max<std::int64_t>(m_iOwedNs + std::min(processor - wall * kSharePercent / kWholePercent, mostNs), 0);
}

void CProcessorShare::Forget()
{
    m_frameStart.reset();
    m_lastFrameEnd.reset();
    m_iOwedNs = 0;
}
