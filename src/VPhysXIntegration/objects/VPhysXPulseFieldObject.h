#pragma once

#include "VPhysXIntegration/objects/VPhysXForceFieldObject.h"

/// A force field that blows in gusts through its active phase, and not at all through its rest.
class VPhysXPulseFieldObject final : public VPhysXForceFieldObject {
public:
    void TickLife(float fSeconds) override;

private:
    /// Refuses timings with which the phases could never advance.
    bool OnCreateBegin(const VPhysXObjectInstanceDesc& instance) override;
    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;

    physics::NxVec3 m_vBaseConstant;
    physics::NxVec3 m_vBaseNoise;
    float m_fActiveDuration = 0.0f;
    float m_fRestDuration = 0.0f;
    float m_fFrequency = 0.0f;
    float m_fCycleTime = 0.0f; ///< Since the active phase last began.
};
