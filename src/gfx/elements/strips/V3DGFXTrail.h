#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/strips/GfxStripElement.h"
#include "gfx/elements/strips/V3DGFXTrailList.h"

struct GFX_TRAIL_SEGMENT {
    V3DVECTOR3 vPos1;
    V3DVECTOR3 vPos2;
    int iLife = 0; ///< milliseconds left
    V3DCOLOR color = kColorWhite;
};

/// A fading ribbon behind two points, which its key points carry or its owner feeds.
class V3DGFXTrail : public GfxElementOf<V3DGFXTrail, GfxStripElement> {
public:
    using Segments = V3DGFXTrailList<GFX_TRAIL_SEGMENT>;

    enum Param : int {
        kParamPos1 = 100,
        kParamPos2,
        kParamSegmentMatrix, ///< adds a segment
        kParamLocalSpace,    ///< takes both points from the world into the space of a matrix
        kParamLifeReduction, ///< of the segments that are added by matrix
        kParamTimeSpan,      ///< of the first key point
        kParamRenderMatrix,
    };

    enum PropertyId : int { kOrgPos1 = 100, kOrgPos2, kSegLife, kBind };

    explicit V3DGFXTrail(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Trail) {}

    bool Start() override;
    void ResetState() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    void TickAsDummy(std::uint32_t elapsedMs) override;
    bool Render(V3DViewport* pViewport) override;
    int GetVertexCount() const override { return 2 * Segments::kCapacity; }

    bool IsParamEnable(int id) const override;
    void EnableParam(int id, bool bEnable) override;
    bool NeedsParam(int id) const override;
    void SetParam(int id, const GFX_PROPERTY& value) override;
    GFX_PROPERTY GetParam(int id) const override;
    GfxValueType GetParamType(int id) const override { return GetParam(id).GetType(); }

    const Segments& GetSegments() const { return m_segments; }

private:
    friend GfxElementOf;

    struct Shape {
        V3DVECTOR3 vOrgPos1;
        V3DVECTOR3 vOrgPos2;
        int iSegLife = 0;
        bool bBind = false; ///< the segments move with the effect, instead of staying in the world
        bool bEnableMat = false;
        bool bEnableOrgPos1 = false;
        bool bEnableOrgPos2 = false;

        bool HasFedPoint() const { return bEnableOrgPos1 || bEnableOrgPos2; }
    };

    /// The parameters that are wanted only once.
    struct Fed {
        bool bPos1 = false;
        bool bPos2 = false;
        bool bLocalSpace = false;
    };

    struct Pose {
        V3DQUATERNION qDir;
        V3DVECTOR3 vPos;
    };

    static bool Shape::*EnableFlagOf(int id);

    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    V3DMATRIX4 GetSegmentMatrix(const GFX_KEY_POINT& key) const;
    V3DMATRIX4 GetRenderMatrix() const;
    void AddSegment(const V3DMATRIX4& matrix, std::uint32_t elapsedMs, V3DCOLOR color, float fScale);
    void AddFedSegment(const V3DMATRIX4& matrix, int iLifeReduction);

    using Row = GfxRow<V3DGFXTrail, Shape>;
    static std::span<const Row> Rows();

    Shape m_shape;
    Segments m_segments;
    std::optional<Pose> m_lastPose; ///< nothing before a strip's first segment
    Fed m_fed;
    int m_iLifeReduction = 0;
    V3DMATRIX4 m_matRender = g_matIdentity;

    static constexpr auto kValues = &V3DGFXTrail::m_shape;
};
