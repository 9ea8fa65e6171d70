/*
 * Turns five keys into four cubic Bezier pieces in power form, kept with their start and end
 * times, which Advance evaluates at a clock that wraps at the last end.
 */
#include "terrain/water/V3DLoopCurve.h"

#include <algorithm>
#include <cmath>

void V3DLoopCurve::Init(const std::array<float, kSegmentCount>& durations, const std::array<float, 5>& keys)
{
    // Doubled end keys make the slope 0 there. Keys -0.6, -0.35, 0 give the first segment 0, 0.75
    // and -0.15, which lift -0.6 to 0 at u = 1.
    constexpr int kControlKeys[kSegmentCount][4] = {{0, 0, 1, 2}, {2, 3, 4, 4}, {4, 4, 3, 2}, {2, 1, 0, 0}};
    float start = 0;
    for (int i = 0; i < kSegmentCount; ++i) {
        const auto control = [&](int point) { return keys[kControlKeys[i][point]]; };
        const float linear = 3 * (control(1) - control(0));
        const float quadratic = 3 * (control(2) - control(1)) - linear;
        const float cubic = control(3) - control(0) - linear - quadratic;
        m_aSegments[i] = {start, start + durations[i], control(0), linear, quadratic, cubic};
        start += durations[i];
    }
}

float V3DLoopCurve::Advance(float seconds)
{
    const float period = m_aSegments.back().fEnd;
    if (period <= 0)
        return 0;
    m_fTime = std::fmod(m_fTime + seconds, period);
    // The last segment is not tested, so it takes whatever rounding leaves over.
    const Segment& segment = *std::find_if(m_aSegments.begin(), m_aSegments.end() - 1,
                                           [&](const Segment& candidate) { return m_fTime <= candidate.fEnd; });
    const float u = (m_fTime - segment.fStart) / (segment.fEnd - segment.fStart);
    return ((segment.fCubic * u + segment.fQuadratic) * u + segment.fLinear) * u + segment.fValue;
}
