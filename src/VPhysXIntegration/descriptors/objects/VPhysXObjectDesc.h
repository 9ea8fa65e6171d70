#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXObjectType.h"

/// Everything that is needed to create one physics object in a scene. It needs no SDK to be loaded, cloned or saved.
class VPhysXObjectDesc : public VPhysXSerializer {
public:
    using Type = VPhysXObjectType;
    static constexpr const char* kLoadWarning = "Warning: Failed on loading VPhysXObjectDesc.";
    static constexpr float kEndlessLife = physics::kLargestFloat;

    /// Null for an unknown type, and for the plain rigid body.
    static std::unique_ptr<VPhysXObjectDesc> Create(Type type);

    virtual ~VPhysXObjectDesc() = default;

    virtual Type GetType() const = 0;
    /// A deep copy; null only for the plain rigid body.
    virtual std::unique_ptr<VPhysXObjectDesc> Clone() const = 0;
    /// Frees the lists and bulk data of the kind; the joints stay.
    virtual void Release() {}
    /// Resets the flag, the collision group and the life span.
    void SetToDefault();
    void Fields(VPhysXRecord& record) override;

    /// Appends a copy.
    void AddJointDesc(const VPhysXJointDesc& joint) { m_aJointDescs.Add(joint.Clone()); }

    bool m_bFlag = false;                ///< The user's own; the object takes it over.
    std::uint32_t m_nCollisionGroup = 0; ///< Given to every shape of the object.
    VPhysXJointDescArray m_aJointDescs;  ///< Between the object's own actors or components.
    float m_fLifeSpan = kEndlessLife;    ///< Seconds until the object releases itself.

protected:
    VPhysXObjectDesc() = default;
    VPhysXObjectDesc(const VPhysXObjectDesc&) = default;
    VPhysXObjectDesc& operator=(const VPhysXObjectDesc&) = default;

private:
    void DiscardContent() override;
};

/// A descriptor with its kind's defaults and this name, or null as for `VPhysXObjectDesc::Create`.
std::unique_ptr<VPhysXObjectDesc> CreateObjectDesc(VPhysXObjectType type, const char* szName = nullptr);
