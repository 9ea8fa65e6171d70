/*
 * Implements the joint kinds as one template, driven by a table and by two sets of overloads. The
 * table gives each kind its SDK type, its default axis and its answer to another stored version.
 * `ParameterFields` stores a kind's parameters, and `Transformed` carries them through a scale and
 * a pose. Both are chosen by the parameter type, so a kind with nothing to store or scale needs no
 * special case. The instantiations at the end supply the code for the other sources.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXJointKindDesc.h"

#include <algorithm>

using namespace physics;

// These specialisations give the number of floats in the structs that are passed whole to the
// record. They must come before the first use that would instantiate the general template.
template <>
inline constexpr std::size_t kRecordFloats<NxJointLimit> = 3;
template <>
inline constexpr std::size_t kRecordFloats<NxJointSoftLimit> = 4;
template <>
inline constexpr std::size_t kRecordFloats<NxSpring> = 3;

namespace {

/// What a kind does when its own tag belongs to the family but is not the version that it knows.
enum class OtherVersion { Fail, SkipParameters };

// A row of the table below. A row that leaves out the axis gets Z.
struct JointKind {
    VPhysXJointType type;
    NxJointType nxType;
    OtherVersion otherVersion;
    NxVec3 defaultAxis = kAxisZ;
};

// Both point-in-plane ids map to one SDK type, so they differ when stored but not in the
// simulation.
constexpr JointKind kJointKinds[] = {
    {VPhysXJointType::Cylindrical, NxJointType::Cylindrical, OtherVersion::SkipParameters},
    {VPhysXJointType::D6, NxJointType::D6, OtherVersion::Fail, kAxisY},
    {VPhysXJointType::Distance, NxJointType::Distance, OtherVersion::Fail},
    {VPhysXJointType::Fixed, NxJointType::Fixed, OtherVersion::SkipParameters},
    {VPhysXJointType::PointInPlane, NxJointType::PointInPlane, OtherVersion::SkipParameters},
    {VPhysXJointType::PointInPlaneTwin, NxJointType::PointInPlane, OtherVersion::SkipParameters},
    {VPhysXJointType::Prismatic, NxJointType::Prismatic, OtherVersion::SkipParameters},
    {VPhysXJointType::Pulley, NxJointType::Pulley, OtherVersion::Fail},
    {VPhysXJointType::Revolute, NxJointType::Revolute, OtherVersion::SkipParameters},
    {VPhysXJointType::Spherical, NxJointType::Spherical, OtherVersion::Fail},
};

// The row is found at compile time. A type without a row would dereference the end of the table,
// which is no constant expression, so it fails to compile.
template <VPhysXJointType kType>
constexpr JointKind kKind = *std::ranges::find(kJointKinds, kType, &JointKind::type);

// The stored form of each kind's parameters.

void MotorFields(VPhysXRecord& record, NxMotor& motor)
{
    // The pulley and the revolute joint share this layout.
    record.Value(motor.velocityTarget, motor.maxForce, motor.freeSpin);
}

// Lets the kinds without parameters go through the same template code.
void ParameterFields(VPhysXRecord&, NxPlainJointParameters&) {}

void ParameterFields(VPhysXRecord& record, NxD6JointParameters& joint)
{
    record.Value(joint.motions, joint.linearLimit, joint.swing1Limit, joint.swing2Limit, joint.twistLimit.low,
                 joint.twistLimit.high);
    // The drives are stored one after the other, each with its four values together.
    for (NxJointDrive& drive : joint.drives)
        record.Value(drive.driveType, drive.spring, drive.damping, drive.forceLimit);
    record.Value(joint.drivePosition, joint.driveOrientation, joint.driveLinearVelocity, joint.driveAngularVelocity);
    record.Value(joint.projectionMode, joint.projectionDistance, joint.projectionAngle, joint.gearRatio, joint.flags);
}

void ParameterFields(VPhysXRecord& record, NxDistanceJointParameters& joint)
{
    record.Value(joint.maxDistance, joint.minDistance, joint.spring, joint.flags);
}

void ParameterFields(VPhysXRecord& record, NxPulleyJointParameters& joint)
{
    record.Value(joint.pulleys, joint.distance, joint.stiffness, joint.ratio, joint.flags);
    MotorFields(record, joint.motor);
}

void ParameterFields(VPhysXRecord& record, NxRevoluteJointParameters& joint)
{
    record.Value(joint.limit.low, joint.limit.high);
    MotorFields(record, joint.motor);
    // The projection mode comes last here, while the D6 joint stores it before its projection
    // distance. Each kind has its own order, so these lists can't be merged.
    record.Value(joint.spring, joint.projectionDistance, joint.projectionAngle, joint.flags, joint.projectionMode);
}

void ParameterFields(VPhysXRecord& record, NxSphericalJointParameters& joint)
{
    record.Value(joint.swingAxis, joint.projectionDistance, joint.twistLimit.low, joint.twistLimit.high,
                 joint.swingLimit);
    record.Value(joint.twistSpring, joint.swingSpring, joint.jointSpring, joint.flags, joint.projectionMode);
}

// Only two kinds have lengths or points among their parameters.

template <class Parameters>
Parameters Transformed(const Parameters& joint, const NxMat34&, const NxVec3&)
{
    // The fallback for parameters that a pose and a scale leave as they are. The plain overloads
    // below win over this template for their own types.
    return joint;
}

NxDistanceJointParameters Transformed(NxDistanceJointParameters joint, const NxMat34&, const NxVec3& vScale)
{
    // A length has no direction, so x stands for the whole scale: with (2, 2, 2), a maximum of 1.5
    // becomes 3.
    joint.maxDistance *= vScale.x;
    joint.minDistance *= vScale.x;
    return joint;
}

NxPulleyJointParameters Transformed(NxPulleyJointParameters joint, const NxMat34& matPose, const NxVec3& vScale)
{
    for (NxVec3& vPulley : joint.pulleys)
        vPulley = matPose * vPulley.scaledBy(vScale);
    joint.distance *= vScale.x;
    return joint;
}

} // namespace

template <VPhysXJointType kType, class Parameters>
VPhysXJointKindDesc<kType, Parameters>::VPhysXJointKindDesc()
{
    // Replaces the base's default of Z, which matters for D6 alone: its axes start as Y.
    m_aLocalAxes.fill(kKind<kType>.defaultAxis);
}

template <VPhysXJointType kType, class Parameters>
void VPhysXJointKindDesc<kType, Parameters>::TransformBy(const NxMat34& matPose, const NxVec3& vScale)
{
    VPhysXNxJointDesc::TransformBy(matPose, vScale);
    // Changes the descriptor itself. Passing the same pose to `FillNxJointDesc` afterwards would
    // apply it a second time.
    m_Parameters = Transformed(m_Parameters, matPose, vScale);
}

template <VPhysXJointType kType, class Parameters>
void VPhysXJointKindDesc<kType, Parameters>::Fields(VPhysXRecord& record)
{
    VPhysXNxJointDesc::Fields(record);
    // Either branch handles the kind's own tag, which follows those of the base classes. For a
    // kind that skips, another version leaves `m_Parameters` as it was; a revolute joint, say,
    // keeps its default limits and motor.
    const bool bKnownVersion =
        kKind<kType>.otherVersion == OtherVersion::Fail ? ExactTag(record) : Tag(record) == kPhysXVersion1;
    if (bKnownVersion)
        ParameterFields(record, m_Parameters);
}

template <VPhysXJointType kType, class Parameters>
void VPhysXJointKindDesc<kType, Parameters>::FillNxJointDesc(NxJointDesc& nxDesc, const NxMat34& matPose,
                                                             const NxVec3& vScale) const
{
    // Without actors the base returns early, but the type and the parameters below are still set.
    VPhysXNxJointDesc::FillNxJointDesc(nxDesc, matPose, vScale);
    nxDesc.type = kKind<kType>.nxType;
    // Works on a copy, so one descriptor can serve many instances with different poses and scales.
    nxDesc.parameters = Transformed(m_Parameters, matPose, vScale);
    if constexpr (kType == Type::Distance)
        nxDesc.localAnchors = {}; // The distance is held between the actors' origins.
}

// The member templates are defined in this source alone, so other sources link only to the kinds
// listed here. A new kind needs a line here, a row in `kJointKinds` and a place in the list of
// `VPhysXJointDesc::Create`.
template class VPhysXJointKindDesc<VPhysXJointType::Cylindrical, NxPlainJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::D6, NxD6JointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Distance, NxDistanceJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Fixed, NxPlainJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::PointInPlane, NxPlainJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::PointInPlaneTwin, NxPlainJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Prismatic, NxPlainJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Pulley, NxPulleyJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Revolute, NxRevoluteJointParameters>;
template class VPhysXJointKindDesc<VPhysXJointType::Spherical, NxSphericalJointParameters>;
