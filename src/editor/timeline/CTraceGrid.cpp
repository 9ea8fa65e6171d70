/*
 * Converts between pixels and the columns, rows and blocks of the timeline, using the grid's own
 * scroll position, cell width and size. HitTest sorts a point into corner, ruler, header or cells
 * and looks for a block there. DragBlock shifts only the drawn block and returns the distance, by
 * which the caller has to move the chart's block.
 */
#include "editor/timeline/CTraceGrid.h"

#include <algorithm>

namespace {

std::optional<int> FindBlockAt(const CTraceRow& row, int column)
{
    const auto hit = std::ranges::find_if(row.blocks, [=](const TRACE_BLOCK& block) {
        // The end is exclusive: start 8 and length 4 cover columns 8 to 11. Subtracting in 64 bits
        // avoids the overflow that start + length could have.
        return column >= block.start && std::int64_t{column} - block.start < block.length;
    });
    return hit != row.blocks.end() ? std::optional<int>(hit - row.blocks.begin()) : std::nullopt;
}

} // namespace

CTraceGrid::Size CTraceGrid::SnapSize(Size wanted) const
{
    // Cuts off the part of a cell left over beside the header: with cells of 10 pixels, 205 pixels
    // of cells become 200.
    return {wanted.width - (wanted.width - kHeaderWidth) % cellWidth,
            wanted.height - (wanted.height - kRulerHeight) % kRowHeight};
}

int CTraceGrid::XOfColumn(std::int64_t column) const
{
    constexpr std::int64_t kFarAway = 30000;
    // Calculated in 64 bits and then limited, so columns far outside the view still give a usable
    // coordinate.
    return static_cast<int>(std::clamp(kHeaderWidth + (column - firstColumn) * cellWidth, -kFarAway, kFarAway));
}

VRect CTraceGrid::GetStateButtonRect(CHLChannelState button, int row) const
{
    const int left = kButtonMargin + (button == CHLChannelState::Mute ? kStateButtonSize + kButtonMargin : 0);
    const int top = YOfRow(row) + (kRowHeight - kStateButtonSize) / 2;
    return {left, top, left + kStateButtonSize, top + kStateButtonSize};
}

TRACE_HIT CTraceGrid::HitTest(int x, int y) const
{
    using enum TRACE_HIT::Area;
    if (!VRect{0, 0, size.width, size.height}.Contains(x, y))
        return {};
    if (y < kRulerHeight)
        return x < kHeaderWidth ? TRACE_HIT{Corner} : TRACE_HIT{Ruler, 0, ColumnFromX(x)};

    const int row = RowToAbsolute((y - kRulerHeight) / kRowHeight);
    if (x < kHeaderWidth) {
        for (const CHLChannelState button : {CHLChannelState::Solo, CHLChannelState::Mute}) {
            if (GetStateButtonRect(button, row).Contains(x, y))
                return {Header, row, 0, button};
        }
        return {Header, row};
    }

    TRACE_HIT hit{Cells, row, ColumnFromX(x)};
    // A point below the last row is still a hit on cells, only without a block.
    if (row < std::ssize(rows))
        hit.blockIndex = FindBlockAt(rows[row], hit.column);
    return hit;
}

int CTraceGrid::DragBlock(int row, int blockIndex, int pixels)
{
    if (row >= std::ssize(rows) || blockIndex >= std::ssize(rows[row].blocks))
        return 0;

    int& start = rows[row].blocks[blockIndex].start;
    // Rounds a forward drag to the nearest cell: at 10 pixels per cell, 14 give 1 and 15 give 2.
    const int wanted = start + static_cast<int>(static_cast<float>(pixels) / static_cast<float>(cellWidth) + 0.5f);
    const int lastColumn = firstColumn + std::max(GetVisibleColumns() - 1, 0);
    // The target is limited to the visible columns and then aligned, so the result can differ from
    // the distance asked for, or be 0.
    const int moved = Align(std::clamp(wanted, firstColumn, lastColumn)) - start;
    start += moved;
    return moved;
}
