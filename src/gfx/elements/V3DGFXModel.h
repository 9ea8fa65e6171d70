#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/resources/GfxSkinModelCache.h"

/// A skinned model from "gfx\Models" as a part of an effect, placed, tinted and faded by the key point. Elements that
/// play no action share one model, and each poses it just before it is drawn.
class V3DGFXModel : public GfxElementOf<V3DGFXModel> {
public:
    enum PropertyId : int { kModelPath = 100, kActionName, kLoops, kAlphaCmp, kWriteZ };

    explicit V3DGFXModel(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Model) {}
    ~V3DGFXModel() override { V3DGFXModel::Release(); }

    void Release() override;
    /// Stays unstarted when the model cannot be loaded. Every call makes the action begin again.
    bool Start() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    void TickAsDummy(std::uint32_t elapsedMs) override;

    bool Render(V3DViewport* pViewport) override;
    V3DSkinModel* GetSkinModel() const override { return m_pModel.get(); }
    void PrepareRender() override;

private:
    friend GfxElementOf;

    struct Source {
        VString strModelPath;
        VString strActionName;
        int iLoops = 1;
        bool bAlphaCmp = false;
        bool bWriteZ = false; ///< hides the effects behind it
    };

    bool LoadModel();
    void UpdateModel(const V3DMATRIX4& world, V3DCOLOR color, std::uint32_t elapsedMs);
    void PoseModel();

    using Row = GfxRow<V3DGFXModel, Source>;
    static std::span<const Row> Rows();

    Source m_source;
    GfxSkinModelHandle m_pModel;
    bool m_bShared = false;
    bool m_bActionBegun = false;

    // As of the last tick.
    V3DMATRIX4 m_matWorld = g_matIdentity;
    V3DCOLOR m_color = kColorWhite;
    std::uint32_t m_dwLastStep = 0;

    static constexpr auto kValues = &V3DGFXModel::m_source;
};
