/*
 * Reads a DDS file: a header of fixed size, a palette if there is one, then the levels, the
 * largest first. ReadHeader settles size, format and level count and makes sure that the file
 * holds every level; both public readers start with it, and ReadDds relies on it when it slices
 * the file. ReadLevel copies a level as it is, or decodes and encodes it again when its layout is
 * foreign.
 */
#include "platform/image/Convert.h"
#include "platform/image/FileReaders.h"

#include <algorithm>

namespace image {
namespace {

// Counted from the start of the file, so the four bytes of the signature are included.
enum HeaderOffset : std::size_t {
    kHeightAt = 12,
    kWidthAt = 16,
    kLevelCountAt = 28,
    kPixelFlagsAt = 80,
    kFourCCAt = 84,
    kBitCountAt = 88,
    kRedMaskAt = 92,
    kGreenMaskAt = 96,
    kBlueMaskAt = 100,
    kAlphaMaskAt = 104,
    kHeaderSize = 128,
};

enum PixelFlag : std::uint32_t {
    kHasAlpha = 0x1,
    kOnlyAlpha = 0x2,
    kHasFourCC = 0x4,
    kPaletted = 0x20,
    kLuminance = 0x20000,
    kSigned = 0x80000,
};

constexpr std::size_t kPaletteSize = 256 * sizeof(std::uint32_t);

/// DXT1 packs the most: 16 texels into 8 bytes. A file must hold all its levels, so this only says it again.
constexpr std::int64_t kMostTexelsPerByte = 2;

/// A checked header: the file is long enough for all its levels.
struct Header {
    ImageInfo info;
    std::size_t dataOffset = kHeaderSize;

    /// Set when the levels are not stored in `info.format`.
    std::optional<TexelLayout> foreignLayout;
    // The stored texels are then indices, which Decode hands over in the blue channel.
    bool paletted = false;

    // The size in the file, which may differ from that in info.format: a paletted 64 x 64 level
    // takes 4096 bytes here, though it becomes X8R8G8B8.
    std::size_t StoredSize(int level) const
    {
        const int width = LevelSide(info.width, level);
        const int height = LevelSide(info.height, level);
        return foreignLayout ? std::size_t{1} * width * height * foreignLayout->bytes
                             : LevelSize(info.format, width, height);
    }
};

PixelFormat FormatOfCode(std::uint32_t code)
{
    // The premultiplied twins have the same blocks.
    const PixelFormat format = code == FourCC("DXT2")   ? PixelFormat::DXT3
                               : code == FourCC("DXT4") ? PixelFormat::DXT5
                                                        : static_cast<PixelFormat>(code);
    // The cast accepts any number, so an unknown code is caught here.
    return IsTextureFormat(format) ? format : PixelFormat::Unknown;
}

TexelLayout ReadLayout(FileBytes file, std::uint32_t flags)
{
    TexelLayout layout{.bytes = static_cast<int>(NumberAt(file, kBitCountAt) / 8)};
    if (flags & (kHasAlpha | kOnlyAlpha))
        layout.alpha = NumberAt(file, kAlphaMaskAt);
    if (!(flags & kOnlyAlpha)) {
        layout.red = NumberAt(file, kRedMaskAt);
        // Luminance has its one mask in red; giving it to all three channels decodes it as grey.
        layout.green = flags & kLuminance ? layout.red : NumberAt(file, kGreenMaskAt);
        layout.blue = flags & kLuminance ? layout.red : NumberAt(file, kBlueMaskAt);
    }
    return layout;
}

// Leaves the format Unknown when nothing fits, which ReadHeader refuses. A FourCC goes before all
// else, and the masks are then ignored.
void ReadFormat(FileBytes file, Header& header)
{
    const std::uint32_t flags = NumberAt(file, kPixelFlagsAt);
    const TexelLayout layout = ReadLayout(file, flags);
    if (flags & kHasFourCC) {
        header.info.format = FormatOfCode(NumberAt(file, kFourCCAt));
    } else if (flags & kSigned) {
        header.info.format = layout == LayoutOf(PixelFormat::V8U8) ? PixelFormat::V8U8 : PixelFormat::Unknown;
    } else if (flags & kPaletted) {
        header.info.format = PixelFormat::X8R8G8B8;
        // With a maximum of 0xFF, Channel::Read passes the byte through unscaled, so the index
        // survives exactly.
        header.foreignLayout = TexelLayout{.bytes = 1, .blue = 0xFF};
        header.paletted = true;
        header.dataOffset += kPaletteSize;
    } else if (FormatOf(layout) != PixelFormat::Unknown) {
        header.info.format = FormatOf(layout);
    } else if (layout.bytes >= 1 && layout.bytes <= 4) {
        // Decode gathers a texel in 32 bits, hence the limit of four bytes.
        header.info.format = layout.alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
        header.foreignLayout = layout;
    }
}

std::optional<Header> ReadHeader(FileBytes file)
{
    // NumberAt gives 0 past the end, so a file too short for these has no valid size. The check
    // must come before the casts to int.
    const std::uint32_t width = NumberAt(file, kWidthAt);
    const std::uint32_t height = NumberAt(file, kHeightAt);
    if (!IsValidSize(width, height) || !FitsItsBytes(width, height, file.size(), kMostTexelsPerByte))
        return std::nullopt;

    Header header;
    header.info.width = static_cast<int>(width);
    header.info.height = static_cast<int>(height);
    // 0 counts as one level, and a huge count cannot stretch the loop below beyond a full chain.
    header.info.levelCount = static_cast<int>(std::clamp<std::int64_t>(
        NumberAt(file, kLevelCountAt), 1, FullLevelCount(header.info.width, header.info.height)));
    ReadFormat(file, header);

    // A 4 x 4 DXT1 file of one level needs 128 + 8 = 136 bytes.
    std::size_t end = header.dataOffset;
    for (int level = 0; level < header.info.levelCount; ++level)
        end += header.StoredSize(level);
    if (header.info.format == PixelFormat::Unknown || end > file.size())
        return std::nullopt;
    return header;
}

std::vector<std::uint8_t> ReadLevel(FileBytes file, const Header& header, int level, FileBytes stored)
{
    if (!header.foreignLayout)
        return {stored.begin(), stored.end()};

    Picture picture = Decode(stored, *header.foreignLayout, LevelSide(header.info.width, level),
                             LevelSide(header.info.height, level));
    if (header.paletted) {
        // The entries lie as R, G, B, A. The mask drops the 255 that Decode put in for the missing
        // alpha.
        for (std::uint32_t& texel : picture.texels)
            texel = SwapRedAndBlue(NumberAt(file, kHeaderSize + (texel & 0xFF) * sizeof(texel)));
    }
    return Encode(picture, header.info.format);
}

} // namespace

bool IsDdsFile(FileBytes file)
{
    return NumberAt(file, 0) == FourCC("DDS ");
}

std::optional<ImageInfo> ReadDdsInfo(FileBytes file)
{
    const std::optional<Header> header = ReadHeader(file);
    return header ? std::optional(header->info) : std::nullopt;
}

std::optional<Image> ReadDds(FileBytes file)
{
    const std::optional<Header> header = ReadHeader(file);
    if (!header)
        return std::nullopt;

    Image image{header->info.width, header->info.height, header->info.format, {}};
    std::size_t offset = header->dataOffset;
    for (int level = 0; level < header->info.levelCount; ++level) {
        // subspan does not check its range; the sum in ReadHeader has covered these same sizes.
        image.levels.push_back(ReadLevel(file, *header, level, file.subspan(offset, header->StoredSize(level))));
        offset += header->StoredSize(level);
    }
    return image;
}

} // namespace image
