/*
 * Traces the ellipse as whole-pixel points and keeps a second, turned set for when it has an
 * angle. UpdateShape refreshes both in a fixed order: the base class first, then the trace, then
 * the turn, which reads the traced points. The outline is built from whichever set GetPoints
 * selects.
 */
#include "TBFWEditorLib/graph/FWGlyphEllipse.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/graph/FWPointOutline.h"
#include "TBFWEditorLib/graph/FWRegion.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "foundation/math/VRounding.h"

#include <cmath>

namespace {

constexpr int kQuarter = FWGlyphEllipse::kPointCount / 4;
constexpr int kHalf = FWGlyphEllipse::kPointCount / 2;
/// 2π / 500.
constexpr float kStep = 0.012566371f;
constexpr float kOutlineCosLimit = 0.9f;

} // namespace

constinit const FWRuntimeClass FWGlyphEllipse::kRuntimeClass{"FWGlyphEllipse", &FWNewObject<FWGlyphEllipse>,
                                                             &FWGlyphRectBase::kRuntimeClass};

std::unique_ptr<CharOutline> FWGlyphEllipse::CreateOutline() const
{
    std::unique_ptr<CharOutline> pOutline = FWOutlineThrough(GetPoints());
    pOutline->Simplify(kOutlineCosLimit, 0.0f);
    return pOutline;
}

bool FWGlyphEllipse::HitTest(const FWPoint& point) const
{
    // A turned ellipse no longer fits its rectangle, so the traced polygon is tested instead.
    if (IsRotated())
        return FWPolygonContains(m_aTurned, FWFillRule::Winding, point.x, point.y);
    return FWEllipseContains(m_rect, point.x, point.y);
}

void FWGlyphEllipse::UpdateShape()
{
    FWGlyphRectBase::UpdateShape();
    TracePoints();
    if (IsRotated())
        TurnPoints();
}

void FWGlyphEllipse::TracePoints()
{
    const int radiusX = m_rect.Width() / 2;
    const int radiusY = m_rect.Height() / 2;
    const FWPoint c = GetCenter();
    // The first quarter is sampled; the second mirrors it across the vertical through the centre, and the second
    // half is the first turned half a turn about the centre.
    for (int i = 0; i < kQuarter; ++i) {
        const float angle = static_cast<float>(i) * kStep;
        m_aPoints[i] = {TruncateToInt(std::cos(angle) * static_cast<float>(radiusX) + static_cast<float>(c.x)),
                        TruncateToInt(std::sin(angle) * static_cast<float>(radiusY) + static_cast<float>(c.y))};
    }
    // Mirroring the rounded points keeps both sides exactly symmetric. Point 125 mirrors point 124
    // and point 249 mirrors point 0, so 249 falls on the same pixel as 250, the half turn of point
    // 0.
    for (int j = 0; j < kQuarter; ++j) {
        const FWPoint& mirrored = m_aPoints[kQuarter - 1 - j];
        m_aPoints[kQuarter + j] = {2 * c.x - mirrored.x, mirrored.y};
    }
    for (int k = kHalf; k < kPointCount; ++k)
        m_aPoints[k] = {2 * c.x - m_aPoints[k - kHalf].x, 2 * c.y - m_aPoints[k - kHalf].y};
}

void FWGlyphEllipse::TurnPoints()
{
    RotatePoints(m_aPoints.data(), m_aTurned.data(), kPointCount, PivotX(), PivotY(), -m_dAngle);
    // The second half just turned is overwritten with the first reflected through the centre, so
    // opposite points stay exactly opposite whatever the rounding.
    const FWPoint c = GetCenter();
    for (int k = kHalf; k < kPointCount; ++k)
        m_aTurned[k] = {2 * c.x - m_aTurned[k - kHalf].x, 2 * c.y - m_aTurned[k - kHalf].y};
}
