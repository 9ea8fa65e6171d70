#pragma once

#include "platform/gpu/Types.h"

#include <cstdint>
#include <span>

// The formats in which masks and light maps may be kept, the best first, and their texels.

std::span<const gpu::PixelFormat> TerrainMaskFormats(bool bPixelShaders);
std::span<const gpu::PixelFormat> TerrainLightMapFormats();

/// The low `iBytes` of `uBits`; none for a format that is not on the list.
struct TerrainTexel {
    std::uint32_t uBits = 0;
    int iBytes = 0;
};

/// For the formats of a device without pixel shaders.
TerrainTexel MaskTexel(gpu::PixelFormat format, std::uint8_t coverage);
TerrainTexel LightMapTexel(gpu::PixelFormat format, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
