#pragma once

#include "terrain/loaders/TerrainLightMapFile.h"
#include "terrain/loaders/V3DTerrain2Loader.h"

/// The files of one sub-terrain. They are closed when it has been without blocks for a while, and opened on demand.
class V3DTrn2SubLoaderB {
public:
    static constexpr int kIdleTimeToClose = 10000;

    V3DTrn2SubLoaderB(V3DTerrain2& terrain, V3DTerrain2Loader::Decoders& decoders)
        : m_terrain(terrain), m_decoders(decoders)
    {
    }

    /// `basePath` lacks the extension.
    bool Init(const std::string& basePath);
    void Update(int iDeltaTime);

    /// The row and column count in the whole terrain.
    std::unique_ptr<V3DTerrain2Block> LoadBlock(int row, int column);
    void OnBlockUnloaded();
    std::unique_ptr<V3DTerrain2Mask> LoadMask(int localIndex);

    bool IsActive() const { return m_bActive; }

private:
    bool LoadBlockDataFile(std::string_view path);
    bool LoadMaskDataFile(std::string_view path);
    bool Activate();
    void Deactivate();
    bool ReadLayers(int localIndex, std::vector<TerrainLayer>& layers);

    V3DTerrain2& m_terrain;
    V3DTerrain2Loader::Decoders& m_decoders;

    TerrainFile m_blockFile;
    std::vector<std::uint32_t> m_aBlockOffsets;
    std::uint32_t m_uBlockFlags = 0;
    TerrainFile m_maskFile;
    std::vector<std::uint32_t> m_aMaskOffsets;
    std::vector<TerrainLayer> m_aLayerDefinitions;
    bool m_bCompressedMasks = false;
    std::array<TerrainLightMapFile, V3DTerrain2Mask::kLightMapCount> m_aLightMaps;

    bool m_bActive = false;
    int m_iLoadedBlocks = 0;
    std::int64_t m_iIdleTime = 0;
};
