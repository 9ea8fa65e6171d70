#pragma once

#include <cstdint>

class Record;

/// What the description file says of a terrain's shape, and the numbering that follows from it. Row 0 lies at the
/// largest z. Mask areas and sub-terrains are squares of whole blocks.
struct TerrainHeader {
    static constexpr std::uint32_t kLoaderA = 0;
    static constexpr std::uint32_t kLoaderB = 1;

    void Fields(Record& record);
    /// Whether the numbers fit together, so that none of the functions below divides by 0 or overflows.
    bool IsSound() const;

    int BlockVertexCount() const { return (iBlockGrid + 1) * (iBlockGrid + 1); }
    int BlocksPerMaskSide() const { return iMaskCells / iBlockGrid; }
    int BlocksPerMask() const { return BlocksPerMaskSide() * BlocksPerMaskSide(); }
    int BlocksPerSubTerrainSide() const { return iSubTerrainCells / iBlockGrid; }
    std::int64_t SubTerrainCount() const { return std::int64_t{iSubTerrainRows} * iSubTerrainColumns; }
    /// 0 in a terrain without sub-terrains.
    int SubTerrainOfBlock(int row, int column) const;

    float fWidth = 0;
    float fLength = 0;
    float fBlockSize = 0;
    int iBlockGrid = 0; ///< cells to a block's side
    int iTotalBlocks = 0;
    int iRows = 0;
    int iColumns = 0;
    int iTextureCount = 0;
    int iMaskCount = 0;
    int iMaskCells = 0;
    int iSubTerrainNameCount = 0;
    int iSubTerrainRows = 0;
    int iSubTerrainColumns = 0;
    int iSubTerrainCells = 0;
    float fCellSize = 0;
    std::uint32_t uTextureTableOffset = 0;
    std::uint32_t uLoaderID = 0;
    std::uint32_t uLoaderSectionOffset = 0;
};
