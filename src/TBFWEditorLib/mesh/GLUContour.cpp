/*
 * Copies a contour's corners, still in double precision, into coordinate triples with z = 0, in
 * the contour's own order.
 */
#include "TBFWEditorLib/mesh/GLUContour.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/mesh/CharContour.h"

bool GLUContour::Create(const CharContour& contour)
{
    FW_ASSERT(m_aVertices.empty());
    const std::span<const CharVertex> vertices = contour.GetVertices();
    m_aVertices.reserve(vertices.size());
    for (const CharVertex& vertex : vertices)
        m_aVertices.push_back({vertex.x, vertex.y, 0.0});
    return true;
}
