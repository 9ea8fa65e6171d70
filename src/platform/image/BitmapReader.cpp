#include "platform/image/FileReaders.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace image {
namespace {

// stb fills in what a short file lacks and allocates what a header claims, so the claims are checked here first.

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

std::uint32_t BigEndianAt(FileBytes file, std::size_t offset, int bytes = 4)
{
    std::uint32_t number = 0;
    for (int i = 0; i < bytes; ++i)
        number = number << 8 | NumberAt(file, offset + i, 1);
    return number;
}

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(FileBytes file)
{
    return file.size() >= std::size(kPngSignature)
           && std::ranges::equal(file.first<std::size(kPngSignature)>(), kPngSignature);
}

/// Deflate gives at most 258 bytes for two bits that it reads.
constexpr std::uint64_t kMostInflatedBytesPerByte = 258 * 4;

/// Every chunk lies within the file, and the image data are enough for the rows that the header claims, however well
/// they are compressed. stb takes a chunk's length for an allocation before it reads the chunk, and the rows' size for
/// another before it inflates them.
bool PngHoldsItsClaims(FileBytes file, const ImageInfo& info)
{
    constexpr std::size_t kChunkFrameSize = 12; // length, type, and a CRC after the data
    constexpr std::size_t kBitDepthAt = 24;     // in the header, which is the first chunk
    constexpr std::size_t kColorTypeAt = 25;
    constexpr std::uint64_t kChannelsOfColorType[] = {1, 0, 3, 1, 2, 0, 4};

    std::uint64_t compressedSize = 0;
    for (std::size_t at = std::size(kPngSignature);;) {
        if (file.size() - at < kChunkFrameSize)
            return false;
        const std::uint64_t length = BigEndianAt(file, at);
        if (length > file.size() - at - kChunkFrameSize)
            return false;
        const std::uint32_t type = NumberAt(file, at + 4);
        if (type == FourCC("IDAT"))
            compressedSize += length;
        else if (type == FourCC("IEND"))
            break;
        at += kChunkFrameSize + length;
    }

    const std::uint32_t colorType = NumberAt(file, kColorTypeAt, 1);
    const std::uint64_t channels = colorType < std::size(kChannelsOfColorType) ? kChannelsOfColorType[colorType] : 1;
    const std::uint64_t rowSize = 1 + (std::uint64_t{NumberAt(file, kBitDepthAt, 1)} * channels * info.width + 7) / 8;
    return rowSize * info.height <= compressedSize * kMostInflatedBytesPerByte;
}

bool IsJpeg(FileBytes file)
{
    return file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8;
}

/// The bytes from the end of the first scan's header on; 0 when a segment before it does not fit the file. Bytes
/// between segments are passed over, as stb does.
std::size_t JpegScanSize(FileBytes file)
{
    constexpr std::uint8_t kMarker = 0xFF;
    constexpr std::uint8_t kStartOfScan = 0xDA;
    constexpr std::size_t kMarkerSize = 2;

    for (std::size_t at = kMarkerSize; at + kMarkerSize < file.size();) {
        if (file[at] != kMarker || file[at + 1] == kMarker) {
            ++at;
            continue;
        }
        const std::size_t end = at + kMarkerSize + BigEndianAt(file, at + kMarkerSize, 2);
        if (end > file.size())
            return 0;
        if (file[at + 1] == kStartOfScan)
            return file.size() - end;
        at = end;
    }
    return 0;
}

/// Each block of 8 x 8 texels takes a bit at the least, and the component with the most blocks has one for every 64
/// texels. stb makes up the data that a scan lacks, so its planes are as large as the header claims.
bool JpegHoldsItsClaims(FileBytes file, const ImageInfo& info)
{
    constexpr std::uint64_t kMostTexelsInAByte = 64 * 8;
    return std::uint64_t{1} * info.width * info.height <= JpegScanSize(file) * kMostTexelsInAByte;
}

bool BmpHoldsItsClaims(FileBytes file, const ImageInfo& info)
{
    return BmpLength(file, info) <= file.size();
}

bool TgaHoldsItsClaims(FileBytes file, const ImageInfo& info)
{
    return TgaLength(file, info) <= file.size();
}

/// A format of stb's that we read, and what its files may claim.
struct BitmapFormat {
    bool (*isOfFile)(FileBytes);
    /// Whether the file can give the image that its header claims.
    bool (*holdsItsClaims)(FileBytes, const ImageInfo&);
    /// The texels that a byte of the file may stand for, past kTexelsFreeOfBytes: some four times the most of the real
    /// pictures measured (PNG 205, JPEG 16), or the most that the format itself packs (BMP at one bit a texel, a TGA
    /// of one byte a texel in runs of 128).
    std::int64_t texelsPerByte;
};

// A TGA has no signature, so it comes last.
constexpr BitmapFormat kFormats[] = {
    {IsBmp, BmpHoldsItsClaims, 8},
    {IsPng, PngHoldsItsClaims, 1024},
    {IsJpeg, JpegHoldsItsClaims, 64},
    {IsTga, TgaHoldsItsClaims, 64},
};

/// Null for the other formats that stb reads: they are refused.
const BitmapFormat* FormatOfFile(FileBytes file)
{
    const auto* format = std::ranges::find_if(kFormats, [&](const BitmapFormat& f) { return f.isOfFile(file); });
    return format != std::end(kFormats) ? format : nullptr;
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
    const BitmapFormat* format = FormatOfFile(file);
    if (!format || !IsValidSize(info.width, info.height)
        || !FitsItsBytes(info.width, info.height, file.size(), format->texelsPerByte)
        || !format->holdsItsClaims(file, info))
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
