#pragma once

#include "scene/collision/HullPlane.h"

#include <vector>

/// One face of a convex hull: its own plane, its corners in order, and for each corner the plane of the edge that
/// leaves it.
struct ConvexHullFace {
    HullPlane plane;
    std::vector<int> aVertexIndices;
    std::vector<HullPlane> aEdgePlanes; ///< one for each corner
    std::vector<HullPlane> aExtraPlanes;

    void Transform(const V3DMATRIX4& matrix);

    friend bool operator==(const ConvexHullFace&, const ConvexHullFace&) = default;
};
