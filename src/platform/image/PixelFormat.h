#pragma once

#include <cstddef>
#include <cstdint>

namespace image {

constexpr std::uint32_t FourCC(const char (&code)[5])
{
    return code[0] | code[1] << 8 | code[2] << 16 | code[3] << 24;
}

/// The numbers are Direct3D's, which files and logs hold. Names list the channels from the highest bit down.
enum class PixelFormat : std::uint32_t {
    Unknown = 0,
    R8G8B8 = 20, ///< never a texture's
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    A8 = 28,
    V8U8 = 60, ///< two signed bytes
    DXT1 = FourCC("DXT1"),
    DXT3 = FourCC("DXT3"),
    DXT5 = FourCC("DXT5"),

    // Depth buffers
    D16Lockable = 70,
    D32 = 71,
    D15S1 = 73,
    D24S8 = 75,
    D24X8 = 77,
    D24X4S4 = 79,
    D16 = 80,
};

/// Compressed formats hold square blocks of this many texels a side.
inline constexpr int kBlockSide = 4;

/// Where an uncompressed texel, read as a little-endian number, keeps its channels.
struct TexelLayout {
    int bytes = 0;
    std::uint32_t alpha = 0;
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;

    bool operator==(const TexelLayout&) const = default;
};

/// Whether a texture can have the format. The sizes below are 0 for the others.
bool IsTextureFormat(PixelFormat format);
bool IsCompressed(PixelFormat format);

/// Empty for a compressed format.
TexelLayout LayoutOf(PixelFormat format);

/// The uncompressed colour format with this layout, or Unknown.
PixelFormat FormatOf(const TexelLayout& layout);

// Levels lie row after row without padding. A row of a compressed format is a row of blocks.
std::size_t RowPitch(PixelFormat format, int width);
std::size_t RowCount(PixelFormat format, int height);
std::size_t LevelSize(PixelFormat format, int width, int height);

/// A width or height at a mip level.
constexpr int LevelSide(int side, int level)
{
    return side >> level > 0 ? side >> level : 1;
}

/// The levels of a chain that ends at 1 x 1.
int FullLevelCount(int width, int height);

} // namespace image
