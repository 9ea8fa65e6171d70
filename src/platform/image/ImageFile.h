#pragma once

#include "platform/image/Picture.h"
#include "platform/image/PixelFormat.h"

#include <optional>
#include <span>

// BMP, TGA, JPG, PNG and DDS files in memory, told apart by their content. A file that is cut short, corrupt, larger
// than kMaxSide or kLargestPicture, or that claims more texels than its bytes can fill gives nothing. Any thread may
// call these.
namespace image {

inline constexpr int kMaxSide = 16384;

/// The most texels of a file's largest level, four times those of the largest real pictures measured.
inline constexpr std::int64_t kLargestPicture = std::int64_t{4096} * 4096;

/// Texels that any file may have, however few its bytes: a plain picture packs into almost nothing, and so many cost
/// little. Beyond them, a file may have its format's texels per byte (see the readers).
inline constexpr std::int64_t kTexelsFreeOfBytes = std::int64_t{1024} * 1024;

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

/// The most memory that LoadImage holds for the texels of a file with that information: each level that it reads and
/// each that it makes, at four bytes a texel.
std::size_t HeldBytes(const ImageInfo& info, const LoadOptions& options = {});

/// A level that needs no change keeps the file's very bytes.
std::optional<Image> LoadImage(FileBytes file, const LoadOptions& options = {});

/// The largest level.
std::optional<Picture> LoadPicture(FileBytes file);

std::vector<std::uint8_t> EncodePng(const Picture& picture);

} // namespace image
