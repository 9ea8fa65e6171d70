#pragma once

#include "terrain/loaders/TerrainLightMapFile.h"
#include "terrain/loaders/V3DTerrain2Loader.h"

/// Reads a terrain whose blocks lie in its description, beside one mask file and one light-map file. All stay open.
class V3DTerrain2LoaderA : public V3DTerrain2Loader {
public:
    explicit V3DTerrain2LoaderA(V3DTerrain2& terrain) : V3DTerrain2Loader(terrain, "V3DTerrain2Mask") {}

    bool Init(std::string_view path) override;
    std::unique_ptr<V3DTerrain2Block> LoadBlock(int row, int column) override;
    std::unique_ptr<V3DTerrain2Mask> LoadMask(int index) override;

private:
    bool LoadBlockDataFile(std::string_view path);
    bool LoadMaskDataFile(std::string_view path);

    TerrainFile m_blockFile;
    TerrainFile m_maskFile;
    TerrainLightMapFile m_lightMaps;
    std::vector<std::uint32_t> m_aBlockOffsets;
    std::vector<std::uint32_t> m_aMaskOffsets;
    std::vector<TerrainLayer> m_aLayers; ///< each mask area has a run of these
};
