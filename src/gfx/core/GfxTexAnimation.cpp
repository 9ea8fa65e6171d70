/*
 * Works out which part of a texture shows: UpdateSteps sets the size of a cell, Tick moves the
 * offset, and Map combines the two.
 */
#include "gfx/core/GfxTexAnimation.h"

#include "gfx/core/GfxMath.h"

#include <algorithm>

void GfxTexAnimation::UpdateSteps()
{
    m_bActive = bTileMode || iRows > 1 || iColumns > 1;
    // With 4 columns, tile mode spans 4 repeats of the texture, while a grid shows a quarter of
    // it.
    if (bTileMode)
        m_step = {static_cast<float>(iColumns), static_cast<float>(iRows)};
    else
        m_step = {1.0f / static_cast<float>(std::max(iColumns, 1)), 1.0f / static_cast<float>(std::max(iRows, 1))};
    if (!m_bActive)
        Restart();
}

void GfxTexAnimation::Restart()
{
    m_offset = {};
    m_dwCellTime = 0;
    m_iRow = m_iColumn = 0;
}

void GfxTexAnimation::Tick(std::uint32_t elapsedMs)
{
    if (bTileMode) {
        const float seconds = static_cast<float>(elapsedMs) * kGfxSecondsPerMs;
        m_offset.u += seconds * speed.u;
        m_offset.v += seconds * speed.v;
        return;
    }
    if (!m_bActive || (m_dwCellTime += elapsedMs) < dwIntervalMs)
        return;

    // The rest is carried over: two ticks of 30 ms at an interval of 50 move one cell and leave
    // 10.
    m_dwCellTime -= dwIntervalMs;
    if (++m_iColumn >= iColumns) {
        m_iColumn = 0;
        m_iRow = m_iRow + 1 < iRows ? m_iRow + 1 : 0;
    }
    m_offset = {static_cast<float>(m_iColumn) * m_step.u, static_cast<float>(m_iRow) * m_step.v};
}
