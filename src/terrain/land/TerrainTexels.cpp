/*
 * Lists the pixel formats that masks and light maps may use and packs single texels for them. The
 * lists and the two packing functions have to agree: a format without a branch yields a texel of 0
 * bytes.
 */
#include "terrain/land/TerrainTexels.h"

#include "foundation/math/V3DColor.h"

namespace {

using Format = gpu::PixelFormat;
using enum gpu::PixelFormat;

// Formats that the graphics layer has no name for.
constexpr Format kA8R3G3B2{29};
constexpr Format kX4R4G4B4{30};
constexpr Format kA8P8{40};
constexpr Format kL8{50};
constexpr Format kA8L8{51};
constexpr Format kA4L4{52};

constexpr Format kShaderMaskFormats[] = {A8,       kL8,      kA8L8,    kA8R3G3B2, kA8P8,  kA4L4,    R5G6B5,
                                         A1R5G5B5, X1R5G5B5, A4R4G4B4, kX4R4G4B4, R8G8B8, A8R8G8B8, X8R8G8B8};
constexpr Format kLightMapFormats[] = {R5G6B5, A1R5G5B5, X1R5G5B5, R8G8B8, A8R8G8B8, X8R8G8B8};
// Every format here carries alpha and has its branch in MaskTexel; a new one needs both.
constexpr Format kAlphaMaskFormats[] = {A8, kA8L8, kA8R3G3B2, kA8P8, kA4L4, A4R4G4B4, A8R8G8B8};

std::uint32_t Narrow(std::uint8_t channel, int bits)
{
    // Scales to the full range and rounds down: 128 in 4 bits is 128 * 15 / 255 = 7, and 255 is
    // 15.
    return channel * ((1u << bits) - 1) / kColorChannelMax;
}

} // namespace

std::span<const Format> TerrainMaskFormats(bool bPixelShaders)
{
    // The arrays differ in length, so one side is made a span to give both a common type.
    return bPixelShaders ? std::span<const Format>(kShaderMaskFormats) : kAlphaMaskFormats;
}

std::span<const Format> TerrainLightMapFormats()
{
    return kLightMapFormats;
}

TerrainTexel MaskTexel(Format format, std::uint8_t coverage)
{
    // The coverage goes into every channel.
    if (format == A8)
        return {coverage, 1};
    // The multiplication repeats the byte: 0x80 * 0x0101 = 0x8080.
    if (format == kA8L8 || format == kA8R3G3B2 || format == kA8P8)
        return {coverage * 0x0101u, 2};
    if (format == kA4L4)
        return {Narrow(coverage, 4) * 0x11, 1};
    if (format == A4R4G4B4)
        return {Narrow(coverage, 4) * 0x1111, 2};
    return format == A8R8G8B8 ? TerrainTexel{coverage * 0x01010101u, 4} : TerrainTexel{};
}

TerrainTexel LightMapTexel(Format format, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    switch (format) {
    case R8G8B8: return {V3DPackARGB(0, red, green, blue), 3};
    case A8R8G8B8:
    case X8R8G8B8: return {V3DPackARGB(kColorChannelMax, red, green, blue), 4};
    case R5G6B5: return {Narrow(red, 5) << 11 | Narrow(green, 6) << 5 | Narrow(blue, 5), 2};
    case X1R5G5B5:
    // Bit 15 stays 0 in both formats, so white is 0x7FFF.
    case A1R5G5B5: return {Narrow(red, 5) << 10 | Narrow(green, 5) << 5 | Narrow(blue, 5), 2};
    default: return {};
    }
}
