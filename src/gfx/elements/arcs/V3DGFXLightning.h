#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/arcs/V3DGFXArc.h"

/// A ball of lightning: chains of short arcs that leave the key point in all directions, and may fork.
class V3DGFXLightning : public GfxElementOf<V3DGFXLightning> {
public:
    /// Forks multiply without limit, so it stops growing here.
    static constexpr std::size_t kMaxPieces = 4096;

    enum PropertyId : int {
        kDeviation = 100,
        kStepMax,
        kStepMin,
        kWidthStart,
        kWidthEnd,
        kAlphaStart,
        kAlphaEnd,
        kStrokeAmp,
        kMaxSteps,
        kMaxBranches,
        kInterval,
        kPerBolts,
        kCircles,
    };

    explicit V3DGFXLightning(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Lightning) {}

    /// Grows new pieces each time.
    bool Start() override;
    void Release() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    bool Render(V3DViewport* pViewport) override;

    std::span<const V3DVECTOR3> GetDirections() const { return m_aDirections; }
    std::span<const std::unique_ptr<V3DGFXArc>> GetPieces() const { return m_aPieces; }

private:
    friend GfxElementOf;

    struct Shape {
        float fDeviation = 0.5235988f; ///< the largest tilt of a piece
        float fStepMin = 5.0f;         ///< the length of a piece
        float fStepMax = 6.0f;
        float fWidthStart = 0.15f; ///< of a chain
        float fWidthEnd = 0.03f;
        float fAlphaStart = 1.0f;
        float fAlphaEnd = 0.0f;
        float fStrokeAmp = 0.4f;
        int iMaxSteps = 1; ///< the pieces of a chain
        int iMaxBranches = 1;
        int iInterval = 100;
        int iPerBolts = 3; ///< the directions on half a circle
        int iCircles = 3;
    };

    /// The growing end of a chain.
    struct Tip {
        V3DVECTOR3 vPos;
        V3DVECTOR3 vDirection;
        int iPieces = 0;
        int iForks = 1;
    };

    void BuildBuffers();
    void Regenerate(float fScale);
    void Branch(Tip tip, float fScale);
    void AddPiece(const Tip& tip, float fLength);

    using Row = GfxRow<V3DGFXLightning, Shape>;
    static std::span<const Row> Rows();

    Shape m_shape;
    std::vector<V3DVECTOR3> m_aDirections;
    std::vector<std::unique_ptr<V3DGFXArc>> m_aPieces;

    static constexpr auto kValues = &V3DGFXLightning::m_shape;
};
