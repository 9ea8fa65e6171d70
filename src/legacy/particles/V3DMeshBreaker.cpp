/*
 * Breaks a triangle mesh into fragments and hands each to m_sink with its corners and normal.
 * SplitMesh sends small triangles to a merged fragment, which grows while neighbours follow, and
 * larger ones to SplitTriangle. That and SplitQuad call each other until the pieces are small
 * enough or chance keeps them whole. Pieces lie in the plane of their triangle and share its
 * normal. A false from the sink ends the whole run.
 */
#include "legacy/particles/V3DMeshBreaker.h"

#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"

#include <algorithm>
#include <utility>

namespace {

// A triangle of the mesh is measured by twice its area, one of a split quad by its area.
constexpr float kSmallSize = 3.0f;
constexpr float kMediumSize = 4.5f;

constexpr float kSmallLossChance = 0.4f;
constexpr float kMediumTriangleStaysChance = 0.5f;
constexpr float kMediumQuadStaysChance = 0.6f;
constexpr float kLeastCut = 0.2f;
constexpr std::size_t kMostMergedTriangles = 8;

bool Chance(float fChance)
{
    return VRandFloat(0, 1) < fChance;
}

bool StaysWhole(float fSize, float fMediumChance)
{
    // Between the two limits chance decides; from kMediumSize on, a piece is always cut.
    return fSize < kSmallSize || (fSize < kMediumSize && Chance(fMediumChance));
}

V3DVECTOR3 AreaVector(std::span<const V3DLVERTEX, 3> triangle)
{
    return V3DCrossProduct(triangle[1].pos - triangle[0].pos, triangle[2].pos - triangle[0].pos);
}

V3DLVERTEX Between(const V3DLVERTEX& from, const V3DLVERTEX& to, float t)
{
    // Colours are not interpolated; members not named here keep their initial values.
    return {.pos = V3DLerp(from.pos, to.pos, t), .u = V3DLerp(from.u, to.u, t), .v = V3DLerp(from.v, to.v, t)};
}

} // namespace

bool V3DMeshBreaker::SplitMesh(std::span<const V3DLVERTEX> vertices, std::span<const std::uint16_t> indices)
{
    // One or two indices left over at the end are ignored.
    for (; indices.size() >= 3; indices = indices.subspan(3)) {
        const Triangle triangle = {vertices[indices[0]], vertices[indices[1]], vertices[indices[2]]};
        V3DVECTOR3 vNormal = AreaVector(triangle);
        const float fSize = vNormal.Normalize();
        if (!(fSize < kSmallSize ? AddToMergedFragment(triangle, indices.first(3), vNormal, fSize)
                                 : SplitTriangle(triangle, vNormal, fSize)))
            return false;
    }
    return EmitMergedFragment();
}

bool V3DMeshBreaker::SplitTriangle(const Triangle& triangle, const V3DVECTOR3& vNormal, float fSize)
{
    // An infinite size or a NaN would never count as small, and the recursion would not end.
    if (!std::isfinite(fSize))
        return true;
    if (StaysWhole(fSize, kMediumTriangleStaysChance))
        return EmitOrDrop(triangle, vNormal, fSize);

    const auto& [a, b, c] = triangle;
    const float w = VRandFloat(kLeastCut, 1 - kLeastCut);
    const V3DLVERTEX p = Between(a, b, w);
    const V3DLVERTEX q = Between(a, c, 1 - w);
    // The cuts lie at w along one side and 1 - w along the other, so the corner takes w * (1 - w)
    // of the size. For w = 0.5 and size 8 that is 2, which leaves 6 for the quad. With w from 0.2
    // to 0.8 the corner gets between 16 and 25 percent.
    const float fCornerSize = w * (1 - w) * fSize;
    return SplitTriangle({a, p, q}, vNormal, fCornerSize) && SplitQuad({p, b, c, q}, vNormal, fSize - fCornerSize);
}

bool V3DMeshBreaker::SplitQuad(const Quad& quad, const V3DVECTOR3& vNormal, float fSize)
{
    if (StaysWhole(fSize, kMediumQuadStaysChance))
        return EmitOrDrop(quad, vNormal, fSize);

    const auto split = [&](const Triangle& half) {
        // Measured afresh, by area: a quad cut straight from a mesh triangle may come with size 6,
        // twice its area, and its halves then make 3 together.
        return SplitTriangle(half, vNormal, AreaVector(half).Magnitude() / 2);
    };
    return split({quad[0], quad[1], quad[2]}) && split({quad[0], quad[2], quad[3]});
}

bool V3DMeshBreaker::AddToMergedFragment(const Triangle& triangle, std::span<const std::uint16_t> indices,
                                         const V3DVECTOR3& vNormal, float fSize)
{
    const auto isShared = [this](std::uint16_t index) { return std::ranges::count(m_merged.aIndices, index) > 0; };
    // A triangle joins when it shares at least two indices, as along an edge, and fewer than eight
    // are merged. An empty fragment shares none, so the first triangle takes the other way and
    // sets the normal.
    const bool bJoins =
        m_merged.aCorners.size() < 3 * kMostMergedTriangles && std::ranges::count_if(indices, isShared) >= 2;
    if (!bJoins) {
        if (!EmitMergedFragment())
            return false;
        m_merged.vNormal = vNormal;
    }

    m_merged.aCorners.insert(m_merged.aCorners.end(), triangle.begin(), triangle.end());
    m_merged.aIndices.insert(m_merged.aIndices.end(), indices.begin(), indices.end());
    m_merged.fSize += fSize;
    return true;
}

bool V3DMeshBreaker::EmitMergedFragment()
{
    const Merged merged = std::exchange(m_merged, {});
    return merged.aCorners.empty() || EmitOrDrop(merged.aCorners, merged.vNormal, merged.fSize);
}

bool V3DMeshBreaker::EmitOrDrop(std::span<const V3DLVERTEX> corners, const V3DVECTOR3& vNormal, float fSize)
{
    // A dropped piece counts as success. A merged fragment is judged by its sum: three triangles
    // of 1.2 make 3.6 and are not dropped.
    return (fSize < kSmallSize && Chance(kSmallLossChance)) || m_sink(corners, vNormal);
}
