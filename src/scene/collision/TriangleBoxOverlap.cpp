/*
 * Looks for an axis on which the triangle and the box have a gap between them; the first one found
 * ends the test with false. Corners are taken relative to the box's centre, so the box covers
 * -radius to +radius on an axis.
 */
#include "scene/collision/TriangleBoxOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// The box's reach along an axis.
float Radius(const V3DVECTOR3& axis, const V3DVECTOR3& half)
{
    return half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
}

bool Separates(const V3DVECTOR3& axis, const std::array<V3DVECTOR3, 3>& corners, const V3DVECTOR3& half)
{
    const float p0 = V3DDotProduct(axis, corners[0]);
    const float p1 = V3DDotProduct(axis, corners[1]);
    const float p2 = V3DDotProduct(axis, corners[2]);
    const float radius = Radius(axis, half);
    // The axis need not be of unit length, since both sides scale with it. An edge parallel to a
    // box axis gives a zero axis, and 0 > 0 separates nothing.
    return std::min({p0, p1, p2}) > radius || std::max({p0, p1, p2}) < -radius;
}

} // namespace

bool TriangleBoxOverlap(const V3DVECTOR3& vCentre, const V3DVECTOR3& vHalfExtents, const V3DVECTOR3& a,
                        const V3DVECTOR3& b, const V3DVECTOR3& c, const V3DVECTOR3& vNormal)
{
    const std::array<V3DVECTOR3, 3> corners = {a - vCentre, b - vCentre, c - vCentre};
    const std::array<V3DVECTOR3, 3> edges = {corners[1] - corners[0], corners[2] - corners[1], corners[0] - corners[2]};
    const std::array<V3DVECTOR3, 3> axes = {g_vAxisX, g_vAxisY, g_vAxisZ};
    for (const V3DVECTOR3& edge : edges) {
        for (const V3DVECTOR3& axis : axes) {
            if (Separates(V3DCrossProduct(edge, axis), corners, vHalfExtents))
                return false;
        }
    }
    for (const V3DVECTOR3& axis : axes) {
        if (Separates(axis, corners, vHalfExtents))
            return false;
    }
    // The triangle's plane against the box's nearest and farthest corners.
    const float distance = V3DDotProduct(vNormal, corners[0]);
    // One corner is enough: all three lie equally far along the triangle's normal.
    return std::fabs(distance) <= Radius(vNormal, vHalfExtents);
}
