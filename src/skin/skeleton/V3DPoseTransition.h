#pragma once

#include "skin/skeleton/V3DPose.h"

/// Eases a bone from the pose that it had into whatever the animation gives it from then on.
class V3DPoseTransition {
public:
    // The parts of a pose that ease. The others take their new value at once.
    static constexpr int kPosX = 1;
    static constexpr int kPosY = 2;
    static constexpr int kPosZ = 4;
    static constexpr int kRotation = 8;
    static constexpr int kWholePose = kPosX | kPosY | kPosZ | kRotation;

    /// A time of 0 ends a running transition.
    void Begin(const V3DPose& current, int iTimeMs);

    /// The pose to show, `iDeltaTime` later, on the way to `target`.
    V3DPose Advance(const V3DPose& target, int iDeltaTime);

    int GetMask() const { return m_iMask; }
    void SetMask(int iMask) { m_iMask = iMask; }

private:
    bool IsRunning() const { return m_bActive && m_iMask != 0; }
    float GetProgress() const { return static_cast<float>(m_iElapsed) / static_cast<float>(m_iTime); }
    V3DPose Towards(const V3DPose& target, float t) const;

    V3DPose m_start;
    int m_iMask = kWholePose;
    int m_iTime = 0;
    int m_iElapsed = 0;
    bool m_bActive = false;
};
