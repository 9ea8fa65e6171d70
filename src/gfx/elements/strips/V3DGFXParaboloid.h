#pragma once

#include "gfx/elements/strips/GfxStripElement.h"

/// A bowl that opens along the key point's z axis, with its texture laid on from above.
class V3DGFXParaboloid : public GfxStripElement {
public:
    enum PropertyId : int { kCoeff = 100, kHeight };

    explicit V3DGFXParaboloid(V3DGFXEx* pOwner) : GfxStripElement(pOwner, GfxElementType::Paraboloid) {}

    void Fields(Record& record) override;
    void Properties(GfxPropertyAccess& access) override;
    std::unique_ptr<V3DGFXElement> Clone(V3DGFXEx* pOwner) const override;

    void Release() override;
    int GetVertexCount() const override { return static_cast<int>(m_aMesh.size()); }

private:
    struct MeshPoint {
        V3DVECTOR3 vPos;
        GfxTexCoord uv; ///< within the texture's cell
    };

    bool BuildBuffers() override;
    void FillStrip(Strip& strip, const V3DViewport& viewport) override;
    /// `depth` runs from 0, at the bottom, to 1, at the rim.
    MeshPoint PointAt(float depth, float angle) const;

    float m_fCoeff = 1.0f; ///< the radius at depth z is the root of this times z
    float m_fHeight = 0.0f;
    std::vector<MeshPoint> m_aMesh; ///< in the order of the strip
};
