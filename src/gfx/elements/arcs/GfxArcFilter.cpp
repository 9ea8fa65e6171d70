/*
 * Shapes a bolt's noise by its place within the bolt; apart from plain noise, each shape falls to
 * zero at both ends.
 */
#include "gfx/elements/arcs/GfxArcFilter.h"

#include "foundation/math/VScalar.h"

#include <algorithm>
#include <cmath>

float GfxArcFilter(GfxArcFilterKind kind, float t, float noise)
{
    constexpr float kTrapezoidSlope = 5.0f;
    if (t < 0.0f)
        return noise;
    if (t > 1.0f)
        t -= std::floor(t);

    // At t = 2.25 the fraction is 0.25, where the trapezoid gives full noise; at 0.1 it gives
    // half.
    const float fromEnd = std::min(t, 1.0f - t);
    switch (kind) {
    case GfxArcFilterKind::Triangle: return 2.0f * fromEnd;
    case GfxArcFilterKind::Sine: return noise * std::sin(t * kPi);
    case GfxArcFilterKind::Trapezoid: return noise * std::min(kTrapezoidSlope * fromEnd, 1.0f);
    default: return noise;
    }
}
