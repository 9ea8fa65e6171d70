/*
 * Leaves a jagged ribbon behind a moving key point, or behind matrices fed by its owner.
 * TickAnimation ages the segments and adds new ones through AddSegment, which keeps the newest
 * segment at the tip and fixes a randomly displaced one behind it. FillStrip draws two vertices
 * for each segment and fades them by the life they have left. The placement chosen when a segment
 * is added and the matrix used to draw it both depend on bBind and must agree.
 */
#include "gfx/elements/strips/V3DGFXLightningTrail.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"

namespace {

/// A long frame leaves several points rather than one long jump.
constexpr std::uint32_t kLongestStepMs = 40;
// Five segments run through the texture once.
constexpr float kTexturePerSegment = 0.2f;

} // namespace

// The file keeps each pair of values under one key, written twice.
std::span<const V3DGFXLightningTrail::Row> V3DGFXLightningTrail::Rows()
{
    static constexpr Row kTable[] = {
        {"Pos", kPos1, "初始点坐标1", &Shape::vPos1},
        {"Pos", kPos2, "初始点坐标2", &Shape::vPos2},
        {"SegLife", kSegLife, "面片持续时间", &Shape::iSegLife},
        {"Amp", kAmpMin, "最小振幅", &Shape::fAmpMin},
        {"Amp", kAmpMax, "最大振幅", &Shape::fAmpMax},
        {"Bind", kBind, "是否随父移动", &Shape::bBind},
        // Whether its owner feeds the points: a matter of the file, not of the editor.
        {"EnableMat", kGfxNoProperty, kGfxUnlisted, &Shape::bEnableMat},
        {"EnablePos", kGfxNoProperty, kGfxUnlisted, &Shape::bEnablePos1},
        {"EnablePos", kGfxNoProperty, kGfxUnlisted, &Shape::bEnablePos2},
    };
    return kTable;
}

// Forgets which points were fed, so NeedsParam asks for them again after a stop.
bool V3DGFXLightningTrail::Stop()
{
    m_segments.Clear();
    m_bPos1Fed = m_bPos2Fed = false;
    return V3DGFXElement::Stop();
}

bool V3DGFXLightningTrail::TickAnimation(std::uint32_t elapsedMs)
{
    // Ageing comes first, so segments added in this tick begin with their full life.
    m_segments.Age(elapsedMs);
    while (elapsedMs > 0) {
        // A tick of 100 ms runs as 40, 40 and 20.
        const std::uint32_t step = std::min(elapsedMs, kLongestStepMs);
        elapsedMs -= step;
        // A trail fed by its owner adds no segment, but its key points still run for the whole tick, so that its clock
        // keeps up with its effect's.
        if (!V3DGFXElement::TickAnimation(step) || m_shape.bEnableMat)
            continue;
        if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint())
            AddSegment(m_shape.bBind ? KeyPointToMatrix(*key) : GetWorldMatrix(*key));
    }
    return true;
}

// The newest segment is only a provisional tip. It is taken off, a fixed point is put between the
// last remaining segment and the new tip, and the tip is added again. The first call leaves 1
// segment, the second 3, the third 4. A lone segment is not popped, as the ribbon needs it to
// start from.
void V3DGFXLightningTrail::AddSegment(const V3DMATRIX4& tip)
{
    const V3DQUATERNION direction = GfxOrientationOf(tip);
    if (m_segments.GetCount() >= 2)
        m_segments.PopNewest();
    if (m_segments.GetCount() > 0)
        FixPointOnWayTo(tip.GetPosition(), direction);
    Push(tip, direction);
}

// Picks a random place on the way to the tip and moves it off the line, by a random amplitude at a
// random angle. The orientation is blended by the same share as the position. Needs at least one
// segment.
void V3DGFXLightningTrail::FixPointOnWayTo(const V3DVECTOR3& tipPos, const V3DQUATERNION& tipDir)
{
    const float along = GfxRandomUnit();
    const float angle = GfxRandomUnit() * kTwoPi;
    const float amplitude = V3DLerp(m_shape.fAmpMin, m_shape.fAmpMax, GfxRandomUnit());

    const GFX_LIGHTNING_TRAIL_SEGMENT& last = m_segments.GetNewest();
    const V3DVECTOR3 way = V3DNormalize(tipPos - last.vCenter);
    const V3DVECTOR3 position =
        V3DLerp(last.vCenter, tipPos, along) + GfxTurnAbout(GfxSideOf(way), way, angle) * amplitude;
    const V3DQUATERNION direction = SlerpQuat(last.qDir, tipDir, along);
    Push(QuatToMatrix(direction, position), direction);
}

void V3DGFXLightningTrail::Push(const V3DMATRIX4& placement, const V3DQUATERNION& direction)
{
    // Continues from the newest segment, so a fixed point takes over the u of the tip just removed
    // and the texture does not slide. Past 1 it wraps: 1.2 becomes 0.2.
    const float u = m_segments.GetCount() > 0 ? m_segments.GetNewest().u + kTexturePerSegment : 0.0f;
    // Both edge points are placed now, so a later change of vPos1 or vPos2 affects new segments
    // only.
    m_segments.Push({m_shape.vPos1 * placement, m_shape.vPos2 * placement, direction, placement.GetPosition(),
                     m_shape.iSegLife, u > 1.0f ? u - 1.0f : u});
}

void V3DGFXLightningTrail::FillStrip(Strip& strip, const V3DViewport&)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    if (!key || m_segments.GetCount() < 2)
        return;

    // Bound segments were stored in the parent's space and follow it; the others are already in
    // the world.
    strip.Place(m_shape.bBind ? GetParentMatrix() : g_matIdentity);
    for (int i = 0; i < m_segments.GetCount(); ++i) {
        const GFX_LIGHTNING_TRAIL_SEGMENT& segment = m_segments[i];
        const V3DCOLOR color = Faded(key->color, GfxShareOfLife(segment.iLife, m_shape.iSegLife));
        strip.Add(segment.vPos1, color, {segment.u, 0.0f});
        strip.Add(segment.vPos2, color, {segment.u, 1.0f});
    }
}

// Gives a pointer to member, so that reading and setting share one mapping. Ids without a flag
// give null, which the callers test.
bool V3DGFXLightningTrail::Shape::*V3DGFXLightningTrail::EnableFlagOf(int id)
{
    switch (id) {
    case kParamPos1: return &Shape::bEnablePos1;
    case kParamPos2: return &Shape::bEnablePos2;
    case kParamSegmentMatrix: return &Shape::bEnableMat;
    default: return nullptr;
    }
}

bool V3DGFXLightningTrail::IsParamEnable(int id) const
{
    const auto pFlag = EnableFlagOf(id);
    return pFlag && m_shape.*pFlag;
}

void V3DGFXLightningTrail::EnableParam(int id, bool bEnable)
{
    if (const auto pFlag = EnableFlagOf(id))
        m_shape.*pFlag = bEnable;
}

// A point has to be fed only once until the next stop, whereas the segment matrix is wanted every
// time.
bool V3DGFXLightningTrail::NeedsParam(int id) const
{
    return !(id == kParamPos1 && m_bPos1Fed) && !(id == kParamPos2 && m_bPos2Fed);
}

void V3DGFXLightningTrail::SetParam(int id, const GFX_PROPERTY& value)
{
    if (id == kParamPos1) {
        m_shape.vPos1 = value.ToVector();
        m_bPos1Fed = true;
    } else if (id == kParamPos2) {
        m_shape.vPos2 = value.ToVector();
        m_bPos2Fed = true;
    } else if (id == kParamSegmentMatrix) {
        // Not stored but used at once: every call moves the tip and fixes a point. With bEnableMat
        // set, this is the only way the trail grows.
        AddSegment(value.ToMatrix());
    }
}

GFX_PROPERTY V3DGFXLightningTrail::GetParam(int id) const
{
    switch (id) {
    case kParamPos1: return m_shape.vPos1;
    case kParamPos2: return m_shape.vPos2;
    default: return {};
    }
}

GfxValueType V3DGFXLightningTrail::GetParamType(int id) const
{
    // GetParam has no value to give for the matrix, so its type is named here.
    return id == kParamSegmentMatrix ? GfxValueType::Matrix : GetParam(id).GetType();
}
