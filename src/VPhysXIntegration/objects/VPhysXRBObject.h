#pragma once

#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "platform/physics/objects/NxActor.h"

/// One actor for each binding of a rigid-body descriptor, driven as one object.
class VPhysXRBObject : public VPhysXObject {
public:
    ~VPhysXRBObject() override { Release(); }

    void PutToSleep() override;
    void WakeUp() override;
    bool IsSleeping() const override;
    /// Gives every dynamic actor this same pose; a kinematic one is moved there.
    void SetPose(const physics::NxMat34& matPose) override;
    /// The first actor's.
    physics::NxMat34 GetPose() const override;

    void SetKinematic(bool bKinematic);

    /// The first actor of that name, or the very first for a null name; null when there is none.
    physics::NxActor* GetNxActor(const char* szName = nullptr) const;
    /// In the order of the bindings. Their user data is this object.
    std::span<physics::NxActor* const> GetNxActors() const { return m_aActors; }

protected:
    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
    void OnRelease() override;
    void ApplyGroupMask(const physics::NxGroupsMask& mask) override;
    virtual void OnPreCreateActor(const physics::NxActorDesc&, std::size_t) {}

private:
    physics::NxActorDesc DescribeActor(const VPhysXObjectInstanceDesc& instance, std::size_t binding) const;
    void KeepResources(const physics::NxActorDesc& nxDesc);

    std::vector<physics::NxActor*> m_aActors;
    // What was made for the actors' shapes, and so goes when they do.
    std::vector<physics::NxHeightField*> m_aHeightFields;
    std::vector<physics::NxConvexMesh*> m_aConvexMeshes;
};
