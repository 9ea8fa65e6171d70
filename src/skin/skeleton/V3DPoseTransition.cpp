/*
 * Stores a start pose and a clock, and mixes the start with whatever target Advance is given, so
 * the target may change on the way. Begin sets both; once the time is up, Advance returns the
 * target itself.
 */
#include "skin/skeleton/V3DPoseTransition.h"

#include "engine/math/V3DRotation.h"

#include <algorithm>

void V3DPoseTransition::Begin(const V3DPose& current, int iTimeMs)
{
    if (iTimeMs <= 0) {
        m_bActive = false;
        return;
    }
    m_start = IsRunning() ? Towards(current, GetProgress()) : current;
    m_bActive = true;
    m_iTime = iTimeMs;
    m_iElapsed = 0;
}

V3DPose V3DPoseTransition::Advance(const V3DPose& target, int iDeltaTime)
{
    if (!IsRunning())
        return target;
    if (iDeltaTime >= m_iTime - m_iElapsed) {
        m_bActive = false;
        return target;
    }
    // A negative delta can't take the time below 0, where the square root has no real result.
    m_iElapsed = std::max(m_iElapsed + iDeltaTime, 0);
    // The power of 1.5 leaves the old pose gently.
    const float t = GetProgress();
    // At a quarter of the time, 0.25 * 0.5 = 0.125 of the way is done.
    return Towards(target, t * std::sqrt(t));
}

V3DPose V3DPoseTransition::Towards(const V3DPose& target, float t) const
{
    const V3DVECTOR3 vEased = V3DLerp(m_start.vPos, target.vPos, t);
    V3DPose pose = target;
    if (m_iMask & kPosX)
        pose.vPos.x = vEased.x;
    if (m_iMask & kPosY)
        pose.vPos.y = vEased.y;
    if (m_iMask & kPosZ)
        pose.vPos.z = vEased.z;
    if (m_iMask & kRotation)
        pose.qRotation = SlerpQuat(m_start.qRotation, target.qRotation, t);
    return pose;
}
