/*
 * Centres the text glyph on the clicked point, builds its fill and hands it over.
 */
#include "TBFWEditorLib/states/FWStateCreateText.h"

#include "TBFWEditorLib/graph/FWGlyphText.h"

constinit const FWRuntimeClass FWStateCreateText::kRuntimeClass{"FWStateCreateText", nullptr, &FWState::kRuntimeClass};

FWStateCreateText::FWStateCreateText(FWView& view, std::unique_ptr<FWGlyphText> pText)
    : FWStateCreate(view, std::move(pText))
{
}

void FWStateCreateText::OnLButtonClick(std::uint32_t /*flags*/, int x, int y)
{
    m_pGlyph->MoveCenterTo(x, y);
    // Built after the move, because the fill is in board coordinates.
    m_pGlyph->BuildFillMesh();
    HandOver();
}
