/*
 * Helpers for numbers, colours and rotations, each of which handles apart the inputs for which a
 * plain cast, cross product or arc cosine would fail.
 */
#include "gfx/core/GfxMath.h"

#include "engine/math/V3DRotation.h"
#include "gfx/keypoints/GFX_KEY_POINT.h"

#include <climits>

int GfxTruncate(float value)
{
    // This is 2 to the power of 31, one more than INT_MAX. Not-a-number fails the comparison as
    // well, and so never reaches the cast.
    constexpr float kBeyondInt = 2147483648.0f;
    if (std::fabs(value) < kBeyondInt)
        return static_cast<int>(value);
    return std::isnan(value) ? 0 : value > 0.0f ? INT_MAX : INT_MIN;
}

V3DCOLOR GfxLerpColor(V3DCOLOR from, V3DCOLOR to, float t)
{
    // From the difference, so that a channel which is the same at both ends never loses a step to rounding.
    const auto mix = [&](int (*channel)(V3DCOLOR)) {
        // From 200 to 100 at 0.25 this is 200 - 25 = 175.
        return V3DClampChannel(static_cast<float>(channel(from)) + static_cast<float>(channel(to) - channel(from)) * t);
    };
    return V3DPackARGB(mix(V3DColorAlpha), mix(V3DColorRed), mix(V3DColorGreen), mix(V3DColorBlue));
}

V3DMATRIX4 GfxFacingMatrix(const V3DVECTOR3& forward, const V3DVECTOR3& position)
{
    constexpr float kNearlyVertical = 0.999f;
    // Here the cross product with the y axis would almost vanish and give no usable right, so up
    // is built from the x axis instead.
    if (std::fabs(forward.y) > kNearlyVertical) {
        const V3DVECTOR3 up = V3DNormalize(V3DCrossProduct(forward, g_vAxisX));
        return V3DMatrixFromAxes(position, V3DCrossProduct(up, forward), up, forward);
    }
    const V3DVECTOR3 right = V3DNormalize(V3DCrossProduct(g_vAxisY, forward));
    return V3DMatrixFromAxes(position, right, V3DCrossProduct(forward, right), forward);
}

std::optional<V3DQUATERNION> GfxRotationBetween(const V3DVECTOR3& from, const V3DVECTOR3& to)
{
    constexpr float kCos5Degrees = 0.9961947f;
    const float cosine = V3DDotProduct(from, to);
    // Lines this close give too short a cross product for a sure axis. The test also keeps
    // rounding from taking acos out of its domain.
    if (std::fabs(cosine) >= kCos5Degrees)
        return std::nullopt;
    return AxisAngleToQuat(V3DNormalize(V3DCrossProduct(from, to)), std::acos(cosine));
}

V3DMATRIX4 KeyPointToMatrix(const GFX_KEY_POINT& key, const V3DVECTOR3& axis)
{
    return QuatToMatrix(key.fRad2D == 0.0f ? key.qDir : key.qDir * AxisAngleToQuat(axis, key.fRad2D), key.vPos);
}
