/*
 * Stores a surface's three coefficients and compares them; the order of the arguments is the
 * stored order, for writing and reading alike.
 */
#include "VPhysXIntegration/descriptors/VPhysXMaterialDesc.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"

void VPhysXMaterialDesc::Fields(VPhysXRecord& record)
{
    VPhysXSerializer::Fields(record);
    ExactTag(record);
    record.Value(m_fRestitution, m_fDynamicFriction, m_fStaticFriction);
}

bool VPhysXMaterialDesc::HasSameValues(const VPhysXMaterialDesc& other) const
{
    // Exact comparison: frictions of 0.5 and 0.5001 make two materials.
    return m_fRestitution == other.m_fRestitution && m_fDynamicFriction == other.m_fDynamicFriction
           && m_fStaticFriction == other.m_fStaticFriction;
}
