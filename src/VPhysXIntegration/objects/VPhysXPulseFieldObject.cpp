/*
 * Varies a force field's strength over time by rewriting its kernel at each tick. OnCreateBegin
 * checks the timings, OnCreate stores them with the unscaled kernel values, and TickLife derives
 * the current strength from the cycle time and the age.
 */
#include "VPhysXIntegration/objects/VPhysXPulseFieldObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"
#include "foundation/math/VScalar.h"

#include <cmath>

namespace {

const VPhysXPulseForceFieldDesc& DescOf(const VPhysXObjectInstanceDesc& instance)
{
    return static_cast<const VPhysXPulseForceFieldDesc&>(*instance.m_pObjectDesc);
}

/// Wraps into (0, cycle]: a phase ends only once its duration is exceeded.
float WrapCycleTime(float fTime, float fCycle)
{
    if (fTime <= fCycle)
        return fTime;
    const float fWrapped = std::fmod(fTime, fCycle);
    // With a cycle of 5, a time of 12 becomes 2, while 10 leaves remainder 0 and becomes 5, the
    // end of the rest and not the start of a new phase.
    return fWrapped > 0.0f ? fWrapped : fCycle;
}

} // namespace

bool VPhysXPulseFieldObject::OnCreateBegin(const VPhysXObjectInstanceDesc& instance)
{
    const VPhysXPulseField& pulse = DescOf(instance).GetParameters();
    // One duration may be zero but not both, since the sum is a divisor in fmod, and the period is
    // one in OnCreate. NaN fails these comparisons too.
    return pulse.activeDuration >= 0.0f && pulse.restDuration >= 0.0f
           && pulse.activeDuration + pulse.restDuration > 0.0f && pulse.period > 0.0f;
}

bool VPhysXPulseFieldObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    const VPhysXPulseForceFieldDesc& desc = DescOf(instance);
    // The originals are kept because each tick overwrites the kernel; scaling its current values
    // would compound.
    m_vBaseConstant = desc.m_Kernel.constant;
    m_vBaseNoise = desc.m_Kernel.noise;
    m_fActiveDuration = desc.GetParameters().activeDuration;
    m_fRestDuration = desc.GetParameters().restDuration;
    m_fFrequency = 1.0f / desc.GetParameters().period;
    m_fCycleTime = 0.0f;
    return VPhysXForceFieldObject::OnCreate(instance);
}

void VPhysXPulseFieldObject::TickLife(float fSeconds)
{
    // Runs first so that GetAge already includes this step.
    VPhysXForceFieldObject::TickLife(fSeconds);
    if (!GetNxKernel())
        return;

    m_fCycleTime = WrapCycleTime(m_fCycleTime + fSeconds, m_fActiveDuration + m_fRestDuration);
    // The cycle time picks the phase, but the age drives the wave. With period 2, active 3 and
    // rest 2, age 1 gives 1, age 4 is rest and gives 0, and age 7 is cycle time 2 and gives 1
    // again.
    const float fStrength =
        m_fCycleTime <= m_fActiveDuration ? std::abs(std::sin(kPi * m_fFrequency * GetAge())) : 0.0f;
    GetNxKernel()->setConstant(m_vBaseConstant * fStrength);
    GetNxKernel()->setNoise(m_vBaseNoise * fStrength);
}
