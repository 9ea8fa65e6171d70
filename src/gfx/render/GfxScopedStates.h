#pragma once

#include "gfx/property/GfxBlend.h"

class V3DDevice;
class V3DTexture;

/// Sets the device up for effects: unlit, unfogged, two-sided and blended, without writing depth. It ends on the
/// engine's defaults with the fog on, but leaves the lighting to its owner.
class GfxScopedStates {
public:
    GfxScopedStates(V3DDevice& device, const GfxBlend& blend, V3DTexture* pTexture, bool bTiled);
    GfxScopedStates(const GfxScopedStates&) = delete;
    GfxScopedStates& operator=(const GfxScopedStates&) = delete;
    ~GfxScopedStates();

private:
    V3DDevice& m_device;
    V3DTexture* m_pTexture;
};
