#pragma once

#include "platform/physics/desc/NxMaterialDesc.h"
#include "platform/physics/objects/NxObject.h"

namespace physics {

/// A surface, which shapes refer to by its index in the scene.
class NxMaterial final : public NxDescribedObject<NxObjectKind::Material, NxMaterialDesc> {
public:
    NxMaterial(const NxMaterialDesc& desc, std::uint16_t index) : NxDescribedObject(desc), m_nIndex(index) {}

    std::uint16_t getMaterialIndex() const { return m_nIndex; }

private:
    std::uint16_t m_nIndex;
};

} // namespace physics
