#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/strips/GfxStripElement.h"

/// A band around the key point's y axis: the wall of a cylinder or, when it is pitched, of a cone.
class V3DGFXRing : public GfxElementOf<V3DGFXRing, GfxStripElement> {
public:
    enum PropertyId : int { kRadius = 100, kHeight, kPitch, kSects, kNoRadScale, kNoHeiScale, kOrgAtCenter };

    explicit V3DGFXRing(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Ring) {}

    void Release() override;
    int GetVertexCount() const override { return 2 * static_cast<int>(m_aPosts.size()); }

private:
    friend GfxElementOf;

    struct Shape {
        float fRadius = 0.0f; ///< at half its height
        float fHeight = 0.0f;
        float fPitch = 0.0f;
        int iSects = 0; ///< 0 for the usual number
        bool bNoRadScale = false;
        bool bNoHeiScale = false;
        bool bOrgAtCenter = true;
    };

    struct Post {
        V3DVECTOR3 vLower;
        V3DVECTOR3 vUpper;
    };

    bool BuildBuffers() override;
    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    V3DMATRIX4 GetDummyMatrix() const;
    void FillBand(Strip& strip, const V3DMATRIX4& world, V3DCOLOR color) const;

    using Row = GfxRow<V3DGFXRing, Shape>;
    static std::span<const Row> Rows();

    Shape m_shape;
    std::vector<Post> m_aPosts; ///< the last repeats the first

    static constexpr auto kValues = &V3DGFXRing::m_shape;
};
