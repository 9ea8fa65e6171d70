#pragma once

#include "engine/texture/V3DTexture.h"

#include <array>
#include <vector>

class V3DTerrain2;

/// A tiled texture of a mask area, and where its coverage map lies in the mask file.
struct TerrainLayer {
    /// The direction from which the texture is projected.
    enum class Axis : std::uint8_t { X, Y, Z };

    std::uint32_t uTextureIndex = 0;
    std::uint32_t uMaskSize = 0;
    Axis axis = Axis::Y;
    float fUScale = 1; ///< repetitions per world unit
    float fVScale = 1;
    std::uint8_t byLevel = 0;
    std::uint32_t uMaskOffset = 0;
    std::uint32_t uMaskDataSize = 0; ///< when it is compressed
};

/// The textures of a square of blocks: its layers in drawing order, their coverage, and its light maps.
class V3DTerrain2Mask {
public:
    /// With pixel shaders a mask texture holds so many layers, in blue, green and red; without, one.
    static constexpr int kLayersPerPass = 3;
    static constexpr int kLightMapCount = 2;

    /// Takes the layers' textures from the terrain, which outlives it.
    V3DTerrain2Mask(V3DTerrain2& terrain, std::vector<TerrainLayer> layers);
    V3DTerrain2Mask(const V3DTerrain2Mask&) = delete;
    V3DTerrain2Mask& operator=(const V3DTerrain2Mask&) = delete;
    ~V3DTerrain2Mask();

    /// Null stands for one that could not be made.
    void AddMaskTexture(std::unique_ptr<V3DTexture> pTexture) { m_aMaskTextures.push_back(std::move(pTexture)); }
    /// Null stands for one that failed to load: the area is drawn without that light.
    void SetLightMap(int index, std::unique_ptr<V3DTexture> pTexture);
    /// For a terrain that has no such light maps: the area is fully lit.
    void SetWhiteLightMap(int index);

    std::span<const TerrainLayer> GetLayers() const { return m_aLayers; }
    // Each of these may be null.
    V3DTexture* GetLayerTexture(int layer) const { return m_aLayerTextures[layer]; }
    V3DTexture* GetMaskTexture(int index) const { return m_aMaskTextures[index].get(); }
    V3DTexture* GetLightMap(int index) const { return m_aLightMaps[index]; }

private:
    V3DTerrain2& m_terrain;
    std::vector<TerrainLayer> m_aLayers;
    std::vector<V3DTexture*> m_aLayerTextures;
    std::vector<std::unique_ptr<V3DTexture>> m_aMaskTextures;
    std::array<V3DTexture*, kLightMapCount> m_aLightMaps{};
    std::array<std::unique_ptr<V3DTexture>, kLightMapCount> m_aOwnedLightMaps;
};
