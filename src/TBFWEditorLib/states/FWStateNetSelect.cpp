/*
 * Selects by a band stretched from the press point. Moves only refresh the drawn rectangle; the
 * release spans the band afresh from its own point, toggles the glyphs whose centres lie in it and
 * ends the state through Finish. No command is recorded here.
 */
#include "TBFWEditorLib/states/FWStateNetSelect.h"

#include "TBFWEditorLib/glyphs/FWDoc.h"
#include "TBFWEditorLib/glyphs/FWGlyphList.h"
#include "TBFWEditorLib/view/FWDraw.h"
#include "TBFWEditorLib/view/FWView.h"

#include <algorithm>

constinit const FWRuntimeClass FWStateNetSelect::kRuntimeClass{"FWStateNetSelect", nullptr, &FWState::kRuntimeClass};

FWStateNetSelect::FWStateNetSelect(FWView& view, int x, int y) : FWStateDrag(view), m_anchor{x, y} {}

VRect FWStateNetSelect::SpanTo(int x, int y) const
{
    // Sorts the corners, so a drag in any direction gives a proper rectangle: from (10, 40) to (4,
    // 60) it is {4, 40, 10, 60}.
    return {std::min(m_anchor.x, x), std::min(m_anchor.y, y), std::max(m_anchor.x, x), std::max(m_anchor.y, y)};
}

void FWStateNetSelect::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    m_rect = SpanTo(x, y);
}

void FWStateNetSelect::OnLButtonUp(std::uint32_t /*flags*/, int x, int y)
{
    const VRect band = SpanTo(x, y);
    FWGlyphList& glyphs = GetDoc().GetGlyphList();
    for (FWGlyphPos position = glyphs.GetGlyphs().GetTailPosition(); position; position = position->pPrev) {
        const FWPoint centre = FWGlyphList::GetAt(position)->GetCenter();
        if (band.Contains(centre.x, centre.y))
            glyphs.ToggleSelect(position);
    }
    Finish();
}

void FWStateNetSelect::Draw()
{
    const VRect rect = GetView().BoardToWindow(m_rect);
    FWDrawRect(GetView().GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kBandFill, true, kBandFill, false);
    FWDrawRect(GetView().GetDrawer(), rect.left, rect.top, rect.right, rect.bottom, kBandEdge, false, kBandEdge, false);
    FWState::Draw();
}
