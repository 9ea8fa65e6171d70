#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <string>
#include <vector>

struct CritterGroupDesc {
    std::int32_t iKind = 0;
    V3DVECTOR3 vCenter;
    float fRadius = 10;
    std::int32_t iCount = 3;
    std::int32_t iBehaviour = 0;
    std::int32_t iRouteID = 0; ///< written from scene version 5
    float fReserved = 0.5f;    ///< likewise
    std::string strModel = "Models\\critter.smd";
};

/// The group's record in a scene's companion file, for a scene of that version.
std::vector<std::uint8_t> EncodeCritterGroup(const CritterGroupDesc& desc, std::uint32_t sceneVersion);
