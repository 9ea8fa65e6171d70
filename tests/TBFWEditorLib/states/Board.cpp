/*
 * Sets up an FWView with a document, dialog and rendering parts, and drives it as a user would
 * with the mouse. Press, Move and Release add kOrigin to the point and call the view's handlers;
 * Click, Drag and the tests build on them. Time passes only through Wait, which moves a simulated
 * clock and fires the timers that are due. Glyphs are added by commands on the document, as an
 * edit would be.
 */
#include "Board.h"

#include "TBFWEditorLib/TBVUInterface/VUIDialog.h"
#include "TBFWEditorLib/commands/FWCommandAdd.h"
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"
#include "TBFWEditorLib/states/FWStateSelect.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "support/TBFWEditorLib/BareFirework.h"

void BoardHost::Wait(FWView& view, unsigned milliseconds)
{
    // The clock jumps the whole way first, so a timer due at 100 fires when the time goes from 90
    // to 500, but only once in that call.
    m_uNow += milliseconds;
    for (auto timer = m_timers.begin(); timer != m_timers.end();) {
        const unsigned id = timer->first;
        const bool due = timer->second <= m_uNow;
        // Steps on before the handler runs, since OnTimer may remove this timer and so invalidate
        // an iterator that still points at it. The id and the due time are read beforehand for the
        // same reason.
        ++timer;
        if (due)
            view.OnTimer(id);
    }
}

Board::Board()
{
    VUIDialog* const pDialog = m_host.UI().CreateDialog(FWView::kBoardDialog, 401, 300);
    m_board.Init(pDialog);
    pDialog->SetPosEx(100, 50, 0, 0);
    m_host.UI().RegisterDialog(FWView::kBoardDialog, &m_board);
    m_stream.Init(&m_host.Rig().Device(), V3DVT_SCREEN_COLOR_TEX1, 0, 0, 0, 0);
    // The view gets plain pointers to these parts, so they have to outlive it.
    m_pView = std::make_unique<FWView>(FWView::Parts{&m_doc, &m_host.UI(), &m_viewHost, &m_host.Rig().Device(),
                                                     &m_host.Rig().camera, &m_host.Rig().viewport,
                                                     m_host.Rig().engine.GetFlatCollector(), &m_stream, nullptr});
    m_host.UI().SetView(m_pView.get());
    // Comes last, because the state is constructed with a reference to the finished view.
    m_pView->SetState(std::make_unique<FWStateSelect>(*m_pView));
}

void Board::Press(int x, int y, std::uint32_t flags)
{
    m_pView->OnLButtonDown(flags, x + kOrigin.x, y + kOrigin.y);
}

void Board::Release(int x, int y, std::uint32_t flags)
{
    m_pView->OnLButtonUp(flags, x + kOrigin.x, y + kOrigin.y);
}

void Board::Move(int x, int y, std::uint32_t flags)
{
    m_pView->OnMouseMove(flags, x + kOrigin.x, y + kOrigin.y);
}

void Board::RightClick(int x, int y)
{
    m_pView->OnRButtonDown(0, x + kOrigin.x, y + kOrigin.y);
    m_pView->OnRButtonUp(0, x + kOrigin.x, y + kOrigin.y);
}

// No time passes between the two, so no timer fires while the button is down.
void Board::Click(int x, int y, std::uint32_t flags)
{
    Press(x, y, flags);
    Release(x, y, flags);
}

void Board::Drag(FWPoint from, FWPoint to, std::uint32_t flags)
{
    Press(from.x, from.y, flags);
    // Lets the hold time run out before the first move, which is what sets a drag apart from a
    // click.
    Wait(FWState::kHoldMs);
    // Stops halfway, so the view sees a move under way before the final one. Integer division
    // drops a half: from 0 to 15 gives 7.
    Move((from.x + to.x) / 2, (from.y + to.y) / 2, flags);
    Move(to.x, to.y, flags);
    Release(to.x, to.y, flags);
}

std::vector<FWGlyph*> Board::Selected() const
{
    std::vector<FWGlyph*> selected;
    // GetNextSelected returns the current entry and moves the cursor on, so the loop needs no step
    // of its own and ends when the cursor is null.
    for (FWGlyphList::SelectionPos cursor = m_glyphs.GetFirstSelected(); cursor;)
        selected.push_back(FWGlyphList::GetAt(m_glyphs.GetNextSelected(cursor)));
    return selected;
}

FWGlyph& Board::AddPoint(int x, int y)
{
    auto pPoint = std::make_unique<FWGlyphFirework>();
    pPoint->SetSquare({x - 10, y - 10, x + 10, y + 10});
    pPoint->Attach(std::make_unique<BareFirework>(), u"点");
    FWGlyph& point = *pPoint;
    // Goes through the command list and not straight into the glyph list, so the add can be
    // undone. The reference holds only as long as the glyph exists.
    m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pPoint)));
    return point;
}

FWGlyph& Board::AddSquare(int left, int top, int side)
{
    auto pSquare = std::make_unique<FWGlyphRectangle>();
    pSquare->SetRect(left, top, left + side, top + side);
    pSquare->Attach(std::make_unique<FWFireworkGraph>(), u"方");
    // Built once the rectangle is set, as the mesh is made from the shape at that moment.
    pSquare->BuildFillMesh();
    FWGlyph& square = *pSquare;
    m_doc.GetCommandList().AddCommand(std::make_unique<FWCommandAdd>(m_doc, std::move(pSquare)));
    return square;
}
