/*
 * Loads a convex brush and finds where a moving ray or box first meets it. Each trace clips the
 * move plane by plane, as a fraction of vDelta, keeping the latest entry and the earliest exit;
 * the move hits when it enters before it leaves. Hit and StartSolid are what write the result, so
 * a miss leaves the record as it came.
 */
#include "scene/collision/ConvexBrush.h"

#include "foundation/record/Record.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kPlaneBytes = 17;
// Below any fraction a plane can give, as those are at least zero; still holding this value means
// no plane was entered.
constexpr float kBoxEnterStart = -9999.0f;

/// A trace that begins inside: it ends where it starts.
bool StartSolid(BrushTraceInfo& trace, bool bGetsOut)
{
    trace.bStartSolid = true;
    trace.bAllSolid = !bGetsOut;
    trace.fFraction = 0.0f;
    return true;
}

/// How far the box reaches along the normal.
float Reach(const V3DVECTOR3& normal, const V3DVECTOR3& extents)
{
    // With normal (0.6, 0.8, 0) and extents (1, 2, 3) this is 0.6 + 1.6 = 2.2.
    return std::fabs(normal.x) * extents.x + std::fabs(normal.y) * extents.y + std::fabs(normal.z) * extents.z;
}

} // namespace

bool ConvexBrush::Load(VFile* pFile)
{
    if (!pFile)
        return false;
    BinaryReader record(*pFile);
    V3DAABB box;
    std::uint32_t flags = 0;
    record.Value(box.Center, box.Extents, box.Mins, box.Maxs, flags);
    std::vector<Plane> planes;
    const std::size_t count = record.Count("", 0, kPlaneBytes);
    record.Items(planes, static_cast<std::int64_t>(count), [&](Plane& plane) {
        record.Value(plane.plane.vNormal, plane.plane.fDist, plane.bBevel);
        plane.plane.vNormal.Normalize();
    });
    if (!record.Ok()) {
        *this = {};
        return false;
    }
    m_aabb = box;
    m_uFlags = flags;
    m_aPlanes = std::move(planes);
    return true;
}

bool ConvexBrush::Trace(BrushTraceInfo& trace) const
{
    return trace.bRay ? TraceRay(trace) : TraceBox(trace);
}

bool ConvexBrush::TraceRay(BrushTraceInfo& trace) const
{
    const V3DVECTOR3 end = trace.vStart + trace.vDelta;
    float fEnter = -1.0f;
    float fLeave = 1.0f;
    int iEnterPlane = -1;
    bool bStartsOut = false;
    bool bGetsOut = false;
    for (int i = 0; i < GetPlaneCount(); ++i) {
        const Plane& plane = m_aPlanes[i];
        if (plane.bBevel)
            continue;
        const float d1 = plane.plane.DistanceTo(trace.vStart);
        const float d2 = plane.plane.DistanceTo(end);
        if (d2 > 0.0f)
            bGetsOut = true;
        if (d1 > 0.0f) {
            bStartsOut = true;
            if (d2 >= d1)
                return false;
        } else if (d2 <= 0.0f) {
            continue;
        }
        if (d2 < d1) {
            // Stops fEpsilon short of the plane: from 4 in front to 4 behind with 0.5 this gives
            // 3.5 / 8 = 0.4375. An end still farther in front than fEpsilon gives more than 1 and
            // fails the last test.
            const float f = std::max((d1 - trace.fEpsilon) / (d1 - d2), 0.0f);
            if (f > fEnter) {
                fEnter = f;
                iEnterPlane = i;
            }
        } else {
            // From 2 behind to 2 in front with 0.5 this gives -1.5 / -4 = 0.375 instead of 0.5, so
            // a move that barely clips an edge counts as a miss.
            fLeave = std::min(fLeave, std::min((d1 + trace.fEpsilon) / (d1 - d2), 1.0f));
        }
    }

    if (!bStartsOut)
        return StartSolid(trace, bGetsOut);
    if (fEnter < fLeave && fEnter > -1.0f && fEnter < 1.0f) {
        Hit(trace, fEnter, iEnterPlane);
        return true;
    }
    return false;
}

bool ConvexBrush::TraceBox(BrushTraceInfo& trace) const
{
    const V3DVECTOR3 end = trace.vStart + trace.vDelta;
    float fEnter = kBoxEnterStart;
    float fLeave = 1.0f;
    int iEnterPlane = -1;
    bool bStartsOut = false;
    bool bGetsOut = false;
    for (int i = 0; i < GetPlaneCount(); ++i) {
        const HullPlane& plane = m_aPlanes[i].plane;
        // Pushing the plane out by the box's reach lets the box be traced as its centre point.
        const float pushed = plane.fDist + Reach(plane.vNormal, trace.vExtents);
        const float d1 = V3DDotProduct(trace.vStart, plane.vNormal) - pushed;
        const float d2 = V3DDotProduct(end, plane.vNormal) - pushed;
        if (d1 > 0.0f) {
            bStartsOut = true;
            if (d2 > 0.0f)
                return false;
        } else if (d2 <= 0.0f) {
            continue;
        } else {
            bGetsOut = true;
        }
        if (d2 < d1) {
            const float f = std::max(d1 - trace.fEpsilon, 0.0f) / (d1 - d2);
            if (f > fEnter) {
                fEnter = f;
                iEnterPlane = i;
            }
        } else {
            fLeave = std::min(fLeave, (d1 + trace.fEpsilon) / (d1 - d2));
        }
    }

    if (!bStartsOut)
        return StartSolid(trace, bGetsOut);
    if (fEnter < fLeave && fEnter > kBoxEnterStart && fEnter < 1.0f) {
        Hit(trace, fEnter, iEnterPlane);
        return true;
    }
    return false;
}

void ConvexBrush::Hit(BrushTraceInfo& trace, float fEnter, int iPlane) const
{
    trace.fFraction = std::max(fEnter, 0.0f);
    // The brush's own plane, not the one pushed out for a box.
    trace.plane = m_aPlanes[iPlane].plane;
    trace.iPlane = iPlane;
}
