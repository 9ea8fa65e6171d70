#pragma once

#include "foundation/math/V3DVector.h"

#include <optional>

class V3DViewport;

/// Where a point of an effect shows, for the elements that are drawn flat on the screen around it.
class GfxScreenAnchor {
public:
    /// Nothing for a point outside the depth range. `fPull` brings its depth so much nearer, in world units.
    static std::optional<GfxScreenAnchor> Project(const V3DViewport& viewport, const V3DVECTOR3& point, float fScale,
                                                  float fRotation, std::optional<float> fPull);

    /// The pixel and depth of a point that lies (x, y) units of the effect from it, with y down.
    V3DVECTOR3 ToScreen(float x, float y) const
    {
        return m_vScreen + V3DVECTOR3(m_fCos * x + m_fSin * y, m_fCos * y - m_fSin * x, 0.0f) * m_fPixelsPerUnit;
    }

    float GetPixelsPerUnit() const { return m_fPixelsPerUnit; }

private:
    V3DVECTOR3 m_vScreen;
    float m_fPixelsPerUnit = 0.0f;
    float m_fSin = 0.0f;
    float m_fCos = 1.0f;
};
