/*
 * Builds the mesh of a bowl once, in the element's own space, and places it anew for each strip
 * that is filled. The mesh holds texture coordinates relative to a cell, and the cell's present
 * offset is added while filling, so an animated texture needs no new mesh.
 */
#include "gfx/elements/strips/V3DGFXParaboloid.h"

#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"

#include <algorithm>

namespace {

constexpr int kSections = 24;
constexpr int kMostBands = 8;
constexpr float kBandHeight = 0.1f;

} // namespace

std::span<const V3DGFXParaboloid::Row> V3DGFXParaboloid::Rows()
{
    static constexpr Row kTable[] = {
        {"Coeff", kCoeff, "抛物面系数", &Shape::fCoeff},
        {"height", kHeight, "高度", &Shape::fHeight},
    };
    return kTable;
}

void V3DGFXParaboloid::Release()
{
    V3DGFXElement::Release();
    m_aMesh.clear();
}

bool V3DGFXParaboloid::BuildBuffers()
{
    m_aMesh.clear();
    // A height of 0.05 still gets one band, and 2.0 stops at 8.
    const int bands = std::clamp(GfxTruncate(m_shape.fHeight / kBandHeight), 1, kMostBands);
    for (int band = 0; band < bands; ++band) {
        for (int section = 0; section <= kSections; ++section) {
            // The modulo brings the last section back to angle 0 exactly, which closes the seam.
            const float angle = static_cast<float>(section % kSections) * kTwoPi / kSections;
            // A band ends on the vertex with which the next begins, so the triangles between them
            // have no area.
            for (const int edge : {band, band + 1})
                m_aMesh.push_back(PointAt(static_cast<float>(edge) / static_cast<float>(bands), angle));
        }
    }
    return true;
}

V3DGFXParaboloid::MeshPoint V3DGFXParaboloid::PointAt(float depth, float angle) const
{
    const float z = m_shape.fHeight * depth;
    // A negative product gives radius 0 instead of the root of a negative number.
    const float radius = std::sqrt(std::max(z * m_shape.fCoeff, 0.0f));
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    const GfxTexCoord& size = m_texAnimation.GetStep();
    // The bottom maps to the middle of the cell and the rim to the ellipse that touches its edges:
    // depth 1 at angle 0 gives u = size.u and v = size.v / 2.
    return {{radius * cos, radius * sin, z}, {size.u / 2 * (1.0f + depth * cos), size.v / 2 * (1.0f - depth * sin)}};
}

void V3DGFXParaboloid::FillStrip(Strip& strip, const V3DViewport&)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key)
        return;

    strip.Place(V3DScaling(V3DVECTOR3(key->fScale)) * KeyPointToMatrix(*key) * GetParentMatrix());
    const V3DCOLOR color = Faded(key->color);
    const GfxTexCoord& cell = m_texAnimation.GetOffset();
    for (const MeshPoint& point : m_aMesh)
        strip.Add(point.vPos, color, {cell.u + point.uv.u, cell.v + point.uv.v});
}
