#pragma once

#include "engine/device/V3DDevice.h"

#include <utility>

/// Lets a render pass hand the picture of a render target to a stage of a shader script. It owns nothing.
class V3DTextureProxy {
public:
    explicit V3DTextureProxy(V3DDevice* pDevice = nullptr) : m_pDevice(pDevice) {}

    void SetDevice(V3DDevice* pDevice) { m_pDevice = pDevice; }

    /// Gives the previous one.
    gpu::Texture* SetD3DTexture(gpu::Texture* pTexture) { return std::exchange(m_pTexture, pTexture); }
    gpu::Texture* GetD3DTexture() const { return m_pTexture; }

    bool Appear(int stage) const
    {
        if (m_pDevice && m_pTexture)
            m_pDevice->SetTexture(stage, m_pTexture);
        return true;
    }

private:
    V3DDevice* m_pDevice;
    gpu::Texture* m_pTexture = nullptr;
};
