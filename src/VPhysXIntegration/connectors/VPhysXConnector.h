#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXObjectType.h"

class VPhysXRBObject;
class VPhysXScene;

/// What a connector is created from: its descriptor, and the pose and scale of the instance that it belongs to.
struct VPhysXConnectorRecord {
    const VPhysXJointDesc& desc;
    physics::NxMat34 pose{};
    physics::NxVec3 scale = physics::kUnitScale;
};

/// The live counterpart of a joint descriptor. It watches the two objects that it connects, and unbinds when
/// either goes. Each kind calls `Unbind` in its destructor.
class VPhysXConnector {
public:
    VPhysXConnector() = default;
    VPhysXConnector(const VPhysXConnector&) = delete;
    VPhysXConnector& operator=(const VPhysXConnector&) = delete;
    virtual ~VPhysXConnector() = default;

    /// Connects two components of a compound, or else the owner to itself. The descriptor must be of this kind.
    bool BindInObject(VPhysXObject& owner, const VPhysXConnectorRecord& record);
    /// Connects two named objects of the scene, of which one may be missing.
    bool BindInScene(VPhysXScene& scene, const VPhysXConnectorRecord& record);
    void Unbind();

    bool IsBound() const { return m_pScene != nullptr; }

protected:
    /// A cloth or fluid with the rigid body that it hangs from.
    struct Mounting {
        VPhysXObject* pLoad = nullptr;
        VPhysXRBObject* pBody = nullptr;
    };

    virtual bool Create(const VPhysXConnectorRecord& record) = 0;
    /// Runs only while the connector is bound, also after a failed `Create`.
    virtual void Release() = 0;

    /// Empty unless one of the objects is of that type and the other a rigid body.
    Mounting FindMounting(VPhysXObjectType loadType) const;

    VPhysXScene* m_pScene = nullptr;
    std::array<VPhysXObject*, 2> m_aObjects{};

private:
    template <class Lookup>
    bool Bind(VPhysXScene* pScene, const VPhysXConnectorRecord& record, Lookup findByName);
};

/// A new connector, not yet bound, for descriptors of this type; null for an unknown type.
std::unique_ptr<VPhysXConnector> CreateConnector(VPhysXJointType type);
