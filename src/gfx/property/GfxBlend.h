#pragma once

#include "platform/gpu/States.h"

#include <span>

/// How an element is blended into the picture. It adds its light unless told otherwise.
struct GfxBlend {
    gpu::Blend source = gpu::Blend::SrcAlpha;
    gpu::Blend destination = gpu::Blend::One;

    friend bool operator==(const GfxBlend&, const GfxBlend&) = default;
};

struct GFX_BLEND_PRESET {
    const char* szCaption = nullptr; ///< in GBK
    int id = 0;
    GfxBlend blend;
};

std::span<const GFX_BLEND_PRESET> GetGfxBlendPresets();

// What is no preset counts as the first one.
GfxBlend GetGfxBlendPreset(int id);
int GetGfxBlendPresetId(const GfxBlend& blend);
