/*
 * Turns the points into Bezier segments, samples these, and moves the state from sample to sample
 * by the share of the curve's length covered so far. `Build` must run after a change of the points
 * or of `m_bCalcDir`: it renews samples, directions and length together and rewinds the cursor.
 * `PreProcess` has to supply the duration before `Apply`, which moves the cursor forward only, so
 * a run that starts again needs `Reset`.
 */
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"

#include "engine/math/V3DRotation.h"
#include "foundation/math/VScalar.h"
#include "gfx/core/GfxMath.h"
#include "gfx/core/GfxRecord.h"
#include "gfx/keypoints/V3DGFXKeyPoint.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithCalcDir = 44;
// `Segment` also reads a neighbour of its two points, so with fewer than three it would leave the
// array.
constexpr std::size_t kMinPoints = 3;
constexpr int kSamplesPerSegment = 6;

/// From an inner point to its handle toward the next.
V3DVECTOR3 Tangent(std::span<const V3DVECTOR3> points, std::size_t i)
{
    return (points[i + 1] - points[i - 1]) / 6.0f;
}

/// The control points of the Bezier curve from point i to the next. An end's handle follows that of its neighbour.
std::array<V3DVECTOR3, 4> Segment(std::span<const V3DVECTOR3> points, std::size_t i)
{
    const V3DVECTOR3& from = points[i];
    const V3DVECTOR3& to = points[i + 1];
    const V3DVECTOR3 third = (to - from) / 3.0f;
    // For points at 0, 3 and 6 on a line the first segment gets 0, 1, 2, 3 and the last 3, 4, 5,
    // 6, which is an even pace.
    if (i == 0) {
        const V3DVECTOR3 arriving = to - Tangent(points, i + 1);
        return {from, arriving - third, arriving, to};
    }
    const V3DVECTOR3 leaving = from + Tangent(points, i);
    return {from, leaving, i + 2 == points.size() ? leaving + third : to - Tangent(points, i + 1), to};
}

V3DVECTOR3 Bezier(const std::array<V3DVECTOR3, 4>& c, float s)
{
    const float r = 1.0f - s;
    return c[0] * (r * r * r) + c[1] * (3.0f * r * r * s) + c[2] * (3.0f * r * s * s) + c[3] * (s * s * s);
}

} // namespace

void V3DGFXCtrlCurveMove::SetPoints(std::vector<V3DVECTOR3> points, bool bCalcDir)
{
    m_aPoints = std::move(points);
    m_bCalcDir = bCalcDir;
    Build();
}

void V3DGFXCtrlCurveMove::Fields(Record& record)
{
    if (record.TextSince(kFirstVersionWithCalcDir))
        record.Field("CalcDir", m_bCalcDir);
    record.Items(m_aPoints, GfxCountField(record, "Count", m_aPoints.size(), sizeof(V3DVECTOR3)),
                 [&](V3DVECTOR3& point) { record.Field("Pos", point); });
    if (record.IsReading())
        Build();
}

void V3DGFXCtrlCurveMove::Build()
{
    m_aSamples.clear();
    m_aDirections.clear();
    m_fLength = 0.0f;
    Reset();
    if (m_aPoints.size() < kMinPoints)
        return;

    for (std::size_t i = 0; i + 1 < m_aPoints.size(); ++i) {
        const std::array<V3DVECTOR3, 4> segment = Segment(m_aPoints, i);
        // j stops short of the segment's end, because the next segment starts there; three points
        // give 2 * 6 samples and the final one, 13.
        for (int j = 0; j < kSamplesPerSegment; ++j)
            m_aSamples.push_back({Bezier(segment, static_cast<float>(j) / kSamplesPerSegment)});
    }
    m_aSamples.push_back({m_aPoints.back()});
    MeasureSamples();
    if (m_bCalcDir)
        OrientSamples();
}

void V3DGFXCtrlCurveMove::MeasureSamples()
{
    for (std::size_t i = 1; i < m_aSamples.size(); ++i) {
        m_fLength += V3DMagnitude(m_aSamples[i].vPos - m_aSamples[i - 1].vPos);
        m_aSamples[i].fDist = m_fLength;
    }
    if (m_fLength > 0.0f) {
        for (Sample& sample : m_aSamples)
            sample.fDist /= m_fLength;
    }
}

void V3DGFXCtrlCurveMove::OrientSamples()
{
    for (std::size_t i = 1; i < m_aSamples.size(); ++i) {
        const V3DVECTOR3 forward = V3DNormalize(m_aSamples[i].vPos - m_aSamples[i - 1].vPos);
        m_aDirections.push_back(forward == g_vOrigin ? V3DQUATERNION() : MatrixToQuat(GfxFacingMatrix(forward)));
    }
    // The n samples have n - 1 steps between them; the last direction is repeated because `Apply`
    // also reads the one after the cursor.
    m_aDirections.push_back(m_aDirections.back());
}

void V3DGFXCtrlCurveMove::PreProcess(const V3DGFXKeyPoint& owner)
{
    m_fDuration = static_cast<float>(owner.GetTimeSpan()) * kGfxSecondsPerMs;
}

void V3DGFXCtrlCurveMove::Apply(GFX_CUR_KEY_POINT& state, float)
{
    if (m_aSamples.empty())
        return;

    // A key point without a span goes straight to the end of the curve.
    const float progress = m_fDuration > 0.0f ? std::min(state.fTime / m_fDuration, 1.0f) : 1.0f;
    while (m_nCurSample + 2 < m_aSamples.size() && progress >= m_aSamples[m_nCurSample + 1].fDist)
        ++m_nCurSample;

    const Sample& from = m_aSamples[m_nCurSample];
    const Sample& to = m_aSamples[m_nCurSample + 1];
    // With progress 0.25 between shares 0.2 and 0.3, t is 0.5; two samples at the same spot give
    // 0.
    const float t = to.fDist > from.fDist ? (progress - from.fDist) / (to.fDist - from.fDist) : 0.0f;
    const V3DVECTOR3 position = V3DLerp(from.vPos, to.vPos, t);
    // Must come before `vPos` is overwritten, as it takes the difference between the new and the
    // old place.
    state.vOffset += position - state.vPos;
    state.vPos = position;
    if (!m_aDirections.empty())
        state.qDir = SlerpQuat(m_aDirections[m_nCurSample], m_aDirections[m_nCurSample + 1], t);
}
