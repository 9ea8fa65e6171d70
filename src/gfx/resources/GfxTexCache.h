#pragma once

#include "engine/texture/V3DTexturePtr.h"
#include "foundation/text/VString.h"
#include "foundation/thread/VScopedLock.h"

#include <vector>

class V3DDevice;

/// Keeps the effect textures that were asked for last, so that an effect which comes again finds them loaded.
class GfxTexCache {
public:
    static constexpr std::size_t kCapacity = 16;

    void Init(V3DDevice* pDevice);
    void Release();

    /// From "Gfx\Textures". Null on failure.
    V3DTexturePtr LoadTexture(const VString& file, bool bNoDownSample);

private:
    V3DTextureMan* m_pTextureMan = nullptr;
    VCriticalSection m_csTextures;
    std::vector<V3DTexturePtr> m_aTextures; ///< the least recently used first
};
