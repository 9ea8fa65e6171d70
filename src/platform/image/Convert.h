#pragma once

#include "platform/image/Picture.h"
#include "platform/image/PixelFormat.h"

#include <span>

// Between pictures and the texture formats. A missing colour channel reads as 0 and a missing alpha as 255; the
// signed channels of V8U8 appear as red and green, with 128 for zero.
namespace image {

/// The bytes are a whole level of that size.
Picture Decode(std::span<const std::uint8_t> bytes, PixelFormat format, int width, int height);
Picture Decode(std::span<const std::uint8_t> bytes, const TexelLayout& layout, int width, int height);

/// The format is a texture format.
std::vector<std::uint8_t> Encode(const Picture& picture, PixelFormat format);

/// Exchanges red and blue, which turns A8R8G8B8 into the bytes R, G, B, A and back.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t texel)
{
    return (texel & 0xFF00FF00) | (texel >> 16 & 0xFF) | (texel & 0xFF) << 16;
}

} // namespace image
