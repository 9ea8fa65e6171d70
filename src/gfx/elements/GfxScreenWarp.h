#pragma once

#include "gfx/core/GfxTexAnimation.h"
#include "gfx/render/GfxVertex.h"

#include <optional>

inline constexpr float kGfxStrongestWarp = 0.5f;

/// How strongly something flat on the screen distorts the picture: by its size, but fading as it fills the screen.
class GfxScreenWarp {
public:
    /// The reaches are in pixels. Nothing when it has faded away.
    static std::optional<GfxScreenWarp> Measure(float fReachX, float fReachY, float fInvWidth, float fInvHeight,
                                                float fOpacity);

    GfxWarpVertex2D MakeVertex(const V3DVECTOR3& pixel, const GfxTexCoord& uv) const
    {
        return {pixel, 1.0f, uv.u, uv.v, pixel.x * m_fInvWidth, pixel.y * m_fInvHeight, m_fStrengthX, m_fStrengthY};
    }

private:
    float m_fInvWidth = 0.0f;
    float m_fInvHeight = 0.0f;
    float m_fStrengthX = 0.0f;
    float m_fStrengthY = 0.0f;
};
