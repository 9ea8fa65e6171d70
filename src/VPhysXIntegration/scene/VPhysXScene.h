#pragma once

#include "VPhysXIntegration/objects/VPhysXObjectInstanceDesc.h"
#include "VPhysXIntegration/scene/VPhysXDragRecord.h"
#include "VPhysXIntegration/scene/VPhysXSceneSettings.h"
#include "VPhysXIntegration/scene/VPhysXTimerList.h"
#include "VPhysXIntegration/terrain/VPhysXTerrain.h"
#include "foundation/containers/hashtab.h"
#include "platform/physics/desc/NxForceFieldDesc.h"

#include <functional>

class VPhysXEngine;

namespace physics {
class NxObject;
}

/// Owns the physics objects of one world. Any thread may ask for creation and release; one thread steps and resets.
///
/// The create lock comes first: the material, channel and queue locks are only ever taken inside it or alone.
class VPhysXScene {
public:
    /// Something that works on the scene's objects, and so must end before they do.
    class Auxiliary {
    public:
        virtual ~Auxiliary() = default;
        virtual void Shutdown() = 0;
    };

    explicit VPhysXScene(VPhysXEngine& engine);
    ~VPhysXScene();

    /// False when it is set up already, the engine has no SDK, or the SDK refuses.
    bool Init(const VPhysXSceneSettings& settings);
    void Release();
    /// Disposes of every object and added material at once. The terrain and its objects go only with `bAll`.
    void Reset(bool bAll);

    /// Keeps the books, and simulates nothing: takes in new objects and their names, ages all of them, and carries
    /// out the queued releases.
    void Step(float fSeconds);

    /// Null without a descriptor, or when creation fails. The descriptor is not needed afterwards.
    VPhysXObject* CreatePhysXObject(const VPhysXObjectInstanceDesc& instance);
    /// The object stays valid until the next step or reset. Asking more than once before that does no harm.
    void ReleasePhysXObject(VPhysXObject* pObject);
    /// The same for something that the caller has created in the SDK's scene.
    void QueueNxRelease(physics::NxObject* pHandle);
    void AddAuxiliary(std::unique_ptr<Auxiliary> pAuxiliary);

    /// The index of the material with these values, which is created on first use; the default's when that fails.
    std::uint16_t GetMaterialIndex(const VPhysXMaterialDesc& material);
    /// An object is known by its name from the step after its creation. Of equal names the first holds.
    VPhysXObject* FindName(const char* szName) const;
    /// Without those created since the last step.
    std::size_t GetLiveObjectCount() const { return m_aLiveObjects.size(); }

    VPhysXEngine& GetEngine() const { return m_Engine; }
    physics::NxScene* GetNxScene() const { return m_pNxScene; }
    physics::NxForceFieldMaterial GetForceFieldMaterial(physics::NxForceFieldTarget target) const;
    /// To be held around every change to the SDK's scene or its actors.
    VPhysXMutex& GetCreateLock() { return m_CreateLock; }
    VPhysXCollisionChannelManager& GetChannelManager() { return m_ChannelManager; }
    VPhysXTerrain& GetTerrain() { return m_Terrain; }
    VPhysXTimerList& GetTimers() { return m_Timers; }
    VPhysXDragRecord& GetDragRecord() { return m_DragRecord; }

private:
    static constexpr std::size_t kExpectedNames = 100;

    /// A list that any thread appends to, and that the scene empties.
    template <class Item>
    class Inbox {
    public:
        void Add(Item item)
        {
            const VPhysXScopedLock lock(m_Lock);
            m_aItems.push_back(std::move(item));
        }

        std::vector<Item> TakeAll()
        {
            const VPhysXScopedLock lock(m_Lock);
            return std::exchange(m_aItems, {});
        }

    private:
        VPhysXMutex m_Lock;
        std::vector<Item> m_aItems;
    };

    struct MaterialRecord {
        VPhysXMaterialDesc desc;
        std::uint16_t index;
    };

    void AdoptNewObjects();
    void DisposeOfObjects(const std::function<bool(const VPhysXObject&)>& isDoomed);
    void DisposeOf(VPhysXObject& object);
    void DisposeOfQueuedObjects();
    void ReleaseQueuedHandles();
    void ReleaseAddedMaterials();

    VPhysXEngine& m_Engine;
    physics::NxScene* m_pNxScene = nullptr;
    VPhysXMutex m_CreateLock;

    std::vector<std::unique_ptr<VPhysXObject>> m_aLiveObjects;
    hashtab<VPhysXObject*, VString> m_NameTable{kExpectedNames};
    Inbox<std::unique_ptr<VPhysXObject>> m_NewObjects;
    Inbox<const VPhysXObject*> m_ReleaseQueue;
    Inbox<const physics::NxObject*> m_NxReleaseQueue;
    Inbox<std::unique_ptr<Auxiliary>> m_Auxiliaries;

    VPhysXMutex m_MaterialLock;
    std::vector<MaterialRecord> m_aMaterials; ///< The default first.
    std::array<physics::NxForceFieldMaterial, physics::kForceFieldTargetCount> m_aForceFieldMaterials{};

    VPhysXCollisionChannelManager m_ChannelManager;
    int m_nDefaultChannel = VPhysXCollisionChannelManager::kCommonChannel;

    VPhysXTimerList m_Timers;
    VPhysXTerrain m_Terrain;
    VPhysXDragRecord m_DragRecord;
};
