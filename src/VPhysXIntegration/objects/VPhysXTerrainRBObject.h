#pragma once

#include "VPhysXIntegration/objects/VPhysXRBObject.h"

/// One cell of a terrain patch: a rigid body that knows the height field it stands for.
class VPhysXTerrainRBObject final : public VPhysXRBObject {
public:
    /// Of the first actor's first shape; null when that is of another kind.
    physics::NxHeightField* GetNxHeightField() const { return m_pHeightField; }

private:
    void OnPreCreateActor(const physics::NxActorDesc& nxDesc, std::size_t binding) override
    {
        if (binding != 0 || nxDesc.shapes.empty())
            return;
        if (const auto* pHeights = std::get_if<physics::NxHeightFieldGeometry>(&nxDesc.shapes.front().geometry))
            m_pHeightField = pHeights->heightField;
    }

    void OnRelease() override
    {
        VPhysXRBObject::OnRelease();
        m_pHeightField = nullptr;
    }

    physics::NxHeightField* m_pHeightField = nullptr;
};
