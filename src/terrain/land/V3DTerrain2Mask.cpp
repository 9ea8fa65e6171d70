/*
 * Holds the textures of one mask area: layer textures taken from the terrain and given back on
 * destruction, mask textures it owns, and light maps that are either owned or the environment's
 * shared white one.
 */
#include "terrain/land/V3DTerrain2Mask.h"

#include "terrain/land/V3DTerrain2.h"
#include "terrain/land/V3DTerrain2Env.h"

V3DTerrain2Mask::V3DTerrain2Mask(V3DTerrain2& terrain, std::vector<TerrainLayer> layers)
    : m_terrain(terrain), m_aLayers(std::move(layers))
{
    for (const TerrainLayer& layer : m_aLayers)
        m_aLayerTextures.push_back(terrain.AcquireTexture(layer.uTextureIndex));
}

V3DTerrain2Mask::~V3DTerrain2Mask()
{
    for (std::size_t i = 0; i < m_aLayers.size(); ++i) {
        if (m_aLayerTextures[i])
            m_terrain.ReleaseTexture(m_aLayers[i].uTextureIndex);
    }
}

void V3DTerrain2Mask::SetLightMap(int index, std::unique_ptr<V3DTexture> pTexture)
{
    // The plain pointer is read first, because the move empties pTexture.
    m_aLightMaps[index] = pTexture.get();
    m_aOwnedLightMaps[index] = std::move(pTexture);
}

void V3DTerrain2Mask::SetWhiteLightMap(int index)
{
    m_aLightMaps[index] = g_pV3DTerrain2Env->GetWhiteTexture();
    m_aOwnedLightMaps[index].reset();
}
