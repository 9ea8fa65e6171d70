#pragma once

#include "platform/physics/objects/NxHeightField.h"
#include "platform/physics/objects/NxMesh.h"
#include "platform/physics/objects/NxTraits.h"

namespace physics {

/// A collision shape; it lives and dies with its actor.
class NxShape : public NxFilterable {
public:
    explicit NxShape(const NxShapeDesc& desc) : m_Desc(desc), m_Use(resourceOf(desc)) {}

    /// False for a convex shape without a mesh and for a height-field shape without a field.
    static bool isValid(const NxShapeDesc& desc)
    {
        const bool needsResource = std::holds_alternative<NxConvexGeometry>(desc.geometry)
                                   || std::holds_alternative<NxHeightFieldGeometry>(desc.geometry);
        return !needsResource || resourceOf(desc);
    }

    const NxShapeDesc& getDesc() const { return m_Desc; }

private:
    static NxResource* resourceOf(const NxShapeDesc& desc)
    {
        if (const auto* convex = std::get_if<NxConvexGeometry>(&desc.geometry))
            return convex->mesh;
        if (const auto* heights = std::get_if<NxHeightFieldGeometry>(&desc.geometry))
            return heights->heightField;
        return nullptr;
    }

    NxShapeDesc m_Desc;
    NxResource::Use m_Use;
};

} // namespace physics
