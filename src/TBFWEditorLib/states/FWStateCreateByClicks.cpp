/*
 * Tracks the mouse between clicks and decides at the end whether the shape is kept. The anchors
 * are read back from the glyph's handles, so a derived state only has to add handles and no second
 * count can drift from them.
 */
#include "TBFWEditorLib/states/FWStateCreateByClicks.h"

#include "TBFWEditorLib/glyphs/FWGlyph.h"

FWStateCreateByClicks::FWStateCreateByClicks(FWView& view, std::unique_ptr<FWGlyph> pGlyph, const Anchors& anchors)
    : FWStateCreate(view, std::move(pGlyph)), m_anchors(anchors)
{
}

int FWStateCreateByClicks::AnchorCount() const
{
    return m_pGlyph->GetHandleCount() / m_anchors.iHandlesPerAnchor;
}

FWPoint FWStateCreateByClicks::AnchorPoint(int anchor) const
{
    // With first anchor 2 and 3 handles to an anchor, anchor 1 is handle 2 + 1 × 3 = 5.
    return m_pGlyph->GetHandlePoint(m_anchors.iFirstAnchor + anchor * m_anchors.iHandlesPerAnchor);
}

void FWStateCreateByClicks::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bHeld && AnchorCount() > 0)
        m_current = {x, y};
}

void FWStateCreateByClicks::OnRButtonClick(std::uint32_t /*flags*/, int /*x*/, int /*y*/)
{
    Finish();
}

bool FWStateCreateByClicks::OnKeyDown(unsigned key, unsigned /*repeatCount*/, unsigned /*flags*/)
{
    if (key == kEnterKey)
        Finish();
    else if (key == kEscapeKey)
        Abandon();
    else
        return false;
    // Also reached after Finish or Abandon has replaced this state, so no member may be used here.
    return true;
}

void FWStateCreateByClicks::Finish()
{
    if (AnchorCount() < m_anchors.iLeast) {
        Abandon();
        return;
    }
    Complete();
    HandOver();
}

void FWStateCreateByClicks::DrawLines() const
{
    const int count = AnchorCount();
    if (count > 0) {
        DrawLine(AnchorPoint(count - 1), m_current, kRubberLine);
        DrawLine(m_current, AnchorPoint(0), kRubberLine);
    }
    if (count == 2)
        DrawLine(AnchorPoint(0), AnchorPoint(1), kShapeLine);
}
