/*
 * Turns the bytes of one level into a Picture of A8R8G8B8 numbers and back. Block-compressed
 * formats pass through libsquish block by block; the rest pass through a TexelCodec, which moves
 * each channel by the masks of a TexelLayout. V8U8 also has its sign bits flipped, after unpacking
 * and before packing. Input lengths are not checked here, so a caller must hand over a whole
 * level.
 */
#include "platform/image/Convert.h"

#include <squish.h>

#include <algorithm>
#include <array>
#include <bit>

namespace image {
namespace {

// libsquish gets a Block as plain bytes, and a swapped texel 0xAABBGGRR lies in memory as R, G, B,
// A in this byte order alone.
static_assert(std::endian::native == std::endian::little, "texels are copied as little-endian numbers");

constexpr std::uint32_t kOpaque = 0xFF000000;
// Flipping the top bit turns a signed byte into one offset by 128: -128 becomes 0, 0 becomes 128
// and 127 becomes 255.
constexpr std::uint32_t kSignBitsOfRedAndGreen = 0x00808000;

/// One channel of a texel, to and from 8 bits.
class Channel {
public:
    // A mask of 0 would give a shift of 32, which is undefined for a 32-bit number, so it gets 0.
    // m_uMax is computed from m_iShift, which must stay declared first. 0xF800 gives a shift of 11
    // and a maximum of 31.
    explicit Channel(std::uint32_t mask) : m_iShift(mask ? std::countr_zero(mask) : 0), m_uMax(mask >> m_iShift) {}

    std::uint32_t Read(std::uint32_t texel) const
    {
        // Scaled with rounding: 16 of 31 gives (4080 + 15) / 31 = 132. A wide mask would overflow
        // the product in 32 bits, and a missing channel must not reach the division by 0.
        const std::uint64_t value = texel >> m_iShift & m_uMax;
        return static_cast<std::uint32_t>(m_uMax == 0xFF || m_uMax == 0 ? value : (value * 0xFF + m_uMax / 2) / m_uMax);
    }

    // Undoes Read: 132 with a maximum of 31 gives (4092 + 127) / 255 = 16. Higher bits are cut
    // off, so TexelCodec::Write can pass a colour merely shifted.
    std::uint32_t Write(std::uint32_t value) const { return ((value & 0xFF) * m_uMax + 0x7F) / 0xFF << m_iShift; }

private:
    int m_iShift;
    std::uint32_t m_uMax;
};

class TexelCodec {
public:
    // Bits that no channel covers are written as ones, so the spare byte of a 32-bit texel without
    // alpha holds 0xFF.
    explicit TexelCodec(const TexelLayout& layout)
        : m_alpha(layout.alpha), m_red(layout.red), m_green(layout.green), m_blue(layout.blue),
          m_uImpliedAlpha(layout.alpha ? 0 : kOpaque),
          m_uUnusedBits(~(layout.alpha | layout.red | layout.green | layout.blue))
    {
    }

    std::uint32_t Read(std::uint32_t texel) const
    {
        return m_uImpliedAlpha | m_alpha.Read(texel) << 24 | m_red.Read(texel) << 16 | m_green.Read(texel) << 8
               | m_blue.Read(texel);
    }

    std::uint32_t Write(std::uint32_t color) const
    {
        return m_uUnusedBits | m_alpha.Write(color >> 24) | m_red.Write(color >> 16) | m_green.Write(color >> 8)
               | m_blue.Write(color);
    }

private:
    Channel m_alpha, m_red, m_green, m_blue;
    std::uint32_t m_uImpliedAlpha;
    std::uint32_t m_uUnusedBits;
};

Picture WithSignsFlipped(Picture picture)
{
    for (std::uint32_t& texel : picture.texels)
        texel ^= kSignBitsOfRedAndGreen;
    return picture;
}

// Block by block, because libsquish would start threads of its own for a whole image.
using Block = std::array<std::uint32_t, kBlockSide * kBlockSide>;

int SquishFlags(PixelFormat format)
{
    return format == PixelFormat::DXT1 ? squish::kDxt1 : format == PixelFormat::DXT3 ? squish::kDxt3 : squish::kDxt5;
}

Picture Decompress(const std::uint8_t* bytes, PixelFormat format, int width, int height)
{
    const std::size_t blockBytes = LevelSize(format, kBlockSide, kBlockSide);
    Picture picture(width, height);
    for (int top = 0; top < height; top += kBlockSide) {
        for (int left = 0; left < width; left += kBlockSide, bytes += blockBytes) {
            Block block;
            squish::Decompress(reinterpret_cast<squish::u8*>(block.data()), bytes, SquishFlags(format));
            for (int y = top; y < std::min(top + kBlockSide, height); ++y) {
                for (int x = left; x < std::min(left + kBlockSide, width); ++x)
                    picture.At(x, y) = SwapRedAndBlue(block[(y - top) * kBlockSide + x - left]);
            }
        }
    }
    return picture;
}

void Compress(const Picture& picture, PixelFormat format, std::uint8_t* bytes)
{
    const std::size_t blockBytes = LevelSize(format, kBlockSide, kBlockSide);
    for (int top = 0; top < picture.height; top += kBlockSide) {
        for (int left = 0; left < picture.width; left += kBlockSide, bytes += blockBytes) {
            Block block;
            // Past the edge the last column or row is repeated, so the padding brings no foreign
            // colours into the block: at width 5 the second block is column 4 four times.
            for (int i = 0; i < std::ssize(block); ++i) {
                block[i] = SwapRedAndBlue(picture.At(std::min(left + i % kBlockSide, picture.width - 1),
                                                     std::min(top + i / kBlockSide, picture.height - 1)));
            }
            squish::Compress(reinterpret_cast<const squish::u8*>(block.data()), bytes,
                             SquishFlags(format) | squish::kColourRangeFit);
        }
    }
}

void Pack(const Picture& picture, const TexelLayout& layout, std::uint8_t* bytes)
{
    const TexelCodec codec(layout);
    for (const std::uint32_t color : picture.texels) {
        const std::uint32_t texel = codec.Write(color);
        for (int i = 0; i < layout.bytes; ++i)
            *bytes++ = static_cast<std::uint8_t>(texel >> 8 * i);
    }
}

} // namespace

Picture Decode(std::span<const std::uint8_t> bytes, const TexelLayout& layout, int width, int height)
{
    const TexelCodec codec(layout);
    Picture picture(width, height);
    auto byte = bytes.begin();
    for (std::uint32_t& color : picture.texels) {
        std::uint32_t texel = 0;
        for (int i = 0; i < layout.bytes; ++i)
            texel |= std::uint32_t{*byte++} << 8 * i;
        color = codec.Read(texel);
    }
    return picture;
}

Picture Decode(std::span<const std::uint8_t> bytes, PixelFormat format, int width, int height)
{
    if (IsCompressed(format))
        return Decompress(bytes.data(), format, width, height);
    Picture picture = Decode(bytes, LayoutOf(format), width, height);
    // Without the move, the conditional would copy the picture.
    return format == PixelFormat::V8U8 ? WithSignsFlipped(std::move(picture)) : std::move(picture);
}

std::vector<std::uint8_t> Encode(const Picture& picture, PixelFormat format)
{
    // The helpers write through a bare pointer, so this size must agree with what they put out for
    // the format.
    std::vector<std::uint8_t> bytes(LevelSize(format, picture.width, picture.height));
    if (IsCompressed(format))
        Compress(picture, format, bytes.data());
    else if (format == PixelFormat::V8U8)
        Pack(WithSignsFlipped(picture), LayoutOf(format), bytes.data());
    else
        Pack(picture, LayoutOf(format), bytes.data());
    return bytes;
}

} // namespace image
