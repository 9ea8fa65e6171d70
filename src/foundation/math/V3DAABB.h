#pragma once

#include "foundation/math/V3DVector.h"

#include <array>
#include <cstdint>
#include <span>

struct V3DOBB;

/// A box's corners: the top face (-x +z, +x +z, +x -z, -x -z), then the bottom face in the same order.
using V3DBoxCorners = std::array<V3DVECTOR3, 8>;

/// Indices into V3DBoxCorners: 12 lines when `wire`, else 12 triangles that face outward.
std::span<const std::uint16_t> V3DBoxIndices(bool wire);

/// An empty box has its Mins at this value and its Maxs at the opposite, so that the first point replaces both.
inline constexpr float kEmptyBoxBound = 999999.0f;

constexpr void V3DClearAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs)
{
    mins = V3DVECTOR3(kEmptyBoxBound);
    maxs = V3DVECTOR3(-kEmptyBoxBound);
}

constexpr void V3DAddToAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs, const V3DVECTOR3& point)
{
    mins = V3DVecMin(mins, point);
    maxs = V3DVecMax(maxs, point);
}

/// An axis-aligned box, held both as centre and half sizes and as its two extreme corners. It starts as all zero:
/// Clear it before adding points.
struct V3DAABB {
    V3DVECTOR3 Center;
    V3DVECTOR3 Extents;
    V3DVECTOR3 Mins;
    V3DVECTOR3 Maxs;

    static constexpr V3DAABB FromMinsMaxs(const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
    {
        V3DAABB box{{}, {}, mins, maxs};
        box.CompleteCenterExts();
        return box;
    }

    static constexpr V3DAABB FromCenterExts(const V3DVECTOR3& center, const V3DVECTOR3& extents)
    {
        return {center, extents, center - extents, center + extents};
    }

    /// Empties Mins and Maxs; Center and Extents stay.
    constexpr void Clear() { V3DClearAABB(Mins, Maxs); }
    constexpr bool IsEmpty() const { return Mins.x > Maxs.x || Mins.y > Maxs.y || Mins.z > Maxs.z; }

    /// Widens Mins and Maxs only. Call CompleteCenterExts after the last point.
    constexpr void AddVertex(const V3DVECTOR3& point) { V3DAddToAABB(Mins, Maxs, point); }

    constexpr void CompleteCenterExts()
    {
        Center = (Mins + Maxs) * 0.5f;
        Extents = Maxs - Center;
    }
    constexpr void CompleteMinsMaxs() { *this = FromCenterExts(Center, Extents); }

    void Merge(const V3DAABB& other);

    /// Becomes the box of the points. Without any it is only cleared.
    void Build(std::span<const V3DVECTOR3> points);

    /// The corners, from Center and Extents. V3DBoxIndices joins them.
    V3DBoxCorners GetVertices() const;

    friend constexpr bool operator==(const V3DAABB&, const V3DAABB&) = default;
};

void V3DExpandAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs, const V3DAABB& box);
void V3DExpandAABB(V3DVECTOR3& mins, V3DVECTOR3& maxs, const V3DOBB& box);
