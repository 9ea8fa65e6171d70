/*
 * Creates convex and cloth meshes from cooked streams and releases them once the SDK's reference
 * count is zero. Each kind has a shelf: named meshes are found again by key, unnamed ones belong
 * to one caller, and those given back while still referenced wait in pending. The methods that
 * work on the shelves take the lock, and Release calls two others that take it again, so it must
 * let the same thread enter twice. Release must run while the SDK is still alive.
 */
#include "VPhysXIntegration/engine/VPhysXMeshManager.h"

#include "VPhysXIntegration/base/VPhysXLog.h"
#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/streams/VPhysXMemoryReadBuffer.h"
#include "VPhysXIntegration/streams/VPhysXMemoryWriteBuffer.h"
#include "platform/os/Format.h"
#include "platform/physics/NxPhysicsSDK.h"

using namespace physics;

namespace {

// Within these scales the cooked data is used as it is.
constexpr float kLowestUnscaled = 0.95f;
constexpr float kHighestUnscaled = 1.05f;

// Both in the order of the manager's kinds; only the first two kinds are ever created here.
constexpr const char* kCreationWarnings[] = {
    "Warning: Failed on creating NxConvexMesh: create a NULL NxConvexMesh from buffer stream.",
    "Warning: Failed on creating NxClothMesh: create a NULL NxClothMesh from buffer stream.",
};
// ReleaseAll indexes this by shelf number, so a new kind needs an entry here.
constexpr const char* kStillInUseWarnings[] = {
    "Warning: Can't release convex mesh since it still has reference!",
    "Warning: Can't release cloth mesh since it still has reference!",
    "Warning: Can't release triangle mesh since it still has reference!",
    "Warning: Can't release softbody mesh since it still has reference!",
};

} // namespace

void VPhysXMeshManager::Init(NxPhysicsSDK& sdk, NxCookingInterface& cooking)
{
    const VPhysXScopedLock lock(m_Lock);
    m_pSDK = &sdk;
    m_pCooking = &cooking;
}

void VPhysXMeshManager::Release()
{
    const VPhysXScopedLock lock(m_Lock);
    // ReleaseAll does not look at pending meshes, so they get their last try here. What remains is
    // then forgotten, so that no pointer outlasts the SDK.
    ReleaseUnreferenced();
    ReleaseAll();
    for (Shelf& shelf : m_aShelves)
        shelf.pending.clear();
    if (m_pCooking)
        m_pCooking->close();
    m_pCooking = nullptr;
    m_pSDK = nullptr;
}

/// An empty key asks for a mesh that is not shared.
template <class Create>
NxResource* VPhysXMeshManager::GetMesh(Kind kind, std::string_view key, Create create)
{
    const VPhysXScopedLock lock(m_Lock);
    // Init sets and Release clears both pointers together, so this one test also covers m_pSDK for
    // the create callbacks.
    if (!m_pCooking)
        return nullptr;

    Shelf& shelf = m_aShelves[kind];
    // A shared mesh is returned without touching the cooked stream, and no count of its borrowers
    // is kept. Nothing is ever stored under an empty key, so unnamed requests go on to create.
    if (NxResource** ppShared = shelf.named.get(key))
        return *ppShared;

    NxResource* pMesh = create();
    if (pMesh && key.empty())
        shelf.unnamed.insert(pMesh);
    else if (pMesh)
        shelf.named.put(key, pMesh);
    else if (!key.empty())
        VPhysXLog(kCreationWarnings[kind]);
    return pMesh;
}

NxConvexMesh* VPhysXMeshManager::GetConvexMesh(NxStream& cooked, const char* szName, float fScale)
{
    // At scales 1.96 and 2.04 the name "rock" gives the one key "rock<2.0>", and whichever request
    // comes first decides the scale at which the mesh is built.
    const std::string key = szName ? os::Format("%s<%.1f>", szName, fScale) : std::string();
    return static_cast<NxConvexMesh*>(
        GetMesh(kConvex, key, [&] { return CreateConvexMesh(cooked, szName ? fScale : 1.0f); }));
}

NxClothMesh* VPhysXMeshManager::GetClothMesh(NxStream& cooked, const char* szName)
{
    return static_cast<NxClothMesh*>(
        GetMesh(kCloth, VPhysXNameText(szName), [&] { return m_pSDK->createClothMesh(cooked); }));
}

NxConvexMesh* VPhysXMeshManager::CreateConvexMesh(NxStream& cooked, float fScale)
{
    if (fScale >= kLowestUnscaled && fScale <= kHighestUnscaled)
        return m_pSDK->createConvexMesh(cooked);

    VPhysXMemoryWriteBuffer scaled;
    if (!m_pCooking->scaleCookedConvexMesh(cooked, fScale, scaled))
        return nullptr;
    // Scaling yields cooked data and not a mesh, so the result is read back through a second
    // stream.
    VPhysXMemoryReadBuffer reader(scaled.GetData());
    return m_pSDK->createConvexMesh(reader);
}

void VPhysXMeshManager::ReleaseConvexMesh(NxConvexMesh* pMesh)
{
    const VPhysXScopedLock lock(m_Lock);
    // Nothing is erased for a named, null or unknown pointer, and such a pointer is never
    // followed.
    if (m_aShelves[kConvex].unnamed.erase(pMesh) != 0)
        ReleaseWhenUnused(kConvex, pMesh);
}

void VPhysXMeshManager::ReleaseClothMesh(NxClothMesh* pMesh)
{
    const VPhysXScopedLock lock(m_Lock);
    Shelf& shelf = m_aShelves[kCloth];
    // A cloth mesh is given back even when it is named: it leaves the shelf, and the next request
    // for that name builds a new one. The table is keyed by name, so the pointer has to be
    // searched for.
    if (shelf.unnamed.erase(pMesh) == 0) {
        const auto entry = std::find_if(shelf.named.begin(), shelf.named.end(),
                                        [pMesh](const auto& named) { return named.value == pMesh; });
        if (entry == shelf.named.end())
            return;
        shelf.named.erase(entry);
    }
    ReleaseWhenUnused(kCloth, pMesh);
}

bool VPhysXMeshManager::TryRelease(const NxResource* pMesh)
{
    if (pMesh->getReferenceCount() != 0)
        return false;
    m_pSDK->releaseResource(pMesh);
    return true;
}

void VPhysXMeshManager::ReleaseWhenUnused(Kind kind, NxResource* pMesh)
{
    if (!TryRelease(pMesh))
        m_aShelves[kind].pending.insert(pMesh);
}

void VPhysXMeshManager::ReleaseUnreferenced()
{
    const VPhysXScopedLock lock(m_Lock);
    // The predicate does the releasing itself, so an entry leaves the set exactly when its mesh
    // has gone.
    for (Shelf& shelf : m_aShelves)
        std::erase_if(shelf.pending, [this](const NxResource* pMesh) { return TryRelease(pMesh); });
}

void VPhysXMeshManager::ReleaseAll()
{
    const VPhysXScopedLock lock(m_Lock);
    for (std::size_t kind = 0; kind < m_aShelves.size(); ++kind) {
        const auto releaseOrWarn = [&](const NxResource* pMesh) {
            if (!TryRelease(pMesh))
                VPhysXLog(kStillInUseWarnings[kind]);
        };

        Shelf& shelf = m_aShelves[kind];
        for (const auto& [key, pMesh] : shelf.named)
            releaseOrWarn(pMesh);
        std::ranges::for_each(shelf.unnamed, releaseOrWarn);
        shelf.named.clear();
        shelf.unnamed.clear();
    }
    // The shelves are emptied even where a mesh was still in use. The new number makes holders
    // such as VPhysXClothMeshHandle drop their pointers instead of giving them back.
    ++m_nGeneration;
}
