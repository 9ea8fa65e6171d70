/*
 * Writes the headers through a BinaryWriter, then appends the pixel rows to a copy of those bytes.
 * The file size in the header is worked out beforehand, so it must agree with the padded rows that
 * the loop adds.
 */
#include "formats/engine/BmpWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

std::vector<std::uint8_t> EncodeBmp(const image::Picture& picture)
{
    constexpr std::uint32_t kFileHeaderSize = 14;
    constexpr std::uint32_t kInfoSize = 40;
    constexpr std::size_t kUnusedInfoSize = 24;
    constexpr std::uint16_t kPlanes = 1;
    constexpr std::uint16_t kPixelBytes = 3;
    const std::uint32_t rowBytes = picture.width * kPixelBytes;
    // Rows end on a multiple of 4 bytes: a width of 5 gives 15 bytes and 1 of padding.
    const std::uint32_t padding = -rowBytes % 4;

    VMemFile file;
    BinaryWriter record(file);
    record.Signature("BM");
    record.Write(kFileHeaderSize + kInfoSize + (rowBytes + padding) * picture.height, 0u, kFileHeaderSize + kInfoSize);
    record.Write(kInfoSize, picture.width, picture.height, kPlanes, std::uint16_t{8 * kPixelBytes});
    record.Skip(kUnusedInfoSize);

    std::vector<std::uint8_t> bytes(file.GetBytes().begin(), file.GetBytes().end());
    // With a positive height in the header, BMP rows run from the bottom up.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            for (int channel = 0; channel < kPixelBytes; ++channel)
                bytes.push_back(static_cast<std::uint8_t>(picture.At(x, y) >> 8 * channel));
        }
        bytes.resize(bytes.size() + padding);
    }
    return bytes;
}
