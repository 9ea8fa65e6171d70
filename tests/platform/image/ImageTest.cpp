#include "platform/image/Convert.h"
#include "platform/image/ImageFile.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Path.h"
#include "support/SourceTree.h"

#include <gmock/gmock.h>
#include <stb_image.h>
#include <zlib.h>

#include <numeric>

namespace {

using namespace image;
using testing::Each;
using testing::ElementsAre;
using File = std::vector<std::uint8_t>;

File Join(std::initializer_list<File> pieces)
{
    File whole;
    for (const File& piece : pieces)
        whole.insert(whole.end(), piece.begin(), piece.end());
    return whole;
}

File Words(std::initializer_list<std::uint32_t> words)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(words.begin());
    return {bytes, bytes + words.size() * sizeof(std::uint32_t)};
}

/// `format` is the flags, the code, the bit count, and the masks of red, green, blue and alpha.
File Dds(std::uint32_t side, std::uint32_t levels, const File& format, const File& data)
{
    return Join({Words({FourCC("DDS "), 124, 0x21007, side, side, 0, 0, levels}), File(44), Words({32}), format,
                 File(20), data});
}

File Tga(std::uint8_t type, std::uint8_t bits, std::uint8_t descriptor, const File& data)
{
    return Join({{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, bits, descriptor}, data});
}

const File kArgbFormat = Words({0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000});
const File kDxt1Format = Words({4, FourCC("DXT1"), 0, 0, 0, 0, 0});

/// Red, red above green, blue.
std::vector<File> OnePictureInEveryForm()
{
    const File top{0, 0, 255, 0, 0, 255};
    const File bottom{0, 255, 0, 255, 0, 0};
    return {
        Join({{'B', 'M'}, Words({70, 0, 54, 40, 2, 2, 0x180001, 0, 0, 0, 0, 0, 0}), bottom, {0, 0}, top, {0, 0}}),
        Tga(2, 24, 0, Join({bottom, top})),
        Tga(2, 24, 0x20, Join({top, bottom})),
        Tga(10, 24, 0x20, Join({{0x81, 0, 0, 255, 0x01}, bottom})),
        Dds(2, 0, Words({0x40, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0}), Join({top, bottom})),
        Dds(2, 0, Words({0x40, 0, 16, 0xF800, 0x07E0, 0x1F, 0}), Words({0xF800F800, 0x001F07E0})),
        Dds(2, 0, Words({0x20, 0, 8, 0, 0, 0, 0}), Join({Words({0xFF, 0xFF00, 0xFF0000}), File(1012), {0, 0, 1, 2}})),
    };
}

TEST(ImageFile, GivesTheSameTexelsInEveryForm)
{
    for (const File& file : OnePictureInEveryForm())
        EXPECT_THAT(LoadPicture(file).value().texels, ElementsAre(0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF));
    EXPECT_EQ(ReadImageInfo(OnePictureInEveryForm()[0])->format, PixelFormat::X8R8G8B8);
    EXPECT_EQ(ReadImageInfo(Tga(2, 32, 8, File(16)))->format, PixelFormat::A8R8G8B8);
    EXPECT_THAT(LoadPicture(EncodePng(Picture(3, 1, 0x80102030)))->texels, Each(0x80102030));
}

TEST(ImageFile, RefusesEveryCutAndBearsEveryWrongByte)
{
    for (const File& whole : OnePictureInEveryForm()) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            EXPECT_FALSE(LoadImage(std::span(whole).first(at))) << at << " of " << whole.size();
            File corrupt = whole;
            corrupt[at] ^= 0xFF;
            if (const std::optional<Image> image = LoadImage(corrupt)) {
                EXPECT_EQ(image->levels[0].size(), LevelSize(image->format, image->width, image->height));
            }
        }
    }
}

TEST(ImageFile, ReadsTheTexelsOfEachLayoutAsLaidOut)
{
    // The header of a TGA: the length of its name, whether it has a palette, its type; the first entry of the palette,
    // their number and bits; origin; size; bits of a texel; the descriptor, whose bit 0x20 puts the top row first
    // and whose low bits count those of alpha.
    const auto tga = [](std::uint8_t paletted, std::uint8_t type, std::uint8_t entries, std::uint8_t bits,
                        std::uint8_t descriptor, const File& data) {
        return Join({{0, paletted, type, 0, 0, entries, 0, static_cast<std::uint8_t>(entries ? 24 : 0), 0, 0, 0, 0, 2,
                      0, 2, 0, bits, descriptor},
                     data});
    };
    const File argb{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const struct {
        File file;
        std::vector<std::uint32_t> texels;
    } cases[] = {
        // Blue, green, red, alpha.
        {tga(0, 2, 0, 32, 0x28, argb), {0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D}},
        // Bottom row first.
        {tga(0, 2, 0, 32, 0x08, argb), {0x0C0B0A09, 0x100F0E0D, 0x04030201, 0x08070605}},
        // Run lengths: two texels as they are, then one texel twice.
        {tga(0, 10, 0, 32, 0x28, Join({{0x01, 1, 2, 3, 4, 5, 6, 7, 8}, {0x81, 9, 10, 11, 12}})),
         {0x04030201, 0x08070605, 0x0C0B0A09, 0x0C0B0A09}},
        // Grey.
        {tga(0, 3, 0, 8, 0x20, {0x10, 0x20, 0x30, 0x40}), {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040}},
        // A palette of two colours, blue, green and red each.
        {tga(1, 1, 2, 8, 0x20, {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 1, 0, 0, 1}),
         {0xFF405060, 0xFF102030, 0xFF102030, 0xFF405060}},
        // Alpha, red, green and blue in four bits each.
        {Dds(2, 1, Words({0x41, 0, 16, 0x0F00, 0x00F0, 0x000F, 0xF000}), Words({0x1234F84A, 0x0000FFFF})),
         {0xFF8844AA, 0x11223344, 0xFFFFFFFF, 0}},
    };
    for (const auto& [file, texels] : cases)
        EXPECT_THAT(LoadPicture(file).value().texels, testing::ElementsAreArray(texels)) << &file - &cases[0].file;
}

TEST(ImageFile, KeepsTheBytesOfEveryLevelOfADdsFile)
{
    File blocks(32);
    std::iota(blocks.begin(), blocks.end(), 0);
    const File firstBlock(blocks.begin(), blocks.begin() + 16);
    const File secondBlock(blocks.begin() + 16, blocks.end());
    const struct {
        File file;
        PixelFormat format;
        std::vector<File> levels;
    } cases[] = {
        {Dds(4, 2, Words({4, FourCC("DXT5"), 0, 0, 0, 0, 0}), blocks), PixelFormat::DXT5, {firstBlock, secondBlock}},
        // The premultiplied twin has the same blocks.
        {Dds(4, 2, Words({4, FourCC("DXT2"), 0, 0, 0, 0, 0}), blocks), PixelFormat::DXT3, {firstBlock, secondBlock}},
        {Dds(2, 2, kArgbFormat, Words({1, 2, 3, 4, 0x80FF0000})),
         PixelFormat::A8R8G8B8,
         {Words({1, 2, 3, 4}), Words({0x80FF0000})}},
    };
    for (const auto& [file, format, levels] : cases) {
        const std::optional<Image> image = LoadImage(file, {.levelCount = 2});
        ASSERT_TRUE(image) << &file - &cases[0].file;
        EXPECT_EQ(image->format, format);
        EXPECT_EQ(ReadImageInfo(file)->levelCount, 2);
        EXPECT_EQ(image->levels, levels);
    }
}

TEST(ImageFile, KeepsSkipsAndMakesMipLevels)
{
    File blocks(32 + 8);
    std::iota(blocks.begin(), blocks.end(), 0);
    const File file = Dds(8, 2, kDxt1Format, blocks);

    const Image skipped = LoadImage(file, {.skippedLevels = 5}).value();
    EXPECT_EQ(skipped.width, 4);
    EXPECT_THAT(skipped.levels, ElementsAre(File(blocks.begin() + 32, blocks.end())));
    EXPECT_EQ(LoadImage(file, {.levelCount = 0})->levels.size(), 4u);
    EXPECT_EQ(LoadImage(file, {.format = PixelFormat::R8G8B8})->format, PixelFormat::A8R8G8B8);

    const File four = Dds(2, 1, kArgbFormat, Words({0x00000000, 0x40102030, 0x80204060, 0xC0306090}));
    EXPECT_EQ(LoadImage(four, {.levelCount = 0})->levels[1], Words({0x60183048}));
    EXPECT_EQ(LoadImage(four, {.colorKey = 0x80204060})->levels[0], Words({0, 0x40102030, 0, 0xC0306090}));
}

File BigEndian(std::uint32_t number, int bytes = 4)
{
    File file;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        file.push_back(static_cast<std::uint8_t>(number >> shift));
    return file;
}

/// The length, the type, the data and the CRC of the type and the data.
File Chunk(const char (&type)[5], const File& data)
{
    const File typeAndData = Join({File(type, type + 4), data});
    return Join({BigEndian(static_cast<std::uint32_t>(data.size())), typeAndData,
                 BigEndian(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size())))});
}

/// The signature, the header (size, bit depth, colour type, no interlace), the chunks of image data and the end.
File Png(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
         std::initializer_list<File> data)
{
    File png = Join({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'},
                     Chunk("IHDR", Join({BigEndian(width), BigEndian(height), {depth, colorType, 0, 0, 0}}))});
    for (const File& piece : data)
        png = Join({png, Chunk("IDAT", piece)});
    return Join({png, Chunk("IEND", {})});
}

/// A zlib stream of one stored block.
File Stored(const File& bytes)
{
    const auto length = static_cast<std::uint16_t>(bytes.size());
    return Join({{0x78, 0x01, 0x01},
                 {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)},
                 {static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)},
                 bytes,
                 BigEndian(adler32(1, bytes.data(), static_cast<uInt>(bytes.size())))});
}

TEST(ImageFile, RefusesAPngWhoseImageDataClaimMoreBytesThanItHolds)
{
    // One row of seven texels: no filter, then red, green and blue each.
    File row{0};
    for (int i = 0; i < 7; ++i)
        row.insert(row.end(), {static_cast<std::uint8_t>(i), 0x80, 0xFF});
    const File png = Png(7, 1, 8, 2, {Stored(row)});
    ASSERT_EQ(png.size(), 90u);
    EXPECT_EQ(LoadPicture(png).value().texels[6], 0xFF0680FFu);

    constexpr std::size_t kImageDataLengthAt = 8 + 25;
    for (const std::uint32_t claim : {0x60000000u, 0x78000000u, 0x7FFFFFFFu, 46u}) {
        File claiming = png;
        std::ranges::copy(BigEndian(claim), claiming.begin() + kImageDataLengthAt);
        EXPECT_FALSE(ReadImageInfo(claiming)) << claim;
        EXPECT_FALSE(LoadImage(claiming)) << claim;
    }
}

/// A JPEG of one grey component: a comment, the frame, and the header of a scan of `scanSize` bytes before the end.
File Jpeg(std::uint16_t side, std::size_t scanSize, std::size_t commentSize = 0)
{
    const auto segment = [](std::uint8_t marker, const File& data) {
        return Join({{0xFF, marker}, BigEndian(static_cast<std::uint32_t>(data.size() + 2), 2), data});
    };
    return Join({{0xFF, 0xD8},
                 segment(0xFE, File(commentSize, 'c')),
                 segment(0xC0, Join({{8}, BigEndian(side, 2), BigEndian(side, 2), {1, 1, 0x11, 0}})),
                 segment(0xDA, {1, 1, 0, 0, 0x3F, 0}),
                 File(scanSize),
                 {0xFF, 0xD9}});
}

TEST(ImageFile, RefusesAPictureLargerThanItsDataCanGive)
{
    // Deflate gives at most 1032 bytes for one, and each row begins with a byte that names its filter.
    const auto leastData = [](std::uint64_t rowSize, std::uint64_t rows) { return (rowSize * rows + 1031) / 1032; };
    const std::size_t greyBits = leastData(1 + 1024 / 8, 1024);
    const std::size_t colours = leastData(1 + 4 * 4000, 4000);

    // A scan of a JPEG gives a bit for each block of 8 x 8 texels at the most; the bytes before it give none.
    const std::string seed =
        os::ReadWholeFile(os::AdmitUserPath(std::string(SourceRoot()) + "/fuzz/seeds/checkers.jpg")).value();
    const File realJpeg(seed.begin(), seed.end());

    // The header of its scan runs past the end of the file.
    File cutScan = Jpeg(64, 0, 0);
    cutScan.resize(cutScan.size() - 5);

    const struct {
        File file;
        int width; ///< 0: refused
    } cases[] = {
        {Png(1024, 1024, 1, 0, {File(greyBits)}), 1024},
        {Png(1024, 1024, 1, 0, {File(greyBits - 1)}), 0},
        {Png(1024, 1024, 1, 0, {File(greyBits / 2), File(greyBits - greyBits / 2)}), 1024},
        {Png(4000, 4000, 8, 6, {File(colours)}), 4000},
        {Png(4000, 4000, 8, 6, {File(colours - 1)}), 0},
        {Png(4000, 4000, 8, 6, {File(40000)}), 0},
        {Jpeg(1024, 1024 * 1024 / 512 - 2, 0), 1024}, // and the end marker
        {Jpeg(1024, 1024 * 1024 / 512 - 3, 0), 0},
        {Jpeg(4096, 100, 10000), 0},
        {cutScan, 0},
        {realJpeg, 8},
    };
    for (const auto& [file, width] : cases) {
        const std::optional<ImageInfo> info = ReadImageInfo(file);
        EXPECT_EQ(info ? info->width : 0, width) << &file - &cases[0].file;
    }
}

TEST(ImageFile, RefusesMoreTexelsThanItsBytesMayStandForOrThanTheLargestPicture)
{
    // Past the first 1024 x 1024 texels, a byte of a PNG may stand for 1024 texels and one of a JPEG for 64, and no
    // picture may have more than 4096 x 4096. The files are one-bit grey PNGs and grey JPEGs of exactly `size` bytes,
    // with data enough for their rows.
    constexpr std::size_t kPngFrame = 8 + 25 + 12 + 12; // signature, header, one chunk of data, end
    constexpr std::size_t kJpegFrame = 2 + 4 + 13 + 10 + 2;
    const auto png = [&](std::uint32_t width, std::uint32_t height, std::size_t size) {
        return Png(width, height, 1, 0, {File(size - kPngFrame)});
    };
    const auto jpeg = [&](std::uint16_t side, std::size_t size) { return Jpeg(side, size - kJpegFrame); };

    const struct {
        File file;
        std::size_t size;
        int width; ///< 0: refused
    } cases[] = {
        {png(2048, 2048, 4096), 4096, 2048},
        {png(2048, 2048, 4095), 4095, 0},
        {png(8192, 2048, 16384), 16384, 8192},
        {png(8192, 2049, 40000), 40000, 0},
        // 4.29 GB of texels from 33 KB.
        {png(16384, 16384, 32600), 32600, 0},
        {jpeg(2048, 65536), 65536, 2048},
        {jpeg(2048, 65535), 65535, 0},
        // A scan of half a megabyte, nearly empty.
        {jpeg(16384, 512 * 1024), 512 * 1024, 0},
    };
    for (const auto& [file, size, width] : cases) {
        SCOPED_TRACE(&file - &cases[0].file);
        ASSERT_EQ(file.size(), size);
        const std::optional<ImageInfo> info = ReadImageInfo(file);
        EXPECT_EQ(info ? info->width : 0, width);
        if (width == 0) {
            EXPECT_FALSE(LoadImage(file));
        }
    }
}

TEST(ImageFile, RefusesTheOtherFormatsThatStbReads)
{
    const File pnm = Join({File{'P', '6', '\n', '2', ' ', '2', '\n', '2', '5', '5', '\n'}, File(12, 0x80)});
    const File gif{'G',  'I',  'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0,    0, 0xFF, 0xFF,
                   0xFF, 0x2C, 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, 0x3B};
    // The signature, version 1, six reserved bytes, three channels, the height and width, eight bits, RGB; no
    // colour table, resources or layers; raw planes.
    const File psd = Join({File{'8', 'B', 'P', 'S', 0, 1}, File(6), BigEndian(3, 2), BigEndian(2), BigEndian(2),
                           BigEndian(8, 2), BigEndian(3, 2), File(12), BigEndian(0, 2), File(12, 0x40)});
    for (const File& file : {pnm, gif, psd}) {
        SCOPED_TRACE(std::string(file.begin(), file.begin() + 2));
        int width = 0, height = 0, channels = 0;
        ASSERT_TRUE(stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels));
        ASSERT_EQ(width * height, file == gif ? 1 : 4);
        EXPECT_FALSE(ReadImageInfo(file));
        EXPECT_FALSE(LoadImage(file));
        EXPECT_FALSE(LoadPicture(file));
    }
}

TEST(Convert, WidensNarrowChannelsAndPacksThemBack)
{
    const std::tuple<PixelFormat, File, std::uint32_t> cases[] = {
        {PixelFormat::R5G6B5, {0x10, 0x84}, 0xFF848284},   {PixelFormat::A4R4G4B4, {0xFF, 0x8F}, 0x88FFFFFF},
        {PixelFormat::A1R5G5B5, {0x00, 0x7C}, 0x00FF0000}, {PixelFormat::A8, {0x40}, 0x40000000},
        {PixelFormat::V8U8, {0x7F, 0x80}, 0xFFFF0000},
    };
    for (const auto& [format, bytes, color] : cases) {
        EXPECT_EQ(Decode(bytes, format, 1, 1).At(0, 0), color);
        EXPECT_EQ(Encode(Picture(1, 1, color), format), bytes);
    }
}

TEST(Convert, ReadsAndWritesCompressedBlocks)
{
    EXPECT_THAT(Decode(Words({0x001FF800, 0xE4}), PixelFormat::DXT1, 4, 1).texels,
                ElementsAre(0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA));
    for (const PixelFormat format : {PixelFormat::DXT3, PixelFormat::DXT5})
        EXPECT_THAT(Decode(Encode(Picture(5, 6, 0x8800FF00), format), format, 5, 6).texels, Each(0x8800FF00));
}

TEST(Picture, EnlargesLinearlyUnderTheTriangleFilter)
{
    Picture ramp(2, 1);
    ramp.At(1, 0) = 200;
    EXPECT_THAT(Scale(ramp, 4, 1, Filter::Triangle).texels, ElementsAre(0, 50, 150, 200));
    EXPECT_THAT(Scale(ramp, 4, 1, Filter::Box).texels, ElementsAre(0, 0, 200, 200));
}

} // namespace
