/*
 * Builds and combines 4 × 4 transforms for row vectors, so in a product the leftmost matrix acts
 * first. Most builders write the rows directly, since each row is the image of one axis, and the
 * compound ones reuse the simpler ones. The member functions delegate to the free functions, which
 * return a new matrix by value; that is why a matrix can be replaced by a result computed from
 * itself.
 */
#include "foundation/math/V3DMatrix.h"

namespace {

/// I + factor × d dᵀ in the upper 3 × 3, moved to `position`.
V3DMATRIX4 IdentityPlusOuterProduct(const V3DVECTOR3& d, float factor, const V3DVECTOR3& position)
{
    // Row i is axis i plus d[i] × scaled, so v × M gives v + factor × (v · d) × d: only the part
    // of v along d changes.
    const V3DVECTOR3 scaled = d * factor;
    return V3DMatrixFromAxes(position, g_vAxisX + d.x * scaled, g_vAxisY + d.y * scaled, g_vAxisZ + d.z * scaled);
}

} // namespace

V3DMATRIX4 V3DMATRIX4::GetInverse() const
{
    return V3DInverseMatrix(*this);
}

void V3DMATRIX4::Transpose()
{
    *this = V3DTransposeMatrix(*this);
}

void V3DMATRIX4::RotateY(float angle)
{
    *this = V3DRotateY(angle);
}

void V3DMATRIX4::RotateAxis(const V3DVECTOR3& axis, float angle)
{
    *this = V3DRotateAxis(axis, angle);
}

void V3DMATRIX4::RotateAxis(const V3DVECTOR3& position, const V3DVECTOR3& axis, float angle)
{
    *this = V3DRotateAxis(position, axis, angle);
}

V3DMATRIX4 operator*(const V3DMATRIX4& first, const V3DMATRIX4& second)
{
    // Row i of the product is row i of `first` sent through `second`. The result is complete
    // before it is assigned, so operator*= can name the same matrix on both sides.
    return {first.GetRow4(0) * second, first.GetRow4(1) * second, first.GetRow4(2) * second, first.GetRow4(3) * second};
}

V3DMATRIX4 V3DInverseMatrix(const V3DMATRIX4& m)
{
    // With the rows split as (a, x), (b, y), (c, z) and (d, w), the four vectors s, t, u and v hold the twelve
    // 2 × 2 minors that all sixteen cofactors are made of.
    const V3DVECTOR3 a = m.GetRow(0), b = m.GetRow(1), c = m.GetRow(2), d = m.GetRow(3);
    const auto [x, y, z, w] = m.GetCol4(3);
    const V3DVECTOR3 s = V3DCrossProduct(a, b);
    const V3DVECTOR3 t = V3DCrossProduct(c, d);
    // u and v bring in the fourth column. For an affine matrix x, y and z are 0 and w is 1, which
    // leaves u zero and v equal to c.
    const V3DVECTOR3 u = a * y - b * x;
    const V3DVECTOR3 v = c * w - d * z;

    // (a × b) · c is the determinant of the upper 3 × 3, so the three axes must be linearly
    // independent, even in a projective matrix.
    const float scale = 1.0f / V3DDotProduct(s, c);
    // The four vectors are the columns of the inverse, written here as rows; the transposition
    // puts them in place.
    return V3DTransposeMatrix({
        V3DVECTOR4(V3DCrossProduct(b, v) + t * y, -V3DDotProduct(b, t)) * scale,
        V3DVECTOR4(V3DCrossProduct(v, a) - t * x, V3DDotProduct(a, t)) * scale,
        V3DVECTOR4(V3DCrossProduct(d, u) + s * w, -V3DDotProduct(d, s)) * scale,
        V3DVECTOR4(V3DCrossProduct(u, c) - s * z, V3DDotProduct(c, s)) * scale,
    });
}

V3DMATRIX4 V3DScaleAlongAxes(const V3DMATRIX4& m, float sx, float sy, float sz)
{
    // Scaling whole rows equals V3DScaling(sx, sy, sz) × m: the scale acts in the object's own
    // space, before m turns or moves it.
    return {m.GetRow4(0) * sx, m.GetRow4(1) * sy, m.GetRow4(2) * sz, m.GetRow4(3)};
}

V3DMATRIX4 V3DScalingAlongDir(const V3DVECTOR3& direction, float scale)
{
    // The identity already supplies a factor of 1 along the direction, so only the excess is
    // added: a scale of 3 along x gives 1 + 2 × 1 = 3 in _11.
    return IdentityPlusOuterProduct(direction, scale - 1.0f, g_vOrigin);
}

V3DMATRIX4 V3DRotateX(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // The rows are the images of the axes: a quarter turn takes y to z and z to -y.
    return V3DMatrixFromAxes(g_vOrigin, g_vAxisX, {0, c, s}, {0, -s, c});
}

V3DMATRIX4 V3DRotateY(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    // The signs are the other way round from X and Z, because a positive turn about y takes z to x
    // and x to -z.
    return V3DMatrixFromAxes(g_vOrigin, {c, 0, -s}, g_vAxisY, {s, 0, c});
}

V3DMATRIX4 V3DRotateZ(float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return V3DMatrixFromAxes(g_vOrigin, {c, s, 0}, {-s, c, 0}, g_vAxisZ);
}

V3DMATRIX4 V3DRotateZ(const V3DMATRIX4& m, float angle)
{
    return m * V3DRotateZ(angle);
}

V3DMATRIX4 V3DRotateAxis(const V3DVECTOR3& axis, float angle)
{
    const auto [x, y, z] = V3DNormalize(axis);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    // The formula holds for a unit axis only, hence the normalisation above. With the axis (0, 0,
    // 1) the first row becomes (c, s, 0), as in V3DRotateZ.
    return {
        {x * x + c * (1 - x * x), t * x * y + z * s, t * x * z - y * s, 0},
        {t * x * y - z * s, y * y + c * (1 - y * y), t * y * z + x * s, 0},
        {t * x * z + y * s, t * y * z - x * s, z * z + c * (1 - z * z), 0},
        {0, 0, 0, 1},
    };
}

V3DMATRIX4 V3DRotateAxis(const V3DVECTOR3& position, const V3DVECTOR3& axis, float angle)
{
    // The pivot is moved to the origin, the turn made there, and the pivot moved back, so
    // `position` itself stays fixed.
    return V3DTranslate(-position) * V3DRotateAxis(axis, angle) * V3DTranslate(position);
}

V3DVECTOR3 V3DRotatePosAroundAxis(const V3DVECTOR3& point, const V3DVECTOR3& position, const V3DVECTOR3& axis,
                                  float angle)
{
    return point * V3DRotateAxis(position, axis, angle);
}

V3DMATRIX4 V3DMirrorMatrix(const V3DVECTOR3& point, const V3DVECTOR3& normal)
{
    // The position row makes points of the plane stay put. For a plane at y = 3 with normal (0, 1,
    // 0) it is (0, 6, 0), so y = 5 goes to -5 + 6 = 1.
    return IdentityPlusOuterProduct(normal, -2.0f, 2.0f * V3DDotProduct(normal, point) * normal);
}

V3DMATRIX4 V3DTransformMatrix(const V3DVECTOR3& direction, const V3DVECTOR3& up, const V3DVECTOR3& position)
{
    const V3DVECTOR3 unitDirection = V3DNormalize(direction);
    const V3DVECTOR3 unitUp = V3DNormalize(up);
    // Up × direction gives right in left-handed space. Two unit vectors that are not perpendicular
    // have a shorter product, so it is normalised again; parallel ones leave no right axis.
    return V3DMatrixFromAxes(position, V3DNormalize(V3DCrossProduct(unitUp, unitDirection)), unitUp, unitDirection);
}

V3DMATRIX4 V3DViewMatrix(const V3DVECTOR3& position, const V3DVECTOR3& direction, const V3DVECTOR3& up, float roll)
{
    const V3DVECTOR3 right = V3DNormalize(V3DCrossProduct(up, direction));
    V3DMATRIX4 view =
        V3DTransposeMatrix(V3DMatrixFromAxes(g_vOrigin, right, V3DNormalize(up), V3DNormalize(direction)));
    // The transposed axes undo the rotation only if they are perpendicular. The position is set
    // after transposing, which would otherwise move it into the fourth column.
    view.SetPosition(-V3DMulVec3x3(position, view));
    return roll != 0.0f ? V3DRotateZ(-roll) * view : view;
}

V3DMATRIX4 V3DLookAtMatrix(const V3DVECTOR3& eye, const V3DVECTOR3& target, const V3DVECTOR3& up, float roll)
{
    const V3DVECTOR3 direction = V3DNormalize(target - eye);
    const V3DVECTOR3 right = V3DNormalize(V3DCrossProduct(up, direction));
    // Direction × right is a true up vector, perpendicular to both, which V3DViewMatrix needs for
    // its transposition to be an inverse.
    return V3DViewMatrix(eye, direction, V3DCrossProduct(direction, right), roll);
}

V3DMATRIX4 V3DPerspectiveMatrix(float verticalFov, float ratio, float zNear, float zFar)
{
    const float zoom = std::cos(verticalFov * 0.5f) / std::sin(verticalFov * 0.5f);
    // The 1 in the third row copies view z into w for the later division. With zNear 1 and zFar 5
    // this is 1.25: z = 1 gives 0, and z = 5 gives (6.25 - 1.25) / 5 = 1.
    const float depthScale = zFar / (zFar - zNear);
    return {{zoom / ratio, 0, 0, 0}, {0, zoom, 0, 0}, {0, 0, depthScale, 1}, {0, 0, -zNear * depthScale, 0}};
}

V3DMATRIX4 V3DOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar)
{
    V3DMATRIX4 m = V3DScaling(2.0f / (right - left), 2.0f / (top - bottom), 1.0f / (zFar - zNear));
    // The offsets shift the scaled box into place. With left 0 and right 800, x is scaled by
    // 0.0025 and moved by -1, so 0 goes to -1 and 800 to 1.
    m.SetPosition({(left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar)});
    return m;
}
