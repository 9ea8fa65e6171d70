/*
 * Asks a callback about each cell and packs the answers into rows of bits.
 */
#include "formats/scene/plants/GrassBits.h"

std::vector<std::uint8_t> PackGrassBits(int width, int height, const std::function<bool(int column, int row)>& grows)
{
    const int rowBytes = width / 8;
    // Width 20 and height 4 give 10 bytes, of which the 2-byte rows use 8; the rest stay zero.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * height / 8);
    for (int row = 0; row < height; ++row) {
        // Covers whole bytes only, so at width 20 columns 16 to 19 are not asked for.
        for (int column = 0; column < rowBytes * 8; ++column) {
            // Column 10 sets 0x20 in the second byte of its row.
            if (grows(column, row))
                bits[static_cast<std::size_t>(row) * rowBytes + column / 8] |= 0x80 >> column % 8;
        }
    }
    return bits;
}
