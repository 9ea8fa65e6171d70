#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"

namespace physics {
struct NxFluidEmitterParameters;
}

/// One member of a compound. A copy clones the descriptor.
struct VPhysXComponentDesc {
    VPhysXComponentDesc() = default;
    VPhysXComponentDesc(const VPhysXComponentDesc& other)
        : objectDesc(other.objectDesc->Clone()), localPose(other.localPose), name(other.name)
    {
    }
    VPhysXComponentDesc(VPhysXComponentDesc&&) = default;
    VPhysXComponentDesc& operator=(const VPhysXComponentDesc& other) { return *this = VPhysXComponentDesc(other); }
    VPhysXComponentDesc& operator=(VPhysXComponentDesc&&) = default;

    std::unique_ptr<VPhysXObjectDesc> objectDesc;
    physics::NxMat34 localPose;
    const char* name = nullptr; ///< Pooled; joints find the component by it.
};

/// Several objects that are created as one, with the joints between them. Assignment is a deep copy.
class VPhysXCompoundObjectDesc : public VPhysXObjectDesc {
public:
    static constexpr Type kTypeId = Type::Compound;

    Type GetType() const override { return kTypeId; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override;
    void Release() override { m_aComponents.clear(); }
    void Fields(VPhysXRecord& record) override;

    /// Appends a clone. False for a null name, and for a descriptor that cannot be cloned.
    bool AddComponent(const VPhysXObjectDesc& desc, const char* szName, const physics::NxMat34& matPose = {});
    std::span<const VPhysXComponentDesc> GetComponents() const { return m_aComponents; }

    /// Names each component's descriptor after the compound and the component: "Door_Hinge".
    void NameComponents();

    /// The parameters of the first emitter that pours from the part of this name, or null.
    const physics::NxFluidEmitterParameters* GetAttachConnectorDesc(const char* szPartName) const;

private:
    std::vector<VPhysXComponentDesc> m_aComponents;
};
