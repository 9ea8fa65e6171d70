/*
 * Builds ready-made force fields by turning a few parameters into the general kernel. The
 * constructor takes the fixed settings of its kind from a table and then calls SetParameters,
 * which clears the kernel and lets the Apply overload for the parameter type fill it. Fields
 * stores the parameters behind the complete general field, so a loaded kernel is not worked out
 * again.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"

#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeKindDesc.h"

#include <algorithm>

using namespace physics;

namespace {

// An upward acceleration that balances a gravity of 9.81 along negative y.
constexpr NxVec3 kAgainstGravity{0.0f, 9.81f, 0.0f};
constexpr float kPulseNoiseShare = 0.5f;

// A row that names no flags gets 0, not the kDefaultForceFieldFlags that the base class starts
// with.
struct FieldKind {
    VPhysXObjectType type;
    NxForceFieldCoordinates coordinates;
    NxForceFieldInteraction interaction;
    std::uint32_t flags = 0;
    VPhysXForceFieldDesc::Scales scales = VPhysXForceFieldDesc::kUnitScales;
};

using enum NxForceFieldCoordinates;
using enum NxForceFieldInteraction;

// The scales follow the order of the force field targets, so an explosion acts on the second
// target with a hundredth of its strength.
constexpr FieldKind kFieldKinds[] = {
    {VPhysXObjectType::UpForceField, Cartesian, Gravitational},
    {VPhysXObjectType::WindForceField, Cartesian, Gravitational},
    {VPhysXObjectType::LiftForceField, Cartesian, Ordinary, kDefaultForceFieldFlags},
    {VPhysXObjectType::ExplosionForceField, Spherical, Ordinary, 0, {1.0f, 0.01f, 1.0f, 1.0f}},
    {VPhysXObjectType::PulseForceField, Cartesian, Ordinary},
    {VPhysXObjectType::VortexForceField, Cylindrical, Ordinary},
};

// The stored form of each kind's parameters.

void ParameterFields(VPhysXRecord& record, VPhysXWindField& field)
{
    record.Value(field.wind);
}

void ParameterFields(VPhysXRecord& record, VPhysXLiftField& field)
{
    record.Value(field.factor);
}

void ParameterFields(VPhysXRecord& record, VPhysXExplosionField& field)
{
    record.Value(field.strength, field.radius, field.falloff, field.duration);
}

void ParameterFields(VPhysXRecord& record, VPhysXPulseField& field)
{
    record.Value(field.force, field.activeDuration, field.restDuration, field.period);
}

void ParameterFields(VPhysXRecord& record, VPhysXVortexField& field)
{
    record.Value(field.targetSpeed, field.velocityGain, field.tangentialForce, field.radialGain);
    record.Value(field.inwardForce, field.upwardForce, field.heightGain, field.noise);
}

// What each kind's parameters make of a descriptor whose kernel has been cleared.

void Apply(const VPhysXUpField&, VPhysXForceFieldDesc& desc)
{
    desc.m_Kernel.constant = kAgainstGravity;
}

void Apply(const VPhysXWindField& field, VPhysXForceFieldDesc& desc)
{
    // A wind of {5, 0, 0} gives {5, 9.81, 0}: the sideways push plus the lift that cancels
    // gravity.
    desc.m_Kernel.constant = field.wind + kAgainstGravity;
}

void Apply(const VPhysXLiftField& field, VPhysXForceFieldDesc& desc)
{
    // A factor of 1 gives 9.81 and just balances gravity; 2 gives 19.62 and lifts.
    desc.m_Kernel.constant.y = kAgainstGravity.y * field.factor;
}

void Apply(const VPhysXExplosionField& field, VPhysXForceFieldDesc& desc)
{
    // The coordinates of this kind are spherical, so x points away from the centre.
    desc.m_Kernel.constant.x = field.strength;
    desc.m_Kernel.falloffQuadratic.x = field.falloff;
    desc.m_fLifeSpan = field.duration;

    // A sphere is added just when there is no shape, so a later SetParameters resizes the first
    // one instead of adding another. A first shape of another kind keeps its size.
    if (desc.m_aShapeDescs.empty())
        desc.m_aShapeDescs.Add(CreateShapeDesc(VPhysXShapeType::Sphere));
    if (auto* pSphere = dynamic_cast<VPhysXSphereShapeDesc*>(&desc.m_aShapeDescs[0]))
        pSphere->m_Geometry.radius = field.radius;
}

void Apply(const VPhysXPulseField& field, VPhysXForceFieldDesc& desc)
{
    desc.m_Kernel.constant = field.force;
    // The default force {10, 0, 0} gives a noise of {5, 0, 0}. The durations and the period do not
    // enter the kernel.
    desc.m_Kernel.noise = field.force * kPulseNoiseShare;
}

void Apply(const VPhysXVortexField& field, VPhysXForceFieldDesc& desc)
{
    NxForceFieldLinearKernelDesc& kernel = desc.m_Kernel;
    // The radial axis points outwards, so the inward force is negated. The defaults give {-30, 10,
    // 3}.
    kernel.constant = {-field.inwardForce, field.upwardForce, field.tangentialForce};
    // Row 0 yields the radial force, so position changes the inward pull alone: by the radial
    // distance and, with the opposite sign, by the height.
    kernel.positionMultiplier.rows[0] = {field.radialGain, -field.heightGain, 0.0f};
    // The gain covers the whole diagonal, so it acts on radial and axial velocity too, not just on
    // the whirl that has a target speed.
    kernel.velocityMultiplier = NxMat33::diagonal(field.velocityGain);
    kernel.velocityTarget.z = field.targetSpeed;
    kernel.noise = {field.noise, field.noise, field.noise};
}

} // namespace

template <VPhysXObjectType kType, class Parameters>
VPhysXForceFieldKindDesc<kType, Parameters>::VPhysXForceFieldKindDesc()
{
    // The search runs at compile time, so a kind without a row in the table does not compile.
    constexpr FieldKind kKind = *std::ranges::find(kFieldKinds, kType, &FieldKind::type);
    m_eCoordinates = kKind.coordinates;
    m_aInteractions = sameForAllTargets(kKind.interaction);
    m_aScales = kKind.scales;
    m_uFlags = kKind.flags;
    SetParameters({});
}

template <VPhysXObjectType kType, class Parameters>
void VPhysXForceFieldKindDesc<kType, Parameters>::Fields(VPhysXRecord& record)
{
    // The base reads the kernel as stored. Calling SetParameters after loading would discard
    // changes made to the kernel by hand.
    VPhysXForceFieldDesc::Fields(record);
    if constexpr (std::is_empty_v<Parameters>)
        Tag(record); // With nothing to read, any version will do.
    else if (ExactTag(record))
        ParameterFields(record, m_Parameters);
}

template <VPhysXObjectType kType, class Parameters>
void VPhysXForceFieldKindDesc<kType, Parameters>::SetParameters(const Parameters& parameters)
{
    m_Parameters = parameters;
    // Apply sets just the fields its kind uses, so values left in the others would otherwise stay
    // in force. Shapes and life span are not reset here.
    m_Kernel = {};
    Apply(parameters, *this);
}

// The template's members are defined in this source, so each kind must be instantiated here. A new
// kind also needs a table row, an Apply overload, ParameterFields if it has parameters, and a
// place in VPhysXObjectDesc::Create.
template class VPhysXForceFieldKindDesc<VPhysXObjectType::UpForceField, VPhysXUpField>;
template class VPhysXForceFieldKindDesc<VPhysXObjectType::WindForceField, VPhysXWindField>;
template class VPhysXForceFieldKindDesc<VPhysXObjectType::LiftForceField, VPhysXLiftField>;
template class VPhysXForceFieldKindDesc<VPhysXObjectType::ExplosionForceField, VPhysXExplosionField>;
template class VPhysXForceFieldKindDesc<VPhysXObjectType::PulseForceField, VPhysXPulseField>;
template class VPhysXForceFieldKindDesc<VPhysXObjectType::VortexForceField, VPhysXVortexField>;
