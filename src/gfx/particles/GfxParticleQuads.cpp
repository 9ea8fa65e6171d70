/*
 * Computes the corners of particle quads and writes them out as vertices, either placed in the
 * world or flat on the screen. Corners and texture coordinates are paired by index alone, so both
 * must come in the same order. On the screen, Place projects a particle and Write takes its
 * result, mapping the corners back to the world for the bounds.
 */
#include "gfx/particles/GfxParticleQuads.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"

GfxQuadCoords GfxColumnwiseCoords(const GfxTexAnimation& animation, const GfxTexCoord& offset)
{
    return {animation.Map(0, 1, offset), animation.Map(0, 0, offset), animation.Map(1, 1, offset),
            animation.Map(1, 0, offset)};
}

GfxQuadCorners GfxSpanQuad(const V3DVECTOR3& position, const V3DVECTOR3& xAxis, const V3DVECTOR3& yAxis,
                           const GfxQuadShape& shape)
{
    const V3DVECTOR3 x = xAxis * shape.fWidth;
    const V3DVECTOR3 y = yAxis * shape.fHeight;
    // The pivot counts in half sides: with a half width of 2 and fPivotX of 1 the centre moves by
    // 2, which puts the position on the left edge.
    const V3DVECTOR3 center = position + x * shape.fPivotX + y * shape.fPivotY;
    return {center - x + y, center + x + y, center - x - y, center + x - y};
}

GfxQuadCorners GfxOrientedQuad(const V3DVECTOR3& position, const V3DQUATERNION& orientation, const GfxQuadShape& shape)
{
    return GfxSpanQuad(position, V3DRotateVector(g_vAxisX, orientation), V3DRotateVector(g_vAxisY, orientation), shape);
}

void GfxWriteQuad(const GfxQuadCorners& corners, int iPaletteIndex, V3DCOLOR color, const GfxQuadCoords& coords,
                  GfxVertex* pVertices)
{
    for (int i = 0; i < kGfxQuadCorners; ++i)
        pVertices[i] = {corners[i], static_cast<std::uint32_t>(iPaletteIndex), color, kColorBlack, coords[i].u,
                        coords[i].v};
}

// Points are multiplied from the left, so the view-projection comes first, and the inverses are
// chained in reverse. The matrices are held by value and do not follow a camera that moves later.
GfxScreenQuads::GfxScreenQuads(const V3DViewport& viewport)
    : m_matToScreen(viewport.GetCamera()->GetVPTM() * viewport.GetScreenTM()),
      m_matToWorld(viewport.GetInvScreenTM() * viewport.GetCamera()->GetInvVPTM()),
      m_vRight(viewport.GetCamera()->GetRight()), m_vUp(viewport.GetCamera()->GetUp())
{
}

std::optional<GfxScreenQuads::Quad> GfxScreenQuads::Place(const V3DVECTOR3& position, float fAngle,
                                                          const GfxQuadShape& shape) const
{
    const V3DVECTOR3 point = position * m_matToScreen;
    // Written as a negation, the test also rejects a depth that is not a number.
    if (!(point.z > 0 && point.z < 1))
        return std::nullopt;

    // Projecting the corner as well as the centre gives the half sides in pixels, shrunk by
    // perspective.
    const V3DVECTOR3 topRight = (position + m_vRight * shape.fWidth + m_vUp * shape.fHeight) * m_matToScreen;
    const GfxQuadShape pixels{topRight.x - point.x, point.y - topRight.y, shape.fPivotX, shape.fPivotY};
    const float sine = fAngle == 0 ? 0 : std::sin(fAngle);
    const float cosine = fAngle == 0 ? 1 : std::cos(fAngle);
    // On the screen +y is down.
    const auto [bottomLeft, bottomRight, topLeft, topRightCorner] =
        GfxSpanQuad(point, {cosine, -sine, 0}, {sine, cosine, 0}, pixels);
    // GfxSpanQuad gives the corners row by row, so they are regrouped by column to match
    // GfxColumnwiseCoords.
    return Quad{{bottomLeft, topLeft, bottomRight, topRightCorner}, pixels.fWidth, pixels.fHeight};
}

void GfxScreenQuads::Write(const Quad& quad, V3DCOLOR color, const GfxQuadCoords& coords, V3DTLVERTEX* pVertices,
                           V3DAABB& bounds) const
{
    for (int i = 0; i < kGfxQuadCorners; ++i) {
        pVertices[i] = {quad.corners[i], 1, color, kColorBlack, coords[i].u, coords[i].v};
        bounds.AddVertex(quad.corners[i] * m_matToWorld);
    }
}
