#include "scene/collision/HullPlane.h"

void HullPlane::Transform(const V3DMATRIX4& matrix)
{
    // The length of the first column is taken as the scale of all three axes.
    const float scale = matrix.GetCol(0).Magnitude();
    const float inverse = scale > 0.0f ? 1.0f / scale : 0.0f;
    V3DVECTOR3 normal = V3DMulVec3x3(vNormal, matrix) * inverse;
    normal.Normalize();
    fDist = V3DDotProduct(matrix.GetPosition(), normal) + scale * fDist;
    vNormal = normal;
}
