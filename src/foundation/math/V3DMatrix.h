#pragma once

#include "foundation/math/V3DVector.h"

/// A 3 × 3 matrix for row vectors, stored row by row. It starts as all zero.
struct V3DMATRIX3 {
    float _11 = 0.0f, _12 = 0.0f, _13 = 0.0f;
    float _21 = 0.0f, _22 = 0.0f, _23 = 0.0f;
    float _31 = 0.0f, _32 = 0.0f, _33 = 0.0f;

    constexpr V3DMATRIX3() = default;
    constexpr V3DMATRIX3(const V3DVECTOR3& row0, const V3DVECTOR3& row1, const V3DVECTOR3& row2)
        : _11(row0.x), _12(row0.y), _13(row0.z), _21(row1.x), _22(row1.y), _23(row1.z), _31(row2.x), _32(row2.y),
          _33(row2.z)
    {
    }

    /// Rows count from 0.
    constexpr V3DVECTOR3 GetRow(int row) const
    {
        return row == 0 ? V3DVECTOR3(_11, _12, _13) : row == 1 ? V3DVECTOR3(_21, _22, _23) : V3DVECTOR3(_31, _32, _33);
    }

    friend constexpr bool operator==(const V3DMATRIX3&, const V3DMATRIX3&) = default;
};

/// A 4 × 4 matrix for row vectors (v × M), stored row by row; A × B applies A first. It starts as all zero.
/// A world matrix holds its object's right, up and direction axes in the first three rows, its position in the last.
struct V3DMATRIX4 {
    float _11 = 0.0f, _12 = 0.0f, _13 = 0.0f, _14 = 0.0f;
    float _21 = 0.0f, _22 = 0.0f, _23 = 0.0f, _24 = 0.0f;
    float _31 = 0.0f, _32 = 0.0f, _33 = 0.0f, _34 = 0.0f;
    float _41 = 0.0f, _42 = 0.0f, _43 = 0.0f, _44 = 0.0f;

    static constexpr int kSize = 4;
    static constexpr int kRightRow = 0;
    static constexpr int kUpRow = 1;
    static constexpr int kDirectionRow = 2;
    static constexpr int kPositionRow = 3;

    constexpr V3DMATRIX4() = default;
    constexpr V3DMATRIX4(const V3DVECTOR4& row0, const V3DVECTOR4& row1, const V3DVECTOR4& row2, const V3DVECTOR4& row3)
        : _11(row0.x), _12(row0.y), _13(row0.z), _14(row0.w), _21(row1.x), _22(row1.y), _23(row1.z), _24(row1.w),
          _31(row2.x), _32(row2.y), _33(row2.z), _34(row2.w), _41(row3.x), _42(row3.y), _43(row3.z), _44(row3.w)
    {
    }

    /// Rows and columns count from 0, here and below.
    constexpr float& operator()(int row, int column) { return this->*kElements[row][column]; }
    constexpr float operator()(int row, int column) const { return this->*kElements[row][column]; }

    /// The 16 floats in storage order, for handing to the device.
    const float* Data() const { return &_11; }

    constexpr V3DVECTOR3 GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2)}; }
    constexpr V3DVECTOR4 GetRow4(int row) const { return {GetRow(row), (*this)(row, 3)}; }
    constexpr V3DVECTOR3 GetCol(int column) const
    {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column)};
    }
    constexpr V3DVECTOR4 GetCol4(int column) const { return {GetCol(column), (*this)(3, column)}; }
    constexpr V3DVECTOR3 GetPosition() const { return GetRow(kPositionRow); }

    /// Leaves the fourth column as it is.
    constexpr void SetRow(int row, const V3DVECTOR3& v)
    {
        (*this)(row, 0) = v.x;
        (*this)(row, 1) = v.y;
        (*this)(row, 2) = v.z;
    }
    constexpr void SetPosition(const V3DVECTOR3& position) { SetRow(kPositionRow, position); }

    /// Not tested for being singular. See V3DInverseMatrix for projective matrices.
    V3DMATRIX4 GetInverse() const;
    void Transpose();

    // Each of these replaces the whole matrix.
    constexpr void Clear() { *this = {}; }
    constexpr void Identity() { SetFromAxes(g_vOrigin, g_vAxisX, g_vAxisY, g_vAxisZ); }
    constexpr void Translate(float x, float y, float z) { SetFromAxes({x, y, z}, g_vAxisX, g_vAxisY, g_vAxisZ); }
    constexpr void Scale(float sx, float sy, float sz) { SetFromAxes(g_vOrigin, {sx, 0, 0}, {0, sy, 0}, {0, 0, sz}); }
    constexpr void SetFromAxes(const V3DVECTOR3& position, const V3DVECTOR3& right, const V3DVECTOR3& up,
                               const V3DVECTOR3& direction)
    {
        *this = {{right, 0.0f}, {up, 0.0f}, {direction, 0.0f}, {position, 1.0f}};
    }
    void RotateY(float angle);
    void RotateAxis(const V3DVECTOR3& axis, float angle);
    void RotateAxis(const V3DVECTOR3& position, const V3DVECTOR3& axis, float angle);

    friend constexpr bool operator==(const V3DMATRIX4&, const V3DMATRIX4&) = default;

private:
    static constexpr float V3DMATRIX4::*kElements[kSize][kSize] = {
        {&V3DMATRIX4::_11, &V3DMATRIX4::_12, &V3DMATRIX4::_13, &V3DMATRIX4::_14},
        {&V3DMATRIX4::_21, &V3DMATRIX4::_22, &V3DMATRIX4::_23, &V3DMATRIX4::_24},
        {&V3DMATRIX4::_31, &V3DMATRIX4::_32, &V3DMATRIX4::_33, &V3DMATRIX4::_34},
        {&V3DMATRIX4::_41, &V3DMATRIX4::_42, &V3DMATRIX4::_43, &V3DMATRIX4::_44},
    };
};

// Products

constexpr V3DVECTOR3 operator*(const V3DVECTOR3& v, const V3DMATRIX3& m)
{
    return v.x * m.GetRow(0) + v.y * m.GetRow(1) + v.z * m.GetRow(2);
}

constexpr V3DVECTOR4 operator*(const V3DVECTOR4& v, const V3DMATRIX4& m)
{
    return {
        v.x * m._11 + v.y * m._21 + v.z * m._31 + v.w * m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + v.w * m._42,
        v.x * m._13 + v.y * m._23 + v.z * m._33 + v.w * m._43, v.x * m._14 + v.y * m._24 + v.z * m._34 + v.w * m._44};
}

/// Transforms a point: translation included, divided by w.
constexpr V3DVECTOR3 operator*(const V3DVECTOR3& point, const V3DMATRIX4& m)
{
    const V3DVECTOR4 homogeneous = V3DVECTOR4(point, 1.0f) * m;
    return homogeneous.XYZ() / homogeneous.w;
}

/// The same as point × m, not a product with a column vector.
constexpr V3DVECTOR3 operator*(const V3DMATRIX4& m, const V3DVECTOR3& point)
{
    return point * m;
}

V3DMATRIX4 operator*(const V3DMATRIX4& first, const V3DMATRIX4& second);

inline V3DMATRIX4& operator*=(V3DMATRIX4& first, const V3DMATRIX4& second)
{
    return first = first * second;
}

/// Transforms a direction: the upper 3 × 3 alone.
constexpr V3DVECTOR3 V3DMulVec3x3(const V3DVECTOR3& v, const V3DMATRIX4& m)
{
    return v.x * m.GetRow(0) + v.y * m.GetRow(1) + v.z * m.GetRow(2);
}

/// Undoes V3DMulVec3x3 when the matrix is orthonormal.
constexpr V3DVECTOR3 V3DMulVec3x3Transposed(const V3DVECTOR3& v, const V3DMATRIX4& m)
{
    return {V3DDotProduct(v, m.GetRow(0)), V3DDotProduct(v, m.GetRow(1)), V3DDotProduct(v, m.GetRow(2))};
}

// Builders. Angles are radians; a positive one turns clockwise for an eye that looks down the axis at the origin.

/// The affine matrix with these rows, taken as they are.
constexpr V3DMATRIX4 V3DMatrixFromAxes(const V3DVECTOR3& position, const V3DVECTOR3& right, const V3DVECTOR3& up,
                                       const V3DVECTOR3& direction)
{
    V3DMATRIX4 m;
    m.SetFromAxes(position, right, up, direction);
    return m;
}

inline constexpr V3DMATRIX4 g_matIdentity = V3DMatrixFromAxes(g_vOrigin, g_vAxisX, g_vAxisY, g_vAxisZ);

constexpr V3DMATRIX4 V3DIdentityMatrix()
{
    return g_matIdentity;
}

constexpr V3DMATRIX3 V3DIdentityMatrix3()
{
    return {g_vAxisX, g_vAxisY, g_vAxisZ};
}

constexpr V3DMATRIX4 V3DZeroMatrix()
{
    return {};
}

constexpr V3DMATRIX4 V3DTranslate(float x, float y, float z)
{
    V3DMATRIX4 m;
    m.Translate(x, y, z);
    return m;
}

constexpr V3DMATRIX4 V3DTranslate(const V3DVECTOR3& offset)
{
    return V3DTranslate(offset.x, offset.y, offset.z);
}

constexpr V3DMATRIX4 V3DScaling(float sx, float sy, float sz)
{
    V3DMATRIX4 m;
    m.Scale(sx, sy, sz);
    return m;
}

constexpr V3DMATRIX4 V3DScaling(const V3DVECTOR3& factors)
{
    return V3DScaling(factors.x, factors.y, factors.z);
}

constexpr V3DMATRIX4 V3DTransposeMatrix(const V3DMATRIX4& m)
{
    return {m.GetCol4(0), m.GetCol4(1), m.GetCol4(2), m.GetCol4(3)};
}

constexpr void V3DTransposeMatrix(V3DMATRIX4& out, const V3DMATRIX4& m)
{
    out = V3DTransposeMatrix(m);
}

/// The determinant of the upper 3 × 3; negative for a matrix that mirrors.
constexpr float V3DDeterminant3x3(const V3DMATRIX4& m)
{
    return V3DDotProduct(m.GetRow(0), V3DCrossProduct(m.GetRow(1), m.GetRow(2)));
}

/// The adjugate over the determinant of the upper 3 × 3. That is the exact inverse of an affine matrix, and of a
/// projective one the inverse times a factor, which the division by w cancels. Not tested for being singular.
V3DMATRIX4 V3DInverseMatrix(const V3DMATRIX4& m);

/// `m` with its own three axes scaled and its position kept.
V3DMATRIX4 V3DScaleAlongAxes(const V3DMATRIX4& m, float sx, float sy, float sz);

/// Stretches along a unit direction and leaves what is perpendicular to it.
V3DMATRIX4 V3DScalingAlongDir(const V3DVECTOR3& direction, float scale);

V3DMATRIX4 V3DRotateX(float angle);
V3DMATRIX4 V3DRotateY(float angle);
V3DMATRIX4 V3DRotateZ(float angle);

/// m × V3DRotateZ(angle).
V3DMATRIX4 V3DRotateZ(const V3DMATRIX4& m, float angle);

/// The axis may have any length.
V3DMATRIX4 V3DRotateAxis(const V3DVECTOR3& axis, float angle);
V3DMATRIX4 V3DRotateAxis(const V3DVECTOR3& position, const V3DVECTOR3& axis, float angle);
V3DVECTOR3 V3DRotatePosAroundAxis(const V3DVECTOR3& point, const V3DVECTOR3& position, const V3DVECTOR3& axis,
                                  float angle);

/// The reflection in the plane through `point` with a unit normal.
V3DMATRIX4 V3DMirrorMatrix(const V3DVECTOR3& point, const V3DVECTOR3& normal);

/// A world matrix. Both vectors are normalised, but `up` is not made perpendicular to `direction`.
V3DMATRIX4 V3DTransformMatrix(const V3DVECTOR3& direction, const V3DVECTOR3& up, const V3DVECTOR3& position);

/// A view matrix; `up` is treated as in V3DTransformMatrix. A roll puts V3DRotateZ(-roll) in front of it.
V3DMATRIX4 V3DViewMatrix(const V3DVECTOR3& position, const V3DVECTOR3& direction, const V3DVECTOR3& up,
                         float roll = 0.0f);

/// A view matrix for which `up` is only a hint: it is made perpendicular to the line of sight.
V3DMATRIX4 V3DLookAtMatrix(const V3DVECTOR3& eye, const V3DVECTOR3& target, const V3DVECTOR3& up, float roll = 0.0f);

/// Projects the view volume onto x and y in -1..1 and z in 0..1. `ratio` is width over height.
V3DMATRIX4 V3DPerspectiveMatrix(float verticalFov, float ratio, float zNear, float zFar);

/// Projects a box in view space onto x and y in -1..1 and z in 0..1.
V3DMATRIX4 V3DOrthoMatrix(float left, float right, float bottom, float top, float zNear, float zFar);
