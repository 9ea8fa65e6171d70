/*
 * Loads effect textures through the engine's texture manager and holds on to the last 16 different
 * ones. Init must come first, since without a manager each request yields null.
 */
#include "gfx/resources/GfxTexCache.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DTextureMan.h"

void GfxTexCache::Init(V3DDevice* pDevice)
{
    m_pTextureMan = pDevice->GetV3DEngine()->GetTextureMan();
}

void GfxTexCache::Release()
{
    const VScopedLock lock(m_csTextures);
    m_aTextures.clear();
    m_pTextureMan = nullptr;
}

V3DTexturePtr GfxTexCache::LoadTexture(const VString& file, bool bNoDownSample)
{
    V3DTexture* pTexture = nullptr;
    if (m_pTextureMan && !file.IsEmpty()) {
        m_pTextureMan->LoadTextureFromFileInFolder(file, "Gfx\\Textures", &pTexture,
                                                   bNoDownSample ? V3DTF_KEEPSIZE : V3DTF_MIPLEVEL, 1);
    }
    if (!pTexture)
        return nullptr;

    const VScopedLock lock(m_csTextures);
    // Taking a known texture out and appending it again makes it the most recent. Doing so before
    // the capacity test means that a repeated request pushes out no other texture.
    std::erase_if(m_aTextures, [pTexture](const V3DTexturePtr& pKept) { return pKept.get() == pTexture; });
    if (m_aTextures.size() == kCapacity)
        m_aTextures.erase(m_aTextures.begin());
    // The cache holds a reference of its own, apart from the caller's.
    m_aTextures.push_back(m_pTextureMan->Hold(m_pTextureMan->AddTextureRef(pTexture)));
    return m_pTextureMan->Hold(pTexture);
}
