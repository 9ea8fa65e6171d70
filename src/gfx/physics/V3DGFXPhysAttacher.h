#pragma once

#include "gfx/physics/V3DGFXPhysElement.h"

class VPhysXFluidObject;

/// A physics element whose object is a rigid part that follows the key point, and a fluid that pours from it. The
/// object exists while there is a key point.
class V3DGFXPhysAttacher : public V3DGFXPhysElement {
public:
    bool Stop() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;

    /// Null while there is no object, or when that has no fluid.
    VPhysXFluidObject* GetFluid() const;
    /// The seconds that a particle has when it is poured.
    float GetParticleLifetime() const;

protected:
    using V3DGFXPhysElement::V3DGFXPhysElement;

    bool IsReadyToDraw() const { return IsShowing() && GetFluid(); }

private:
    std::unique_ptr<VPhysXObjectDesc> CreateDefaultDesc() const override;
    VPhysXObject* FindComponent(const char* szName) const;

    bool m_bActive = false;
};
