#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <vector>

struct WaterAreaDesc {
    struct Wave {
        std::vector<V3DVECTOR3> aPoints;
        float fWidth = 4;
        V3DCOLOR dayColor = kColorWhite;
        V3DCOLOR nightColor = kColorBlack;
        std::uint32_t uVersion = 0x10003000;
    };

    std::uint32_t uVersion = 0x10003000;
    int iID = 0;
    float fHeight = 0;
    int iWidth = 1;
    float fCellSize = 10;
    V3DVECTOR3 vCentre = {};
    bool bAlwaysSimple = false;
    std::vector<std::uint8_t> aCells = {1}; ///< rows of iWidth, from the largest z
    std::vector<Wave> aWaves = {};
};

/// The area's record in a scene file.
std::vector<std::uint8_t> EncodeWaterArea(const WaterAreaDesc& desc);
