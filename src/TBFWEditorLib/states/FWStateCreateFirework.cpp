/*
 * Turns one click into a firework glyph: a square around the point is fitted into the board, set
 * on the glyph, and the glyph is handed over.
 */
#include "TBFWEditorLib/states/FWStateCreateFirework.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/glyphs/FWGlyphFirework.h"
#include "TBFWEditorLib/view/FWView.h"

constinit const FWRuntimeClass FWStateCreateFirework::kRuntimeClass{"FWStateCreateFirework", nullptr,
                                                                    &FWState::kRuntimeClass};

FWStateCreateFirework::FWStateCreateFirework(FWView& view, std::unique_ptr<FWGlyphFirework> pPoint)
    : FWStateCreate(view, std::move(pPoint))
{
}

void FWStateCreateFirework::OnLButtonClick(std::uint32_t /*flags*/, int x, int y)
{
    VRect square{x - kReach, y - kReach, x + kReach, y + kReach};
    // A click at (100, 50) gives 90, 40 to 110, 60. Near an edge the square is shifted, so the
    // click need not be its middle.
    ClampRectInside(square, GetView().GetBoardArea());
    static_cast<FWGlyphFirework&>(*m_pGlyph).SetSquare(square);
    HandOver();
}
