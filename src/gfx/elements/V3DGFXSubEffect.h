#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/core/V3DGFXEx.h"

/// A whole effect file within an effect. It moves, scales and fades with the key points, and may take their colour.
class V3DGFXSubEffect : public GfxElementOf<V3DGFXSubEffect> {
public:
    enum PropertyId : int { kGfxPath = 100, kOutColor, kLoop };

    explicit V3DGFXSubEffect(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::SubEffect) {}

    /// A new path drops the nested effect.
    void Properties(GfxPropertyAccess& access) override;

    /// Loads the file. It stays unstarted when that fails, or when the file is one of those around it.
    bool Start() override;
    bool Pause() override;
    bool Resume() override;
    /// Drops the nested effect.
    bool Stop() override;
    void Release() override;
    void ResetState() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    void TickAsDummy(std::uint32_t elapsedMs) override;
    bool Render(V3DViewport* pViewport) override;

    /// Null unless it is started.
    V3DGFXEx* GetNestedEffect() const { return m_pEffect.get(); }

private:
    friend GfxElementOf;

    struct Source {
        VString strPath; ///< in "Gfx"
        bool bOutColor = false;
        bool bLoop = false; ///< each pass of the key points resets the nested elements too
    };
    using Row = GfxRow<V3DGFXSubEffect, Source>;
    static std::span<const Row> Rows();

    bool LoadEffect();
    void DropEffect();
    void TickEffect(const V3DMATRIX4& placement, float fScale, std::uint32_t elapsedMs);
    void PassColorDown();

    Source m_source;
    std::unique_ptr<V3DGFXEx> m_pEffect;

    static constexpr auto kValues = &V3DGFXSubEffect::m_source;
};
