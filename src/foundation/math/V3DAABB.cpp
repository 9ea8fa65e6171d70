/*
 * Builds and merges axis-aligned boxes, and supplies their corners with the indices that join
 * them. Growing touches Mins and Maxs alone; Merge and Build then derive Center and Extents from
 * them.
 */
#include "foundation/math/V3DAABB.h"

#include "foundation/math/V3DOBB.h"

std::span<const std::uint16_t> V3DBoxIndices(bool wire)
{
    static constexpr std::uint16_t kLines[] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 5, 2, 6, 3, 7, 4, 5, 5, 6, 6, 7, 7, 4};
    static constexpr std::uint16_t kTriangles[] = {0, 1, 3, 3, 1, 2, 2, 1, 6, 6, 1, 5, 5, 1, 4, 4, 1, 0,
                                                   0, 3, 4, 4, 3, 7, 3, 2, 7, 7, 2, 6, 7, 6, 4, 4, 6, 5};
    if (wire)
        return kLines;
    return kTriangles;
}

void V3DAABB::Merge(const V3DAABB& other)
{
    V3DExpandAABB(Mins, Maxs, other);
    CompleteCenterExts();
}

void V3DAABB::Build(std::span<const V3DVECTOR3> points)
{
    Clear();
    // Stops before CompleteCenterExts, which would turn the cleared bounds into Center 0 and
    // Extents -999999.
    if (points.empty())
        return;
    for (const V3DVECTOR3& point : points)
        AddVertex(point);
    CompleteCenterExts();
}

V3DBoxCorners V3DAABB::GetVertices() const
{
    V3DOBB oriented;
    oriented.Build(*this);
    return oriented.GetVertices();
}

void V3DExpandAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs, const V3DAABB& box)
{
    mins = V3DVecMin(mins, box.Mins);
    maxs = V3DVecMax(maxs, box.Maxs);
}

void V3DExpandAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs, const V3DOBB& box)
{
    // An oriented box is convex and reaches its extremes at its corners, so these eight points
    // suffice.
    for (const V3DVECTOR3& corner : box.GetVertices())
        V3DAddToAABB(mins, maxs, corner);
}
