/*
 * Turns a screen element's size and opacity into a distortion strength.
 */
#include "gfx/elements/GfxScreenWarp.h"

#include <algorithm>

std::optional<GfxScreenWarp> GfxScreenWarp::Measure(float fReachX, float fReachY, float fInvWidth, float fInvHeight,
                                                    float fOpacity)
{
    constexpr float kFaintest = 0.1f;
    const float shareX = fReachX * fInvWidth;
    const float shareY = fReachY * fInvHeight;
    // A reach of 100 pixels on a 1000 pixel screen is a share of 0.1 and fades to 0.96; a share of
    // 0.5 fades to 0.
    const float fade = 1.0f - 4.0f * std::max(shareX * shareX, shareY * shareY);
    if (fade < kFaintest)
        return std::nullopt;

    GfxScreenWarp warp;
    warp.m_fInvWidth = fInvWidth;
    warp.m_fInvHeight = fInvHeight;
    warp.m_fStrengthX = std::clamp(shareX * fade * fOpacity, 0.0f, kGfxStrongestWarp);
    warp.m_fStrengthY = std::clamp(shareY * fade * fOpacity, 0.0f, kGfxStrongestWarp);
    return warp;
}
