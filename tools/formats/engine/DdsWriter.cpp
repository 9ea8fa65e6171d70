/*
 * Encodes pictures as a DDS file in memory: the signature, a header that describes the largest
 * level, then the texels of each level without gaps. The overload for a single picture builds the
 * smaller levels first and hands them to the one that takes a span.
 */
#include "formats/engine/DdsWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "platform/image/Convert.h"

namespace {

constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kPixelFormatSize = 32;

enum HeaderFlag : std::uint32_t {
    kHasRequiredFields = 0x1007,
    kHasPitch = 0x8,
    kHasLevelCount = 0x20000,
    kHasLinearSize = 0x80000,
};

enum PixelFlag : std::uint32_t { kAlpha = 0x1, kOnlyAlpha = 0x2, kFourCC = 0x4, kRgb = 0x40, kSigned = 0x80000 };

enum Capability : std::uint32_t { kTexture = 0x1000, kChainOfLevels = 0x400008 };

// The order of the tests matters: compressed, signed and alpha-only formats each have a flag of
// their own, and only what remains is told apart by its alpha mask.
std::uint32_t PixelFlagsOf(image::PixelFormat format)
{
    if (image::IsCompressed(format))
        return kFourCC;
    if (format == image::PixelFormat::V8U8)
        return kSigned;
    if (format == image::PixelFormat::A8)
        return kOnlyAlpha;
    return image::LayoutOf(format).alpha != 0 ? kRgb | kAlpha : kRgb;
}

void WritePixelFormat(BinaryWriter& writer, image::PixelFormat format)
{
    const image::TexelLayout layout = image::LayoutOf(format);
    // A compressed format's enum value is itself written as the four-character code, so those
    // enumerators must keep the values that DDS readers expect.
    const image::PixelFormat code = image::IsCompressed(format) ? format : image::PixelFormat::Unknown;
    writer.Write(kPixelFormatSize, PixelFlagsOf(format), code, layout.bytes * 8, layout.red, layout.green, layout.blue,
                 layout.alpha);
}

void WriteHeader(VFile& file, const image::Picture& top, std::uint32_t levelCount, image::PixelFormat format)
{
    constexpr std::uint32_t kDepth = 0;
    constexpr std::uint32_t kReserved[11] = {};
    constexpr std::uint32_t kFurtherCapabilities[4] = {};

    const bool bCompressed = image::IsCompressed(format);
    const bool bChain = levelCount > 1;
    const std::uint32_t flags =
        kHasRequiredFields | (bCompressed ? kHasLinearSize : kHasPitch) | (bChain ? kHasLevelCount : 0u);
    // The header has one slot for both meanings, and the flag above tells which: the whole top
    // level's bytes if compressed, one row's bytes if not.
    const auto pitchOrSize = static_cast<std::uint32_t>(bCompressed ? image::LevelSize(format, top.width, top.height)
                                                                    : image::RowPitch(format, top.width));
    const std::uint32_t capabilities = bChain ? kTexture | kChainOfLevels : kTexture;

    BinaryWriter writer(file);
    writer.Signature("DDS ");
    // The size leaves out the signature. These fields take 72 bytes, the pixel format 32 and the
    // capabilities 20, which makes 124.
    writer.Write(kHeaderSize, flags, top.height, top.width, pitchOrSize, kDepth, levelCount, kReserved);
    WritePixelFormat(writer, format);
    writer.Write(capabilities, kFurtherCapabilities);
}

} // namespace

// There must be at least one level, since the header takes its size from the first.
std::vector<std::uint8_t> EncodeDds(std::span<const image::Picture> levels, image::PixelFormat format)
{
    VMemFile file;
    WriteHeader(file, levels.front(), static_cast<std::uint32_t>(levels.size()), format);
    for (const image::Picture& level : levels) {
        const std::vector<std::uint8_t> texels = image::Encode(level, format);
        file.Write(texels.data(), texels.size());
    }
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

std::vector<std::uint8_t> EncodeDds(const image::Picture& picture, image::PixelFormat format, int levelCount)
{
    if (levelCount <= 0)
        levelCount = image::FullLevelCount(picture.width, picture.height);

    std::vector<image::Picture> levels{picture};
    for (int level = 1; level < levelCount; ++level) {
        // Each level is scaled from the one before, but its sides are derived from the full
        // picture's.
        levels.push_back(image::Scale(levels.back(), image::LevelSide(picture.width, level),
                                      image::LevelSide(picture.height, level), image::Filter::Box));
    }
    return EncodeDds(levels, format);
}
