#include "engine/sprite/V2DScopedSpriteStyle.h"

#include "engine/device/V3DDevice.h"

namespace {

constexpr V2DSpriteStyle kDefaultStyle;

} // namespace

V2DScopedSpriteStyle::V2DScopedSpriteStyle(V3DDevice& device, const V2DSpriteStyle& style)
    : m_device(device), m_style(style)
{
    Set(m_style, gpu::TextureAddress::Clamp);
    m_device.SetTextureAlphaOP(0, gpu::TextureOp::Modulate);
}

V2DScopedSpriteStyle::~V2DScopedSpriteStyle()
{
    Set(kDefaultStyle, gpu::TextureAddress::Wrap);
}

void V2DScopedSpriteStyle::Set(const V2DSpriteStyle& style, gpu::TextureAddress address)
{
    if (m_style.srcBlend != kDefaultStyle.srcBlend)
        m_device.SetSrcBlend(style.srcBlend);
    if (m_style.destBlend != kDefaultStyle.destBlend)
        m_device.SetDestBlend(style.destBlend);
    if (!m_style.bLinearFilter)
        m_device.SetTextureFilterType(0, style.bLinearFilter ? gpu::TextureFilter::Linear : gpu::TextureFilter::Point);
    m_device.SetTextureAddress(0, address, address);
}
