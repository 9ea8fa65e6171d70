/*
 * Sets the states for effects on construction and fixed defaults on destruction, not the values
 * found before. Scopes must therefore not be nested: the end of the inner one would turn culling,
 * fog and depth writing back on for the outer.
 */
#include "gfx/render/GfxScopedStates.h"

#include "engine/device/V3DDevice.h"
#include "engine/texture/V3DTexture.h"

GfxScopedStates::GfxScopedStates(V3DDevice& device, const GfxBlend& blend, V3DTexture* pTexture, bool bTiled)
    : m_device(device), m_pTexture(pTexture)
{
    const gpu::TextureAddress address = bTiled ? gpu::TextureAddress::Wrap : gpu::TextureAddress::Clamp;
    device.SetTextureAddress(0, address, address);
    device.SetZWriteEnable(false);
    device.SetFaceCull(gpu::Cull::None);
    device.SetLightingEnable(false);
    device.SetFogEnable(false);
    device.SetBlend(blend.source, blend.destination);
    if (pTexture)
        pTexture->Appear(0);
    else
        device.ClearTexture(0);
}

GfxScopedStates::~GfxScopedStates()
{
    // The texture is not owned and must outlive this object.
    if (m_pTexture)
        m_pTexture->Disappear(0);
    m_device.SetTextureAddress(0, gpu::TextureAddress::Wrap, gpu::TextureAddress::Wrap);
    m_device.SetZWriteEnable(true);
    m_device.SetFaceCull(gpu::Cull::CounterClockwise);
    m_device.SetFogEnable(true);
    m_device.SetDefaultBlend();
}
