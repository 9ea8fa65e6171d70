#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"
#include "platform/gpu/Types.h"

/// A light in world space: gpu::Light in the engine's own vectors and colours.
struct V3DLIGHTPARAM {
    gpu::LightType type = gpu::LightType::Directional;
    V3DCOLORVALUE diffuse;
    V3DCOLORVALUE specular;
    V3DCOLORVALUE ambient;
    V3DVECTOR3 position;
    V3DVECTOR3 direction;
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0; ///< the whole angle of a spot's bright inner cone, in radians
    float phi = 0;   ///< and of its outer cone
};
