/*
 * Builds a TGA image in memory: an 18-byte header, then the texels in the picture's own order,
 * without row padding or a footer.
 */
#include "formats/engine/TgaWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

std::vector<std::uint8_t> EncodeTga(const image::Picture& picture, bool bAlpha)
{
    constexpr std::uint8_t kNoIdOrColorMap[2] = {};
    constexpr std::uint8_t kTrueColor = 2;
    // Five bytes of colour map specification and four of x and y origin, all zero.
    constexpr std::uint8_t kColorMapAndOrigin[9] = {};
    // Shares the descriptor byte with the alpha depth in its low four bits: 0x28 with alpha, 0x20
    // without.
    constexpr std::uint8_t kTopRowFirst = 0x20;
    constexpr std::uint8_t kAlphaBits = 8;

    const int bitsPerTexel = bAlpha ? 32 : 24;
    VMemFile header;
    BinaryWriter(header).Write(kNoIdOrColorMap, kTrueColor, kColorMapAndOrigin,
                               static_cast<std::uint16_t>(picture.width), static_cast<std::uint16_t>(picture.height),
                               static_cast<std::uint8_t>(bitsPerTexel),
                               static_cast<std::uint8_t>(kTopRowFirst | (bAlpha ? kAlphaBits : 0)));

    std::vector<std::uint8_t> bytes(header.GetBytes().begin(), header.GetBytes().end());
    for (const std::uint32_t texel : picture.texels) {
        // Lowest byte first: 0x80FF4020 becomes 20 40 FF 80, and at 24 bits the loop stops before
        // the 80.
        for (int shift = 0; shift < bitsPerTexel; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(texel >> shift));
    }
    return bytes;
}
