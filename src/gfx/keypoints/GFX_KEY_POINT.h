#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DQuaternion.h"

/// Where and how an element is at one moment, in the space of its effect.
struct GFX_KEY_POINT {
    V3DVECTOR3 vPos = {};
    V3DCOLOR color = kColorWhite;
    float fScale = 1.0f;
    V3DQUATERNION qDir = {};
    float fRad2D = 0.0f; ///< about its own z axis, or in the plane of the screen

    friend bool operator==(const GFX_KEY_POINT&, const GFX_KEY_POINT&) = default;
};

/// The state of a track or a particle, on which controllers work.
struct GFX_CUR_KEY_POINT : GFX_KEY_POINT {
    V3DVECTOR3 vOffset = {};  ///< how far controllers have moved it; their pivots move along
    float fTime = 0.0f;       ///< seconds in the present key point
    float fExtraScale = 0.0f; ///< added to the scale when that is read
};
