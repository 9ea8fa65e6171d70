#pragma once

/// A texture that is a grid of pictures, shown in turn, row by row.
struct V3DTexGrid {
    int iRows = 1;
    int iColumns = 1;
    int iInterval = 1;  ///< ticks for each cell
    bool bLoop = false; ///< else it stays on the last cell
    int iRow = 0;
    int iColumn = 0;

    void Rewind() { iRow = iColumn = 0; }

    void Tick(int iTick)
    {
        if (iTick <= 0 || iTick % iInterval != 0)
            return;
        if (iColumn + 1 < iColumns) {
            ++iColumn;
        } else if (iRow + 1 < iRows) {
            ++iRow;
            iColumn = 0;
        } else if (bLoop) {
            Rewind();
        }
    }

    /// Takes a vertex's coordinates from the whole texture into the current cell.
    template <class Vertex>
    void MapToCell(Vertex& vertex) const
    {
        vertex.u = (static_cast<float>(iColumn) + vertex.u) / static_cast<float>(iColumns);
        vertex.v = (static_cast<float>(iRow) + vertex.v) / static_cast<float>(iRows);
    }
};
