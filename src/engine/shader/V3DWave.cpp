#include "engine/shader/V3DWave.h"

#include "engine/math/V3DMathUtility.h"

#include <cmath>

namespace {

constexpr float kDegreesPerTurn = 360.0f;
constexpr float kHalfway = 0.5f;

/// The function's value at a position from 0 to 1 within its period.
float Shape(V3DWaveFunction function, float position)
{
    switch (function) {
    case V3DWaveFunction::Sine: return g_pV3DMathUtility->Sin(position * kDegreesPerTurn);
    case V3DWaveFunction::Triangle: return 2.0f * (position <= kHalfway ? position : 1.0f - position);
    case V3DWaveFunction::Square: return position <= kHalfway ? 1.0f : -1.0f;
    case V3DWaveFunction::Sawtooth: return position;
    case V3DWaveFunction::InverseSawtooth: return 1.0f - position;
    case V3DWaveFunction::None: break;
    }
    return 0.0f;
}

} // namespace

float V3DWave::ValueAt(std::uint32_t timeMs) const
{
    float periods = fPhase;
    if (iPeriodMs != 0)
        periods += static_cast<float>(std::int64_t{timeMs} % iPeriodMs) / static_cast<float>(iPeriodMs);
    return fBase + fAmplitude * Shape(function, periods - std::floor(periods));
}
