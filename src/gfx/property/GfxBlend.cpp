/*
 * Holds the table of blend presets and searches it both ways, by id and by blend factors.
 */
#include "gfx/property/GfxBlend.h"

#include "platform/os/Gbk.h"

#include <algorithm>

namespace {

template <class Key>
const GFX_BLEND_PRESET& FindPreset(const Key& key, Key GFX_BLEND_PRESET::*field)
{
    const auto presets = GetGfxBlendPresets();
    const auto found = std::ranges::find(presets, key, field);
    // An unknown key falls back to the first preset, so the table must not be empty. Factors that
    // match no row therefore come back as id 100, and turning that id into a blend gives
    // `SrcAlpha` and `InvSrcAlpha`, not the factors passed in.
    return found != presets.end() ? *found : presets.front();
}

} // namespace

std::span<const GFX_BLEND_PRESET> GetGfxBlendPresets()
{
    using enum gpu::Blend;
    static const GFX_BLEND_PRESET presets[] = {{Gbk("Alpha亮度模式"), 100, {SrcAlpha, InvSrcAlpha}},
                                               {Gbk("高亮模式"), 101, {SrcAlpha, One}},
                                               {Gbk("超亮模式"), 102, {One, One}},
                                               {Gbk("颜色亮度模式"), 103, {One, InvSrcColor}}};
    return presets;
}

GfxBlend GetGfxBlendPreset(int id)
{
    return FindPreset(id, &GFX_BLEND_PRESET::id).blend;
}

int GetGfxBlendPresetId(const GfxBlend& blend)
{
    return FindPreset(blend, &GFX_BLEND_PRESET::blend).id;
}
