#pragma once

#include "chart/channels/CHLChannel.h"
#include "foundation/math/VRect.h"

#include <algorithm>
#include <optional>
#include <span>

/// A block as it is shown. Its numbers are cells.
struct TRACE_BLOCK {
    int start = 0;
    int length = 0;
    VString caption = {};
    std::vector<int> icons = {}; ///< key codes
};

/// A channel as it is shown. Its blocks are in the channel's own order.
struct CTraceRow {
    VString name;
    CHLChannelKind kind = CHLChannelKind::Blank;
    CHLChannelState state = CHLChannelState::Normal;
    std::optional<int> icon = {};
    std::vector<TRACE_BLOCK> blocks = {};
};

struct TRACE_SELRECT {
    int row;
    int start;
    int length;
};

struct TRACE_HIT {
    enum class Area { Nothing, Corner, Ruler, Header, Cells };

    Area area = Area::Nothing;
    int row = 0;
    int column = 0;

    /// In a header: the state whose button was hit, or Normal on the name.
    CHLChannelState button = CHLChannelState::Normal;
    std::optional<int> blockIndex = {};
};

/// What the timeline shows, and where: a ruler with the waveform on top, and below it a row for each channel, with a
/// header on the left and a cell for each eighth of a beat.
struct CTraceGrid {
    static constexpr int kRulerHeight = 60;
    static constexpr int kHeaderWidth = 100;
    static constexpr int kRowHeight = 15;
    static constexpr int kStateButtonSize = 15;
    static constexpr int kButtonMargin = 3;

    /// The narrowest that the window lets the cells' area be.
    static constexpr int kLeastCellsWidth = kHeaderWidth;
    /// A cell is laid out no wider, so that one is always in view.
    static constexpr int kWidestCell = kLeastCellsWidth;

    struct Size {
        int width;
        int height;
    };

    /// The song's waveform, which the song owns.
    struct Envelope {
        std::span<const float> values = {};
        double samplesPerBeat = 0;
        int offset = 0; ///< the index of the first beat
    };

    /// The settings keep any width that their file gives, up to 2^31 - 1 pixels, but the grid lays out and draws at
    /// most the widest cell that it can show. Below one pixel there would be nothing to divide by.
    void SetCellWidth(int pixels) { cellWidth = std::clamp(pixels, 1, kWidestCell); }

    Size GetIdealSize() const { return {kHeaderWidth + 160 * cellWidth, kRulerHeight + 3 * kRowHeight}; }

    /// Down to whole cells and rows.
    Size SnapSize(Size wanted) const;

    int GetVisibleColumns() const { return (size.width - kHeaderWidth) / cellWidth; }
    int GetVisibleRows() const { return (size.height - kRulerHeight) / kRowHeight; }
    int ColumnFromX(int x) const { return (x - kHeaderWidth) / cellWidth + firstColumn; }
    int RowToAbsolute(int visibleRow) const { return visibleRow + firstRow; }

    /// Far outside the view the result is only somewhere outside it.
    int XOfColumn(std::int64_t column) const;
    int YOfRow(int row) const { return kRulerHeight + (row - firstRow) * kRowHeight; }
    VRect GetStateButtonRect(CHLChannelState button, int row) const;
    TRACE_HIT HitTest(int x, int y) const;

    /// Moves a shown block by about so many pixels, to a multiple of the align step within the view. Gives the cells
    /// by which it moved.
    int DragBlock(int row, int blockIndex, int pixels);
    int Align(int column) const { return column / alignStep * alignStep; }

    Size size{0, 0};
    int firstColumn = 0;
    int firstRow = 0;
    int cellWidth = 6;
    int alignStep = 4;
    int markWidth = 1;

    Envelope envelope;
    std::vector<CTraceRow> rows;
    std::vector<TRACE_SELRECT> selection;
    int playCursor = -1;
    int startMarker = 0;
    int endMarker = 999999;
};
