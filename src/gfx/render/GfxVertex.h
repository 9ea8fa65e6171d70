#pragma once

#include "engine/stream/V3DVertexType.h"

/// A vertex in its element's own space. It names the entry of the matrix palette that places it.
struct GfxVertex {
    static constexpr std::uint32_t kFormat =
        gpu::kVertexXYZB1 | gpu::kVertexBlendIndices | gpu::kVertexDiffuse | gpu::kVertexSpecular | gpu::kVertexTex1;

    V3DVECTOR3 pos;
    std::uint32_t paletteIndex = 0;
    V3DCOLOR diffuse = kColorWhite;
    V3DCOLOR specular = kColorBlack;
    float u = 0.0f, v = 0.0f;
};

/// The format of `V3DTLVERTEX`, in which elements that place themselves on the screen are drawn.
inline constexpr std::uint32_t kGfxScreenFormat =
    gpu::kVertexXYZRHW | gpu::kVertexDiffuse | gpu::kVertexSpecular | gpu::kVertexTex1;

static_assert(sizeof(GfxVertex) == sizeof(V3DTLVERTEX));

/// A corner of something that distorts the picture behind it, in world space.
struct GfxWarpVertex {
    V3DVECTOR3 pos;
    float u = 0.0f, v = 0.0f;
    float screenU = 0.0f, screenV = 0.0f; ///< the vertex shader works these out
    float strengthX = 0.0f, strengthY = 0.0f;
};

/// The same on the screen.
struct GfxWarpVertex2D {
    V3DVECTOR3 pos;
    float rhw = 1.0f;
    float u = 0.0f, v = 0.0f;
    float screenU = 0.0f, screenV = 0.0f;
    float strengthX = 0.0f, strengthY = 0.0f;
};

/// The size of a point sprite, and how it shrinks with distance d: by the root of A + Bd + Cd².
struct GfxPointSpriteParams {
    float fSize = 1.0f;
    float fScaleA = 1.0f;
    float fScaleB = 0.0f;
    float fScaleC = 0.0f;
};
