/*
 * Tells DDS from the other formats by content and turns a file into an Image or a Picture.
 * LoadImage reads every stored level, drops the skipped ones, plans the size, format and level
 * count of the result, and then fills each level by copying it, converting it or making it from
 * the one before. EncodePng goes the other way, from a Picture to a file.
 */
#include "platform/image/ImageFile.h"

#include "platform/image/Convert.h"
#include "platform/image/FileReaders.h"

#include <stb_image_write.h>

#include <algorithm>

namespace image {
namespace {

std::optional<Image> ReadStored(FileBytes file)
{
    return IsDdsFile(file) ? ReadDds(file) : ReadBitmap(file);
}

void SkipLevels(Image& image, int count)
{
    // The readers give at least one level, which clamp needs for an upper bound of 0 or more.
    // Skipping 5 of 3 levels drops 2.
    count = std::clamp(count, 0, static_cast<int>(image.levels.size()) - 1);
    image.levels.erase(image.levels.begin(), image.levels.begin() + count);
    image.width = LevelSide(image.width, count);
    image.height = LevelSide(image.height, count);
}

Picture DecodeLevel(const Image& image, int level, std::uint32_t colorKey = 0)
{
    Picture picture =
        Decode(image.levels[level], image.format, LevelSide(image.width, level), LevelSide(image.height, level));
    // Keyed before any scaling, since a filter mixes neighbouring colours.
    if (colorKey != 0)
        ApplyColorKey(picture, colorKey);
    return picture;
}

/// The size, format and number of levels that the options ask for; the levels are still empty.
Image Plan(const Image& stored, const LoadOptions& options)
{
    Image image{options.width > 0 ? options.width : stored.width,
                options.height > 0 ? options.height : stored.height,
                stored.format,
                {}};
    if (options.format != PixelFormat::Unknown)
        image.format = IsTextureFormat(options.format) ? options.format : PixelFormat::A8R8G8B8;

    const int fullCount = FullLevelCount(image.width, image.height);
    image.levels.resize(options.levelCount > 0 ? std::min(options.levelCount, fullCount) : fullCount);
    return image;
}

void FillLevels(Image& image, const Image& stored, const LoadOptions& options)
{
    const int levelCount = static_cast<int>(image.levels.size());
    const int storedCount = static_cast<int>(stored.levels.size());
    // Equal largest levels mean equal sides on every level, so one comparison serves them all.
    const bool unchanged = image.width == stored.width && image.height == stored.height && image.format == stored.format
                           && options.colorKey == 0;

    // Kept from one turn to the next, because a level that the file lacks is made from the one
    // before.
    Picture picture;
    for (int level = 0; level < levelCount; ++level) {
        const int width = LevelSide(image.width, level);
        const int height = LevelSide(image.height, level);
        const bool isStored = level < storedCount;
        // Even an unchanged image must decode its last stored level if more follow. With 3 stored
        // and 5 wanted, levels 0 and 1 are copied, 2 is copied and also decoded, and 3 and 4 are
        // scaled from it in turn.
        const bool feedsMadeLevel = level + 1 == storedCount && level + 1 < levelCount;

        // Made from the decoded picture, not from encoded bytes, so the losses of compression do
        // not add up.
        if (!isStored)
            picture = Scale(picture, width, height, Filter::Box);
        else if (!unchanged || feedsMadeLevel)
            picture = Scale(DecodeLevel(stored, level, options.colorKey), width, height, options.filter);
        image.levels[level] = isStored && unchanged ? stored.levels[level] : Encode(picture, image.format);
    }
}

} // namespace

std::optional<ImageInfo> ReadImageInfo(FileBytes file)
{
    return IsDdsFile(file) ? ReadDdsInfo(file) : ReadBitmapInfo(file);
}

std::size_t HeldBytes(const ImageInfo& info, const LoadOptions& options)
{
    constexpr std::size_t kBytesOfDecodedTexel = 4;
    const auto texelsOfChain = [](int width, int height, int levelCount) {
        std::size_t texels = 0;
        for (int level = 0; level < levelCount; ++level)
            texels += std::size_t{1} * LevelSide(width, level) * LevelSide(height, level);
        return texels;
    };

    // The same rules as in Plan, and the two must stay in step. skippedLevels is left out, so the
    // figure is for nothing skipped. One 256 x 256 level loaded as it is gives 4 * (65536 + 65536)
    // = 524288.
    const int width = options.width > 0 ? options.width : info.width;
    const int height = options.height > 0 ? options.height : info.height;
    const int fullCount = FullLevelCount(width, height);
    const int madeCount = options.levelCount > 0 ? std::min(options.levelCount, fullCount) : fullCount;
    return kBytesOfDecodedTexel
           * (texelsOfChain(info.width, info.height, info.levelCount) + texelsOfChain(width, height, madeCount));
}

std::optional<Image> LoadImage(FileBytes file, const LoadOptions& options)
{
    std::optional<Image> stored = ReadStored(file);
    if (!stored || options.width > kMaxSide || options.height > kMaxSide)
        return std::nullopt;

    // Skipping comes first, because Plan takes its default size from the largest level that is
    // left.
    SkipLevels(*stored, options.skippedLevels);
    Image image = Plan(*stored, options);
    FillLevels(image, *stored, options);
    return image;
}

std::optional<Picture> LoadPicture(FileBytes file)
{
    const std::optional<Image> stored = ReadStored(file);
    return stored ? std::optional(DecodeLevel(*stored, 0)) : std::nullopt;
}

std::vector<std::uint8_t> EncodePng(const Picture& picture)
{
    std::vector<std::uint32_t> rgba(picture.texels.size());
    std::ranges::transform(picture.texels, rgba.begin(), SwapRedAndBlue);

    std::vector<std::uint8_t> file;
    // It captures nothing, as stb takes a plain function pointer; the vector travels as the
    // context.
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // The size of a texel doubles as the channel count, 4, and a stride of 0 means rows without
    // gaps. If stb writes nothing, the result is empty.
    stbi_write_png_to_func(append, &file, picture.width, picture.height, sizeof(std::uint32_t), rgba.data(), 0);
    return file;
}

} // namespace image
