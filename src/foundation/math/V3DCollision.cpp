/*
 * Tests rays, planes and volumes against each other, without any state between calls. The ray
 * tests give the point and its fraction along the direction, or nothing on a miss. The plane tests
 * read a single coordinate when the plane is axial and use the full distance otherwise. The box
 * overlaps look for an axis that separates the two and report an overlap when they find none.
 */
#include "foundation/math/V3DCollision.h"

namespace {

constexpr int kAxisCount = 3;
constexpr float kFaceTolerance = 0.0001f;
constexpr float kPlaneTolerance = 0.0001f;
constexpr float kTriangleTolerance = 0.00001f;
constexpr float kTriangleStandOff = 0.01f;

/// A face of a box that is turned towards a ray's start.
struct FacingSide {
    int axis;
    float position;
    // -1 for the face at mins, 1 for the face at maxs: the sign of its normal on this axis.
    float outward;
    float fraction; ///< where the ray meets its plane; negative when it never does
};

/// Of the faces turned towards the start, the one whose plane the ray meets last. None for a start inside.
std::optional<FacingSide> LastFacingSide(const V3DVECTOR3& start, const V3DVECTOR3& direction, const V3DVECTOR3& mins,
                                         const V3DVECTOR3& maxs)
{
    std::optional<FacingSide> last;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const bool below = start[axis] < mins[axis];
        if (!below && start[axis] <= maxs[axis])
            continue;
        const float position = below ? mins[axis] : maxs[axis];
        // A ray parallel to the plane gets -1. Another face may still win with a larger fraction;
        // IsOnBox then checks this axis too.
        const float fraction = direction[axis] != 0.0f ? (position - start[axis]) / direction[axis] : -1.0f;
        // The ray can enter the box only after crossing every facing plane, so the largest
        // fraction counts. For the box 0..1, the start (-2, -1, 0.5) and the direction (2, 1.5, 0)
        // give 1 for x and 0.67 for y: x wins, and the point is (0, 0.5, 0.5).
        if (!last || fraction > last->fraction)
            last = FacingSide{axis, position, below ? -1.0f : 1.0f, fraction};
    }
    return last;
}

bool IsOnBox(const V3DVECTOR3& point, const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
{
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // The computed coordinates carry rounding errors, so a ray that grazes an edge needs the
        // tolerance to count as a hit.
        if (point[axis] < mins[axis] - kFaceTolerance || point[axis] > maxs[axis] + kFaceTolerance)
            return false;
    }
    return true;
}

bool IsAxial(const V3DPLANE& plane)
{
    return plane.byType <= V3DPlaneType::NegZ;
}

/// normal · point for an axial plane, told from its type alone.
float AlongAxis(const V3DPLANE& plane, const V3DVECTOR3& point)
{
    // Types 0 to 2 select x, y and z; 3 to 5 select the same with the sign turned. Type 4 and the
    // point (1, 2, 3) give -2.
    const int type = static_cast<int>(plane.byType);
    return type < kAxisCount ? point[type] : -point[type - kAxisCount];
}

V3DSide AxialPlaneAABBSide(const V3DPLANE& plane, const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
{
    // A negated normal makes maxs the hindmost corner. For NegX and a box with x from 1 to 3, the
    // values run from -3 to -1: a plane with fDist -4 has the box in front, and one with -2
    // crosses it.
    const bool negated = plane.byType >= V3DPlaneType::NegX;
    if (plane.fDist < AlongAxis(plane, negated ? maxs : mins))
        return V3DSide::Front;
    return plane.fDist <= AlongAxis(plane, negated ? mins : maxs) ? V3DSide::Crossing : V3DSide::Behind;
}

/// Takes each component from `whereSet` or `whereClear`, by its bit.
V3DVECTOR3 PickCorner(std::uint8_t bits, const V3DVECTOR3& whereSet, const V3DVECTOR3& whereClear)
{
    return {(bits & 1 ? whereSet : whereClear).x, (bits & 2 ? whereSet : whereClear).y,
            (bits & 4 ? whereSet : whereClear).z};
}

} // namespace

std::optional<V3DBoxHit> V3DRayToAABB(const V3DVECTOR3& start, const V3DVECTOR3& direction, const V3DVECTOR3& mins,
                                      const V3DVECTOR3& maxs)
{
    const std::optional<FacingSide> side = LastFacingSide(start, direction, mins, maxs);
    if (!side)
        return V3DBoxHit{start, 0.0f, g_vOrigin};
    // If even the last plane has a negative fraction, the ray runs away from or along each face
    // that is turned to it.
    if (side->fraction < 0.0f)
        return std::nullopt;

    V3DBoxHit hit{start + side->fraction * direction, side->fraction, g_vOrigin};
    // Set exactly, so that rounding cannot leave the point beside the face it hit.
    hit.vPoint[side->axis] = side->position;
    hit.vNormal[side->axis] = side->outward;
    if (!IsOnBox(hit.vPoint, mins, maxs))
        return std::nullopt;
    return hit;
}

std::optional<V3DTriangleHit> V3DRayToTriangle(const V3DVECTOR3& start, const V3DVECTOR3& direction,
                                               const V3DVECTOR3& p0, const V3DVECTOR3& p1, const V3DVECTOR3& p2,
                                               bool bothSides)
{
    // With a unit direction the distance below is a true length, which the stand-off and the
    // comparison with the segment's length both need.
    V3DVECTOR3 unit = direction;
    const float length = unit.Normalize();
    const V3DVECTOR3 edge1 = p1 - p0;
    const V3DVECTOR3 edge2 = p2 - p0;
    const V3DVECTOR3 p = V3DCrossProduct(unit, edge2);
    const float determinant = V3DDotProduct(edge1, p);

    // The barycentric coordinates u and v stay scaled by the determinant, which a back face makes negative.
    const float sign = bothSides && determinant < 0.0f ? -1.0f : 1.0f;
    const float scale = sign * determinant;
    // Rejects a triangle seen edge-on and, unless both sides count, one seen from behind, whose
    // determinant is negative.
    if (scale < kTriangleTolerance)
        return std::nullopt;

    const V3DVECTOR3 fromCorner = start - p0;
    const float u = sign * V3DDotProduct(fromCorner, p);
    // The bounds are 0 and `scale` instead of 0 and 1: with a scale of 4, a u of 1 means a quarter
    // of the way.
    if (u < -kTriangleTolerance || u > scale + kTriangleTolerance)
        return std::nullopt;

    const V3DVECTOR3 q = V3DCrossProduct(fromCorner, edge1);
    const float v = sign * V3DDotProduct(unit, q);
    if (v < -kTriangleTolerance || u + v > scale + kTriangleTolerance)
        return std::nullopt;

    // Neither the numerator nor the determinant carries `sign` here, so the quotient is right for
    // a back face too.
    const float distance = V3DDotProduct(edge2, q) / determinant;
    if (distance > length)
        return std::nullopt;
    // A hit at distance 5 on a segment of length 10 gives 0.499. One nearer than 0.01 gives a
    // negative fraction.
    const float fraction = (distance - kTriangleStandOff) / length;
    return V3DTriangleHit{start + fraction * direction, fraction};
}

V3DSide V3DPlaneAABBSide(const V3DPLANE& plane, const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
{
    if (IsAxial(plane))
        return AxialPlaneAABBSide(plane, mins, maxs);

    // A set bit picks mins, which lies further along a normal whose component is negative. Bits 5
    // make (mins.x, maxs.y, mins.z) the foremost corner; if that is behind the plane, the whole
    // box is.
    const V3DVECTOR3 foremost = PickCorner(plane.bySignBits, mins, maxs);
    if (plane.DistanceTo(foremost) < kPlaneTolerance)
        return V3DSide::Behind;
    const V3DVECTOR3 hindmost = PickCorner(plane.bySignBits, maxs, mins);
    return plane.DistanceTo(hindmost) > -kPlaneTolerance ? V3DSide::Front : V3DSide::Crossing;
}

V3DSide V3DPlaneSphereSide(const V3DPLANE& plane, const V3DVECTOR3& center, float radius)
{
    const float distance = IsAxial(plane) ? AlongAxis(plane, center) - plane.fDist : plane.DistanceTo(center);
    // Both comparisons are strict, so a sphere that just touches the plane is Crossing.
    if (distance > radius)
        return V3DSide::Front;
    return distance < -radius ? V3DSide::Behind : V3DSide::Crossing;
}

bool V3DAABBOverlap(const V3DVECTOR3& center1, const V3DVECTOR3& extents1, const V3DVECTOR3& center2,
                    const V3DVECTOR3& extents2)
{
    const V3DVECTOR3 apart = V3DVecAbs(center1 - center2);
    const V3DVECTOR3 reach = extents1 + extents2;
    return apart.x <= reach.x && apart.y <= reach.y && apart.z <= reach.z;
}

bool V3DAABBOBBOverlap(const V3DVECTOR3& center, const V3DVECTOR3& extents, const V3DOBB& box)
{
    const V3DVECTOR3 apart = box.Center - center;
    const V3DVECTOR3 boxAxes[] = {box.XAxis, box.YAxis, box.ZAxis};
    // Two boxes are apart if, along some axis, their centres lie further from each other than
    // their projected half sizes reach together. The axis need not have unit length, since both
    // sides grow with it.
    const auto separates = [&](const V3DVECTOR3& axis) {
        const V3DVECTOR3 inBox(V3DDotProduct(axis, box.XAxis), V3DDotProduct(axis, box.YAxis),
                               V3DDotProduct(axis, box.ZAxis));
        const float reach = V3DDotProduct(V3DVecAbs(axis), extents) + V3DDotProduct(V3DVecAbs(inBox), box.Extents);
        return std::fabs(V3DDotProduct(apart, axis)) > reach;
    };

    for (const V3DVECTOR3& boxAxis : boxAxes) {
        if (separates(boxAxis))
            return false;
    }
    for (const V3DVECTOR3& worldAxis : {g_vAxisX, g_vAxisY, g_vAxisZ}) {
        if (separates(worldAxis))
            return false;
        for (const V3DVECTOR3& boxAxis : boxAxes) {
            // Parallel axes have a zero cross product. Both sides of the test are then 0, so the
            // pair separates nothing.
            if (separates(V3DCrossProduct(worldAxis, boxAxis)))
                return false;
        }
    }
    return true;
}
