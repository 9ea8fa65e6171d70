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

    /// Every mask area has all layers.
    struct Layer {
        std::string strTexture;
        Field<std::uint8_t> coverage = {}; ///< the first layer has none
        float fScale = 0.125f;
        std::uint8_t byLevel = 0;
        int iAxis = 1; ///< along which it is projected: 0 x, 1 y, 2 z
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

    // An older file leaves out the colours that it has no room for. Compression and DDS light maps need version 2,
    // and quantising needs block version 5.
    int iBlockVersion = 5;
    int iMaskVersion = 2; ///< of a sub-terrain's masks
    int iLightMapVersion = 2;
};

/// The terrain's files by their names, which all begin with `name`. The description is `name`.trn2.
std::map<std::string, std::vector<std::uint8_t>> EncodeTerrain(const TerrainDesc& desc, const std::string& name);
