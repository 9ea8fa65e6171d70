/*
 * Drags the selected glyphs as one block and records the drag as a single move command. The
 * constructor stores the glyphs, their centres and the selection's rectangle; moves and the
 * release work out their offset from these.
 */
#include "TBFWEditorLib/states/FWStateMove.h"

#include "TBFWEditorLib/commands/FWCommandList.h"
#include "TBFWEditorLib/commands/FWCommandMove.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWStateMove::kRuntimeClass{"FWStateMove", nullptr, &FWState::kRuntimeClass};

FWStateMove::FWStateMove(FWView& view, int x, int y) : FWStateDrag(view), m_press{x, y}
{
    const FWGlyphList& glyphs = GetDoc().GetGlyphList();
    for (FWGlyphList::SelectionPos cursor = glyphs.GetFirstSelected(); cursor;) {
        FWGlyph* const pGlyph = FWGlyphList::GetAt(glyphs.GetNextSelected(cursor));
        m_aGlyphs.push_back(pGlyph);
        m_aStartCentres.push_back(pGlyph->GetCenter());
    }
    m_startRect = glyphs.GetSelectionRect();
}

// The joint rectangle is clamped, not each glyph, so the glyphs keep their distances. With the
// selection at x 10 to 30, the board starting at 0 and the mouse 20 to the left, -10 to 10 becomes
// 0 to 20 and the offset is -10.
FWPoint FWStateMove::OffsetFor(int x, int y) const
{
    const int dx = x - m_press.x;
    const int dy = y - m_press.y;
    VRect moved{m_startRect.left + dx, m_startRect.top + dy, m_startRect.right + dx, m_startRect.bottom + dy};
    ClampRectInside(moved, GetView().GetBoardArea());
    return {moved.left - m_startRect.left, moved.top - m_startRect.top};
}

void FWStateMove::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    const FWPoint offset = OffsetFor(x, y);
    for (std::size_t i = 0; i < m_aGlyphs.size(); ++i) {
        // Counted from the start centre, not the current one, so offsets do not add up from move
        // to move.
        m_aGlyphs[i]->MoveCenterTo(m_aStartCentres[i].x + offset.x, m_aStartCentres[i].y + offset.y);
        // The fill is in board coordinates, and follows.
        m_aGlyphs[i]->BuildFillMesh();
    }
}

void FWStateMove::OnLButtonUp(std::uint32_t /*flags*/, int x, int y)
{
    Finish(x, y);
}

void FWStateMove::Finish(int x, int y)
{
    // Worked out again, as the release may be at another point than the last move.
    const FWPoint offset = OffsetFor(x, y);
    std::vector<FWPoint> ends;
    for (const FWPoint& start : m_aStartCentres)
        ends.push_back({start.x + offset.x, start.y + offset.y});
    // Must come before the base's Finish, which replaces this state and the vectors it holds.
    GetDoc().GetCommandList().AddCommand(std::make_unique<FWCommandMove>(m_aGlyphs, m_aStartCentres, ends));
    FWStateDrag::Finish();
}
