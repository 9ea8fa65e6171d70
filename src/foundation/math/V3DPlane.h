#pragma once

#include "foundation/math/V3DMatrix.h"

#include <cstdint>

/// Lets the side tests take a short cut when a plane's normal is a coordinate axis.
enum class V3DPlaneType : std::uint8_t { PosX, PosY, PosZ, NegX, NegY, NegZ, General = 9 };

/// The points p with vNormal · p = fDist. Its front is where the normal points.
struct V3DPLANE {
    V3DVECTOR3 vNormal;
    float fDist = 0.0f;
    V3DPlaneType byType = V3DPlaneType::General;
    std::uint8_t bySignBits = 0; ///< bit i is set when component i of the normal is negative

    constexpr V3DPLANE() = default;
    constexpr V3DPLANE(const V3DVECTOR3& normal, float distance, V3DPlaneType type = V3DPlaneType::General)
        : vNormal(normal), fDist(distance), byType(type)
    {
        MakeSignBits();
    }

    static constexpr V3DPLANE Through(const V3DVECTOR3& point, const V3DVECTOR3& normal)
    {
        return {normal, V3DDotProduct(normal, point)};
    }

    /// To be called after writing to vNormal.
    constexpr void MakeSignBits()
    {
        bySignBits =
            static_cast<std::uint8_t>((vNormal.x < 0 ? 1 : 0) | (vNormal.y < 0 ? 2 : 0) | (vNormal.z < 0 ? 4 : 0));
    }

    /// Positive in front; in units of the normal's length.
    constexpr float DistanceTo(const V3DVECTOR3& point) const { return V3DDotProduct(vNormal, point) - fDist; }

    /// (a, b, c, d) with ax + by + cz + d = 0, the form that clip planes take.
    constexpr V3DVECTOR4 GetCoefficients() const { return {vNormal, -fDist}; }
};

/// The coefficients of a plane in the space into which `pointTransform` takes points.
inline V3DVECTOR4 V3DTransformPlane(const V3DVECTOR4& coefficients, const V3DMATRIX4& pointTransform)
{
    return coefficients * V3DTransposeMatrix(V3DInverseMatrix(pointTransform));
}
