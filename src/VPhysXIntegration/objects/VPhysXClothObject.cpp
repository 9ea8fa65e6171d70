/*
 * Creates an SDK cloth from a descriptor and hands it buffers, owned by this object, in which to
 * receive the mesh. The buffers are sized before the cloth is created and dropped only after it is
 * released, because the cloth's description refers to them. Sleeping, waking and asking for the
 * pose are allowed while there is no cloth.
 */
#include "VPhysXIntegration/objects/VPhysXClothObject.h"

#include "VPhysXIntegration/descriptors/objects/VPhysXClothObjectDesc.h"
#include "VPhysXIntegration/engine/VPhysXEngine.h"
#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/NxScene.h"

using namespace physics;

namespace {

constexpr std::uint64_t kIndicesPerTriangle = 3;
/// The counts come from a file, and nothing in it bears them out.
constexpr std::uint64_t kMaxBufferEntries = 1 << 22;

} // namespace

bool VPhysXClothObject::Buffers::Allocate(const VPhysXClothObjectDesc& desc)
{
    const std::uint64_t vertexCapacity = std::uint64_t{desc.m_nVertexCount} * desc.m_nBufferFactor;
    const std::uint64_t indexCapacity = desc.m_nTriangleCount * kIndicesPerTriangle;
    // Both products are taken in 64 bits and tested before anything is allocated. The limit is
    // 4194304 entries: 1398101 triangles need 4194303 indices and pass, while 1398102 need 4194306
    // and are refused.
    if (vertexCapacity > kMaxBufferEntries || indexCapacity > kMaxBufferEntries)
        return false;

    positions.resize(vertexCapacity);
    normals.resize(vertexCapacity);
    indices.resize(indexCapacity);
    parentIndices.resize(desc.IsTearable() ? vertexCapacity : 0);
    return true;
}

bool VPhysXClothObject::OnCreate(const VPhysXObjectInstanceDesc& instance)
{
    auto& desc = static_cast<VPhysXClothObjectDesc&>(*instance.m_pObjectDesc);
    NxClothDesc nxDesc;
    if (!desc.FillNxClothDesc(nxDesc) || !m_Buffers.Allocate(desc)) {
        VPhysXLog("Warning: Failed on getting NxClothDesc.");
        return false;
    }
    nxDesc.meshData = m_Buffers.Describe();
    nxDesc.globalPose = instance.m_matPose;
    nxDesc.parameters.flags = GetScene()->GetEngine().ApplyHardwareChoice(nxDesc.parameters.flags, kClothHardware);

    m_pCloth = GetNxScene().createCloth(nxDesc);
    if (!m_pCloth) {
        VPhysXLog("Warning: Failed on creating NxCloth: create a NULL NxCloth.");
        return false;
    }
    // The pointer is stored as a VPhysXObject, so code that reads userData must cast it back to
    // exactly that type.
    m_pCloth->userData = static_cast<VPhysXObject*>(this);
    m_pCloth->setForceFieldMaterial(GetScene()->GetForceFieldMaterial(NxForceFieldTarget::Cloth));
    return true;
}

void VPhysXClothObject::OnRelease()
{
    // The member is already null when releaseCloth runs, so nothing reached from that call finds
    // the old pointer here.
    GetNxScene().releaseCloth(std::exchange(m_pCloth, nullptr));
    m_Buffers = {};
}

void VPhysXClothObject::PutToSleep()
{
    if (m_pCloth)
        m_pCloth->putToSleep();
}

void VPhysXClothObject::WakeUp()
{
    if (m_pCloth)
        m_pCloth->wakeUp();
}

NxMat34 VPhysXClothObject::GetPose() const
{
    return {{}, m_pCloth ? m_pCloth->getWorldBounds().getCenter() : NxVec3{}};
}
