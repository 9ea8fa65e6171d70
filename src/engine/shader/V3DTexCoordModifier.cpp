#include "engine/shader/V3DTexCoordModifier.h"

#include "foundation/math/V3DMatrix.h"

namespace {

constexpr float kSecondsPerMs = 0.001f;
constexpr float kTextureCentre = 0.5f;
/// A turbulence sways v a little faster than u, so that the two drift against each other.
constexpr double kSecondSwayPeriod = 0.99;

V3DMATRIX4 Shift(float u, float v)
{
    V3DMATRIX4 shift = g_matIdentity;
    shift._31 = u;
    shift._32 = v;
    return shift;
}

V3DMATRIX4 Scale(float u, float v)
{
    return V3DScaling(u, v, 1.0f);
}

V3DMATRIX4 AboutCentre(const V3DMATRIX4& transform)
{
    return Shift(-kTextureCentre, -kTextureCentre) * transform * Shift(kTextureCentre, kTextureCentre);
}

V3DMATRIX4 Turbulence(const V3DWave& wave, std::uint32_t timeMs)
{
    V3DWave secondWave = wave;
    secondWave.iPeriodMs = static_cast<int>(wave.iPeriodMs * kSecondSwayPeriod);
    const float sway = wave.ValueAt(timeMs);
    return Shift(-sway, secondWave.ValueAt(timeMs)) * Scale(1.0f - sway, 1.0f + sway);
}

} // namespace

V3DMATRIX4 V3DTexCoordModifier::MatrixAt(std::uint32_t timeMs) const
{
    const float seconds = static_cast<float>(timeMs) * kSecondsPerMs;
    switch (kind) {
    case Kind::Scale: return Scale(fU, fV);
    case Kind::Scroll: return Shift(seconds * fU, seconds * fV);
    case Kind::Rotate: return AboutCentre(V3DRotateZ(seconds * fRadiansPerSecond));
    case Kind::Stretch: {
        const float factor = wave.ValueAt(timeMs);
        return AboutCentre(Scale(factor, factor));
    }
    case Kind::Turbulence: return Turbulence(wave, timeMs);
    }
    return g_matIdentity;
}
