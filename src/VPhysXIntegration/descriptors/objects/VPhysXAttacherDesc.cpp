/*
 * Adds to a compound the rules for parts that carry a load. A table row for each kind says which
 * load it needs, which collision group its parts get and how many tags end its stored form. Parts
 * and fluid connectors are added by hand, while cloth attachments can be derived from the
 * components by `PrepareJoints`. That step does nothing until the named components are there, so
 * it belongs after they have been added.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXAttacherDesc.h"

#include "VPhysXIntegration/base/VPhysXStringManager.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXClothAttachDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXFluidEmitterDesc.h"

#include <algorithm>

namespace {

struct AttacherKind {
    VPhysXObjectType type;
    int trailingTags;      ///< Tags behind the components, which announce no fields.
    VPhysXObjectType load; ///< What must hang from its parts, if anything.
    std::uint32_t partGroup;
};

// `KindOf` dereferences its result unchecked, so each type that an attacher class returns must
// have a row here.
constexpr AttacherKind kAttacherKinds[] = {
    {VPhysXObjectType::Attacher, 1, VPhysXObjectType::None, kPhysXAttacherGroup},
    {VPhysXObjectType::ClothAttacher, 2, VPhysXObjectType::Cloth, kPhysXClothAttacherGroup},
    {VPhysXObjectType::FluidAttacher, 2, VPhysXObjectType::Fluid, kPhysXAttacherGroup},
    {VPhysXObjectType::RigidAttacher, 2, VPhysXObjectType::None, kPhysXAttacherGroup},
};

const AttacherKind& KindOf(const VPhysXAttacherDesc& desc)
{
    return *std::ranges::find(kAttacherKinds, desc.GetType(), &AttacherKind::type);
}

bool IsPart(const VPhysXComponentDesc& component)
{
    return IsAttachableRigidBody(component.objectDesc->GetType());
}

} // namespace

void VPhysXAttacherDesc::Fields(VPhysXRecord& record)
{
    VPhysXCompoundObjectDesc::Fields(record);
    // The tags' values are ignored, but they must be consumed: what follows in the stream would
    // otherwise be read from the wrong place.
    for (int tag = 0; tag < KindOf(*this).trailingTags; ++tag)
        Tag(record);
}

bool VPhysXAttacherDesc::IsReadyToCreate() const
{
    const Type load = KindOf(*this).load;
    const auto isNamedLoad = [load](const VPhysXComponentDesc& component) {
        return component.name && component.objectDesc->GetType() == load;
    };
    const auto isNamedPart = [](const VPhysXComponentDesc& component) { return component.name && IsPart(component); };
    // A kind without a load is ready even when it has no components. For cloth, an unnamed part
    // next to a named cloth is not enough, because joints find their objects by name.
    return load == Type::None
           || (std::ranges::any_of(GetComponents(), isNamedLoad) && std::ranges::any_of(GetComponents(), isNamedPart));
}

void VPhysXAttacherDesc::PrepareJoints()
{
    // Existing joints, whether loaded or added by hand, are left alone, so a second call adds no
    // duplicates.
    if (KindOf(*this).load != Type::Cloth || !m_aJointDescs.empty() || !IsReadyToCreate())
        return;

    // Two rigid parts and one cloth give two attachments, each with the default settings.
    for (const VPhysXComponentDesc& part : GetComponents()) {
        if (!IsPart(part))
            continue;
        for (const VPhysXComponentDesc& cloth : GetComponents()) {
            if (cloth.objectDesc->GetType() != Type::Cloth)
                continue;
            VPhysXClothAttachDesc attachment;
            // The cloth comes first and the part second, as with the fluid and its part in
            // `AddAttachedFluid`.
            attachment.m_aObjectNames = {cloth.name, part.name};
            AddJointDesc(attachment);
        }
    }
}

bool VPhysXAttacherDesc::AddAttacherComponent(const VPhysXObjectDesc& desc, const char* szName,
                                              const physics::NxMat34& matPose)
{
    // The type is tested first, so a refused descriptor never becomes a component.
    if (!IsAttachableRigidBody(desc.GetType()) || !AddComponent(desc, szName, matPose))
        return false;
    // The component just added is the last one. The group is set on its descriptor, not on the
    // caller's.
    GetComponents().back().objectDesc->m_nCollisionGroup = KindOf(*this).partGroup;
    return true;
}

bool VPhysXAttacherDesc::AddAttachedFluid(const VPhysXObjectDesc& part,
                                          const physics::NxFluidEmitterParameters& emitter, const char* szName)
{
    // If the part is refused, no emitter is added that would name it.
    if (!AddAttacherComponent(part, szName))
        return false;

    VPhysXFluidEmitterDesc connector;
    // Only the names are linked here. The fluid itself must be added as a component of this name,
    // before or after this call. The names are pooled because the connector holds bare pointers.
    connector.m_aObjectNames = {VPhysXStringManager::GetString(kAttachedFluidName),
                                VPhysXStringManager::GetString(szName)};
    connector.m_Parameters = emitter;
    AddJointDesc(connector);
    return true;
}
