/*
 * Runs the life of a scene's objects from creation to disposal. New objects and release requests
 * wait in inboxes until Step or Reset takes them under the create lock; AdoptNewObjects moves
 * objects to the live list, and DisposeOfObjects is the one way out of it. Materials have a table
 * and a lock of their own. Init must succeed before objects can be created.
 */
#include "VPhysXIntegration/scene/VPhysXScene.h"

#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "platform/physics/NxPhysicsSDK.h"
#include "platform/physics/NxScene.h"

using namespace physics;

namespace {

NxMaterialDesc ToNxMaterialDesc(const VPhysXMaterialDesc& material)
{
    NxMaterialDesc nxDesc;
    nxDesc.dynamicFriction = material.m_fDynamicFriction;
    nxDesc.staticFriction = material.m_fStaticFriction;
    nxDesc.restitution = material.m_fRestitution;
    return nxDesc;
}

} // namespace

VPhysXScene::VPhysXScene(VPhysXEngine& engine) : m_Engine(engine) {}

VPhysXScene::~VPhysXScene()
{
    Release();
}

bool VPhysXScene::Init(const VPhysXSceneSettings& settings)
{
    if (m_pNxScene || !m_Engine.GetSDK())
        return false;
    m_pNxScene = m_Engine.GetSDK()->createScene(ToNxMaterialDesc(settings.defaultMaterial));
    if (!m_pNxScene)
        return false;

    // Record 0 stands for the material that the scene was created with. GetMaterialIndex falls
    // back on the same index 0.
    m_aMaterials = {{settings.defaultMaterial, 0}};
    for (NxForceFieldMaterial& material : m_aForceFieldMaterials)
        material = m_pNxScene->createForceFieldMaterial();
    m_ChannelManager.SetChannelCount(settings.channelCount);
    m_nDefaultChannel = settings.defaultChannel;
    return true;
}

// Reset takes the create lock again while it is held here, so the mutex must let its own thread
// re-enter. The SDK's scene goes last, since the steps before it still use the pointer; once that
// is null, a second call returns early.
void VPhysXScene::Release()
{
    const VPhysXScopedLock lock(m_CreateLock);
    if (!m_pNxScene)
        return;

    Reset(true);
    m_DragRecord.Release(*m_pNxScene);
    for (NxForceFieldMaterial& material : m_aForceFieldMaterials)
        m_pNxScene->releaseForceFieldMaterial(std::exchange(material, 0));
    m_Engine.GetSDK()->releaseScene(std::exchange(m_pNxScene, nullptr));
}

void VPhysXScene::Reset(bool bAll)
{
    const VPhysXScopedLock lock(m_CreateLock);
    if (!m_pNxScene)
        return;

    if (bAll)
        m_Terrain.Release();
    // Auxiliaries work on the objects, so they are shut down while those still exist.
    for (const auto& pAuxiliary : m_Auxiliaries.TakeAll())
        pAuxiliary->Shutdown();

    // Emptying the queue first also adopts objects that no step has seen yet, so the sweep below
    // reaches them. It leaves no address behind that a later step would look up.
    DisposeOfQueuedObjects();
    DisposeOfObjects(
        [bAll](const VPhysXObject& object) { return bAll || object.GetType() != VPhysXObjectType::TerrainRigidBody; });
    m_NameTable.clear();
    ReleaseQueuedHandles();
    ReleaseAddedMaterials();
}

void VPhysXScene::Step(float fSeconds)
{
    const VPhysXScopedLock lock(m_CreateLock);
    if (!m_pNxScene)
        return;

    // Adoption comes first, so an object is aged in the first step after its creation. A release
    // queued during the ageing is still carried out in this step.
    AdoptNewObjects();
    for (const auto& pObject : m_aLiveObjects)
        pObject->TickLife(fSeconds);
    DisposeOfQueuedObjects();
    ReleaseQueuedHandles();
    m_Engine.GetMeshManager().ReleaseUnreferenced();
}

VPhysXObject* VPhysXScene::CreatePhysXObject(const VPhysXObjectInstanceDesc& instance)
{
    if (!instance.m_pObjectDesc)
        return nullptr;

    // The lock is declared before the object, so one whose creation fails is destroyed while the
    // lock is still held.
    const VPhysXScopedLock lock(m_CreateLock);
    std::unique_ptr<VPhysXObject> pObject = CreatePhysXObjectByType(instance.m_pObjectDesc->GetType());
    if (!m_pNxScene || !pObject || !pObject->Create(*this, instance))
        return nullptr;

    pObject->SetCollisionChannel(m_nDefaultChannel, true);
    VPhysXObject* pCreated = pObject.get();
    // From here on the scene owns the object, and the caller keeps a mere pointer.
    m_NewObjects.Add(std::move(pObject));
    return pCreated;
}

void VPhysXScene::ReleasePhysXObject(VPhysXObject* pObject)
{
    m_ReleaseQueue.Add(pObject);
}

void VPhysXScene::QueueNxRelease(NxObject* pHandle)
{
    m_NxReleaseQueue.Add(pHandle);
}

void VPhysXScene::AddAuxiliary(std::unique_ptr<Auxiliary> pAuxiliary)
{
    m_Auxiliaries.Add(std::move(pAuxiliary));
}

std::uint16_t VPhysXScene::GetMaterialIndex(const VPhysXMaterialDesc& material)
{
    // Held across both search and creation, or two threads asking for the same new values would
    // each create a material.
    const VPhysXScopedLock lock(m_MaterialLock);
    for (const MaterialRecord& record : m_aMaterials) {
        if (record.desc.HasSameValues(material))
            return record.index;
    }

    const NxMaterial* pCreated = m_pNxScene ? m_pNxScene->createMaterial(ToNxMaterialDesc(material)) : nullptr;
    // A failure is not recorded, so the next request for these values tries again.
    if (!pCreated)
        return 0;
    m_aMaterials.push_back({material, pCreated->getMaterialIndex()});
    return pCreated->getMaterialIndex();
}

VPhysXObject* VPhysXScene::FindName(const char* szName) const
{
    VPhysXObject* const* ppObject = szName ? m_NameTable.get(szName) : nullptr;
    return ppObject ? *ppObject : nullptr;
}

NxForceFieldMaterial VPhysXScene::GetForceFieldMaterial(NxForceFieldTarget target) const
{
    return m_aForceFieldMaterials[static_cast<std::size_t>(target)];
}

void VPhysXScene::AdoptNewObjects()
{
    for (auto& pObject : m_NewObjects.TakeAll()) {
        if (pObject->GetName())
            m_NameTable.put(pObject->GetName(), pObject.get());
        m_aLiveObjects.push_back(std::move(pObject));
    }
}

void VPhysXScene::DisposeOfQueuedObjects()
{
    // The queue holds mere addresses, perhaps twice. Going by the live list disposes of each object once.
    AdoptNewObjects();
    // The set makes each lookup cheap, as every live object is checked against it.
    const std::vector<const VPhysXObject*> queue = m_ReleaseQueue.TakeAll();
    const std::unordered_set<const VPhysXObject*> queued(queue.begin(), queue.end());
    DisposeOfObjects([&queued](const VPhysXObject& object) { return queued.contains(&object); });
}

void VPhysXScene::DisposeOfObjects(const std::function<bool(const VPhysXObject&)>& isDoomed)
{
    // Disposed objects leave null entries that are erased after the loop, since erasing inside it
    // would upset the iteration. With three live objects and the second one queued, the list
    // becomes first, null, third, and then first, third.
    for (auto& pObject : m_aLiveObjects) {
        if (isDoomed(*pObject)) {
            DisposeOf(*pObject);
            pObject.reset();
        }
    }
    std::erase(m_aLiveObjects, nullptr);
}

// Whatever refers to the object is undone before its own Release, while its actors, name and
// channel can still be read.
void VPhysXScene::DisposeOf(VPhysXObject& object)
{
    if (m_DragRecord.IsHolding(object))
        m_DragRecord.Release(*m_pNxScene);
    // An object whose name was already taken is not the one in the table, and must not erase the
    // holder's entry. When the holder goes, no namesake takes its place.
    if (FindName(object.GetName()) == &object)
        m_NameTable.erase(object.GetName());
    m_ChannelManager.ReleaseRef(object.GetCollisionChannel());
    object.Release();
}

void VPhysXScene::ReleaseQueuedHandles()
{
    for (const NxObject* pHandle : m_NxReleaseQueue.TakeAll()) {
        // Without the null test, a null handle would equal the empty held pointers and end a hold
        // on something else.
        if (pHandle && (pHandle == m_DragRecord.m_pHeldActor || pHandle == m_DragRecord.m_pHeldCloth))
            m_DragRecord.Release(*m_pNxScene);
        m_pNxScene->release(pHandle);
    }
}

void VPhysXScene::ReleaseAddedMaterials()
{
    const VPhysXScopedLock lock(m_MaterialLock);
    // Keeps the default's record, which Init put first.
    m_aMaterials.resize(1);
    for (std::size_t index = 1; index < m_pNxScene->getNbMaterials(); ++index)
        m_pNxScene->releaseMaterial(m_pNxScene->getMaterialFromIndex(index));
}
