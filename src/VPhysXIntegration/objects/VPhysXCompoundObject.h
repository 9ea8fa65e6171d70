#pragma once

#include "VPhysXIntegration/objects/VPhysXObject.h"

/// One object for each component of a compound descriptor. They are the compound's own: the scene neither lists
/// nor ages them, and they take no channel references.
class VPhysXCompoundObject : public VPhysXObject {
public:
    struct Component {
        std::unique_ptr<VPhysXObject> object;
        const char* name;
    };

    ~VPhysXCompoundObject() override { Release(); }

    void PutToSleep() override;
    void WakeUp() override;
    bool IsSleeping() const override;
    /// A compound has no pose of its own; pose its components.
    void SetPose(const physics::NxMat34&) override {}
    physics::NxMat34 GetPose() const override { return {}; }
    void SetCollisionChannel(int channel, bool bUpdateCounts) override;

    /// The first component of that name, or null.
    VPhysXObject* GetComponent(const char* szName) const;
    std::span<const Component> GetComponents() const { return m_aComponents; }

protected:
    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
    void OnRelease() override { m_aComponents.clear(); }

private:
    std::vector<Component> m_aComponents;
};
