#pragma once

#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <string>
#include <vector>

/// The placement file of a world: where the camera and the dancers stand, and the effects that its scripts play.
struct GlobalDesc {
    struct Place {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDir = {0, 0, 1};
        V3DVECTOR3 vUp = {0, 1, 0};
    };

    std::uint32_t dwMagic = 0x474C4246; ///< "FBLG" as a word: the file begins with 'F'
    std::uint32_t uVersion = 1;
    std::vector<Place> aPlaces = {{{0, 5, -20}}, {{0, 0, 0}}};
    std::vector<std::string> aEffects;
};

std::vector<std::uint8_t> EncodeGlobal(const GlobalDesc& desc);
