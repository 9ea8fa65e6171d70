/*
 * Collects the clicked points and gives the whole list to the polygon glyph at each click, then
 * rebuilds the fill. Draw shows the glyph over the board, with the rubber lines last.
 */
#include "TBFWEditorLib/states/FWStateCreatePolygon.h"

#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

constexpr int kLeastVertices = 3;

} // namespace

constinit const FWRuntimeClass FWStateCreatePolygon::kRuntimeClass{"FWStateCreatePolygon", nullptr,
                                                                   &FWState::kRuntimeClass};

// The base has already taken pPolygon, so m_polygon is bound through m_pGlyph. Each vertex is one
// handle, counted from 1.
FWStateCreatePolygon::FWStateCreatePolygon(FWView& view, std::unique_ptr<FWGlyphPolygon> pPolygon)
    : FWStateCreateByClicks(view, std::move(pPolygon), {1, 1, kLeastVertices}),
      m_polygon(static_cast<FWGlyphPolygon&>(*m_pGlyph))
{
}

void FWStateCreatePolygon::OnLButtonClick(std::uint32_t /*flags*/, int x, int y)
{
    m_aPoints.Add({x, y});
    m_polygon.SetPoints(m_aPoints);
    m_polygon.BuildFillMesh();
    m_current = {x, y};
}

void FWStateCreatePolygon::Draw()
{
    FWState::Draw();
    m_polygon.Render(GetView());
    DrawLines();
}
