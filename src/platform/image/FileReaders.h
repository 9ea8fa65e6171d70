#pragma once

#include "platform/image/ImageFile.h"

#include <algorithm>

// The readers behind ImageFile.h. They give an image as the file has it, in the format of its ImageInfo.
namespace image {

bool IsDdsFile(FileBytes file);
std::optional<ImageInfo> ReadDdsInfo(FileBytes file);
std::optional<Image> ReadDds(FileBytes file);

// The formats with a single level.
std::optional<ImageInfo> ReadBitmapInfo(FileBytes file);
std::optional<Image> ReadBitmap(FileBytes file);

/// A little-endian number of a file's header; 0 beyond the file's end.
inline std::uint32_t NumberAt(FileBytes file, std::size_t offset, int bytes = 4)
{
    std::uint32_t number = 0;
    for (int i = 0; i < bytes && offset + i < file.size(); ++i)
        number |= std::uint32_t{file[offset + i]} << 8 * i;
    return number;
}

constexpr bool IsValidSize(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

/// Whether a file of `fileSize` bytes may have a picture of that size, for a format that packs at most
/// `texelsPerByte` texels of real pictures into a byte. Checked before anything is allocated for the texels.
constexpr bool FitsItsBytes(std::int64_t width, std::int64_t height, std::size_t fileSize, std::int64_t texelsPerByte)
{
    const std::int64_t texels = width * height;
    const std::int64_t mostTexels = std::min<std::int64_t>(
        kLargestPicture,
        std::max<std::int64_t>(kTexelsFreeOfBytes,
                               static_cast<std::int64_t>(std::min<std::size_t>(fileSize, kLargestPicture))
                                   * texelsPerByte));
    return texels <= mostTexels;
}

} // namespace image
