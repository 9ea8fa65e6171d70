#pragma once

#include "engine/sprite/V2DSpriteStyle.h"

class V3DDevice;

/// Sets the device up for sprites, and leaves it on the engine's defaults. Blends and a filter that are the default
/// ones are not touched at all.
class V2DScopedSpriteStyle {
public:
    V2DScopedSpriteStyle(V3DDevice& device, const V2DSpriteStyle& style);
    V2DScopedSpriteStyle(const V2DScopedSpriteStyle&) = delete;
    V2DScopedSpriteStyle& operator=(const V2DScopedSpriteStyle&) = delete;
    ~V2DScopedSpriteStyle();

private:
    /// Sets those states of `style` in which its own style is not the default.
    void Set(const V2DSpriteStyle& style, gpu::TextureAddress address);

    V3DDevice& m_device;
    V2DSpriteStyle m_style;
};
