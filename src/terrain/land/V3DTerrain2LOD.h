#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// The index lists that all blocks of one grid share. Vertices are renumbered so that each level of detail uses a
/// prefix of a block's array; an edge that borders a coarser block has a list that skips vertices as that block does.
class V3DTerrain2LOD {
public:
    enum Part { kLeft, kTop, kRight, kBottom, kInterior, kPartCount };
    static constexpr int kSideCount = 4;
    static constexpr int kCoarsest = 1;
    static constexpr int kFinest = 3;

    using Indices = std::span<const std::uint16_t>;
    /// Two clockwise triangles.
    using Cell = std::array<std::uint16_t, 6>;

    static bool IsValidGrid(int grid);
    /// The triangles of the cell with these corners. A flipped one is split from top right to bottom left.
    static Cell SplitCell(int topLeft, int topRight, int bottomLeft, int bottomRight, bool bFlipped);

    /// `grid` is the number of cells to a block's side.
    bool Init(int grid);

    /// `difference` is how many levels coarser the neighbour is. Empty when there is no such list. Unless `bMapped`,
    /// the indices count the grid row by row.
    Indices GetIndices(int level, Part part, int difference, bool bMapped = true) const;
    int GetVertexCount(int level) const;
    /// Where a vertex of the grid lies in a block's array.
    int MapVertex(int row, int column) const { return m_aIndexMap[GridIndex(row, column)]; }
    const Cell& GetCell(int row, int column) const { return m_aCells[row * m_iGrid + column]; }
    /// The diagonals of all four corner cells point at the middle, so that the edges can be exchanged one by one.
    bool IsFlipped(int row, int column) const;

    int GetBlockGrid() const { return m_iGrid; }
    int GetRefCount() const { return m_iRefCount; }
    void AddRef() { ++m_iRefCount; }

private:
    using List = std::vector<std::uint16_t>;
    struct Lists {
        List aGrid;
        List aMapped;
    };

    int GridIndex(int row, int column) const { return row * (m_iGrid + 1) + column; }
    int EdgeIndex(Part side, int along, int depth) const;
    Cell CellAt(int row, int column, int step, bool bFlipped = false) const;
    void CreateIndexMaps();
    void CreateIndices(int level);
    void CreateGrids();
    List CreateInterior(int step) const;
    List CreateEdge(Part side, int step) const;
    List CreateStitchedEdge(Part side, int segment) const;
    Lists CreateMappedIndices(List indices) const;

    int m_iGrid = 0;
    int m_iRefCount = 1;
    List m_aIndexMap;
    std::vector<Cell> m_aCells;
    Lists m_aLists[kFinest][kPartCount][kFinest]; ///< by level, part and difference
};
