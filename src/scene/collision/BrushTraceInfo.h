#pragma once

#include "foundation/math/V3DAABB.h"
#include "scene/collision/HullPlane.h"

#include <cstdint>

/// A ray or a moving box traced against brushes. The callers start the fraction high and keep the smallest.
struct BrushTraceInfo {
    static constexpr float kNoHit = 100.0f;
    static constexpr float kEpsilon = 0.00001f;

    V3DVECTOR3 vStart;         ///< of the ray, or the centre of the box at the start
    V3DVECTOR3 vDelta;         ///< the end is vStart + vDelta
    V3DVECTOR3 vExtents;       ///< half sizes of the box; zero for a ray
    V3DAABB boxSweep;          ///< around the whole movement of a box, filled by the caller
    float fEpsilon = kEpsilon; ///< distance kept in front of the planes
    bool bRay = true;
    bool bStartSolid = false;
    bool bAllSolid = false;
    HullPlane plane;          ///< that was hit
    int iPlane = -1;          ///< its index in the brush
    float fFraction = kNoHit; ///< 0 to 1 along vDelta

    static BrushTraceInfo Ray(const V3DVECTOR3& start, const V3DVECTOR3& delta)
    {
        BrushTraceInfo trace;
        trace.vStart = start;
        trace.vDelta = delta;
        return trace;
    }

    /// Keeps the result of another trace of the same movement.
    void TakeResult(const BrushTraceInfo& other)
    {
        fFraction = other.fFraction;
        bStartSolid = other.bStartSolid;
        bAllSolid = other.bAllSolid;
        iPlane = other.iPlane;
        plane = other.plane;
    }
};
