/*
 * Declares a ribbon element whose cross-sections sit in a fixed ring of records, from which the
 * strip is filled. The settings are gathered in one struct that the property rows point into,
 * while the segments and the fed flags are kept beside it as running state. An owner can reach the
 * same settings through parameter ids, and some of those have a switch of their own.
 */
#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/strips/GfxStripElement.h"
#include "gfx/elements/strips/V3DGFXTrailList.h"

struct GFX_LIGHTNING_TRAIL_SEGMENT {
    V3DVECTOR3 vPos1;
    V3DVECTOR3 vPos2;
    V3DQUATERNION qDir;
    V3DVECTOR3 vCenter;
    int iLife = 0; ///< milliseconds left
    float u = 0.0f;
};

/// A jagged ribbon. Its tip stays on the key point, and each step leaves a point behind, somewhere off its way.
class V3DGFXLightningTrail : public GfxElementOf<V3DGFXLightningTrail, GfxStripElement> {
public:
    using Segments = V3DGFXTrailList<GFX_LIGHTNING_TRAIL_SEGMENT>;

    // These ids start at 300 while those of V3DGFXTrail start at 100, so the two sets can't be
    // exchanged.
    enum Param : int { kParamPos1 = 300, kParamPos2, kParamSegmentMatrix };

    enum PropertyId : int { kPos1 = 100, kPos2, kSegLife, kAmpMin, kAmpMax, kBind };

    explicit V3DGFXLightningTrail(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::LightningTrail) {}

    bool Stop() override;
    bool TickAnimation(std::uint32_t elapsedMs) override;
    // Room for a full ring, 2 * 256 = 512 vertices, however few segments are alive.
    int GetVertexCount() const override { return 2 * Segments::kCapacity; }

    bool IsParamEnable(int id) const override;
    void EnableParam(int id, bool bEnable) override;
    bool NeedsParam(int id) const override;
    void SetParam(int id, const GFX_PROPERTY& value) override;
    GFX_PROPERTY GetParam(int id) const override;
    GfxValueType GetParamType(int id) const override;

    const Segments& GetSegments() const { return m_segments; }

private:
    friend GfxElementOf;

    struct Shape {
        V3DVECTOR3 vPos1;
        V3DVECTOR3 vPos2;
        int iSegLife = 1000;
        float fAmpMin = 0.05f;
        float fAmpMax = 0.08f;
        bool bBind = true; ///< the segments move with the effect, instead of staying in the world
        bool bEnableMat = false;
        bool bEnablePos1 = false;
        bool bEnablePos2 = false;
    };

    // Gives a pointer to member, so one lookup serves both reading and setting the switch.
    static bool Shape::*EnableFlagOf(int id);

    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    void AddSegment(const V3DMATRIX4& tip);
    void FixPointOnWayTo(const V3DVECTOR3& tipPos, const V3DQUATERNION& tipDir);
    void Push(const V3DMATRIX4& placement, const V3DQUATERNION& direction);

    using Row = GfxRow<V3DGFXLightningTrail, Shape>;
    static std::span<const Row> Rows();

    Shape m_shape;
    Segments m_segments;
    bool m_bPos1Fed = false;
    bool m_bPos2Fed = false;

    // Names the member the rows point into; it is private, so GfxElementOf needs the friend
    // declaration.
    static constexpr auto kValues = &V3DGFXLightningTrail::m_shape;
};
