/*
 * Stores an attachment behind the fields of its base; the call order is the stored layout.
 */
#include "VPhysXIntegration/descriptors/joints/VPhysXClothAttachDesc.h"

void VPhysXClothAttachDesc::Fields(VPhysXRecord& record)
{
    VPhysXJointDesc::Fields(record);
    ExactTag(record);
    record.Flag(m_bAttachToActor);
    record.Name(m_szActorName);
    record.Value(m_uAttachFlags);
}
