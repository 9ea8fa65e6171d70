#pragma once

#include "foundation/math/V3DVector.h"

/// A rotation, as a unit quaternion. It starts as no rotation.
/// The constructor takes w first; storage and files have it last.
struct V3DQUATERNION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr V3DQUATERNION() = default;
    constexpr V3DQUATERNION(float newW, float newX, float newY, float newZ) : x(newX), y(newY), z(newZ), w(newW) {}
    constexpr V3DQUATERNION(float newW, const V3DVECTOR3& v) : x(v.x), y(v.y), z(v.z), w(newW) {}

    constexpr V3DVECTOR3 XYZ() const { return {x, y, z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }

    /// Scales to unit length. A quaternion without length becomes no rotation.
    void Normalize()
    {
        const float length = Magnitude();
        *this = length > 0.0f ? *this * (1.0f / length) : V3DQUATERNION();
    }

    /// The opposite rotation.
    constexpr V3DQUATERNION GetConjugate() const { return {w, -XYZ()}; }

    constexpr V3DQUATERNION operator-() const { return {-w, -XYZ()}; }

    friend constexpr V3DQUATERNION operator+(const V3DQUATERNION& a, const V3DQUATERNION& b)
    {
        return {a.w + b.w, a.XYZ() + b.XYZ()};
    }
    friend constexpr V3DQUATERNION operator*(const V3DQUATERNION& q, float s) { return {q.w * s, q.XYZ() * s}; }
    friend constexpr V3DQUATERNION operator*(float s, const V3DQUATERNION& q) { return q * s; }

    /// The Hamilton product. It turns by `b` first and then by `a`: the reverse of the order of matrices.
    friend constexpr V3DQUATERNION operator*(const V3DQUATERNION& a, const V3DQUATERNION& b)
    {
        return {a.w * b.w - V3DDotProduct(a.XYZ(), b.XYZ()),
                a.w * b.XYZ() + b.w * a.XYZ() + V3DCrossProduct(a.XYZ(), b.XYZ())};
    }

    friend constexpr bool operator==(const V3DQUATERNION&, const V3DQUATERNION&) = default;
};

constexpr float V3DDotProduct(const V3DQUATERNION& a, const V3DQUATERNION& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// `v` turned by a unit quaternion; the same as a product with its matrix.
constexpr V3DVECTOR3 V3DRotateVector(const V3DVECTOR3& v, const V3DQUATERNION& q)
{
    const V3DVECTOR3 twiceCross = 2.0f * V3DCrossProduct(q.XYZ(), v);
    return v + q.w * twiceCross + V3DCrossProduct(q.XYZ(), twiceCross);
}
