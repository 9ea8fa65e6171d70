#include "editor/CProcessorShare.h"

#include "platform/os/Clock.h"

#include <algorithm>
#include <utility>

namespace {

/// A little below a whole core, for the frame that a measurement ends in the middle of.
constexpr std::int64_t kSharePercent = 90;
constexpr std::int64_t kWholePercent = 100;

constexpr auto kNanosecondsPerMillisecond = static_cast<std::int64_t>(os::kNanosecondsPerMillisecond);
constexpr std::int64_t kMostOwedNs = CProcessorShare::kLongestRestMs * kNanosecondsPerMillisecond;

} // namespace

std::uint32_t CProcessorShare::RestAfterFrame(const Reading& now)
{
    const std::optional<Reading> before = std::exchange(m_lastFrame, now);
    if (!before)
        return 0;
    const auto processor = static_cast<std::int64_t>(now.processorNs - before->processorNs);
    const auto wall = static_cast<std::int64_t>(now.wallNs - before->wallNs);
    m_iOwedNs = std::clamp<std::int64_t>(m_iOwedNs + processor - wall * kSharePercent / kWholePercent, 0, kMostOwedNs);
    return static_cast<std::uint32_t>((m_iOwedNs + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond);
}

void CProcessorShare::Forget()
{
    m_lastFrame.reset();
    m_iOwedNs = 0;
}
