#pragma once

#include "engine/texture/V3DSurface.h"
#include "foundation/math/V3DColor.h"

#include <memory>

/// Loads the images of the folder "Surfaces". Nothing is shared: the caller owns what it loads.
class V3DSurfaceMan {
public:
    bool Init(V3DDevice* pDevice);

    /// Stretches the image to the size; a side of 0 is the image's own. Texels of the colour key, unless that is 0,
    /// become transparent black.
    bool LoadSurfaceFromFile(int iWidth, int iHeight, const char* szFile, V3DCOLOR colorKey,
                             std::unique_ptr<V3DSurface>* ppSurface);
    bool LoadSurfaceFromFile(const char* szFile, V3DCOLOR colorKey, std::unique_ptr<V3DSurface>* ppSurface)
    {
        return LoadSurfaceFromFile(0, 0, szFile, colorKey, ppSurface);
    }
    bool ReleaseSurface(std::unique_ptr<V3DSurface>& pSurface);

private:
    gpu::Surface ReadSurface(gpu::Size size, const char* szFile, V3DCOLOR colorKey) const;

    V3DDevice* m_pDevice = nullptr;
    VString m_strFolder;
};
