/*
 * Paces frames by one stored time, which GetWaitMs measures against and Count moves on.
 */
#include "foundation/time/VFrameBeat.h"

namespace {

constexpr std::uint64_t kMicrosecondsPerMillisecond = 1000;

} // namespace

std::uint32_t VFrameBeat::GetWaitMs(std::uint64_t nowUs) const
{
    if (nowUs >= m_uNextUs)
        return 0;
    return static_cast<std::uint32_t>((m_uNextUs - nowUs + kMicrosecondsPerMillisecond - 1)
                                      / kMicrosecondsPerMillisecond);
}

void VFrameBeat::Count(std::uint64_t nowUs, std::uint64_t periodUs)
{
    // With the beat at 1000 and a period of 100, a frame at 1050 sets 1100, but one at 1130 sets
    // 1230.
    m_uNextUs = nowUs < m_uNextUs + periodUs ? m_uNextUs + periodUs : nowUs + periodUs;
}
