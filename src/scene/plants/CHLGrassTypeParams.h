#pragma once

#include <array>
#include <cstdint>

/// How a grass type is placed and drawn, as the scene hands it over (56 bytes; the scene file holds the first 24).
struct CHLGrassTypeParams {
    static constexpr int kDefaultAlphaRef = 84;

    bool bAlphaBlend = false; ///< drawn blended in the flagged pass; a type always ends up unflagged
    std::int32_t iAlphaRef = kDefaultAlphaRef;
    float fSize = 1.0f;          ///< blade scale
    float fSizeVariation = 0.2f; ///< the scale is drawn from [1 - v, 1 + v] times the size
    float fSwayScale = 1.0f;     ///< multiplies every vertex's sway weight
    float fVisibleDist = 50.0f;  ///< grass farther from the camera is neither built nor drawn
    std::array<std::uint8_t, 32> aReserved{};
};
static_assert(sizeof(CHLGrassTypeParams) == 56);
