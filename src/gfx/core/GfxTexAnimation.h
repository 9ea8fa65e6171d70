#pragma once

#include <cstdint>

struct GfxTexCoord {
    float u = 0.0f;
    float v = 0.0f;
};

/// The part of its texture that an element shows: one cell after another of a grid or, in tile mode, the texture
/// repeated and scrolling.
class GfxTexAnimation {
public:
    int iRows = 1;
    int iColumns = 1;
    std::uint32_t dwIntervalMs = 50;
    bool bTileMode = false;
    GfxTexCoord speed; ///< of the scrolling, per second
    bool bUReverse = false;
    bool bVReverse = false;
    bool bUVExchange = false;

    /// After a change of the rows, the columns or the mode.
    void UpdateSteps();
    void Restart();
    /// Moves on by one cell at most.
    void Tick(std::uint32_t elapsedMs);

    bool IsActive() const { return m_bActive; }
    /// The corner of the present cell.
    const GfxTexCoord& GetOffset() const { return m_offset; }
    /// The size of a cell.
    const GfxTexCoord& GetStep() const { return m_step; }

    /// The coordinates of the point (s, t), each from 0 to 1, of the present cell: reversed and exchanged as set.
    GfxTexCoord Map(float s, float t) const { return Map(s, t, m_offset); }
    /// The same for the cell at another offset.
    GfxTexCoord Map(float s, float t, const GfxTexCoord& offset) const
    {
        const float u = offset.u + (bUReverse ? 1.0f - s : s) * m_step.u;
        const float v = offset.v + (bVReverse ? 1.0f - t : t) * m_step.v;
        return bUVExchange ? GfxTexCoord{v, u} : GfxTexCoord{u, v};
    }

private:
    bool m_bActive = false;
    GfxTexCoord m_offset;
    GfxTexCoord m_step{1.0f, 1.0f};
    std::uint32_t m_dwCellTime = 0;
    int m_iRow = 0;
    int m_iColumn = 0;
};
