#pragma once

#include "legacy/particles/V3DParticleSystem.h"

/// Sprays standard particles from a point, or throws each of its models once.
class V3DSuperSpray : public V3DParticleSystem {
public:
    /// Degrees.
    struct Spread {
        float fOffAxis = 0.0f; ///< the tilt of its centre line against the emitter's direction
        float fOffAxisSpread = 10.0f;
        float fOffPlane = 0.0f; ///< the turn about that line
        float fOffPlaneSpread = 180.0f;
    };

    V3DSuperSpray() : V3DParticleSystem(V3DClassID::SuperSpray) {}

    /// For the type of particle that its record names.
    bool Create();
    void SetSpread(const Spread& spread) { m_spread = spread; }

private:
    void Fields(Record& record) override;
    /// Neither meta particles nor fragments: one of those it neither emits nor ends.
    bool SpraysItsType() const;
    bool EmitParticles() override;
    bool CanMakeDead() const override { return SpraysItsType(); }
    void EmitStandard();
    void EmitModels();
    /// `fBack` is the share of the emitter's last movement by which it starts behind.
    void Launch(V3DParticle& particle, float fBack) const;

    Spread m_spread;
};
