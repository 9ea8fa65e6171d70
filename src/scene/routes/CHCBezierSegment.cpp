/*
 * Computes a segment's timing from its length and end speeds, and evaluates position and direction
 * along it. Both ends are looked up in the route's points at every call, so SetPoints must come
 * first, and ComputeTiming must run again when a speed or the length changes.
 */
#include "scene/routes/CHCBezierSegment.h"

#include "foundation/math/V3DMatrix.h"

#include <algorithm>
#include <cmath>

void CHCBezierSegment::ComputeTiming()
{
    constexpr float kMsPerSecond = 1000;
    const float fStartSpeed = GetStart().fSpeed;
    const float fEndSpeed = GetEnd().fSpeed;
    const float fSpeedSum = fStartSpeed + fEndSpeed;
    if (fSpeedSum == 0) {
        m_fDuration = 0;
        m_fAcceleration = 0;
        return;
    }
    // Length over mean speed: length 10 with speeds 2 and 3 takes 4 seconds, stored as 4000 ms, at
    // an acceleration of 0.25.
    const float fSeconds = 2 * m_fLength / fSpeedSum;
    m_fDuration = fSeconds * kMsPerSecond;
    m_fAcceleration = fSeconds != 0 ? (fEndSpeed - fStartSpeed) / fSeconds : 0;
}

V3DVECTOR3 CHCBezierSegment::GetPos(float t) const
{
    const V3DVECTOR3& p0 = GetStart().vPos;
    const V3DVECTOR3& p3 = GetEnd().vPos;
    // Coefficients of the curve as a polynomial in t. At t = 1 they add up with p0 to p3.
    const V3DVECTOR3 c = (m_vControl1 - p0) * 3;
    const V3DVECTOR3 b = (m_vControl2 - m_vControl1) * 3 - c;
    const V3DVECTOR3 a = p3 - p0 - c - b;
    return a * (t * t * t) + b * (t * t) + c * t + p0;
}

V3DVECTOR3 CHCBezierSegment::GetDir(float t) const
{
    const V3DVECTOR3& d0 = GetStart().vDir;
    const V3DVECTOR3& d1 = GetEnd().vDir;
    if (t <= 0)
        return d0;
    if (t >= 1)
        return d1;

    const float fStartLength = d0.Magnitude();
    const float fLength = fStartLength + t * (d1.Magnitude() - fStartLength);
    V3DVECTOR3 u0 = d0;
    V3DVECTOR3 u1 = d1;
    u0.Normalize();
    u1.Normalize();
    const float k = V3DDotProduct(u0, u1);
    if (k > 1)
        return d0;

    const V3DVECTOR3 vAxis = V3DCrossProduct(d0, d1);
    // Parallel or opposite directions give no axis to turn about, so the start's direction is
    // kept.
    if (vAxis == g_vOrigin)
        return u0 * fLength;
    // Rounding can push the cosine below -1, where acos gives NaN. For directions 90 degrees
    // apart, t = 0.5 turns by 45.
    const float fAngle = t * std::acos(std::max(k, -1.0f));
    return V3DNormalize(d0 * V3DRotateAxis(vAxis, fAngle)) * fLength;
}
