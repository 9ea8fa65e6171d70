#pragma once

#include "foundation/math/V3DOBB.h"
#include "foundation/math/V3DPlane.h"

#include <optional>

/// Where a volume lies against a plane. For a frustum, Front is inside and Behind is outside.
enum class V3DSide { Behind = -1, Crossing = 0, Front = 1 };

struct V3DBoxHit {
    V3DVECTOR3 vPoint;
    float fFraction = 0.0f; ///< in lengths of the ray's direction; it may pass 1
    V3DVECTOR3 vNormal;     ///< of the face that was hit; zero when the ray starts inside
};

struct V3DTriangleHit {
    V3DVECTOR3 vPoint;      ///< 0.01 short of the surface, so that whatever moves there stays in front of it
    float fFraction = 0.0f; ///< of the segment; negative for a triangle behind its start
};

/// The first hit of an endless ray. A start inside the box is a hit at the start.
std::optional<V3DBoxHit> V3DRayToAABB(const V3DVECTOR3& start, const V3DVECTOR3& direction, const V3DVECTOR3& mins,
                                      const V3DVECTOR3& maxs);

/// The hit of a line that ends at start + direction. Unless `bothSides`, the triangle must face it (wind clockwise).
std::optional<V3DTriangleHit> V3DRayToTriangle(const V3DVECTOR3& start, const V3DVECTOR3& direction,
                                               const V3DVECTOR3& p0, const V3DVECTOR3& p1, const V3DVECTOR3& p2,
                                               bool bothSides);

/// The plane's sign bits must be true of its normal.
V3DSide V3DPlaneAABBSide(const V3DPLANE& plane, const V3DVECTOR3& mins, const V3DVECTOR3& maxs);
V3DSide V3DPlaneSphereSide(const V3DPLANE& plane, const V3DVECTOR3& center, float radius);

/// Boxes that touch overlap.
bool V3DAABBOverlap(const V3DVECTOR3& center1, const V3DVECTOR3& extents1, const V3DVECTOR3& center2,
                    const V3DVECTOR3& extents2);
bool V3DAABBOBBOverlap(const V3DVECTOR3& center, const V3DVECTOR3& extents, const V3DOBB& box);
