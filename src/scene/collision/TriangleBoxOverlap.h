#pragma once

#include "foundation/math/V3DVector.h"

/// Whether the triangle and the axis-aligned box meet, by the separating axes: the box's three, the triangle's normal,
/// and the nine products of its edges with the box's axes. Touching counts as meeting.
bool TriangleBoxOverlap(const V3DVECTOR3& vCentre, const V3DVECTOR3& vHalfExtents, const V3DVECTOR3& a,
                        const V3DVECTOR3& b, const V3DVECTOR3& c, const V3DVECTOR3& vNormal);
