#pragma once

#include "foundation/math/V3DVector.h"
#include "platform/gpu/VertexFormat.h"

/// A blade vertex as the wave shader reads it. To the fixed pipeline it passes for a position, a normal and one
/// pair of texture coordinates, which is how the streams are made.
struct GrassVertex {
    V3DVECTOR3 pos;
    float fWave = 0; ///< which entry of the wind's history moves it, 0 to 79
    float fSway = 0; ///< how far it follows that entry: 0 at the root
    float fZero = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(GrassVertex) == 32);

inline constexpr std::uint32_t kGrassVertexFormat = gpu::kVertexXYZ | gpu::kVertexNormal | gpu::kVertexTex1;
