#pragma once

#include "engine/stream/V3DVertexType.h"

#include <array>
#include <cstdint>

/// A vertex that follows up to four bones, as V3DVT_BLEND3_NORMAL_TEX1 and the skin file lay it out.
struct V3DSKINVERTEX {
    static constexpr int kBones = 4;

    V3DVECTOR3 pos = {};
    std::array<float, kBones - 1> weights = {1, 0, 0}; ///< the fourth bone has what these leave of 1
    std::array<std::uint8_t, kBones> bones = {};       ///< places in the skin's bone map
    V3DVECTOR3 normal = {};
    float u = 0, v = 0;

    float WeightOf(int i) const { return i < kBones - 1 ? weights[i] : 1 - (weights[0] + weights[1] + weights[2]); }
};

/// How far a morph channel at full weight moves one vertex; V3DVT_POS_NORMAL.
struct V3DMORPHDELTA {
    V3DVECTOR3 pos;
    V3DVECTOR3 normal;
};

// Their sizes in the skin file.
inline constexpr std::size_t kRigidVertexBytes = 32;
inline constexpr std::size_t kSkinVertexBytes = 48;
inline constexpr std::size_t kMorphDeltaBytes = 24;
