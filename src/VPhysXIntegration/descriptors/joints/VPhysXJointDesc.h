#pragma once

#include "VPhysXIntegration/base/VPhysXSerializer.h"
#include "VPhysXIntegration/descriptors/VPhysXDescArray.h"

class VPhysXObject;

enum class VPhysXJointType : std::uint32_t {
    Cylindrical = 10,
    D6 = 11,
    Distance = 12,
    Fixed = 13,
    PointInPlane = 14,
    PointInPlaneTwin = 15, ///< Differs from the one before in nothing but its id.
    Prismatic = 16,
    Pulley = 17,
    Revolute = 18,
    Spherical = 19,
    ClothAttach = 30,
    FluidEmitter = 31,
};

/// What connects two physics objects: a joint, a cloth's attachment or a fluid's emitter.
class VPhysXJointDesc : public VPhysXSerializer {
public:
    using Type = VPhysXJointType;
    static constexpr const char* kLoadWarning = nullptr;

    /// Null for an unknown type.
    static std::unique_ptr<VPhysXJointDesc> Create(Type type);

    virtual ~VPhysXJointDesc() = default;

    virtual Type GetType() const = 0;
    /// Does nothing to a target of another type.
    virtual void CopyTo(VPhysXJointDesc& target) const = 0;
    std::unique_ptr<VPhysXJointDesc> Clone() const;
    /// Carries the geometry, for the kinds that have any, through a scale and then a pose.
    virtual void TransformBy(const physics::NxMat34&, const physics::NxVec3&) {}
    void Fields(VPhysXRecord& record) override;

    /// The pooled names of the two objects: components of a compound, or named objects of a scene.
    std::array<const char*, 2> m_aObjectNames{};
    /// Never stored. When either is set, both count instead of the names.
    std::array<VPhysXObject*, 2> m_aObjects{};

protected:
    VPhysXJointDesc() = default;
    VPhysXJointDesc(const VPhysXJointDesc&) = default;
    VPhysXJointDesc& operator=(const VPhysXJointDesc&) = default;

    template <class Kind>
    static void CopyWithinKind(const Kind& source, VPhysXJointDesc& target)
    {
        if (target.GetType() == Kind::kTypeId)
            static_cast<Kind&>(target) = source;
    }
};

using VPhysXJointDescArray = VPhysXDescArray<VPhysXJointDesc>;

inline std::unique_ptr<VPhysXJointDesc> CreateJointDesc(VPhysXJointType type)
{
    return VPhysXJointDesc::Create(type);
}
