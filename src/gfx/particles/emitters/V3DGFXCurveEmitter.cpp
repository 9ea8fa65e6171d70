/*
 * Places new particles along the curve held by the key point's curve control, or around it within
 * a radius. PlaceParticle chooses a share of the curve's length, at random or from m_fShare, and
 * PlaceAt turns it into a position and a tangent. The stored share is used first and advanced
 * afterwards, so after Reset a stepped run starts at 0.
 */
#include "gfx/particles/emitters/V3DGFXCurveEmitter.h"

#include "gfx/elements/strips/GfxStripMath.h"
#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithSteps = 66;
constexpr float kLeastRadius = 0.001f;

} // namespace

std::span<const V3DGFXCurveEmitter::Row> V3DGFXCurveEmitter::Rows()
{
    using Self = V3DGFXCurveEmitter;
    static constexpr Row kTable[] = {
        {"Radius", kRadius, "曲线半径", &Self::m_fRadius},
        {"IsAvgGen", kCurveAvgGen, "是否均匀产生", &Self::m_bAvgGen, GfxSince(kFirstVersionWithSteps)},
        {"AvgGenSeg", kAvgGenSeg, "均匀分段数目", &Self::m_iAvgGenSeg, GfxSince(kFirstVersionWithSteps)},
        {"IsAvgGenSeq", kAvgGenSeq, "均匀顺序生成粒子", &Self::m_bAvgGenSeq, GfxSince(kFirstVersionWithSteps)},
        // The key point that carries its curve.
        {&Self::KeyPointFields},
    };
    return kTable;
}

void V3DGFXCurveEmitter::Fields(Record& record)
{
    V3DGFXEmitter::Fields(record);
    GfxRowFields(record, Rows(), *this, *this);
}

void V3DGFXCurveEmitter::Properties(GfxPropertyAccess& access)
{
    GfxRowProperties(access, Rows(), *this);
    V3DGFXEmitter::Properties(access);
}

void V3DGFXCurveEmitter::ListProperties(GfxPropertyList& list) const
{
    V3DGFXEmitter::ListProperties(list);
    GfxListRows(list, Rows());
}

void V3DGFXCurveEmitter::Reset()
{
    V3DGFXEmitter::Reset();
    m_fShare = 0;
}

std::span<const V3DGFXCtrlCurveMove::Sample> V3DGFXCurveEmitter::GetSamples() const
{
    const auto* pCurve = static_cast<const V3DGFXCtrlCurveMove*>(m_keyPoint.FindCtrl(GfxCtrlType::CurveMove));
    return pCurve ? pCurve->GetSamples() : std::span<const V3DGFXCtrlCurveMove::Sample>();
}

V3DGFXCurveEmitter::Place V3DGFXCurveEmitter::PlaceAt(float share) const
{
    const auto samples = GetSamples();
    if (samples.size() < 2)
        return {};

    // Leaving out both ends guarantees a sample before pEnd and keeps pEnd valid. With distances
    // 0, 0.4 and 1, a share of 0.7 ends at the last sample, halfway along its segment. The samples
    // must be in ascending order.
    const auto pEnd = std::ranges::lower_bound(samples.begin() + 1, samples.end() - 1, share, {},
                                               &V3DGFXCtrlCurveMove::Sample::fDist);
    const auto& [vFrom, fFrom] = *(pEnd - 1);
    // Samples at the same distance would divide by zero, so the later one is taken.
    const float along = pEnd->fDist > fFrom ? std::min((share - fFrom) / (pEnd->fDist - fFrom), 1.0f) : 1;
    return {V3DLerp(vFrom, pEnd->vPos, along), V3DNormalize(pEnd->vPos - vFrom)};
}

float V3DGFXCurveEmitter::NextCurveParam() const
{
    const auto steps = static_cast<float>(std::max(m_iAvgGenSeg, 1));
    // With 4 segments the sequence is 0, 0.25, 0.5, 0.75, 1 and then 0 again, as 1.25 is past the
    // end. The random choice lands on multiples of 0.25.
    const float next = m_bAvgGenSeq ? m_fShare + 1 / steps : std::trunc(steps * GfxRandomUnit()) * (1 / steps);
    return next > 1 ? 0 : next;
}

void V3DGFXCurveEmitter::PlaceParticle(GFX_PARTICLE& particle)
{
    const bool bInSteps = m_bAvgGen && GetSamples().size() > 1;
    auto [position, tangent] = PlaceAt(bInSteps ? m_fShare : GfxRandomUnit());
    if (bInSteps)
        m_fShare = NextCurveParam();

    if (m_fRadius > kLeastRadius) {
        // The distance, not the area, is drawn evenly, so particles lie denser near the curve.
        const float reach = m_settings.bSurface ? m_fRadius : GfxRandomUnit() * m_fRadius;
        position += V3DRotateVector(GfxSideOf(tangent), GfxRandomTurn(tangent)) * reach;
    }
    // Bound particles get the scale when drawn; applying it here too would double it.
    SetPosition(particle, m_settings.bBind ? position : position * m_fScale);
    particle.vMoveDir = GenDirection();
}
