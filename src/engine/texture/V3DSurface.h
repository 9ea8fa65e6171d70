#pragma once

#include "engine/base/V3DObject.h"
#include "platform/gpu/Texture.h"

class V3DDevice;

/// A plain image in memory, from which textures are cut.
class V3DSurface : public V3DObject {
public:
    bool Init(V3DDevice* pDevice, gpu::Surface surface, std::string_view fileName);
    bool Release();

    V3DDevice* GetDevice() const { return m_pDevice; }
    const gpu::Surface& GetD3DSurface() const { return m_surface; }
    const VString& GetFileName() const { return m_strFileName; }
    gpu::PixelFormat GetFormat() const { return m_desc.format; }
    int GetWidth() const { return m_desc.width; }
    int GetHeight() const { return m_desc.height; }
    /// True when the engine runs without drawing.
    bool IsDummy() const { return m_bDummy; }

private:
    V3DDevice* m_pDevice = nullptr;
    VString m_strFileName;
    gpu::Surface m_surface;
    gpu::SurfaceDesc m_desc;
    bool m_bDummy = false;
};
