/*
 * Draws jagged bolts as one triangle strip, either straight between two points or along the curve
 * of the first key point. Starting sizes the arrays in BuildBuffers, then GenerateBolts rolls a
 * random shape, which TickAnimation replaces whenever the interval has passed. FillStrip reads
 * that shape and turns its points into pairs of vertices. A filled m_aCurve switches both shaping
 * and drawing to the curve. m_iBuiltSegs keeps the segment count the arrays were made for, so a
 * later edit of the setting cannot put indices out of step with them.
 */
#include "gfx/elements/arcs/V3DGFXArc.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/V3DGFXEx.h"
#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithEndWidth = 6;
constexpr std::uint32_t kFirstVersionWithAlpha = 7;
constexpr std::uint32_t kFirstVersionWithMiddle = 35;
constexpr std::uint32_t kFirstVersionWithNormal = 39;
constexpr std::uint32_t kFirstVersionWithFilter = 73;

constexpr int kShortestStoredInterval = 50;
constexpr int kNoiseOffsets = 1023;

float Ratio(int part, int whole)
{
    return static_cast<float>(part) / static_cast<float>(whole);
}

// Compares t with fDist directly, so both must use the same scale; SampleCurve passes 0 to 1. A t
// beyond the last sample gives the last position.
V3DVECTOR3 PointOnCurve(std::span<const V3DGFXCtrlCurveMove::Sample> samples, float t)
{
    if (samples.size() < 2)
        return g_vOrigin;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (t <= samples[i].fDist) {
            // Two samples at the same distance would divide by zero, so the earlier one is taken.
            const float span = samples[i].fDist - samples[i - 1].fDist;
            return V3DLerp(samples[i - 1].vPos, samples[i].vPos,
                           span > 0.0f ? (t - samples[i - 1].fDist) / span : 0.0f);
        }
    }
    return samples.back().vPos;
}

} // namespace

// Two straight pieces that meet at the middle value. With 1, 3 and 2, t = 0.25 gives 2 and t =
// 0.75 gives 2.5.
float GfxArcProfile::At(float t) const
{
    return t < 0.5f ? V3DLerp(fStart, fMiddle, 2.0f * t) : V3DLerp(fMiddle, fEnd, 2.0f * t - 1.0f);
}

std::span<const V3DGFXArc::Row> V3DGFXArc::Rows()
{
    using Shape = GfxArcShape;
    static constexpr Row kTable[] = {
        {&V3DGFXArc::NoiseFields},
        {"StartPos", kStartPos, "起始点坐标", &Shape::vStartPos},
        {"EndPos", kEndPos, "终点坐标", &Shape::vEndPos},
        {"Segs", kSegs, "闪电节数", &Shape::iSegs},
        {"LightNum", kLightNum, "闪电根数", &Shape::iLightNum},
        {"WaveLen", kWaveLen, "闪电波长", &Shape::fWaveLen},
        {"Interval", kInterval, "间隔时间", &Shape::iInterval},
        // The ends of the width and of the alpha lie in another order in each form of the file.
        {&V3DGFXArc::ProfileFields},
        Row::Listed(kWidthStart, "闪电起始宽度"),
        Row::Listed(kWidthEnd, "闪电终止宽度"),
        Row::Listed(kWidthMiddle, "闪电中间宽度"),
        Row::Listed(kAlphaStart, "闪电起始Alpha"),
        Row::Listed(kAlphaEnd, "闪电终止Alpha"),
        Row::Listed(kAlphaMiddle, "闪电中间Alpha"),
        {"Amplitude", kAmplitude, "振幅", &Shape::fAmplitude, GfxListedAfter{kNormal}},
        // Whether its owner feeds the points: a matter of the file, not of the editor.
        {"Pos1Enable", kGfxNoProperty, kGfxUnlisted, &Shape::bPos1Enable},
        {"Pos2Enable", kGfxNoProperty, kGfxUnlisted, &Shape::bPos2Enable},
        {"UseNormal", kUseNormal, "运用自身法向", &Shape::bUseNormal, GfxBinaryOrSince(kFirstVersionWithNormal)},
        {"Normal", kNormal, "自身法向", &Shape::vNormal, kGfxDirection, GfxBinaryOrSince(kFirstVersionWithNormal)},
        // Its noise answers this one.
        Row::Listed(V3DGFXCtrlNoiseBase::kPersistence, "Persistence"),
        {"Filter", kFilter, "过滤器", &Shape::filter, GfxShownAs(GfxValueType::Filter),
         GfxBinaryOrSince(kFirstVersionWithFilter)},
    };
    return kTable;
}

// The floor holds only for what is read: a stored 10 becomes 50, while a value set through
// GetShape stays as it is.
void V3DGFXArc::Fields(Record& record)
{
    GfxElementOf::Fields(record);
    if (record.IsReading())
        m_shape.iInterval = std::max(m_shape.iInterval, kShortestStoredInterval);
}

void V3DGFXArc::ProfileFields(Record& record)
{
    GfxArcProfile& width = m_shape.width;
    GfxArcProfile& alpha = m_shape.alpha;
    if (record.IsBinary()) {
        // The binary form puts the middle after both ends, unlike the order of the struct's
        // members.
        record.Value(width.fStart, width.fEnd, width.fMiddle, alpha.fStart, alpha.fEnd, alpha.fMiddle);
        return;
    }

    // The text form repeats the keys "Width" and "Alpha", so only the order of these calls tells
    // start, end and middle apart.
    record.Field("Width", width.fStart);
    if (record.Since(kFirstVersionWithEndWidth))
        record.Field("Width", width.fEnd);
    else if (record.IsReading())
        width.fEnd = width.fStart;

    if (record.Since(kFirstVersionWithAlpha)) {
        record.Field("Alpha", alpha.fStart);
        record.Field("Alpha", alpha.fEnd);
    }

    if (record.Since(kFirstVersionWithMiddle)) {
        record.Field("Width", width.fMiddle);
        record.Field("Alpha", alpha.fMiddle);
    } else if (record.IsReading()) {
        // Needs both ends, so it comes after they are read. Widths 2 and 4 get the middle 3, which
        // makes At a plain line.
        width = GfxArcProfile::Straight(width.fStart, width.fEnd);
        alpha = GfxArcProfile::Straight(alpha.fStart, alpha.fEnd);
    }
}

void V3DGFXArc::Properties(GfxPropertyAccess& access)
{
    // The table only lists these six ids, so their values are reached here.
    access.Field(kWidthStart, m_shape.width.fStart);
    access.Field(kWidthEnd, m_shape.width.fEnd);
    access.Field(kWidthMiddle, m_shape.width.fMiddle);
    access.Field(kAlphaStart, m_shape.alpha.fStart);
    access.Field(kAlphaEnd, m_shape.alpha.fEnd);
    access.Field(kAlphaMiddle, m_shape.alpha.fMiddle);
    GfxElementOf::Properties(access);
    // The noise is asked last, so an id that the arc or its base knows never reaches it.
    if (!access.IsFound())
        m_noise.Properties(access);
}

void V3DGFXArc::CopyFrom(const V3DGFXArc& source)
{
    GfxElementOf::CopyFrom(source);
    m_noise.GetSettings() = source.m_noise.GetSettings();
}

// The base returns true even when no buffers could be built, so m_bStarted decides whether there
// is a shape to roll. Starting an arc that already runs keeps its buffers but gives it a new
// shape.
bool V3DGFXArc::Start()
{
    m_uShapeAge = 0;
    GfxStripElement::Start();
    if (m_bStarted && !m_track.GetKeyPoints().empty())
        GenerateBolts(KeyPointToMatrix(m_track.GetKeyPoints().front().GetValue()));
    return true;
}

void V3DGFXArc::Release()
{
    V3DGFXElement::Release();
    m_aKinks.clear();
    m_aCurve.clear();
}

bool V3DGFXArc::BuildBuffers()
{
    m_aKinks.clear();
    m_aCurve.clear();
    // Returning false leaves the element unstarted, with both arrays empty.
    if (m_shape.iSegs < 2 || m_shape.iLightNum < 1)
        return false;

    const std::span keyPoints = m_track.GetKeyPoints();
    const V3DGFXKeyPointCtrl* pCurve = keyPoints.empty() ? nullptr : keyPoints.front().FindCtrl(GfxCtrlType::CurveMove);
    if (pCurve)
        m_shape.iLightNum = 1;
    // Multiplied in 64 bits, because 65536 bolts of 65536 segments would overflow an int. The
    // limit itself is refused too, as the strip has one point more than it has segments.
    const std::int64_t segments = std::int64_t{m_shape.iLightNum} * m_shape.iSegs;
    if (segments >= kMaxPoints)
        return false;

    // Must be set before SampleCurve, which takes its count from here.
    m_iBuiltSegs = m_shape.iSegs;
    m_aKinks.resize(static_cast<std::size_t>(segments));
    if (pCurve)
        SampleCurve(static_cast<const V3DGFXCtrlCurveMove&>(*pCurve));
    m_noise.Reset();
    return true;
}

// Stores one point more than there are segments, at even steps of t. Each tangent aims at the next
// point; the last point has none after it and repeats the tangent before.
void V3DGFXArc::SampleCurve(const V3DGFXCtrlCurveMove& curve)
{
    m_fCurveLength = curve.GetLength();
    for (int i = 0; i <= m_iBuiltSegs; ++i)
        m_aCurve.push_back({PointOnCurve(curve.GetSamples(), Ratio(i, m_iBuiltSegs))});
    for (int i = 0; i < m_iBuiltSegs; ++i)
        m_aCurve[i].vTangent = V3DNormalize(m_aCurve[i + 1].vPos - m_aCurve[i].vPos);
    m_aCurve.back().vTangent = m_aCurve[m_iBuiltSegs - 1].vTangent;
}

bool V3DGFXArc::TickAnimation(std::uint32_t elapsedMs)
{
    if (!V3DGFXElement::TickAnimation(elapsedMs))
        return false;

    // A setting of zero or less would break the modulo below, so the interval is at least 1 ms.
    const auto interval = static_cast<std::uint64_t>(std::max(m_shape.iInterval, 1));
    m_uShapeAge += elapsedMs;
    if (m_uShapeAge >= interval) {
        // The remainder is kept so that the rhythm does not drift: an age of 230 with an interval
        // of 100 leaves 30. However many intervals a long frame spans, it makes one new shape.
        m_uShapeAge %= interval;
        if (const std::optional<GFX_KEY_POINT> key = GetCurKeyPoint())
            GenerateBolts(KeyPointToMatrix(*key));
    }
    return true;
}

// Rolls one noise sample for each kink: x gives the angle around the line, y goes through the
// filter to give the distance from it. The placement matters only for the length of a straight
// bolt.
void V3DGFXArc::GenerateBolts(const V3DMATRIX4& placement)
{
    const float length = IsOnCurve() ? m_fCurveLength : AimBolt(placement);
    // How far the noise moves on from one kink to the next. Length 30, wave length 10 and 6
    // segments give 0.5.
    const float wavesPerSegment = length / m_shape.fWaveLen / static_cast<float>(m_iBuiltSegs);
    // A wave length of zero gives infinity or NaN; step 0 then samples the noise at one place for
    // all kinks.
    const float step = std::isfinite(wavesPerSegment) ? wavesPerSegment : 0.0f;
    // Starts each shape at another place in the noise, or every shape would look the same.
    const auto offset = static_cast<float>(VRand() % kNoiseOffsets);

    for (int i = 0; i < std::ssize(m_aKinks); ++i) {
        const V3DVECTOR3 noise = m_noise.GetNoise().GetValue(static_cast<float>(i) * step + offset);
        const Kink kink{noise.x * kTwoPi, GfxArcFilter(m_shape.filter, Ratio(i, m_iBuiltSegs), noise.y)};
        m_aKinks[i] = kink;
        if (IsOnCurve()) {
            // Kink i moves point i + 1, as the first point of the curve stays put.
            CurvePoint& point = m_aCurve[i + 1];
            const V3DVECTOR3 aside = GfxTurnAbout(GfxSideOf(m_aCurve[i].vTangent), point.vTangent, kink.fAngle);
            point.vDisplaced = point.vPos + aside * (kink.fEnvelope * m_shape.fAmplitude);
        }
    }
}

// Tilts the bolt about a random hinge square to it, by up to fDeviation, and keeps its length.
// With no deviation it ends at vEndPos. The result is measured after placement, so a scaled key
// point gets more waves and not longer ones.
float V3DGFXArc::AimBolt(const V3DMATRIX4& placement)
{
    V3DVECTOR3 direction = m_shape.vEndPos - m_shape.vStartPos;
    const float length = direction.Normalize();
    const V3DVECTOR3 hinge = GfxTurnAbout(GfxSideOf(direction), direction, GfxRandomUnit() * kTwoPi);
    m_vBoltStart = m_shape.vStartPos;
    m_vBoltEnd = m_vBoltStart + GfxTurnAbout(direction, hinge, GfxRandomUnit() * m_shape.fDeviation) * length;
    return V3DMagnitude(m_vBoltEnd * placement - m_vBoltStart * placement);
}

// One fed point is enough to treat both as world positions. A curve already holds the key point's
// path, so only the parent's matrix is applied.
V3DMATRIX4 V3DGFXArc::GetBoltMatrix(const GFX_KEY_POINT& key) const
{
    if (m_shape.bPos1Enable || m_shape.bPos2Enable)
        return g_matIdentity;
    return IsOnCurve() ? GetParentMatrix() : GetWorldMatrix(key);
}

void V3DGFXArc::FillStrip(Strip& strip, const V3DViewport& viewport)
{
    const std::optional<GFX_KEY_POINT> key = GetTintedKeyPoint();
    // An override of GetBoltVertexCount may show fewer points than were built, but not more. Fewer
    // than two would also make the divisor count - 1 zero.
    const int count = std::min(GetBoltVertexCount(), GetFullPointCount());
    if (!key || count < 2)
        return;

    // The rungs are computed in world space, so the strip itself needs no matrix.
    strip.Place(g_matIdentity);
    // Carries the last point and side along a curve, so the loop must visit the points in order.
    Walk walk{GetBoltMatrix(*key), viewport.GetCamera()->GetPos(), m_pOwner->GetCurScale() * key->fScale, count};
    for (int i = 0; i < count; ++i) {
        const Rung rung = IsOnCurve() ? BuildCurveVertex(i, walk) : BuildStraightVertex(i, walk);
        const V3DCOLOR color = Faded(key->color, rung.fAlpha);
        const float along = Ratio(i, count - 1);
        strip.Add(rung.vPos1, color, m_texAnimation.Map(along, 1.0f));
        strip.Add(rung.vPos2, color, m_texAnimation.Map(along, 0.0f));
    }
}

// With 4 segments and 2 bolts, index 5 is bolt 1, segment 1, at t = 0.75 on the way back, and
// takes kink 5 - 1 - 1 = 3. Index 8 is segment 0 of bolt 2 and closes the strip at t = 0.
V3DGFXArc::Rung V3DGFXArc::BuildStraightVertex(int index, const Walk& walk) const
{
    // Every other bolt runs back, so that all of them make one strip.
    const int bolt = index / m_iBuiltSegs;
    const int segment = index % m_iBuiltSegs;
    const float t = Ratio(bolt % 2 == 0 ? segment : m_iBuiltSegs - segment, m_iBuiltSegs);

    const V3DVECTOR3 start = m_vBoltStart * walk.world;
    V3DVECTOR3 direction = m_vBoltEnd * walk.world - start;
    const float length = direction.Normalize();
    V3DVECTOR3 point = start + direction * (length * t);
    if (segment != 0) {
        // The ends do not stray, and use up no kink.
        const Kink& kink = m_aKinks[index - bolt - 1];
        point += GfxTurnAbout(GfxSideOf(direction), direction, kink.fAngle) * (m_shape.fAmplitude * kink.fEnvelope);
    }

    // Square to both the bolt and the line of sight, so the strip faces the camera. Width goes by
    // t and not by index, so bolts that run back taper the same way.
    const V3DVECTOR3 side =
        V3DNormalize(V3DCrossProduct(direction, point - walk.vCamera)) * (walk.fScale * m_shape.width.At(t));
    return {point - side, point + side, m_shape.alpha.At(t)};
}

// index counts the points of the strip and sets the ends, width and alpha; curveIndex picks the
// sample, so an override can show part of the curve.
V3DGFXArc::Rung V3DGFXArc::PlaceOnCurve(int index, int curveIndex, Walk& walk) const
{
    const CurvePoint& sample = m_aCurve[curveIndex];
    const bool isEnd = index == 0 || index == walk.iCount - 1;
    const V3DVECTOR3 point = (isEnd ? sample.vPos : sample.vDisplaced) * walk.world;
    // The first point has no predecessor to aim from, so it uses its tangent, turned into the
    // world.
    const V3DVECTOR3 way = index == 0 ? V3DRotateVector(sample.vTangent, GetParentDir()) : point - walk.vLastPoint;
    const V3DVECTOR3 view =
        m_shape.bUseNormal ? V3DRotateVector(m_shape.vNormal, GetParentDir()) : point - walk.vCamera;

    // The strip must not twist where the curve turns across the line of sight.
    V3DVECTOR3 side = V3DNormalize(V3DCrossProduct(way, view));
    // vLastSide starts as zero, so the first side is never flipped.
    if (V3DDotProduct(side, walk.vLastSide) < 0.0f)
        side = -side;
    walk.vLastPoint = point;
    walk.vLastSide = side;

    const float t = Ratio(index, walk.iCount - 1);
    side *= walk.fScale * m_shape.width.At(t);
    return {GetSideVertex1(side, point), GetSideVertex2(side, point), m_shape.alpha.At(t)};
}

bool V3DGFXArc::IsParamEnable(int id) const
{
    return (id == kParamStartPos && m_shape.bPos1Enable) || (id == kParamEndPos && m_shape.bPos2Enable);
}

// Either flag changes the space of both points, through GetBoltMatrix.
void V3DGFXArc::EnableParam(int id, bool bEnable)
{
    if (id == kParamStartPos)
        m_shape.bPos1Enable = bEnable;
    else if (id == kParamEndPos)
        m_shape.bPos2Enable = bEnable;
}

// Stored whether or not the parameter is enabled. Straight bolts show the new point at the next
// shape, when AimBolt reads it.
void V3DGFXArc::SetParam(int id, const GFX_PROPERTY& value)
{
    if (id == kParamStartPos)
        m_shape.vStartPos = value.ToVector();
    else if (id == kParamEndPos)
        m_shape.vEndPos = value.ToVector();
}

GfxValueType V3DGFXArc::GetParamType(int id) const
{
    return id == kParamStartPos || id == kParamEndPos ? GfxValueType::Vector : GfxValueType::None;
}
