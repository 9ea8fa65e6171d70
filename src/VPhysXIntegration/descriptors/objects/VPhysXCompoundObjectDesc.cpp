/*
 * Holds a compound's components as named, posed clones of other descriptors, and copies, stores
 * and names them as a unit. AddComponent and loading fill the component list, while
 * GetAttachConnectorDesc searches the inherited joints, where the fluid emitters are kept. Joints
 * refer to components by name, so NameComponents renames just the component descriptors.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXCompoundObjectDesc.h"

#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"
#include "foundation/record/LoadScopes.h"
#include "platform/os/Format.h"

std::unique_ptr<VPhysXObjectDesc> VPhysXCompoundObjectDesc::Clone() const
{
    // No kind of compound has fields of its own.
    std::unique_ptr<VPhysXObjectDesc> pClone = Create(GetType());
    // Create was given this object's own type, so the cast holds.
    static_cast<VPhysXCompoundObjectDesc&>(*pClone) = *this;
    return pClone;
}

void VPhysXCompoundObjectDesc::Fields(VPhysXRecord& record)
{
    VPhysXObjectDesc::Fields(record);
    ExactTag(record);

    const ScopedNesting nesting(record);
    record.List({}, m_aComponents, [&](VPhysXComponentDesc& component) {
        TypedDescField(record, component.objectDesc);
        record.Value(component.localPose);
        record.Name(component.name);
    });
}

bool VPhysXCompoundObjectDesc::AddComponent(const VPhysXObjectDesc& desc, const char* szName,
                                            const physics::NxMat34& matPose)
{
    VPhysXComponentDesc component;
    // Cloning ends before the list is touched, so a failure leaves the compound unchanged, and a
    // compound can even be added to itself.
    component.objectDesc = szName ? desc.Clone() : nullptr;
    if (!component.objectDesc)
        return false;

    component.localPose = matPose;
    component.name = VPhysXStringManager::GetString(szName);
    m_aComponents.push_back(std::move(component));
    return true;
}

void VPhysXCompoundObjectDesc::NameComponents()
{
    // In an unnamed compound, a component called Hinge gets "CommonCompoundObjectDescName_Hinge".
    const char* szPrefix = GetName() ? GetName() : "CommonCompoundObjectDescName";
    for (VPhysXComponentDesc& component : m_aComponents)
        component.objectDesc->SetName(os::Format("%s_%s", szPrefix, component.name ? component.name : "").c_str());
}

const physics::NxFluidEmitterParameters* VPhysXCompoundObjectDesc::GetAttachConnectorDesc(const char* szPartName) const
{
    if (!szPartName)
        return nullptr;
    for (const auto& pJoint : m_aJointDescs) {
        // The type is tested first because the cast below is unchecked. The result points into the
        // joint and lives no longer than it does.
        if (pJoint->GetType() == VPhysXJointType::FluidEmitter
            && VPhysXNameText(pJoint->m_aObjectNames[1]) == szPartName)
            return &static_cast<const VPhysXFluidEmitterDesc&>(*pJoint).m_Parameters;
    }
    return nullptr;
}
