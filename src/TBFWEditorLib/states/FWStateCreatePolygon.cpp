#include "TBFWEditorLib/states/FWStateCreatePolygon.h"

#include "TBFWEditorLib/graph/FWGlyphPolygon.h"
#include "TBFWEditorLib/view/FWView.h"

namespace {

constexpr int kLeastVertices = 3;

} // namespace

constinit const FWRuntimeClass FWStateCreatePolygon::kRuntimeClass{"FWStateCreatePolygon", nullptr,
                                                                   &FWState::kRuntimeClass};

FWStateCreatePolygon::FWStateCreatePolygon(FWView& view, std::unique_ptr<FWGlyphPolygon> pPolygon)
    : FWStateCreate(view, std::move(pPolygon)), m_polygon(static_cast<FWGlyphPolygon&>(*m_pGlyph))
{
}

void FWStateCreatePolygon::OnMouseMove(std::uint32_t /*flags*/, int x, int y)
{
    if (!m_bHeld && !m_aPoints.IsEmpty())
        m_current = {x, y};
}

void FWStateCreatePolygon::OnLButtonClick(std::uint32_t /*flags*/, int x, int y)
{
    m_aPoints.Add({x, y});
    m_polygon.SetPoints(m_aPoints);
    m_polygon.BuildFillMesh();
    m_current = {x, y};
}

void FWStateCreatePolygon::OnRButtonClick(std::uint32_t /*flags*/, int /*x*/, int /*y*/)
{
    Finish();
}

bool FWStateCreatePolygon::OnKeyDown(unsigned key, unsigned /*repeatCount*/, unsigned /*flags*/)
{
    if (key == kEnterKey)
        Finish();
    else if (key == kEscapeKey)
        Abandon();
    else
        return false;
    return true;
}

void FWStateCreatePolygon::Finish()
{
    if (m_polygon.GetHandleCount() >= kLeastVertices)
        HandOver();
    else
        Abandon();
}

void FWStateCreatePolygon::Draw()
{
    FWState::Draw();
    m_polygon.Render(GetView());
    if (!m_aPoints.IsEmpty()) {
        DrawLine(m_aPoints[m_aPoints.GetSize() - 1], m_current, kRubberLine);
        DrawLine(m_current, m_aPoints[0], kRubberLine);
    }
    if (m_aPoints.GetSize() == 2)
        DrawLine(m_polygon.GetHandlePoint(1), m_polygon.GetHandlePoint(2), kShapeLine);
}
