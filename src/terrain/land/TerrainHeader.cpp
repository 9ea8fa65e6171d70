/*
 * Reads the header's fields in file order and checks them against each other. IsSound has to pass
 * before the numbering functions are used, because most of them divide by iBlockGrid without a
 * test.
 */
#include "terrain/land/TerrainHeader.h"

#include "foundation/record/Record.h"
#include "terrain/land/V3DTerrain2LOD.h"

#include <cmath>

namespace {

constexpr std::size_t kReservedBytes = 56;
/// Of the terrain, and so of one mask area too.
constexpr std::int64_t kMaxBlocks = 1 << 22;

bool IsLength(float value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

void TerrainHeader::Fields(Record& record)
{
    // The order is the layout of the file: a field moved here shifts all that follow.
    record.Value(fWidth, fLength, fBlockSize, iBlockGrid, iTotalBlocks, iRows, iColumns, iTextureCount, iMaskCount);
    record.Skip(sizeof(std::uint32_t));
    record.Value(iMaskCells, iSubTerrainNameCount, iSubTerrainRows, iSubTerrainColumns, iSubTerrainCells, fCellSize);
    record.Value(uTextureTableOffset, uLoaderID, uLoaderSectionOffset);
    record.Skip(kReservedBytes);
}

bool TerrainHeader::IsSound() const
{
    if (!IsLength(fBlockSize) || !IsLength(fCellSize) || !std::isfinite(fWidth) || !std::isfinite(fLength))
        return false;
    if (!V3DTerrain2LOD::IsValidGrid(iBlockGrid) || iMaskCells <= 0 || iMaskCells % iBlockGrid != 0)
        return false;
    // Held in 64 bits, so that the square cannot overflow before it is compared.
    const std::int64_t maskSide = BlocksPerMaskSide();
    if (maskSide * maskSide > kMaxBlocks)
        return false;

    const std::int64_t blockCount = std::int64_t{iRows} * iColumns;
    if (iRows <= 0 || iColumns <= 0 || blockCount > kMaxBlocks || iMaskCount < 0)
        return false;
    if (iSubTerrainRows < 0 || iSubTerrainColumns < 0 || iSubTerrainCells < 0 || iSubTerrainCells % iBlockGrid != 0)
        return false;
    if (uLoaderID != kLoaderB)
        return iTotalBlocks >= blockCount;
    // Sub-terrain numbers grow with row and column, so the last block has the highest and stands
    // for all the others.
    return iSubTerrainCells >= iMaskCells && iColumns >= BlocksPerMaskSide()
           && SubTerrainOfBlock(iRows - 1, iColumns - 1) < SubTerrainCount();
}

int TerrainHeader::SubTerrainOfBlock(int row, int column) const
{
    // With 4 blocks to a side and 8 columns, row 5 and column 6 give 5 / 4 * 2 + 6 / 4 = 3.
    const int side = BlocksPerSubTerrainSide();
    return side > 0 ? row / side * (iColumns / side) + column / side : 0;
}
