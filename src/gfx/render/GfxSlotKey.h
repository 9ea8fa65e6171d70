#pragma once

#include "foundation/text/VString.h"
#include "gfx/property/GfxBlend.h"

enum class GfxPrimitive : int {
    PointSprites = 1,
    Quads = 4, ///< four vertices each: the triangles 0, 1, 2 and 1, 3, 2
    Strip = 5,
    SkinModel = 0x1000,
};

/// All that elements must have in common to be drawn together.
struct GfxSlotKey {
    int iRenderLayer = 0; ///< drawn in the order 7, 5, 3, 1, 0, 2, 4, 6, 8; any other comes before them
    std::uint32_t vertexFormat = 0;
    GfxPrimitive primitive = GfxPrimitive::Quads;
    VString strTexFile = {};
    GfxBlend blend = {};
    bool bTileMode = false;
    bool bNoDownSample = false;
    bool b3D = true; ///< tests the depth

    friend bool operator==(const GfxSlotKey&, const GfxSlotKey&) = default;
};
