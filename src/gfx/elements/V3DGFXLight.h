#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/resources/GfxResMan.h"

/// A light that its key points place, aim and colour. It stays in the manager's list when its effect stops.
class V3DGFXLight : public GfxElementOf<V3DGFXLight> {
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

    bool TickAnimation(std::uint32_t elapsedMs) override;
    /// Marks its place, when the manager asks for that.
    bool Render(V3DViewport* pViewport) override;

    const V3DLIGHTPARAM& GetLightParam() const { return m_light.param; }

private:
    friend GfxElementOf;

    using Row = GfxRow<V3DGFXLight, V3DLIGHTPARAM, gpu::LightType, V3DCOLORVALUE>;
    static std::span<const Row> Rows();

    GfxLightSource m_light;

    static constexpr auto kValues = [](auto& light) -> auto& { return light.m_light.param; };
};
