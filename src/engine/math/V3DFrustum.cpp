/*
 * Tests boxes and spheres against a set of planes, one plane at a time, through one shared loop
 * that takes the plane test as a parameter.
 */
#include "engine/math/V3DFrustum.h"

namespace {

constexpr int kPlaneGrowBy = 10;

} // namespace

bool V3DFrustum::Init(int planeCount)
{
    if (planeCount < 0)
        return true;
    if (!m_aPlanes.SetSize(planeCount, kPlaneGrowBy))
        return false;
    for (ClipPlane& clip : m_aPlanes)
        clip.bEnabled = true;
    return true;
}

template <class SideOf>
V3DSide V3DFrustum::Classify(SideOf sideOf) const
{
    // One plane with the volume behind it settles the answer, while Crossing is only remembered,
    // since a later plane may still exclude the volume. With no plane enabled the answer is Front.
    V3DSide result = V3DSide::Front;
    for (const ClipPlane& clip : m_aPlanes) {
        if (!clip.bEnabled)
            continue;
        const V3DSide side = sideOf(clip.plane);
        if (side == V3DSide::Behind)
            return side;
        if (side == V3DSide::Crossing)
            result = side;
    }
    return result;
}

V3DSide V3DFrustum::AABBInFrustum(const V3DVECTOR3& mins, const V3DVECTOR3& maxs) const
{
    return Classify([&](const V3DPLANE& plane) { return V3DPlaneAABBSide(plane, mins, maxs); });
}

V3DSide V3DFrustum::SphereInFrustum(const V3DVECTOR3& center, float radius) const
{
    return Classify([&](const V3DPLANE& plane) { return V3DPlaneSphereSide(plane, center, radius); });
}
