/*
 * Builds a single-contour outline from a list of points, copying each into the contour's buffer in
 * the order given. The point overload converts to vertices and hands them to the other one.
 */
#include "TBFWEditorLib/graph/FWPointOutline.h"

#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/CharOutline.h"

#include <vector>

std::unique_ptr<CharOutline> FWOutlineThrough(std::span<const CharVertex> vertices)
{
    auto pOutline = std::make_unique<CharOutline>();
    if (vertices.empty())
        return pOutline;
    auto pContour = std::make_unique<CharContour>();
    CharVerticesBuffer& buffer = pContour->GetBuffer();
    // If the buffer cannot be made, the caller gets an outline with no contours, the same as for
    // an empty list, and not null.
    if (!buffer.Create(static_cast<int>(vertices.size())))
        return pOutline;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        buffer.SetVertex(static_cast<int>(i), vertices[i].x, vertices[i].y);
    pOutline->AppendContour(std::move(pContour));
    return pOutline;
}

std::unique_ptr<CharOutline> FWOutlineThrough(std::span<const FWPoint> points)
{
    std::vector<CharVertex> vertices;
    vertices.reserve(points.size());
    for (const FWPoint& point : points)
        vertices.push_back(PointToVertex(point));
    return FWOutlineThrough(vertices);
}
