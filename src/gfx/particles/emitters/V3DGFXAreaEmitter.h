#pragma once

#include "gfx/particles/V3DGFXEmitter.h"

#include <array>

/// Fills a body, or covers its surface. Each kind picks points in the body that fits the cube from -1 to 1.
class V3DGFXAreaEmitter : public V3DGFXEmitter {
public:
    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    void ListProperties(GfxPropertyList& list) const override;
    void UpdateScale(float fScale) override;

protected:
    void PlaceParticle(GFX_PARTICLE& particle) override;
    virtual V3DVECTOR3 PickPoint() = 0;

    /// Stretches a point of the cube to the emitter's size.
    void SetUnitPosition(GFX_PARTICLE& particle, const V3DVECTOR3& point) const;
    static V3DVECTOR3 PickInCube();

    using AreaRow = GfxRow<V3DGFXAreaEmitter, V3DGFXAreaEmitter>;
    static std::span<const AreaRow> AreaRows();

    V3DVECTOR3 m_vAreaSize{1, 1, 1};

private:
    std::array<V3DVECTOR3, 3> m_aHalfAxes;
};

/// Fills the cube, or covers its six faces.
class V3DGFXBoxEmitter : public V3DGFXAreaEmitter {
public:
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXBoxEmitter>(*this); }

private:
    V3DVECTOR3 PickPoint() override;
};

/// Its axis is z, and its surface has no lids.
class V3DGFXCylinderEmitter : public V3DGFXAreaEmitter {
public:
    std::unique_ptr<V3DGFXEmitter> Clone() const override { return std::make_unique<V3DGFXCylinderEmitter>(*this); }

private:
    V3DVECTOR3 PickPoint() override;
};
