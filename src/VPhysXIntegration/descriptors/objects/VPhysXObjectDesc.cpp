/*
 * Creates object descriptors by type and handles the state that all kinds share: flag, collision
 * group, joints and life span. The kinds call Fields here before storing their own data, so this
 * part leads each record.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"

#include "VPhysXIntegration/descriptors/VPhysXDescFactory.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXClothObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXFluidObjectDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXForceFieldKindDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"

std::unique_ptr<VPhysXObjectDesc> VPhysXObjectDesc::Create(Type type)
{
    // A kind missing from this list cannot be created by type, nor cloned if its Clone goes
    // through Create. VPhysXRBObjectDesc itself is not in it.
    return CreateDescOfType<
        VPhysXObjectDesc, VPhysXGenericRBObjectDesc, VPhysXStaticRBObjectDesc, VPhysXDynamicRBObjectDesc,
        VPhysXTerrainRBObjectDesc, VPhysXModelRBObjectDesc, VPhysXClothObjectDesc, VPhysXFluidObjectDesc,
        VPhysXForceFieldDesc, VPhysXUpForceFieldDesc, VPhysXWindForceFieldDesc, VPhysXLiftForceFieldDesc,
        VPhysXExplosionForceFieldDesc, VPhysXPulseForceFieldDesc, VPhysXVortexForceFieldDesc, VPhysXCompoundObjectDesc,
        VPhysXClothAttacherDesc, VPhysXFluidAttacherDesc, VPhysXRigidAttacherDesc, VPhysXAttacherDesc>(type);
}

std::unique_ptr<VPhysXObjectDesc> CreateObjectDesc(VPhysXObjectType type, const char* szName)
{
    std::unique_ptr<VPhysXObjectDesc> pDesc = VPhysXObjectDesc::Create(type);
    if (pDesc)
        pDesc->SetName(szName);
    return pDesc;
}

void VPhysXObjectDesc::SetToDefault()
{
    m_bFlag = false;
    // This is group 0 even for kinds whose constructor picks another, such as the fluid with its
    // 20.
    m_nCollisionGroup = 0;
    m_fLifeSpan = kEndlessLife;
}

void VPhysXObjectDesc::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    const std::uint32_t tag = Tag(record, kPhysXVersion2);
    // Records with this tag end here, and the members below keep their values.
    if (tag == kPhysXVersion0)
        return;

    record.Value(m_nCollisionGroup);
    record.Flag(m_bFlag);
    m_aJointDescs.Fields(record);
    // Older records have no life span, so m_fLifeSpan stays as it was.
    if (tag == kPhysXVersion2)
        record.Value(m_fLifeSpan);
}

void VPhysXObjectDesc::DiscardContent()
{
    // Release leaves the joints alone, so they are freed separately; the virtual call then frees
    // the lists of the actual kind.
    m_aJointDescs.Release();
    Release();
}
