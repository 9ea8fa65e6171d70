/*
 * Gives the rectangle's outline and its hit test, each in two forms: through m_turnedCorners while
 * the base keeps them, else straight from m_rect. Both read what UpdateShape left behind, so after
 * a change of the rectangle or the angle they are right only once it has run.
 */
#include "TBFWEditorLib/graph/FWGlyphRectangle.h"

#include "TBFWEditorLib/graph/FWPointOutline.h"
#include "TBFWEditorLib/graph/FWRegion.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

constinit const FWRuntimeClass FWGlyphRectangle::kRuntimeClass{"FWGlyphRectangle", &FWNewObject<FWGlyphRectangle>,
                                                               &FWGlyphRectBase::kRuntimeClass};

std::unique_ptr<CharOutline> FWGlyphRectangle::CreateOutline() const
{
    if (m_turnedCorners)
        return FWOutlineThrough(*m_turnedCorners);
    const FWPoint corners[] = {{m_rect.left, m_rect.top},
                               {m_rect.left, m_rect.bottom},
                               {m_rect.right, m_rect.bottom},
                               {m_rect.right, m_rect.top}};
    return FWOutlineThrough(corners);
}

bool FWGlyphRectangle::HitTest(const FWPoint& point) const
{
    if (m_turnedCorners)
        return FWPolygonContains(*m_turnedCorners, FWFillRule::Winding, point.x, point.y);
    return m_rect.Contains(point.x, point.y);
}
