/*
 * Lays down a pair of points for each step and draws the pairs that are still alive as a ribbon. A
 * tick first ages the ring of segments, then adds new ones from the key points or from points that
 * the owner feeds; when the segment matrix is enabled, they come through SetParam instead.
 * Segments are stored either in the effect's space or in the world, and GetRenderMatrix must make
 * the same choice as the code that stored them. The last pose links one step to the next, so that
 * sharp turns can be filled in.
 */
#include "gfx/elements/strips/V3DGFXTrail.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/strips/GfxStripMath.h"

#include <climits>

namespace {

constexpr std::uint32_t kFirstVersionWithBind = 18;

/// A turn is smoothed by one more segment for each so much of half its angle.
constexpr float kHalfAnglePerSegment = 0.10471976f;

// The dot product of two unit quaternions is the cosine of half the angle between them, and its
// sign is dropped because q and -q are the same turn. A turn of 90 degrees has a half angle of 45,
// which at 6 degrees each gives 7 extra segments. The test against 1 keeps a rounded-up cosine
// away from acos, which would return NaN.
int CountExtraSegments(const V3DQUATERNION& from, const V3DQUATERNION& to)
{
    const float cosine = std::abs(V3DDotProduct(from, to));
    return cosine < 1.0f ? GfxTruncate(std::acos(cosine) / kHalfAnglePerSegment) : 0;
}

// Worked out in 64 bits, since a negative reduction could lift the life above INT_MAX. A life of
// 1000 with 300 spent leaves 700.
int LifeLeft(int life, std::int64_t spent)
{
    return static_cast<int>(std::clamp<std::int64_t>(life - spent, 0, INT_MAX));
}

} // namespace

std::span<const V3DGFXTrail::Row> V3DGFXTrail::Rows()
{
    static constexpr Row kTable[] = {
        {"OrgPos1", kOrgPos1, "初始点坐标1", &Shape::vOrgPos1},
        {"OrgPos2", kOrgPos2, "初始点坐标2", &Shape::vOrgPos2},
        // Whether its owner feeds the points: a matter of the file, not of the editor.
        {"EnableMat", kGfxNoProperty, kGfxUnlisted, &Shape::bEnableMat},
        {"EnableOrgPos1", kGfxNoProperty, kGfxUnlisted, &Shape::bEnableOrgPos1},
        {"EnableOrgPos2", kGfxNoProperty, kGfxUnlisted, &Shape::bEnableOrgPos2},
        {"SegLife", kSegLife, "面片持续时间", &Shape::iSegLife},
        {"Bind", kBind, "是否随父移动", &Shape::bBind, GfxBinaryOrSince(kFirstVersionWithBind)},
    };
    return kTable;
}

bool V3DGFXTrail::Start()
{
    ResetState();
    // Makes the owner supply the once-only parameters again. ResetState alone leaves these flags
    // as they are.
    m_fed = {};
    return GfxStripElement::Start();
}

void V3DGFXTrail::ResetState()
{
    m_segments.Clear();
    // Without this the next strip's first segment would be joined by extra ones to where the old
    // strip ended.
    m_lastPose.reset();
}

bool V3DGFXTrail::TickAnimation(std::uint32_t elapsedMs)
{
    // Aging comes before adding, so that new segments don't lose this step's time at once.
    m_segments.Age(elapsedMs);
    if (elapsedMs == 0 || !V3DGFXElement::TickAnimation(elapsedMs) || m_shape.bEnableMat)
        return true;

    // Fed points are stored as they stand, without the key point's or the parent's matrix.
    if (m_shape.HasFedPoint())
        AddFedSegment(g_matIdentity, 0);
    else if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint())
        AddSegment(GetSegmentMatrix(*key), elapsedMs, key->color, key->fScale);
    return true;
}

void V3DGFXTrail::TickAsDummy(std::uint32_t elapsedMs)
{
    m_segments.Age(elapsedMs);
    AddSegment(m_dummyState.matrix, elapsedMs, m_dummyState.color, m_dummyState.fScale);
}

/// A bound trail moves by its own key points in the space of its bind element's.
V3DMATRIX4 V3DGFXTrail::GetSegmentMatrix(const GFX_KEY_POINT& key) const
{
    V3DMATRIX4 matrix = KeyPointToMatrix(key);
    if (GetBindElement())
        matrix = KeyPointToMatrix(m_track.GetCurState()) * matrix;
    // A bound segment leaves the parent out because GetRenderMatrix applies it when drawing; a
    // segment in the world has to take it in now.
    return m_shape.bBind ? matrix : matrix * GetParentMatrix();
}

void V3DGFXTrail::AddSegment(const V3DMATRIX4& matrix, std::uint32_t elapsedMs, V3DCOLOR color, float fScale)
{
    // The key point's scale changes the width about the middle and doesn't move the middle: points
    // at 0 and 2 with a scale of 0.5 become 0.5 and 1.5.
    const V3DVECTOR3 middle = (m_shape.vOrgPos1 + m_shape.vOrgPos2) * 0.5f;
    const V3DVECTOR3 half = (m_shape.vOrgPos2 - m_shape.vOrgPos1) * (fScale * 0.5f);
    const auto push = [&](const V3DMATRIX4& placement, int life) {
        m_segments.Push({(middle - half) * placement, (middle + half) * placement, life, color});
    };

    const Pose pose{GfxOrientationOf(matrix), matrix.GetPosition()};
    const int count = 1 + (m_lastPose ? CountExtraSegments(m_lastPose->qDir, pose.qDir) : 0);
    if (count == 1) {
        push(matrix, m_shape.iSegLife);
    } else {
        // An orientation has lost the effect's scale, which segments in the world must carry.
        const float scale = m_shape.bBind ? 1.0f : m_pOwner->GetCurScale();
        // Starts at 1 because the last pose already has its segment, and ends on the new pose at t
        // = 1.
        for (int i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const V3DMATRIX4 between =
                QuatToMatrix(SlerpQuat(m_lastPose->qDir, pose.qDir, t), V3DLerp(m_lastPose->vPos, pose.vPos, t));
            // Earlier segments of the step have already lived for part of it: with 40 ms and a
            // count of 4, the lives are cut by 30, 20, 10 and 0. Older segments thus never outlive
            // newer ones, which the list relies on when it drops everything behind the first
            // expired one.
            push(V3DScaleAlongAxes(between, scale, scale, scale),
                 LifeLeft(m_shape.iSegLife, std::int64_t{elapsedMs} * (count - i) / count));
        }
    }
    m_lastPose = pose;
}

// Adds just one segment, with no smoothing, and leaves the last pose alone. Without a current key
// point the colour is 0.
void V3DGFXTrail::AddFedSegment(const V3DMATRIX4& matrix, int iLifeReduction)
{
    const std::optional<GFX_KEY_POINT> key = m_track.GetCurKeyPoint();
    m_segments.Push({m_shape.vOrgPos1 * matrix, m_shape.vOrgPos2 * matrix, LifeLeft(m_shape.iSegLife, iLifeReduction),
                     key ? key->color : 0});
}

bool V3DGFXTrail::Render(V3DViewport* pViewport)
{
    // Fewer than two segments span no surface, which counts as success and not as a failed draw.
    return m_segments.GetCount() < 2 || GfxStripElement::Render(pViewport);
}

V3DMATRIX4 V3DGFXTrail::GetRenderMatrix() const
{
    if (m_shape.bEnableMat)
        return m_matRender;
    return m_shape.bBind && !m_shape.HasFedPoint() ? GetParentMatrix() : g_matIdentity;
}

void V3DGFXTrail::FillStrip(Strip& strip, const V3DViewport&)
{
    strip.Place(GetRenderMatrix());
    for (int i = 0; i < m_segments.GetCount(); ++i) {
        const GFX_TRAIL_SEGMENT& segment = m_segments[i];
        // The share of life left sets both the fade and the second texture coordinate, so the
        // texture slides along the ribbon as segments age.
        const float life = GfxShareOfLife(segment.iLife, m_shape.iSegLife);
        const V3DCOLOR color = m_pOwner->Tinted(Faded(segment.color, life));
        strip.Add(segment.vPos1, color, m_texAnimation.Map(0.0f, life));
        strip.Add(segment.vPos2, color, m_texAnimation.Map(1.0f, life));
    }
}

bool V3DGFXTrail::Shape::*V3DGFXTrail::EnableFlagOf(int id)
{
    switch (id) {
    case kParamPos1: return &Shape::bEnableOrgPos1;
    case kParamPos2: return &Shape::bEnableOrgPos2;
    case kParamSegmentMatrix: return &Shape::bEnableMat;
    // Ids without a switch read as disabled, and enabling them does nothing.
    default: return nullptr;
    }
}

bool V3DGFXTrail::IsParamEnable(int id) const
{
    const auto pFlag = EnableFlagOf(id);
    return pFlag && m_shape.*pFlag;
}

void V3DGFXTrail::EnableParam(int id, bool bEnable)
{
    if (const auto pFlag = EnableFlagOf(id))
        m_shape.*pFlag = bEnable;
}

bool V3DGFXTrail::NeedsParam(int id) const
{
    return !(id == kParamPos1 && m_fed.bPos1) && !(id == kParamPos2 && m_fed.bPos2)
           && !(id == kParamLocalSpace && m_fed.bLocalSpace);
}

void V3DGFXTrail::SetParam(int id, const GFX_PROPERTY& value)
{
    switch (id) {
    case kParamPos1:
        m_shape.vOrgPos1 = value.ToVector();
        // A point counts as fed only while the segment matrix is enabled. Otherwise it stays
        // wanted, since each tick builds a segment from its latest value.
        m_fed.bPos1 |= m_shape.bEnableMat;
        break;
    case kParamPos2:
        m_shape.vOrgPos2 = value.ToVector();
        m_fed.bPos2 |= m_shape.bEnableMat;
        break;
    // Each call adds a segment, so the life reduction must be set before the matrix it is meant
    // for.
    case kParamSegmentMatrix: AddFedSegment(value.ToMatrix(), m_iLifeReduction); break;
    case kParamLocalSpace: {
        // Converts the points as they are now, so both must be set first. A second call would
        // convert them again, which is why NeedsParam turns it down until the next Start.
        const V3DMATRIX4 toLocal = value.ToMatrix().GetInverse();
        m_shape.vOrgPos1 = m_shape.vOrgPos1 * toLocal;
        m_shape.vOrgPos2 = m_shape.vOrgPos2 * toLocal;
        m_fed.bLocalSpace = true;
        break;
    }
    case kParamLifeReduction: m_iLifeReduction = value.ToInt(); break;
    case kParamTimeSpan:
        if (const std::span keyPoints = m_track.GetKeyPoints(); !keyPoints.empty())
            keyPoints.front().SetProperty(V3DGFXKeyPoint::kTimeSpan, value.ToInt());
        break;
    case kParamRenderMatrix: m_matRender = value.ToMatrix(); break;
    }
}

GFX_PROPERTY V3DGFXTrail::GetParam(int id) const
{
    switch (id) {
    case kParamPos1: return m_shape.vOrgPos1;
    case kParamPos2: return m_shape.vOrgPos2;
    // No matrix is stored; the identity lets GetParamType report the right type.
    case kParamSegmentMatrix: return g_matIdentity;
    default: return {};
    }
}
