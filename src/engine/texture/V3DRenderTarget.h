#pragma once

#include "engine/device/V3DDEVFMT.h"
#include "engine/device/V3DDevObject.h"
#include "platform/gpu/Texture.h"

#include <memory>

class V3DDevice;
class V3DStream;

/// An off-screen picture that is drawn into and then used as a texture. A device reset makes its planes anew, empty.
class V3DRenderTarget : public V3DDevObject {
public:
    V3DRenderTarget();
    ~V3DRenderTarget() override;

    /// Takes the size and the two formats from `format`. In place of a plane that it lacks, the device's own is used.
    bool Init(V3DDevice* pDevice, const V3DDEVFMT& format, bool bNewTarget, bool bNewDepth);
    bool Release();

    bool BeforeDeviceReset() override;
    bool AfterDeviceReset() override;

    bool AppearAsTexture(int iStage = 0);

    const V3DDEVFMT& GetFormat() const { return m_format; }
    int GetWidth() const { return m_format.nWidth; }
    int GetHeight() const { return m_format.nHeight; }
    /// Another one after every reset.
    gpu::Texture* GetTargetTexture() const { return m_targetSurface.GetTexture(); }
    const gpu::Surface& GetTargetSurface() const { return m_targetSurface; }
    const gpu::Surface& GetDepthSurface() const { return m_depthSurface; }
    /// Room for the four screen vertices of a quad, with its six indices.
    V3DStream* GetQuadStream() const { return m_pQuadStream.get(); }

    /// For an owner that keeps a picture from frame to frame: the mark goes when the picture does.
    void SetMark(bool bMarked) { m_bMarked = bMarked; }
    bool IsMarked() const { return m_bMarked; }

private:
    bool CreatePlains();
    bool CreateColorPlain();
    bool CreateDepthPlain();
    void ReleasePlains();
    bool CreateQuadStream();

    V3DDevice* m_pDevice = nullptr;
    gpu::Surface m_targetSurface;
    gpu::Surface m_depthSurface;
    std::unique_ptr<V3DStream> m_pQuadStream;
    V3DDEVFMT m_format;
    bool m_bNewTarget = false;
    bool m_bNewDepth = false;
    bool m_bMarked = false;
};
