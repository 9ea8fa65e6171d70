#pragma once

#include "foundation/math/V3DColor.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// A square terrain as functions of the ground, whose middle lies at x = z = 0.
struct TerrainDesc {
    template <class T>
    using Field = std::function<T(float x, float z)>;

    /// Projected from above. Every mask area has all layers.
    struct Layer {
        std::string strTexture;
        Field<std::uint8_t> coverage = {}; ///< the first layer has none
        float fScale = 0.125f;
        std::uint8_t byLevel = 0;
    };

    int iBlocks = 4; ///< to a side, as are the following
    int iBlockGrid = 8;
    int iBlocksPerMask = 2;
    int iBlocksPerSubTerrain = 2; ///< 0 keeps the terrain in one piece, for loader A
    int iMaskSize = 32;
    float fCellSize = 2;

    Field<float> height = [](float, float) { return 0.0f; };
    std::vector<Layer> aLayers;
    // By day and by night; any may be absent. A terrain in one piece has only the first light map.
    std::array<Field<V3DCOLOR>, 2> aLightMaps;
    std::array<Field<V3DCOLOR>, 2> aVertexColors;

    bool bCompressed = false; ///< blocks and masks through zlib
    bool bQuantised = false;  ///< heights and normals in two bytes each
    bool bDdsLightMaps = false;
};

/// The terrain's files by their names, which all begin with `name`. The description is `name`.trn2.
std::map<std::string, std::vector<std::uint8_t>> EncodeTerrain(const TerrainDesc& desc, const std::string& name);
