#include "platform/image/FileReaders.h"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace image {
namespace {

// stb fills in what a short BMP or TGA lacks, so their lengths are checked here.

bool IsBmp(FileBytes file)
{
    return file.size() >= 2 && file[0] == 'B' && file[1] == 'M';
}

constexpr std::size_t kBmpDataOffsetAt = 10;
constexpr std::size_t kBmpHeaderSizeAt = 14;
constexpr std::uint32_t kOldestBmpHeaderSize = 12;
constexpr std::uint32_t kLastBmpHeaderSizeWithoutAlpha = 52;

std::size_t BmpLength(FileBytes file, const ImageInfo& info)
{
    const std::size_t bitCountAt = NumberAt(file, kBmpHeaderSizeAt) == kOldestBmpHeaderSize ? 24 : 28;
    const std::size_t pitch = (std::size_t{NumberAt(file, bitCountAt, 2)} * info.width + 31) / 32 * 4;
    return NumberAt(file, kBmpDataOffsetAt) + pitch * info.height;
}

/// A TGA has no signature, but its second byte is 0 or 1, unlike that of any other format.
bool IsTga(FileBytes file)
{
    return NumberAt(file, 1, 1) <= 1;
}

std::size_t TgaLength(FileBytes file, const ImageInfo& info)
{
    constexpr std::size_t kHeaderSize = 18;
    constexpr std::uint32_t kRunLengthType = 8;
    constexpr std::uint32_t kRepeatedPacket = 0x80;

    const auto bytesAt = [&](std::size_t bitCountAt) -> std::size_t { return (NumberAt(file, bitCountAt, 1) + 7) / 8; };
    const std::size_t paletteSize = NumberAt(file, 1, 1) * NumberAt(file, 5, 2) * bytesAt(7);
    const std::size_t texelBytes = bytesAt(16);
    const std::size_t texelCount = static_cast<std::size_t>(info.width) * info.height;

    std::size_t length = kHeaderSize + NumberAt(file, 0, 1) + paletteSize;
    if (!(NumberAt(file, 2, 1) & kRunLengthType))
        return length + texelCount * texelBytes;

    for (std::size_t texels = 0; texels < texelCount && length <= file.size();) {
        const std::uint32_t packet = NumberAt(file, length, 1);
        const std::size_t run = (packet & ~kRepeatedPacket) + 1;
        length += 1 + (packet & kRepeatedPacket ? 1 : run) * texelBytes;
        texels += run;
    }
    return length;
}

/// The shortest that a whole file of this size can be.
std::size_t LeastLength(FileBytes file, const ImageInfo& info)
{
    constexpr std::size_t kMostTexelsInAByte = 8192;
    return IsBmp(file)   ? BmpLength(file, info)
           : IsTga(file) ? TgaLength(file, info)
                         : static_cast<std::size_t>(info.width) * info.height / kMostTexelsInAByte;
}

} // namespace

std::optional<ImageInfo> ReadBitmapInfo(FileBytes file)
{
    ImageInfo info;
    int channels = 0;
    if (file.empty() || file.size() > INT_MAX
        || !stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &info.width, &info.height, &channels))
        return std::nullopt;

    // A BMP that lies top row first has a negative height.
    if (info.height < 0 && info.height >= -kMaxSide)
        info.height = -info.height;
    if (!IsValidSize(info.width, info.height) || LeastLength(file, info) > file.size())
        return std::nullopt;

    const bool alphaIsPadding = IsBmp(file) && NumberAt(file, kBmpHeaderSizeAt) <= kLastBmpHeaderSizeWithoutAlpha;
    info.format = channels % 2 == 0 && !alphaIsPadding ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    return info;
}

std::optional<Image> ReadBitmap(FileBytes file)
{
    const std::optional<ImageInfo> info = ReadBitmapInfo(file);
    if (!info)
        return std::nullopt;

    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, STBI_rgb_alpha),
        stbi_image_free);
    if (!rgba || width != info->width || height != info->height)
        return std::nullopt;

    std::vector<std::uint8_t> level(rgba.get(), rgba.get() + LevelSize(info->format, width, height));
    for (std::size_t i = 0; i < level.size(); i += STBI_rgb_alpha) {
        std::swap(level[i], level[i + 2]);
        if (info->format == PixelFormat::X8R8G8B8)
            level[i + 3] = 0xFF;
    }
    Image image{width, height, info->format, {}};
    image.levels.push_back(std::move(level));
    return image;
}

} // namespace image
