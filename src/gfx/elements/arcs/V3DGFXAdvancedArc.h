#pragma once

#include "gfx/elements/arcs/V3DGFXArc.h"
#include "gfx/elements/strips/V3DGFXTrailList.h"

struct GFX_ARC_VERTEX_LIFE {
    int iVertex = 0; ///< among all points of the arc
    int iLife = 0;   ///< milliseconds, like the age
    int iAge = 0;
};

/// An arc that can grow along its curve, fade and vanish from its tail, and lie on one side of its line. Without a
/// curve it is a plain arc.
class V3DGFXAdvancedArc : public GfxElementOf<V3DGFXAdvancedArc, V3DGFXArc> {
public:
    enum PropertyId : int { kRenderSide = 200, kAppend, kTailDisappears, kVertexLife, kTailFades };

    explicit V3DGFXAdvancedArc(V3DGFXEx* pOwner) : Described(pOwner, GfxElementType::AdvancedArc) {}

    void Fields(Record& record) override;

    bool Start() override;
    bool Stop() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    int GetBoltVertexCount() const override { return m_points.GetCount(); }

private:
    using Described = GfxElementOf<V3DGFXAdvancedArc, V3DGFXArc>;
    friend Described;

    enum class RenderSide : int { Both, Along, Against };

    struct Growth {
        bool bAppend = true;
        RenderSide side = RenderSide::Both;
        bool bTailDisappears = true;
        int iVertexLife = 1000;
        bool bTailFades = false;
    };

    using Row = GfxRow<V3DGFXAdvancedArc, Growth, RenderSide>;
    static std::span<const Row> Rows();

    bool BuildBuffers() override;
    Rung BuildCurveVertex(int index, Walk& walk) const override;
    V3DVECTOR3 GetSideVertex1(const V3DVECTOR3& side, const V3DVECTOR3& point) const override;
    V3DVECTOR3 GetSideVertex2(const V3DVECTOR3& side, const V3DVECTOR3& point) const override;
    /// How far the strip's middle lies off the bolt, in half widths.
    float GetShift() const;

    void ClearPoints();
    void AppendUpTo(int count);
    void AppendVertices(std::uint32_t elapsedMs);
    void AgeVertices(std::uint32_t elapsedMs);

    Growth m_growth;
    V3DGFXTrailList<GFX_ARC_VERTEX_LIFE> m_points;
    int m_iAppendTime = 0;           ///< milliseconds for the whole strip
    std::int64_t m_iUnspentTime = 0; ///< that has not yet made a point
    int m_iAppended = 0;

    static constexpr auto kValues = &V3DGFXAdvancedArc::m_growth;
};
