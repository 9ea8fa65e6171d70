#pragma once

#include "foundation/math/V3DColor.h"
#include "foundation/math/V3DVector.h"
#include "platform/gpu/VertexFormat.h"

#include <optional>

/// The vertex layouts that the engine knows by number.
enum V3DVertexType : int {
    V3DVT_CUSTOM = -1,
    V3DVT_POS_NORMAL_TEX1,   ///< V3DVERTEX
    V3DVT_POS_COLOR_TEX1,    ///< V3DLVERTEX
    V3DVT_SCREEN_COLOR_TEX1, ///< V3DTLVERTEX
    V3DVT_POS_COLOR_TEX2,    ///< V3DLVERTEX and a second u, v
    V3DVT_BLEND1_NORMAL_TEX1,
    V3DVT_BLEND2_NORMAL_TEX1,
    V3DVT_BLEND3_NORMAL_TEX1, ///< position, the weights, four index bytes, normal, u, v
    V3DVT_POS_NORMAL,
    V3DVT_SCREEN_COLOR_TEX2, ///< V3DTLVERTEX and a second u, v
};

/// A vertex that the device lights.
struct V3DVERTEX {
    V3DVECTOR3 pos;
    V3DVECTOR3 normal;
    float u = 0, v = 0;
};

/// A vertex that is already lit.
struct V3DLVERTEX {
    V3DVECTOR3 pos;
    V3DCOLOR diffuse = kColorWhite;
    V3DCOLOR specular = kColorBlack;
    float u = 0, v = 0;
};

/// A vertex that is already lit and transformed: x and y are pixels, z the depth.
struct V3DTLVERTEX {
    V3DVECTOR3 pos;
    float rhw = 1;
    V3DCOLOR diffuse = kColorWhite;
    V3DCOLOR specular = kColorBlack;
    float u = 0, v = 0;
};

struct V3DVertexLayout {
    int size;
    std::uint32_t formatCode;
};

/// Nothing for a number that is no type.
std::optional<V3DVertexLayout> V3DLayoutOf(V3DVertexType type);

/// Feeds a vertex of types 0 to 6 to the standard input registers of a vertex shader. Empty for other types.
gpu::VertexDeclaration V3DMakeVertexShaderDecl(V3DVertexType type, int stream = 0);

/// For types 0 and 6, with the registers numbered in sequence: the vertex in stream 0, then a position and a normal
/// from each further stream. Empty for other types.
gpu::VertexDeclaration V3DMakeVertexShaderDeclStreams(V3DVertexType type, int extraStreams);
