#pragma once

#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DMatrix.h"

/// A box that is turned freely.
struct V3DOBB {
    V3DVECTOR3 Center;
    V3DVECTOR3 XAxis, YAxis, ZAxis; ///< unit length
    V3DVECTOR3 ExtX, ExtY, ExtZ;    ///< each axis times its half size; UpdateExtAxes keeps them true
    V3DVECTOR3 Extents;             ///< half sizes

    constexpr void Clear() { *this = {}; }

    constexpr void UpdateExtAxes()
    {
        ExtX = XAxis * Extents.x;
        ExtY = YAxis * Extents.y;
        ExtZ = ZAxis * Extents.z;
    }

    /// The surface counts as inside.
    bool IsPointIn(const V3DVECTOR3& point) const;

    void Build(const V3DAABB& box);

    /// Fits the box to the points along their principal axes. Without any it is cleared.
    void Build(std::span<const V3DVECTOR3> points);

    /// Fits the box around two others, either of which may be this one.
    void Build(const V3DOBB& first, const V3DOBB& second);

    /// The corners, from Center and the scaled axes. V3DBoxIndices joins them.
    V3DBoxCorners GetVertices() const;

    friend constexpr bool operator==(const V3DOBB&, const V3DOBB&) = default;
};

/// The principal axes of the points as unit rows, in no order of size. The identity when there are no points.
V3DMATRIX3 V3DComputeOBBAxes(std::span<const V3DVECTOR3> points);
