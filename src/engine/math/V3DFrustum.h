#pragma once

#include "foundation/containers/VArray.h"
#include "foundation/math/V3DCollision.h"

/// A convex volume bounded by planes whose normals point inward. Its tests answer V3DSide::Front for inside and
/// V3DSide::Behind for outside; near an edge a volume that is outside may be called Crossing.
class V3DFrustum {
public:
    /// Keeps the planes that exist and enables all. A negative count changes nothing.
    bool Init(int planeCount);

    int GetPlaneCount() const { return m_aPlanes.GetSize(); }
    const V3DPLANE& GetPlane(int index) const { return m_aPlanes[index].plane; }
    void SetPlane(int index, const V3DPLANE& plane) { m_aPlanes[index].plane = plane; }

    /// A disabled plane bounds nothing.
    void EnablePlane(int index, bool enable) { m_aPlanes[index].bEnabled = enable; }
    bool IsPlaneEnabled(int index) const { return m_aPlanes[index].bEnabled; }

    V3DSide AABBInFrustum(const V3DVECTOR3& mins, const V3DVECTOR3& maxs) const;
    V3DSide SphereInFrustum(const V3DVECTOR3& center, float radius) const;

private:
    struct ClipPlane {
        V3DPLANE plane;
        bool bEnabled = true;
    };

    template <class SideOf>
    V3DSide Classify(SideOf sideOf) const;

    VArray<ClipPlane> m_aPlanes;
};
