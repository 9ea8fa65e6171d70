/*
 * Draws one frame of the timeline from a CTraceGrid, which it only reads. Later painting covers
 * earlier painting, so the order counts: background, ruler, rows, selection, the two markers, and
 * the play cursor on top. Positions come from the grid's own conversions, and what is drawn is
 * limited to the columns and rows in view. Nothing is kept between frames.
 */
#include "editor/timeline/TracePainter.h"

#include "editor/art/Icons.h"
#include "editor/art/Waveform.h"
#include "editor/timeline/CTraceGrid.h"
#include "filedialog/QtText.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kRulerHeight = CTraceGrid::kRulerHeight;
constexpr int kHeaderWidth = CTraceGrid::kHeaderWidth;
constexpr int kRowHeight = CTraceGrid::kRowHeight;
// Leaves one pixel above and below in a row of 15.
constexpr int kIconSize = 13;
constexpr int kFontPixels = 12;
constexpr int kArrowSize = 10;

constexpr QColor kFace(236, 236, 240);
constexpr QColor kShadow(160, 160, 168);
constexpr QColor kWaveform(50, 50, 100);
constexpr QColor kCellLine(200, 200, 200);
constexpr QColor kBeatLine(128, 128, 128);
constexpr QColor kSelection(200, 0, 0);
constexpr QColor kStartMarker(255, 128, 64);
constexpr QColor kEndMarker(0, 255, 0);
constexpr QColor kPlayCursor(255, 0, 0);
constexpr QColor kSoloOn(255, 200, 40);
constexpr QColor kMuteOn(240, 110, 100);

/// The hue of each channel kind.
constexpr int kHues[kChannelKindCount] = {28, 55, 120, 290, 175, 340, 215};

// Hue and brightness stay the same for a kind, and only the saturation differs: 12 behind the
// cells, 55 in the header, 105 for blocks.
QColor TintOf(const CTraceRow& row, int saturation)
{
    return QColor::fromHsv(kHues[static_cast<int>(row.kind)], saturation, 250);
}

class TracePainter {
public:
    TracePainter(QPainter& painter, const CTraceGrid& grid) : m_painter(painter), m_grid(grid) {}

    void Paint()
    {
        QFont font = m_painter.font();
        font.setPixelSize(kFontPixels);
        m_painter.setFont(font);
        m_painter.fillRect(0, 0, Width(), m_grid.size.height, kFace);

        PaintRuler();
        // One row more than fit whole, so that a row cut by the bottom edge is drawn too. A height
        // of 112 holds 3 whole rows, and up to 4 are painted.
        const int endRow = std::min<int>(m_grid.rows.size(), m_grid.firstRow + m_grid.GetVisibleRows() + 1);
        for (int row = m_grid.firstRow; row < endRow; ++row)
            PaintRow(row);
        PaintSelection();
        // A negative start marker is not drawn. The end marker has no such test; one far to the
        // right shows as a flag at the right edge.
        if (m_grid.startMarker >= 0)
            PaintMarker(m_grid.startMarker, kStartMarker, 0, kArrowSize);
        PaintMarker(m_grid.endMarker, kEndMarker, kRulerHeight - 1, -kArrowSize);
        // A cursor of -1 is never in view as long as the first column is not negative.
        if (IsInView(m_grid.playCursor))
            Upright(m_grid.XOfColumn(m_grid.playCursor), 0, m_grid.size.height, kPlayCursor);
    }

private:
    int Width() const { return m_grid.size.width; }
    // Counts whole columns only: with 963 pixels of cells at 6 each it is 160 past the first, and
    // the last 3 pixels get no lines.
    int EndColumn() const { return m_grid.firstColumn + m_grid.GetVisibleColumns(); }
    bool IsInView(int column) const { return column >= m_grid.firstColumn && column < EndColumn(); }

    // The far end is left out.
    void Upright(int x, int top, int bottom, const QColor& color)
    {
        m_painter.fillRect(x, top, 1, bottom - top, color);
    }
    void Across(int left, int right, int y, const QColor& color)
    {
        m_painter.fillRect(left, y, right - left, 1, color);
    }

    // Three fills, each over part of the last, leave a light edge at the left and top and a dark
    // one at the right and bottom.
    void Button(const QRect& area, const QColor& face)
    {
        m_painter.fillRect(area, face.darker(150));
        m_painter.fillRect(area.adjusted(0, 0, -1, -1), face.lighter(115));
        m_painter.fillRect(area.adjusted(1, 1, -1, -1), face);
    }

    void Text(const QRect& area, int flags, const QString& text)
    {
        m_painter.setPen(Qt::black);
        m_painter.drawText(area, flags | Qt::TextSingleLine, text);
    }

    void PaintRuler()
    {
        Button({0, 0, kHeaderWidth / 2, kRulerHeight}, kFace);
        Button({kHeaderWidth / 2, 0, kHeaderWidth / 2, kRulerHeight}, kFace);
        const QRect band(kHeaderWidth, 0, Width() - kHeaderWidth, kRulerHeight);
        Button(band, kFace);

        const CTraceGrid::Envelope& envelope = m_grid.envelope;
        const double samplesPerCell = envelope.samplesPerBeat / kCellsPerBeat;
        // With 4800 samples per beat, 8 cells to a beat, an offset of 100, first column 16 and
        // cells of 6 pixels, a cell has 600 samples, drawing starts at sample 9700 and a pixel
        // covers 100.
        PaintWaveform(m_painter, band, envelope.values, envelope.offset + m_grid.firstColumn * samplesPerCell,
                      samplesPerCell / m_grid.cellWidth, kWaveform);

        for (int column = m_grid.firstColumn; column < EndColumn(); ++column) {
            const int x = m_grid.XOfColumn(column);
            if (column % kCellsPerBeat == 0) {
                Upright(x, 2, kRulerHeight - 2, kShadow);
                // The rectangle has no width and only anchors the number; TextDontClip lets it run
                // on to the right.
                Text({x + 2, 0, 0, kRulerHeight - 2}, Qt::AlignBottom | Qt::TextDontClip,
                     QString::number(column / kCellsPerBeat));
            } else {
                Upright(x, 2, 4, kShadow);
                Upright(x, kRulerHeight - 4, kRulerHeight - 2, kShadow);
            }
        }
        Across(kHeaderWidth, m_grid.XOfColumn(EndColumn()), kRulerHeight / 2, kShadow);
    }

    void PaintRow(int index)
    {
        const CTraceRow& row = m_grid.rows[index];
        const int y = m_grid.YOfRow(index);
        m_painter.fillRect(kHeaderWidth, y, Width() - kHeaderWidth, kRowHeight, TintOf(row, 12));
        for (int column = m_grid.firstColumn; column < EndColumn(); ++column)
            Upright(m_grid.XOfColumn(column), y, y + kRowHeight, column % kCellsPerBeat == 0 ? kBeatLine : kCellLine);

        for (const TRACE_BLOCK& block : row.blocks) {
            // A block that ends where the view begins is left out: with first column 16, start 10
            // and length 6 is skipped, length 7 is drawn. The 64-bit sum cannot overflow.
            if (block.start < EndColumn() && std::int64_t{block.start} + block.length > m_grid.firstColumn)
                PaintBlock(block, y, TintOf(row, 105));
        }
        // Comes after the blocks, because one that starts left of the view reaches into the
        // header's area and has to be covered.
        PaintHeader(index);
        Across(0, Width(), y + kRowHeight - 1, kShadow);
    }

    // `right` is the first pixel past the block, and the one before it is the dark edge, so
    // contents end at right - 1.
    void PaintBlock(const TRACE_BLOCK& block, int y, const QColor& color)
    {
        const int left = m_grid.XOfColumn(block.start);
        const int right = m_grid.XOfColumn(std::int64_t{block.start} + block.length);
        Button({left, y, right - left, kRowHeight}, color);

        int x = left + 1;
        for (const int icon : block.icons) {
            // The last icon is cropped, not scaled. In a block 24 pixels wide the first icon gets
            // 13 pixels, the second 9 and a third none. `x` moves on even then, which also rules
            // out the caption.
            const int width = std::min(kIconSize, right - 1 - x);
            if (width > 0)
                m_painter.drawPixmap(x, y + 1, KeyPixmap(icon, kIconSize), 0, 0, width, kIconSize);
            x += kIconSize;
        }
        if (x < right - 1 && !block.caption.IsEmpty())
            Caption({x, y + 1, right - 1 - x, kRowHeight - 2}, ToQString(block.caption));
    }

    // Centring the line box would put the descenders, and so the underscores of action names, under the row's edge.
    void Caption(const QRect& inside, const QString& text)
    {
        // QRect::bottom() is the last row inside, hence the 1. The lowest descender then ends at
        // the edge.
        const int baseline = inside.bottom() + 1 - QFontMetrics(m_painter.font()).descent();
        // Restoring takes the clip off again, which would otherwise cut all later painting.
        m_painter.save();
        m_painter.setClipRect(inside);
        m_painter.setPen(Qt::black);
        m_painter.drawText(inside.left(), baseline, text);
        m_painter.restore();
    }

    void PaintHeader(int index)
    {
        const CTraceRow& row = m_grid.rows[index];
        const int y = m_grid.YOfRow(index);
        m_painter.fillRect(0, y, kHeaderWidth, kRowHeight, TintOf(row, 55));

        // With an icon the name's area ends at 86 instead of 100, and the icon takes 86 to 98.
        const int nameEnd = kHeaderWidth - (row.icon ? kIconSize + 1 : 0);
        if (row.icon)
            m_painter.drawPixmap(nameEnd, y + 1, KeyPixmap(*row.icon, kIconSize));
        Text({0, y, nameEnd - 2, kRowHeight}, Qt::AlignRight | Qt::AlignVCenter, ToQString(row.name));
        // The buttons follow the name, so a long name cannot cover them.
        PaintStateButton(index, CHLChannelState::Solo, "S", kSoloOn);
        PaintStateButton(index, CHLChannelState::Mute, "M", kMuteOn);
    }

    void PaintStateButton(int row, CHLChannelState state, const QString& letter, const QColor& on)
    {
        const VRect place = m_grid.GetStateButtonRect(state, row);
        const QRect area(place.left, place.top, place.Width(), place.Height());
        // A row has a single state, so at most one of its two buttons is lit.
        Button(area, m_grid.rows[row].state == state ? on : kFace);
        Text(area, Qt::AlignCenter, letter);
    }

    void PaintSelection()
    {
        m_painter.setPen(QPen(kSelection, 1, Qt::DotLine));
        m_painter.setBrush(Qt::NoBrush);
        for (const TRACE_SELRECT& frame : m_grid.selection) {
            // The left side is held at the header's edge. The right may go one pixel past the
            // view, so a frame that continues there shows no closing line.
            const int left = std::max(m_grid.XOfColumn(frame.start), kHeaderWidth);
            const int right = std::min(m_grid.XOfColumn(std::int64_t{frame.start} + frame.length), Width() + 1);
            // A row above the view would put its frame over the ruler. The 1 is taken off because
            // drawRect with a one-pixel pen covers one pixel more than the size it is given.
            if (frame.row >= m_grid.firstRow && left < right)
                m_painter.drawRect(left, m_grid.YOfRow(frame.row), right - left - 1, kRowHeight - 1);
        }
    }

    /// A line through the ruler; for a marker out of view, at that edge and with a flag on its end at `flagY`.
    void PaintMarker(int column, const QColor& color, int flagY, int flagHeight)
    {
        // A marker on the first column itself counts as before the view, so it gets the flag too.
        const bool before = column <= m_grid.firstColumn;
        const bool inView = !before && IsInView(column);
        const int x = inView ? m_grid.XOfColumn(column) : before ? kHeaderWidth : Width() - 1;
        Upright(x, 0, kRulerHeight, color);
        if (inView)
            return;

        // Two strokes that form a triangle with the marker's line, pointing into the view. The
        // start marker at the left edge gives (100, 10), (110, 0), (100, 0).
        const QPoint flag[] = {{x, flagY + flagHeight}, {x + (before ? kArrowSize : -kArrowSize), flagY}, {x, flagY}};
        m_painter.setPen(color);
        m_painter.drawPolyline(flag, std::size(flag));
    }

    QPainter& m_painter;
    const CTraceGrid& m_grid;
};

} // namespace

// The painter's font, pen and brush are not put back afterwards.
void PaintTraceGrid(QPainter& painter, const CTraceGrid& grid)
{
    TracePainter(painter, grid).Paint();
}
