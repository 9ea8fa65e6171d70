/*
 * Turns the pieces of a sprite picture into triangles, which are drawn at once, added to a buffer
 * or drawn with a second pair of texture coordinates. Each path takes the texture from the
 * sprite's group and the corners from the sprite. A missing texture or a failed step ends it with
 * false, and the pieces handled before that stay drawn or buffered.
 */
#include "engine/sprite/V2DSpriteItem.h"

#include "engine/sprite/V2DSprite.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/sprite/V2DSpriteTextures.h"

#include <algorithm>

namespace {

// Corners 0 to 3 come out as 0, 1, 2 and 1, 3, 2, two triangles that share the edge from top-right
// to bottom-left.
template <class Vertex>
std::array<Vertex, kSpriteTriangleCorners.size()> ToTriangles(const std::array<Vertex, 4>& quad)
{
    std::array<Vertex, kSpriteTriangleCorners.size()> triangles;
    std::ranges::transform(kSpriteTriangleCorners, triangles.begin(), [&](std::size_t corner) { return quad[corner]; });
    return triangles;
}

float Fraction(int part, int whole)
{
    // The casts come before the division: 64 of 256 gives 0.25, where integers would give 0.
    return static_cast<float>(part) / static_cast<float>(whole);
}

} // namespace

bool V2DSpriteItem::Draw(const V2DSprite& sprite, int x, int y) const
{
    return std::ranges::all_of(aPieces, [&](const V2DSpritePiece& piece) {
        V3DTexture* pTexture = sprite.m_pTextures->GetTexture(piece.iTexture);
        return pTexture && sprite.GetManager().DrawTriangles(*pTexture, ToTriangles(sprite.MakeQuad(piece, x, y)));
    });
}

bool V2DSpriteItem::DrawToBuffer(const V2DSprite& sprite, V2DSpriteBuffer& buffer, int x, int y) const
{
    return std::ranges::all_of(aPieces, [&](const V2DSpritePiece& piece) {
        V3DTexture* pTexture = sprite.m_pTextures->GetTexture(piece.iTexture);
        return pTexture && buffer.AddToBuffer(pTexture, sprite.MakeQuad(piece, x, y), sprite.m_style);
    });
}

bool V2DSpriteItem::DrawWithExtraTexture(const V2DSprite& sprite, int x, int y) const
{
    return std::ranges::all_of(aPieces, [&](const V2DSpritePiece& piece) {
        // Edges are measured against the whole item, so that the second texture runs on across
        // pieces: one from 128 to 256 in an item 256 wide gets 0.5 to 1.
        const float left = Fraction(piece.rect.left, rect.Width());
        const float right = Fraction(piece.rect.right, rect.Width());
        const float top = Fraction(piece.rect.top, rect.Height());
        const float bottom = Fraction(piece.rect.bottom, rect.Height());
        const auto [topLeft, topRight, bottomLeft, bottomRight] = sprite.MakeQuad(piece, x, y);
        const std::array<V2DTwoLayerVertex, 4> quad{
            {{topLeft, left, top}, {topRight, right, top}, {bottomLeft, left, bottom}, {bottomRight, right, bottom}}};

        V3DTexture* pTexture = sprite.m_pTextures->GetTexture(piece.iTexture);
        return pTexture && sprite.GetManager().DrawTwoLayerSprite(*pTexture, ToTriangles(quad));
    });
}
