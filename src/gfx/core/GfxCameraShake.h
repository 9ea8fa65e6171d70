#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>

class V3DGFXCtrlNoiseBase;

/// Jolts the active camera away on one tick and back on the next.
class GfxCameraShake {
public:
    /// Shakes within the window of the source, and the less the farther the camera is.
    void Tick(const V3DGFXCtrlNoiseBase& source, std::uint32_t playTimeMs, float fCameraDistance);
    /// Puts the camera back.
    void Stop();

private:
    V3DVECTOR3 m_vOffset;
    bool m_bDisplaced = false;
};
