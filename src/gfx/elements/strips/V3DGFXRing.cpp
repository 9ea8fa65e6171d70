/*
 * Builds a wall of posts, each a lower and an upper point, and joins them into one strip around
 * the y axis. The posts are made once from the shape, and the scale, pose and colour are applied
 * when the strip is filled. A dummy and a playing element differ only in the matrix and colour
 * they hand to the common fill.
 */
#include "gfx/elements/strips/V3DGFXRing.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXEx.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithSects = 14;
constexpr std::uint32_t kFirstVersionWithOrigin = 15;
constexpr int kUsualSections = 36;

} // namespace

std::span<const V3DGFXRing::Row> V3DGFXRing::Rows()
{
    static constexpr Row kTable[] = {
        {"Radius", kRadius, "圆环半径", &Shape::fRadius},
        {"Height", kHeight, "圆环高度", &Shape::fHeight},
        {"Pitch", kPitch, "倾斜角度", &Shape::fPitch, kGfxDegrees},
        {"Sects", kSects, "圆环分段数", &Shape::iSects, GfxTextSince(kFirstVersionWithSects)},
        {"NoRadScale", kNoRadScale, "半径比例不变", &Shape::bNoRadScale, GfxTextSince(kFirstVersionWithSects)},
        {"NoHeiScale", kNoHeiScale, "高度比例不变", &Shape::bNoHeiScale, GfxTextSince(kFirstVersionWithSects)},
        {"OrgAtCenter", kOrgAtCenter, "原点居中", &Shape::bOrgAtCenter, GfxTextSince(kFirstVersionWithOrigin)},
    };
    return kTable;
}

void V3DGFXRing::Release()
{
    V3DGFXElement::Release();
    m_aPosts.clear();
}

bool V3DGFXRing::BuildBuffers()
{
    m_aPosts.clear();
    const int sections = m_shape.iSects == 0 ? kUsualSections : m_shape.iSects;
    // The closing post makes one more than there are sections, hence the refusal at kMaxPoints
    // itself. Past this test the count is at least 1, so the modulo and division below are
    // defined.
    if (sections < 0 || sections >= kMaxPoints)
        return false;

    // At most the wall leans until one of its edges is a point.
    const float reach = std::abs(m_shape.fRadius);
    // Pitch is in radians here. With radius 1, height 2 and a pitch of 45 degrees the flare is 1,
    // so the lower edge has radius 2 and the upper one is a point.
    const float flare = std::clamp(m_shape.fHeight / 2 * std::tan(m_shape.fPitch), -reach, reach);
    // A height of 2 spans -1 to 1 when centred, otherwise 0 to 2.
    const float bottom = m_shape.bOrgAtCenter ? -m_shape.fHeight / 2 : 0.0f;
    for (int i = 0; i <= sections; ++i) {
        const float angle = static_cast<float>(i % sections) * kTwoPi / static_cast<float>(sections);
        const V3DVECTOR3 outward(std::cos(angle), 0.0f, std::sin(angle));
        m_aPosts.push_back({outward * (m_shape.fRadius + flare) + g_vAxisY * bottom,
                            outward * (m_shape.fRadius - flare) + g_vAxisY * (bottom + m_shape.fHeight)});
    }
    return true;
}

void V3DGFXRing::FillStrip(Strip& strip, const V3DViewport&)
{
    if (IsDummy())
        return FillBand(strip, GetDummyMatrix(), m_dummyState.color);

    if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint()) {
        const float wide = m_shape.bNoRadScale ? 1.0f : key->fScale;
        const float high = m_shape.bNoHeiScale ? 1.0f : key->fScale;
        // The scale comes first, along the ring's own axes, so the height follows y before the key
        // point turns it. With a scale of 2 and bNoRadScale the factors are 1, 2, 1.
        FillBand(strip, V3DScaling(wide, high, wide) * KeyPointToMatrix(*key, g_vAxisY) * GetParentMatrix(),
                 Faded(key->color));
    }
}

V3DMATRIX4 V3DGFXRing::GetDummyMatrix() const
{
    if (m_track.GetKeyPoints().empty())
        return m_dummyState.matrix;
    // Only the pose of the first key point is used; its scale and colour are left out.
    const GFX_KEY_POINT& first = m_track.GetKeyPoints().front().GetValue();
    return QuatToMatrix(first.qDir, first.vPos) * m_dummyState.matrix;
}

void V3DGFXRing::FillBand(Strip& strip, const V3DMATRIX4& world, V3DCOLOR color) const
{
    strip.Place(world);
    // The tint is applied here for both callers, so they must pass the colour without it.
    color = m_pOwner->Tinted(color);
    const GfxTexCoord& cell = m_texAnimation.GetOffset();
    const GfxTexCoord& size = m_texAnimation.GetStep();
    for (std::size_t i = 0; i < m_aPosts.size(); ++i) {
        // The last post lies on the first but takes the far edge of the cell, so the texture goes
        // around once without running backwards.
        const float u = cell.u + static_cast<float>(i) * size.u / static_cast<float>(m_aPosts.size() - 1);
        strip.Add(m_aPosts[i].vLower, color, {u, cell.v + size.v});
        strip.Add(m_aPosts[i].vUpper, color, {u, cell.v});
    }
}
