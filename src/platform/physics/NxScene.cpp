/*
 * Owns a scene's objects in tables that are searched by address, index or id, according to what
 * they hold. Creation checks the description, asks the ledger, and only then builds and stores the
 * object. Release goes the other way: `release` tries the scene's objects, its materials and the
 * emitters of its fluids, and passes what is left to the SDK. Materials and force-field ids fill
 * the lowest gap, so a number can come back with a new owner, and whatever is stored under a
 * number must go when its owner does.
 */
#include "platform/physics/NxScene.h"

#include "platform/physics/NxPhysicsSDK.h"

#include <algorithm>

namespace physics {
namespace {

constexpr std::size_t kHighestId = std::numeric_limits<std::uint16_t>::max();

} // namespace

NxScene::NxScene(NxPhysicsSDK& sdk, const NxMaterialDesc& defaultMaterial) : NxObject(NxObjectKind::Scene), m_Sdk(sdk)
{
    // Fills slot 0 for good, which the searches and the trimming of this table rely on.
    m_aMaterials.push_back(std::make_unique<NxMaterial>(defaultMaterial, 0));
}

NxScene::~NxScene()
{
    // Skips the default material, which nobody has to release, and the empty slots that released
    // materials left behind.
    const auto addedMaterials =
        std::count_if(m_aMaterials.begin() + 1, m_aMaterials.end(), [](const auto& slot) { return slot != nullptr; });
    NxLedger::noteAbandoned(m_Objects.size() + static_cast<std::size_t>(addedMaterials) + m_Varieties.size()
                            + m_FieldMaterials.size());
}

/// A defect is the reason why the description cannot be built.
template <class Object, class Desc>
Object* NxScene::create(const Desc& desc, const char* defect)
{
    if (defect) {
        m_Sdk.report(NxErrorCode::InvalidParameter, defect);
        return nullptr;
    }
    // Asked after the check, so that a faulty description does not use up a step of the ledger's
    // countdown.
    if (!NxLedger::mayCreate(Object::kKind))
        return nullptr;

    auto object = std::make_unique<Object>(desc);
    Object* handle = object.get();
    m_Objects.emplace(handle, std::move(object));
    return handle;
}

NxActor* NxScene::createActor(const NxActorDesc& desc)
{
    // An actor without shapes passes, since `all_of` holds for an empty range.
    const bool valid = std::ranges::all_of(desc.shapes, &NxShape::isValid);
    return create<NxActor>(desc, valid ? nullptr : "a shape lacks its mesh or height field");
}

NxJoint* NxScene::createJoint(const NxJointDesc& desc)
{
    return create<NxJoint>(desc);
}

NxCloth* NxScene::createCloth(const NxClothDesc& desc)
{
    return create<NxCloth>(desc, desc.clothMesh ? nullptr : "a cloth lacks its mesh");
}

NxFluid* NxScene::createFluid(const NxFluidDesc& desc)
{
    return create<NxFluid>(desc);
}

NxForceField* NxScene::createForceField(const NxForceFieldDesc& desc)
{
    return create<NxForceField>(desc, desc.kernel ? nullptr : "a force field lacks its kernel");
}

NxForceFieldLinearKernel* NxScene::createForceFieldLinearKernel(const NxForceFieldLinearKernelDesc& desc)
{
    return create<NxForceFieldLinearKernel>(desc);
}

void NxScene::release(const NxObject* handle)
{
    // A stale handle must not be looked at, so its owner is found by address and not by its kind.
    if (handle && m_Objects.erase(handle) == 0 && !releaseIfMaterial(handle) && !releaseIfEmitter(handle))
        m_Sdk.releaseResource(handle);
}

bool NxScene::releaseIfMaterial(const NxObject* handle)
{
    // Starting at slot 1 keeps the default material out of reach: its handle matches nothing here
    // and is not released.
    const auto slot = std::find_if(m_aMaterials.begin() + 1, m_aMaterials.end(),
                                   [handle](const auto& owned) { return owned.get() == handle; });
    if (slot == m_aMaterials.end())
        return false;
    slot->reset();
    // A gap in the middle stays, so that other materials keep their indices; only the tail is
    // trimmed. With slots 0 to 3 in use, releasing 2 leaves the size at 4, and releasing 3 then
    // brings it to 2. Slot 0 is never null, so the loop ends there at the latest.
    while (!m_aMaterials.back())
        m_aMaterials.pop_back();
    return true;
}

bool NxScene::releaseIfEmitter(const NxObject* handle)
{
    for (const auto& [address, object] : m_Objects) {
        // Emitters are not in the scene's own table, so each fluid is asked in turn. The kind is
        // tested first because the cast itself checks nothing.
        if (object->getKind() == NxFluid::kKind && static_cast<NxFluid&>(*object).releaseEmitter(handle))
            return true;
    }
    return false;
}

NxMaterial* NxScene::createMaterial(const NxMaterialDesc& desc)
{
    // Without a gap the search ends at the size, which is the index of a new slot. With slots 0
    // and 2 in use it gives 1.
    const auto index =
        static_cast<std::size_t>(std::find(m_aMaterials.begin(), m_aMaterials.end(), nullptr) - m_aMaterials.begin());
    if (index > kHighestId || !NxLedger::mayCreate(NxMaterial::kKind))
        return nullptr;
    if (index == m_aMaterials.size())
        m_aMaterials.emplace_back();
    m_aMaterials[index] = std::make_unique<NxMaterial>(desc, static_cast<std::uint16_t>(index));
    return m_aMaterials[index].get();
}

NxMaterial* NxScene::getMaterialFromIndex(std::size_t index) const
{
    return index < m_aMaterials.size() ? m_aMaterials[index].get() : nullptr;
}

// Hands out 1 to 65535 and keeps 0 for failure. The map is sorted, so the first key that differs
// from the running id marks a gap: with 1, 2 and 4 taken, the result is 3.
std::uint16_t NxScene::createId(IdTable& table, NxObjectKind kind)
{
    if (table.size() == kHighestId || !NxLedger::mayCreate(kind))
        return 0;
    std::uint16_t id = 1;
    for (auto taken = table.begin(); taken != table.end() && taken->first == id; ++taken)
        ++id;
    table.emplace(id, std::make_unique<NxObject>(kind));
    return id;
}

NxForceFieldVariety NxScene::createForceFieldVariety()
{
    return createId(m_Varieties, NxObjectKind::ForceFieldVariety);
}

NxForceFieldMaterial NxScene::createForceFieldMaterial()
{
    return createId(m_FieldMaterials, NxObjectKind::ForceFieldMaterial);
}

void NxScene::releaseForceFieldVariety(NxForceFieldVariety variety)
{
    // The scales go with the id, or the next variety to receive it would inherit them. An id that
    // is not in the table, such as 0, leaves its scales in place.
    if (m_Varieties.erase(variety) != 0)
        std::erase_if(m_FieldScales, [variety](const auto& entry) { return entry.first.first == variety; });
}

void NxScene::releaseForceFieldMaterial(NxForceFieldMaterial material)
{
    if (m_FieldMaterials.erase(material) != 0)
        std::erase_if(m_FieldScales, [material](const auto& entry) { return entry.first.second == material; });
}

void NxScene::setForceFieldScale(NxForceFieldVariety variety, NxForceFieldMaterial material, float scale)
{
    m_FieldScales[{variety, material}] = scale;
}

float NxScene::getForceFieldScale(NxForceFieldVariety variety, NxForceFieldMaterial material) const
{
    const auto found = m_FieldScales.find({variety, material});
    // A pair that was never set is unscaled.
    return found != m_FieldScales.end() ? found->second : 1.0f;
}

} // namespace physics
