#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldDesc.h"

/// Cancels gravity.
struct VPhysXUpField {};

/// Cancels gravity, and blows.
struct VPhysXWindField {
    physics::NxVec3 wind;
};

/// Pushes upwards.
struct VPhysXLiftField {
    float factor = 1.0f; ///< In units of gravity.
};

/// Pushes outwards within a sphere, for a moment.
struct VPhysXExplosionField {
    float strength = 10000.0f;
    float radius = 10.0f;
    float falloff = 0.1f;
    float duration = 0.5f; ///< Becomes the life span.
};

/// Blows in gusts for a while, rests, and starts again. Times are in seconds.
struct VPhysXPulseField {
    physics::NxVec3 force{10.0f, 0.0f, 0.0f};
    float activeDuration = 10.0f;
    float restDuration = 2.0f;
    float period = 3.0f; ///< Of one gust.
};

/// Whirls about its axis. It works in cylindrical coordinates: x is radial, y axial and z tangential.
struct VPhysXVortexField {
    float targetSpeed = 30.0f;
    float velocityGain = 1.0f;
    float tangentialForce = 3.0f;
    float radialGain = 10.0f;
    float inwardForce = 30.0f;
    float upwardForce = 10.0f;
    float heightGain = 1.0f;
    float noise = 5.0f;
};

/// A ready-made force field, whose kernel follows from a few parameters. Both are stored, and loading takes the
/// kernel as it finds it.
template <VPhysXObjectType kType, class Parameters>
class VPhysXForceFieldKindDesc final : public VPhysXForceFieldDesc {
public:
    static constexpr Type kTypeId = kType;

    VPhysXForceFieldKindDesc();

    Type GetType() const override { return kType; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override
    {
        return std::make_unique<VPhysXForceFieldKindDesc>(*this);
    }
    void Fields(VPhysXRecord& record) override;

    const Parameters& GetParameters() const { return m_Parameters; }
    /// Works the kernel out anew.
    void SetParameters(const Parameters& parameters);

private:
    Parameters m_Parameters;
};

using VPhysXUpForceFieldDesc = VPhysXForceFieldKindDesc<VPhysXObjectType::UpForceField, VPhysXUpField>;
using VPhysXWindForceFieldDesc = VPhysXForceFieldKindDesc<VPhysXObjectType::WindForceField, VPhysXWindField>;
using VPhysXLiftForceFieldDesc = VPhysXForceFieldKindDesc<VPhysXObjectType::LiftForceField, VPhysXLiftField>;
using VPhysXExplosionForceFieldDesc =
    VPhysXForceFieldKindDesc<VPhysXObjectType::ExplosionForceField, VPhysXExplosionField>;
using VPhysXPulseForceFieldDesc = VPhysXForceFieldKindDesc<VPhysXObjectType::PulseForceField, VPhysXPulseField>;
using VPhysXVortexForceFieldDesc = VPhysXForceFieldKindDesc<VPhysXObjectType::VortexForceField, VPhysXVortexField>;
