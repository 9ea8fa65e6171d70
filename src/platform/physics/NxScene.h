#pragma once

#include "platform/physics/objects/NxActor.h"
#include "platform/physics/objects/NxCloth.h"
#include "platform/physics/objects/NxFluid.h"
#include "platform/physics/objects/NxForceField.h"
#include "platform/physics/objects/NxJoint.h"
#include "platform/physics/objects/NxMaterial.h"

#include <map>
#include <unordered_map>

namespace physics {

class NxPhysicsSDK;

/// Owns what is created in it, and simulates nothing. A creation that fails gives null. It serves one thread at a time.
class NxScene final : public NxObject {
public:
    NxScene(NxPhysicsSDK& sdk, const NxMaterialDesc& defaultMaterial);
    ~NxScene() override;

    NxActor* createActor(const NxActorDesc& desc);
    NxJoint* createJoint(const NxJointDesc& desc);
    NxCloth* createCloth(const NxClothDesc& desc);
    NxFluid* createFluid(const NxFluidDesc& desc);
    NxForceField* createForceField(const NxForceFieldDesc& desc);
    NxForceFieldLinearKernel* createForceFieldLinearKernel(const NxForceFieldLinearKernelDesc& desc);

    void releaseActor(const NxActor* actor) { release(actor); }
    void releaseJoint(const NxJoint* joint) { release(joint); }
    void releaseCloth(const NxCloth* cloth) { release(cloth); }
    void releaseFluid(const NxFluid* fluid) { release(fluid); }
    void releaseForceField(const NxForceField* field) { release(field); }
    void releaseForceFieldKernel(const NxForceFieldLinearKernel* kernel) { release(kernel); }

    /// Releases an object of any kind, the SDK's meshes and height fields included. A handle that is null or
    /// already released is ignored.
    void release(const NxObject* handle);

    /// Takes the lowest free index. Material 0 is the default, and stays for as long as the scene.
    NxMaterial* createMaterial(const NxMaterialDesc& desc);
    void releaseMaterial(const NxMaterial* material) { release(material); }
    /// One more than the highest index in use.
    std::size_t getNbMaterials() const { return m_aMaterials.size(); }
    NxMaterial* getMaterialFromIndex(std::size_t index) const;

    /// Both give the default, zero, when they fail.
    NxForceFieldVariety createForceFieldVariety();
    NxForceFieldMaterial createForceFieldMaterial();
    void releaseForceFieldVariety(NxForceFieldVariety variety);
    void releaseForceFieldMaterial(NxForceFieldMaterial material);

    void setForceFieldScale(NxForceFieldVariety variety, NxForceFieldMaterial material, float scale);
    float getForceFieldScale(NxForceFieldVariety variety, NxForceFieldMaterial material) const;

private:
    using IdTable = std::map<std::uint16_t, std::unique_ptr<NxObject>>;

    template <class Object, class Desc>
    Object* create(const Desc& desc, const char* defect = nullptr);
    static std::uint16_t createId(IdTable& table, NxObjectKind kind);
    bool releaseIfMaterial(const NxObject* handle);
    bool releaseIfEmitter(const NxObject* handle);

    NxPhysicsSDK& m_Sdk;
    std::unordered_map<const NxObject*, std::unique_ptr<NxObject>> m_Objects;
    std::vector<std::unique_ptr<NxMaterial>> m_aMaterials;
    IdTable m_Varieties;
    IdTable m_FieldMaterials;
    std::map<std::pair<NxForceFieldVariety, NxForceFieldMaterial>, float> m_FieldScales;
};

} // namespace physics
