#pragma once

#include "gfx/core/V3DGFXElement.h"
#include "gfx/resources/GfxResMan.h"

/// A light that its key points place, aim and colour. It stays in the manager's list when its effect stops.
class V3DGFXLight : public V3DGFXElement {
public:
    enum PropertyId : int {
        kLightType = 100,
        kDiffuse,
        kSpecular,
        kAmbient,
        kPosition,
        kDirection,
        kRange,
        kFalloff,
        kAttenuation0,
        kAttenuation1,
        kAttenuation2,
        kTheta,
        kPhi,
    };

    explicit V3DGFXLight(V3DGFXEx* pOwner);

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const override;

    bool TickAnimation(std::uint32_t elapsedMs) override;
    /// Marks its place, when the manager asks for that.
    bool Render(V3DViewport* pViewport) override;

    const V3DLIGHTPARAM& GetLightParam() const { return m_light.param; }

private:
    GfxLightSource m_light;
};
