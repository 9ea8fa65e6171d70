/*
 * Carries a face's planes along with its hull; the corner indices need no change.
 */
#include "scene/collision/ConvexHullFace.h"

void ConvexHullFace::Transform(const V3DMATRIX4& matrix)
{
    plane.Transform(matrix);
    for (HullPlane& edge : aEdgePlanes)
        edge.Transform(matrix);
    for (HullPlane& extra : aExtraPlanes)
        extra.Transform(matrix);
}
