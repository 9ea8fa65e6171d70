#pragma once

#include "VPhysXIntegration/descriptors/VPhysXActorDesc.h"
#include "VPhysXIntegration/descriptors/VPhysXMaterialDesc.h"
#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeDesc.h"

class VPhysXScene;

/// Which of a descriptor's shapes belong to one of its actors.
struct VPhysXActorShapeBinding {
    std::uint32_t actorIndex = 0;
    std::vector<std::uint32_t> shapeIndices;
};

/// An object of one or more actors, each with its shapes. The kinds below differ only in a row of a table.
class VPhysXRBObjectDesc : public VPhysXObjectDesc {
public:
    Type GetType() const override { return Type::RigidBody; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override;
    void Release() override;
    void Fields(VPhysXRecord& record) override;

    /// Appends copies as one more actor. The first shape decides whether all of them have the material or none.
    /// The kind may overrule the actor's body, and the terrain's shapes never get a material this way.
    void AddActorComponent(const VPhysXActorDesc& actor, const VPhysXMaterialDesc& material,
                           const VPhysXShapeDescArray& shapes);

    /// Appends the shapes of one binding, with the scene's material indices and the object's collision group.
    void CreateNxShapeDescs(std::size_t binding, VPhysXScene& scene, std::vector<physics::NxShapeDesc>& nxShapes,
                            const physics::NxVec3& vScale) const;

    /// One for each actor to create, in order. Their indices are always in range.
    std::span<const VPhysXActorShapeBinding> GetBindings() const { return m_aBindings; }
    /// The actor of a binding.
    VPhysXActorDesc& GetActorDesc(std::size_t binding) { return m_aActorDescs[m_aBindings[binding].actorIndex]; }
    const VPhysXActorDesc& GetActorDesc(std::size_t binding) const
    {
        return m_aActorDescs[m_aBindings[binding].actorIndex];
    }
    std::span<const VPhysXMaterialDesc> GetMaterialDescs() const { return m_aMaterialDescs; }
    const VPhysXShapeDescArray& GetShapeDescs() const { return m_aShapeDescs; }

private:
    void BindingFields(VPhysXRecord& record, VPhysXActorShapeBinding& binding) const;
    std::uint16_t FindSceneMaterial(const VPhysXShapeDesc& shape, VPhysXScene& scene) const;

    std::vector<VPhysXActorDesc> m_aActorDescs;
    std::vector<VPhysXMaterialDesc> m_aMaterialDescs;
    VPhysXShapeDescArray m_aShapeDescs;
    std::vector<VPhysXActorShapeBinding> m_aBindings;
};

template <VPhysXObjectType kType>
class VPhysXRBKindDesc final : public VPhysXRBObjectDesc {
public:
    static constexpr Type kTypeId = kType;

    Type GetType() const override { return kType; }
};

using VPhysXGenericRBObjectDesc = VPhysXRBKindDesc<VPhysXObjectType::GenericRigidBody>;
using VPhysXStaticRBObjectDesc = VPhysXRBKindDesc<VPhysXObjectType::StaticRigidBody>;
using VPhysXDynamicRBObjectDesc = VPhysXRBKindDesc<VPhysXObjectType::DynamicRigidBody>;
using VPhysXTerrainRBObjectDesc = VPhysXRBKindDesc<VPhysXObjectType::TerrainRigidBody>;
using VPhysXModelRBObjectDesc = VPhysXRBKindDesc<VPhysXObjectType::ModelRigidBody>;
