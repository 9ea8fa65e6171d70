#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectType.h"
#include "VPhysXIntegration/objects/VPhysXObjectInstanceDesc.h"
#include "VPhysXIntegration/scene/VPhysXCollisionChannelManager.h"

#include <memory>
#include <span>
#include <vector>

class VPhysXConnector;
class VPhysXScene;

namespace physics {
class NxScene;
}

/// The live counterpart of an object descriptor: it owns what the SDK made of it, and the connectors in between.
/// Scenes create and own these. Each kind that holds something of the SDK's calls `Release` in its destructor.
class VPhysXObject {
public:
    VPhysXObject();
    VPhysXObject(const VPhysXObject&) = delete;
    VPhysXObject& operator=(const VPhysXObject&) = delete;
    virtual ~VPhysXObject();

    /// The instance's descriptor must be of this object's kind. After a failure nothing is left in the SDK.
    bool Create(VPhysXScene& scene, const VPhysXObjectInstanceDesc& instance);
    void Release();

    virtual void PutToSleep() = 0;
    virtual void WakeUp() = 0;
    virtual bool IsSleeping() const = 0;
    virtual void SetPose(const physics::NxMat34& matPose) = 0;
    virtual physics::NxMat34 GetPose() const = 0;

    /// With `bUpdateCounts`, the object's reference moves from the old channel to the new one.
    virtual void SetCollisionChannel(int channel, bool bUpdateCounts);
    int GetCollisionChannel() const { return m_nCollisionChannel; }

    /// Ages the object; from the end of its life span on, it asks for its own release.
    virtual void TickLife(float fSeconds);
    void ReleaseSelf();

    void SetListener(VPhysXObjectListener* pListener) { m_pListener = pListener; }
    /// Generic, static and terrain bodies keep both to themselves.
    void NotifyListener1();
    void NotifyListener2();

    /// A watcher is unbound when this object is released.
    void AddWatcher(VPhysXConnector& watcher);
    void RemoveWatcher(const VPhysXConnector& watcher);

    VPhysXScene* GetScene() const { return m_pScene; }
    VPhysXObjectType GetType() const { return m_eType; }
    const char* GetName() const { return m_szName; }
    bool GetFlag() const { return m_bFlag; }
    std::uint32_t GetCollisionGroup() const { return m_nCollisionGroup; }
    float GetAge() const { return m_fAge; }
    std::span<const std::unique_ptr<VPhysXConnector>> GetConnectors() const { return m_aConnectors; }

protected:
    /// A last word on the descriptor, before anything is taken from it.
    virtual bool OnCreateBegin(const VPhysXObjectInstanceDesc&) { return true; }
    /// Creates the kind's things in the SDK. `OnRelease` follows a failure, so it need not clean up.
    virtual bool OnCreate(const VPhysXObjectInstanceDesc& instance) = 0;
    /// Runs only while the object is in a scene.
    virtual void OnRelease() = 0;
    /// Gives the channel's mask to the kind's things in the SDK, under the scene's create lock.
    virtual void ApplyGroupMask(const physics::NxGroupsMask&) {}

    physics::NxScene& GetNxScene() const;

private:
    void TakeOver(VPhysXScene& scene, const VPhysXObjectInstanceDesc& instance);
    bool OnCreateConnectors(const VPhysXObjectInstanceDesc& instance);
    void OnReleaseConnectors();
    void OnReleaseEnd();
    bool PassesOnNotifications() const;

    VPhysXScene* m_pScene = nullptr;
    VPhysXObjectListener* m_pListener = nullptr;
    VPhysXObjectType m_eType = VPhysXObjectType::None;
    const char* m_szName = nullptr;
    bool m_bFlag = false;
    std::vector<std::unique_ptr<VPhysXConnector>> m_aConnectors;
    std::vector<VPhysXConnector*> m_aWatchers;
    float m_fLifeSpan = physics::kLargestFloat;
    float m_fAge = 0.0f;
    int m_nCollisionChannel = VPhysXCollisionChannelManager::kCommonChannel;
    std::uint32_t m_nCollisionGroup = 0;
};

/// A new object, not yet created, for descriptors of this type; null when the type has no kind of object.
std::unique_ptr<VPhysXObject> CreatePhysXObjectByType(VPhysXObjectType type);
