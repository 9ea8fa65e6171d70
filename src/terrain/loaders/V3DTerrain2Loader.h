#pragma once

#include "terrain/loaders/TerrainBlockReader.h"
#include "terrain/loaders/TerrainTextureBuilder.h"

/// Turns a terrain's files into blocks and mask areas. A request that fails is logged, gives null, and harms no other.
class V3DTerrain2Loader {
public:
    /// The working memory that all of a terrain's files share.
    struct Decoders {
        TerrainBlockReader blocks;
        TerrainTextureBuilder textures;
        std::vector<std::uint8_t> aLightMap = {};
    };

    virtual ~V3DTerrain2Loader() = default;

    /// `path` is that of the description, whose header the terrain has read.
    virtual bool Init(std::string_view path) = 0;
    virtual void Update(int /*iDeltaTime*/) {}

    virtual std::unique_ptr<V3DTerrain2Block> LoadBlock(int row, int column) = 0;
    virtual void UnloadBlock(std::unique_ptr<V3DTerrain2Block> pBlock) { pBlock.reset(); }
    virtual std::unique_ptr<V3DTerrain2Mask> LoadMask(int index) = 0;

protected:
    V3DTerrain2Loader(V3DTerrain2& terrain, const char* szMaskOwner)
        : m_terrain(terrain), m_decoders{TerrainBlockReader(terrain), {terrain, szMaskOwner}}
    {
    }

    V3DTerrain2& m_terrain;
    Decoders m_decoders;
};
