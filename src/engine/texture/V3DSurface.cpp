/*
 * Keeps an image with the size and format read from it at Init(); Release() drops only the pixels,
 * so both stay readable.
 */
#include "engine/texture/V3DSurface.h"

#include "engine/core/V3DConfig.h"

bool V3DSurface::Init(V3DDevice* pDevice, gpu::Surface surface, std::string_view fileName)
{
    m_pDevice = pDevice;
    m_surface = std::move(surface);
    m_desc = m_surface.GetDesc();
    m_strFileName = fileName;
    m_bDummy = V3DIsServer();
    return true;
}

bool V3DSurface::Release()
{
    m_surface = {};
    return true;
}
