/*
 * Stores a cloth with its cooked mesh, and fills the SDK's description from them. The cooked bytes
 * are the lasting form; the SDK's mesh is made from them on demand, so both must be dropped
 * together.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXClothObjectDesc.h"

using namespace physics;

namespace {

constexpr std::uint32_t kTearableBufferFactor = 2;

} // namespace

void VPhysXClothParameters::Fields(VPhysXRecord& record)
{
    record.Value(thickness, density, bendingStiffness, stretchingStiffness, dampingCoefficient, friction, pressure,
                 tearFactor);
    record.Value(collisionResponseCoefficient, attachmentResponseCoefficient, attachmentTearFactor);
    record.Value(toFluidResponseCoefficient, fromFluidResponseCoefficient, minAdhereVelocity, solverIterations);
    record.Value(externalAcceleration, windAcceleration, wakeUpCounter, sleepLinearVelocity);
    record.PaddedWord(forceFieldMaterial);
    record.Value(validBounds, relativeGridSpacing, flags);
}

void VPhysXClothObjectDesc::Release()
{
    m_aCookedMesh.clear();
    // Clearing alone would keep the capacity of the buffer.
    m_aCookedMesh.shrink_to_fit();
    m_Mesh.Release();
}

void VPhysXClothObjectDesc::Fields(VPhysXRecord& record)
{
    VPhysXObjectDesc::Fields(record);
    ExactTag(record);
    // A mesh made from the earlier bytes would otherwise outlive them and be used for the new
    // cloth.
    if (record.IsReading())
        Release();

    m_Parameters.Fields(record);
    record.Value(m_nBufferFactor, m_nVertexCount, m_nTriangleCount);
    record.Blob(m_aCookedMesh);
}

bool VPhysXClothObjectDesc::FillNxClothDesc(NxClothDesc& nxDesc)
{
    NxClothMesh* pMesh = m_aCookedMesh.empty() ? nullptr : m_Mesh.GetOrCreate(m_aCookedMesh);
    if (!pMesh)
        return false;

    nxDesc.clothMesh = pMesh;
    nxDesc.parameters = m_Parameters;
    // Set in the description only, so the stored flags don't change.
    nxDesc.parameters.flags |= kClothVisualization;
    nxDesc.collisionGroup = static_cast<std::uint16_t>(m_nCollisionGroup);
    // This changes the descriptor, so read the factor after this call. A tearable mesh of 100
    // vertices gets room for 200; a factor other than 1 is kept.
    if (IsTearable() && m_nBufferFactor == 1)
        m_nBufferFactor = kTearableBufferFactor;
    return true;
}
