/*
 * Borrows a cloth mesh on first use and gives it back once, using the manager's generation number
 * to tell whether the pointer still stands.
 */
#include "VPhysXIntegration/engine/VPhysXClothMeshHandle.h"

#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/streams/VPhysXMemoryReadBuffer.h"

VPhysXClothMeshHandle& VPhysXClothMeshHandle::operator=(const VPhysXClothMeshHandle&)
{
    Release();
    return *this;
}

physics::NxClothMesh* VPhysXClothMeshHandle::GetOrCreate(std::span<const std::uint8_t> cookedMesh)
{
    // The cooked data is read only when no mesh is held; otherwise the present mesh is returned,
    // whatever data is passed.
    if (!IsHeld()) {
        VPhysXMemoryReadBuffer cooked(cookedMesh);
        m_pMesh = g_PhysXEngine.GetMeshManager().GetClothMesh(cooked);
        m_nGeneration = g_PhysXEngine.GetMeshManager().GetGeneration();
    }
    return m_pMesh;
}

void VPhysXClothMeshHandle::Release()
{
    // A mesh from an earlier generation is only forgotten, since the manager has already let it
    // go.
    if (IsHeld())
        g_PhysXEngine.GetMeshManager().ReleaseClothMesh(m_pMesh);
    m_pMesh = nullptr;
}

bool VPhysXClothMeshHandle::IsHeld() const
{
    // A descriptor may outlive the SDK that its mesh came from.
    return m_pMesh && m_nGeneration == g_PhysXEngine.GetMeshManager().GetGeneration();
}
