/*
 * Answers questions about pixel formats from one constant table, where a row has either a channel
 * layout or a block size. Lookups go through FindRow, by format or by layout. A key without a row
 * yields a default row, whose zeros make the sizes computed from it 0.
 */
#include "platform/image/PixelFormat.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace image {
namespace {

struct FormatRow {
    PixelFormat format = PixelFormat::Unknown;
    TexelLayout layout = {};
    // Above 0 only for compressed formats, which is how IsCompressed and RowPitch tell them apart.
    int blockBytes = 0;
};

constexpr FormatRow kTextureFormats[] = {
    {PixelFormat::A8R8G8B8, {4, 0xFF000000, 0xFF0000, 0xFF00, 0xFF}},
    {PixelFormat::X8R8G8B8, {4, 0, 0xFF0000, 0xFF00, 0xFF}},
    {PixelFormat::R5G6B5, {2, 0, 0xF800, 0x07E0, 0x1F}},
    {PixelFormat::X1R5G5B5, {2, 0, 0x7C00, 0x03E0, 0x1F}},
    {PixelFormat::A1R5G5B5, {2, 0x8000, 0x7C00, 0x03E0, 0x1F}},
    {PixelFormat::A4R4G4B4, {2, 0xF000, 0x0F00, 0x00F0, 0x0F}},
    {PixelFormat::A8, {1, 0xFF, 0, 0, 0}},
    {PixelFormat::V8U8, {2, 0, 0x00FF, 0xFF00, 0}},
    {PixelFormat::DXT1, {}, 8},
    {PixelFormat::DXT3, {}, 16},
    {PixelFormat::DXT5, {}, 16},
};

template <class Key>
FormatRow FindRow(Key FormatRow::*column, const Key& key)
{
    const auto row = std::ranges::find(kTextureFormats, key, column);
    return row != std::end(kTextureFormats) ? *row : FormatRow{};
}

std::size_t BlocksFor(int texels)
{
    // Rounds up, since a partly used block is stored whole: 5 texels take (5 + 3) / 4 = 2 blocks.
    return (static_cast<std::size_t>(texels) + kBlockSide - 1) / kBlockSide;
}

} // namespace

bool IsTextureFormat(PixelFormat format)
{
    return FindRow(&FormatRow::format, format).format != PixelFormat::Unknown;
}

bool IsCompressed(PixelFormat format)
{
    return FindRow(&FormatRow::format, format).blockBytes > 0;
}

TexelLayout LayoutOf(PixelFormat format)
{
    return FindRow(&FormatRow::format, format).layout;
}

PixelFormat FormatOf(const TexelLayout& layout)
{
    const PixelFormat format = FindRow(&FormatRow::layout, layout).format;
    // An empty layout matches the first compressed row, and V8U8 holds no colours, so neither
    // counts as found.
    return IsCompressed(format) || format == PixelFormat::V8U8 ? PixelFormat::Unknown : format;
}

std::size_t RowPitch(PixelFormat format, int width)
{
    const FormatRow row = FindRow(&FormatRow::format, format);
    // At a width of 5, DXT1 takes 2 blocks of 8 bytes, and R5G6B5 takes 5 texels of 2 bytes.
    return row.blockBytes > 0 ? BlocksFor(width) * row.blockBytes : static_cast<std::size_t>(width) * row.layout.bytes;
}

std::size_t RowCount(PixelFormat format, int height)
{
    return IsCompressed(format) ? BlocksFor(height) : height;
}

std::size_t LevelSize(PixelFormat format, int width, int height)
{
    return RowPitch(format, width) * RowCount(format, height);
}

int FullLevelCount(int width, int height)
{
    // Counts the halvings of the longer side: 256 x 64 has 9 levels, from 256 down to 1.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max({width, height, 1}))));
}

} // namespace image
