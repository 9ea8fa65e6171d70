#pragma once

#include "gfx/core/GfxElementOf.h"
#include "gfx/elements/strips/GfxStripElement.h"

/// A bowl that opens along the key point's z axis, with its texture laid on from above.
class V3DGFXParaboloid : public GfxElementOf<V3DGFXParaboloid, GfxStripElement> {
public:
    enum PropertyId : int { kCoeff = 100, kHeight };

    explicit V3DGFXParaboloid(V3DGFXEx* pOwner) : GfxElementOf(pOwner, GfxElementType::Paraboloid) {}

    void Release() override;
    int GetVertexCount() const override { return static_cast<int>(m_aMesh.size()); }

private:
    friend GfxElementOf;

    struct Shape {
        float fCoeff = 1.0f; ///< the radius at depth z is the root of this times z
        float fHeight = 0.0f;
    };

    struct MeshPoint {
        V3DVECTOR3 vPos;
        GfxTexCoord uv; ///< within the texture's cell
    };

    bool BuildBuffers() override;
    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    /// `depth` runs from 0, at the bottom, to 1, at the rim.
    MeshPoint PointAt(float depth, float angle) const;

    using Row = GfxRow<V3DGFXParaboloid, Shape>;
    static std::span<const Row> Rows();

    Shape m_shape;
    std::vector<MeshPoint> m_aMesh; ///< in the order of the strip

    static constexpr auto kValues = &V3DGFXParaboloid::m_shape;
};
