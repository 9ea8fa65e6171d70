#pragma once

#include "terrain/land/V3DTerrain2Mask.h"

class TerrainFile;

/// Makes the textures of mask areas, for either loader.
class TerrainTextureBuilder {
public:
    /// `szOwner` is the class in whose name it logs.
    TerrainTextureBuilder(V3DTerrain2& terrain, const char* szOwner) : m_terrain(terrain), m_szOwner(szOwner) {}

    /// Takes the side of the coverage maps, for which 0 is the usual one. False when no texture can be that large.
    bool CreateMaskBuffers(std::uint32_t side);

    /// The area without its light maps; null when a layer is impossible. A layer whose coverage cannot be read covers
    /// nothing.
    std::unique_ptr<V3DTerrain2Mask> BuildMask(std::vector<TerrainLayer> layers, TerrainFile& file, bool bCompressed);

    // These fill a square texture of that format from bytes of coverage, and from blue, green and red bytes.
    static bool FillMaskTexture(int side, const std::uint8_t* pCoverage, gpu::PixelFormat format, V3DTexture& texture);
    static bool FillLightMap(int side, const std::uint8_t* pTexels, gpu::PixelFormat format, V3DTexture& texture);

private:
    using Coverage = std::vector<std::uint8_t>;

    bool IsPossible(std::span<const TerrainLayer> layers) const;
    void LoadMaskMapData(const TerrainLayer& layer, TerrainFile& file, bool bCompressed, Coverage& coverage);
    std::unique_ptr<V3DTexture> BuildMaskTexture() const;
    std::unique_ptr<V3DTexture> BuildLayerTexture(int side) const;

    V3DTerrain2& m_terrain;
    const char* m_szOwner;
    int m_iSide = 0;
    std::array<Coverage, V3DTerrain2Mask::kLayersPerPass> m_aSlots;
    std::vector<std::uint8_t> m_aCompressed;
};
