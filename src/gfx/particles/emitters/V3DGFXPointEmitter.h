#pragma once

#include "gfx/particles/V3DGFXEmitter.h"

/// Sends particles from one point: into a cone or, on the surface, along its mantle.
class V3DGFXPointEmitter : public V3DGFXEmitter {
public:
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXPointEmitter>(*this); }

private:
    void PlaceParticle(GFX_PARTICLE& particle) override;
};
