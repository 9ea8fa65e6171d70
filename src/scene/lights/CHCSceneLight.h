#pragma once

#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DColor.h"

#include <cstdint>

class Record;

/// A point light of the stage, as the lights file holds it and as a lookup gives it.
struct CHCSceneLight {
    /// The colours follow the time of day.
    static constexpr std::uint32_t kFollowsDayLight = 0x1;

    V3DVECTOR3 vPos;
    float fRange = 0;
    V3DVECTOR3 vAtten;
    V3DCOLORVALUE colAmbient; ///< the model's point-light ambient
    V3DCOLORVALUE colDiffuse; ///< and diffuse colour
    V3DAABB box;              ///< where the light reaches
    std::uint32_t dwFlags = 0;

    void Fields(Record& record);
};
