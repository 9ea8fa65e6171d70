/*
 * Converts rotations between matrices, quaternions, Euler angles and axis with angle, and
 * interpolates between two quaternions. Vectors are rows here: a matrix holds its translation in
 * the last row.
 */
#include "engine/math/V3DRotation.h"

namespace {

constexpr float kLinearBlendCosine = 0.75f;

int LargestDiagonal(const V3DMATRIX4& m)
{
    const int larger = m._22 > m._11 ? 1 : 0;
    return m._33 > m(larger, larger) ? 2 : larger;
}

} // namespace

V3DMATRIX4 QuatToMatrix(const V3DQUATERNION& q, const V3DVECTOR3& position)
{
    const auto [x, y, z, w] = q;
    return {
        {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0},
        {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0},
        {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0},
        {position, 1},
    };
}

V3DQUATERNION MatrixToQuat(const V3DMATRIX4& m)
{
    // One component comes from the diagonal and the rest by dividing by it, so it has to be a large one.
    const float trace = m._11 + m._22 + m._33;
    // For a pure rotation the trace is 4w² - 1, so a positive one means that w exceeds 0.5 and is
    // fit to divide by.
    if (trace > 0.0f) {
        const float w = 0.5f * std::sqrt(1.0f + trace);
        return {w, V3DVECTOR3(m._23 - m._32, m._31 - m._13, m._12 - m._21) / (4.0f * w)};
    }

    const int i = LargestDiagonal(m), j = (i + 1) % 3, k = (i + 2) % 3;
    V3DVECTOR3 v;
    // A half turn about x has the diagonal 1, -1, -1: i is 0, the root is 2, v[0] becomes 1 and
    // scale 0.25.
    v[i] = 0.5f * std::sqrt(1.0f + m(i, i) - m(j, j) - m(k, k));
    const float scale = 0.25f / v[i];
    v[j] = (m(i, j) + m(j, i)) * scale;
    v[k] = (m(i, k) + m(k, i)) * scale;
    return {(m(j, k) - m(k, j)) * scale, v};
}

V3DQUATERNION EulerToQuat(float aboutX, float aboutY, float aboutZ)
{
    return AxisAngleToQuat(g_vAxisZ, aboutZ) * AxisAngleToQuat(g_vAxisY, aboutY) * AxisAngleToQuat(g_vAxisX, aboutX);
}

V3DQUATERNION AxisAngleToQuat(const V3DVECTOR3& axis, float angle)
{
    return {std::cos(angle * 0.5f), axis * std::sin(angle * 0.5f)};
}

V3DQUATERNION SlerpQuat(const V3DQUATERNION& from, const V3DQUATERNION& to, float t)
{
    const float dot = V3DDotProduct(from, to);
    // A quaternion and its negative are the same rotation, so flipping one end picks the shorter
    // way.
    const V3DQUATERNION nearer = dot < 0.0f ? -to : to;
    const float cosine = std::fabs(dot);
    // The sine below nears zero as the ends meet, so close ones must not reach the division.
    if (cosine > kLinearBlendCosine)
        return V3DLerp(from, nearer, t);

    const float arc = std::acos(cosine);
    const float sine = std::sin(arc);
    return from * (std::sin((1.0f - t) * arc) / sine) + nearer * (std::sin(t * arc) / sine);
}
