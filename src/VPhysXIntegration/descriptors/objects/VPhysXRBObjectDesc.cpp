/*
 * Holds rigid objects as flat lists of actors, materials and shapes, tied together by bindings
 * that refer to actors and shapes by index. AddActorComponent and loading fill the lists, and
 * CreateNxShapeDescs later turns one binding into SDK shapes with the scene's own material
 * indices. Lookups through a binding are unchecked, so whatever adds a binding must keep its
 * indices in range. The kinds share this code and differ by their row in kRigidBodyKinds.
 */
#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"

#include "VPhysXIntegration/scene/VPhysXScene.h"
#include "platform/physics/objects/NxHeightField.h"

#include <algorithm>

using namespace physics;

namespace {

// Used for shapes that have no material or whose material index is out of range.
constexpr std::uint16_t kDefaultSceneMaterial = 0;

struct RigidBodyKind {
    VPhysXObjectType type;
    int trailingTags;               ///< Tags behind the bindings, which announce no fields.
    std::optional<bool> forcedBody; ///< What `AddActorComponent` makes of an actor's body.
};

// An empty forcedBody keeps the actor's own setting. The tag counts are part of the stored format,
// so changing one puts existing records out of step.
constexpr RigidBodyKind kRigidBodyKinds[] = {
    {VPhysXObjectType::RigidBody, 0, std::nullopt},        {VPhysXObjectType::GenericRigidBody, 1, std::nullopt},
    {VPhysXObjectType::StaticRigidBody, 1, false},         {VPhysXObjectType::DynamicRigidBody, 1, true},
    {VPhysXObjectType::TerrainRigidBody, 2, std::nullopt}, {VPhysXObjectType::ModelRigidBody, 2, true},
};

const RigidBodyKind& KindOf(const VPhysXRBObjectDesc& desc)
{
    // The result of the search is not tested, so each type that a rigid body class returns must
    // have a row.
    return *std::ranges::find(kRigidBodyKinds, desc.GetType(), &RigidBodyKind::type);
}

/// A height field has its materials in its cells. The first shape with the default material ends the painting.
void PaintHeightFields(std::span<const NxShapeDesc> nxShapes)
{
    for (const NxShapeDesc& nxShape : nxShapes) {
        // With material indices 3, 0 and 5, the first height field is painted and the third keeps
        // its cells.
        if (nxShape.materialIndex == kDefaultSceneMaterial)
            return;
        const auto* pGeometry = std::get_if<NxHeightFieldGeometry>(&nxShape.geometry);
        if (!pGeometry || !pGeometry->heightField)
            continue;
        // The cells are changed in the height field itself, which the shape merely points to, so
        // others that use the same field see the new material.
        for (NxHeightFieldSample& cell : pGeometry->heightField->getCells())
            cell.setMaterialIndex(nxShape.materialIndex);
    }
}

} // namespace

std::unique_ptr<VPhysXObjectDesc> VPhysXRBObjectDesc::Clone() const
{
    std::unique_ptr<VPhysXObjectDesc> pClone = Create(GetType());
    // Create gives null for the plain rigid body, and so does this method.
    if (pClone)
        static_cast<VPhysXRBObjectDesc&>(*pClone) = *this;
    return pClone;
}

void VPhysXRBObjectDesc::Release()
{
    m_aActorDescs.clear();
    m_aMaterialDescs.clear();
    m_aShapeDescs.Release();
    m_aBindings.clear();
}

void VPhysXRBObjectDesc::Fields(VPhysXRecord& record)
{
    VPhysXObjectDesc::Fields(record);
    ExactTag(record);
    if (record.IsReading())
        Release();

    // Actors and shapes must come before the bindings, whose indices are checked against the sizes
    // of those lists.
    record.List({}, m_aActorDescs, [&](VPhysXActorDesc& actor) { actor.Fields(record); });
    record.List({}, m_aMaterialDescs, [&](VPhysXMaterialDesc& material) { material.Fields(record); });
    m_aShapeDescs.Fields(record);
    record.List({}, m_aBindings, [&](VPhysXActorShapeBinding& binding) { BindingFields(record, binding); });
    // These tags hold no data but must be passed over, or the next reader would start at the wrong
    // place.
    for (int tag = 0; tag < KindOf(*this).trailingTags; ++tag)
        Tag(record);
}

void VPhysXRBObjectDesc::BindingFields(VPhysXRecord& record, VPhysXActorShapeBinding& binding) const
{
    record.Value(binding.actorIndex);
    // GetActorDesc and CreateNxShapeDescs index without a test of their own and rely on these
    // checks. With two actors, 0 and 1 are valid.
    record.CheckIndex(binding.actorIndex, m_aActorDescs.size());
    record.List({}, binding.shapeIndices);
    for (const std::uint32_t index : binding.shapeIndices)
        record.CheckIndex(index, m_aShapeDescs.size());
}

void VPhysXRBObjectDesc::AddActorComponent(const VPhysXActorDesc& actor, const VPhysXMaterialDesc& material,
                                           const VPhysXShapeDescArray& shapes)
{
    VPhysXActorShapeBinding& binding = m_aBindings.emplace_back();
    // The size before the append is the index of the new element. With one actor and two shapes
    // present, adding an actor with three shapes makes a binding of actor 1 and shapes 2, 3 and 4.
    binding.actorIndex = static_cast<std::uint32_t>(m_aActorDescs.size());
    VPhysXActorDesc& added = m_aActorDescs.emplace_back(actor);
    added.m_bHasBody = KindOf(*this).forcedBody.value_or(added.m_bHasBody);

    std::uint32_t materialIndex = VPhysXShapeDesc::kMaterialNone;
    // The test for empty must come first, since shapes[0] is read next. When the condition fails,
    // the material is not stored and the new shapes get kMaterialNone.
    if (!shapes.empty() && !shapes[0].IsMaterialNone() && GetType() != Type::TerrainRigidBody) {
        materialIndex = static_cast<std::uint32_t>(m_aMaterialDescs.size());
        m_aMaterialDescs.push_back(material);
    }

    // By index and up to a fixed count, since the shapes may be this descriptor's own.
    for (std::size_t i = 0, count = shapes.size(); i < count; ++i) {
        std::unique_ptr<VPhysXShapeDesc> pShape = shapes[i].Clone();
        // The copied index referred to the material list of the shape's source, so it is replaced
        // by one into this descriptor's list.
        pShape->m_nMaterialIndex = materialIndex;
        binding.shapeIndices.push_back(static_cast<std::uint32_t>(m_aShapeDescs.size()));
        m_aShapeDescs.Add(std::move(pShape));
    }
}

void VPhysXRBObjectDesc::CreateNxShapeDescs(std::size_t binding, VPhysXScene& scene, std::vector<NxShapeDesc>& nxShapes,
                                            const NxVec3& vScale) const
{
    // Marks where this binding's shapes begin, so that painting leaves alone those already in the
    // vector.
    const std::size_t first = nxShapes.size();
    for (const std::uint32_t index : m_aBindings[binding].shapeIndices) {
        const VPhysXShapeDesc& shape = m_aShapeDescs[index];
        // The reference is good until the next emplace_back, which may move the elements, so each
        // shape is finished within its turn.
        NxShapeDesc& nxShape = nxShapes.emplace_back(shape.CreateNxShapeDesc(vScale));
        nxShape.materialIndex = FindSceneMaterial(shape, scene);
        nxShape.group = static_cast<std::uint16_t>(m_nCollisionGroup);
    }
    // Painting reads the material indices set in the loop, so it has to follow it. A terrain shape
    // from AddActorComponent has no material, gets index 0 and so ends the painting.
    if (GetType() == Type::TerrainRigidBody)
        PaintHeightFields(std::span(nxShapes).subspan(first));
}

std::uint16_t VPhysXRBObjectDesc::FindSceneMaterial(const VPhysXShapeDesc& shape, VPhysXScene& scene) const
{
    // Loading checks actor and shape indices but not this one against the material list, so the
    // range test here guards the lookup below.
    if (shape.IsMaterialNone() || shape.m_nMaterialIndex >= m_aMaterialDescs.size())
        return kDefaultSceneMaterial;
    return scene.GetMaterialIndex(m_aMaterialDescs[shape.m_nMaterialIndex]);
}
