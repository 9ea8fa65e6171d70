#pragma once

#include "platform/image/Picture.h"
#include "platform/image/PixelFormat.h"

#include <optional>
#include <span>

// BMP, TGA, JPG, PNG and DDS files in memory, told apart by their content. A file that is cut short, corrupt or
// larger than kMaxSide gives nothing. Any thread may call these.
namespace image {

inline constexpr int kMaxSide = 16384;

using FileBytes = std::span<const std::uint8_t>;

struct ImageInfo {
    int width = 0;
    int height = 0;

    /// The file's own format when a texture can have it; otherwise A8R8G8B8, or X8R8G8B8 when there is no alpha.
    PixelFormat format = PixelFormat::Unknown;
    int levelCount = 1;
};

/// A zero takes the value from the file, except where it says otherwise.
struct LoadOptions {
    int width = 0;
    int height = 0;

    /// One that no texture can have gives A8R8G8B8.
    PixelFormat format = PixelFormat::Unknown;

    /// 0 or less, or too many: a full chain. Levels that the file lacks are made with the box filter.
    int levelCount = 1;

    /// So many of the file's largest levels are passed over, though never its last.
    int skippedLevels = 0;

    Filter filter = Filter::Triangle;

    /// 0 for none; see ApplyColorKey.
    std::uint32_t colorKey = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Unknown;
    std::vector<std::vector<std::uint8_t>> levels; ///< the largest first
};

std::optional<ImageInfo> ReadImageInfo(FileBytes file);

/// A level that needs no change keeps the file's very bytes.
std::optional<Image> LoadImage(FileBytes file, const LoadOptions& options = {});

/// The largest level.
std::optional<Picture> LoadPicture(FileBytes file);

std::vector<std::uint8_t> EncodePng(const Picture& picture);

} // namespace image
