#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"

#include <cstdint>
#include <vector>

struct SceneLightDesc {
    V3DVECTOR3 vPos;
    float fRange = 10;
    V3DVECTOR3 vAtten = {1, 0, 0};
    V3DCOLORVALUE colAmbient = {0.2f, 0.2f, 0.2f, 1};
    V3DCOLORVALUE colDiffuse = {1, 1, 1, 1};
    /// Where the light reaches: a box around the position with these half sizes.
    V3DVECTOR3 vReach = {5, 5, 5};
    std::uint32_t dwFlags = 0;
};

inline constexpr std::uint32_t kSceneLightsVersion = 0x80000001;

/// The stage's lights file, "scenelights.dat".
std::vector<std::uint8_t> EncodeSceneLights(const std::vector<SceneLightDesc>& lights,
                                            std::uint32_t version = kSceneLightsVersion);
