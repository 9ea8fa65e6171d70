/*
 * Places particles inside an ellipsoid or on its surface, at random or along an even walk over
 * circles of latitude. Random surface points are made in PlaceParticle itself, which also aims
 * them inward. The other cases go to the area emitter, with PickPoint supplying the point in unit
 * space. The walk lives in two angles that PickPoint reads before AdvanceWalk moves them on, and
 * Reset takes them back to the first pole.
 */
#include "gfx/particles/emitters/V3DGFXEllipsoidEmitter.h"

#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"

#include <algorithm>
#include <limits>

std::span<const V3DGFXEllipsoidEmitter::Row> V3DGFXEllipsoidEmitter::Rows()
{
    constexpr std::uint32_t kFirstVersionWithWalk = 71;
    using Self = V3DGFXEllipsoidEmitter;
    static constexpr Row kTable[] = {
        {"IsAvgGen", kEllipsoidAvgGen, "均匀产生粒子", &Self::m_bAvgGen, GfxTextSince(kFirstVersionWithWalk)},
        {"AlphaSeg", kAlphaSeg, "经度分段数", &Self::m_iAlphaSeg, GfxTextSince(kFirstVersionWithWalk)},
        {"BetaSeg", kBetaSeg, "纬度分段数", &Self::m_iBetaSeg, GfxTextSince(kFirstVersionWithWalk)},
    };
    return kTable;
}

void V3DGFXEllipsoidEmitter::Fields(Record& record)
{
    V3DGFXAreaEmitter::Fields(record);
    GfxRowFields(record, Rows(), *this, *this);
    if (record.IsReading())
        KeepSegmentsPositive();
}

void V3DGFXEllipsoidEmitter::Properties(GfxPropertyAccess& access)
{
    if (GfxRowProperties(access, Rows(), *this))
        KeepSegmentsPositive();
    V3DGFXAreaEmitter::Properties(access);
}

void V3DGFXEllipsoidEmitter::ListProperties(GfxPropertyList& list) const
{
    // Starts from the base emitter's list, not the area emitter's, so that the area rows can be
    // added last by hand.
    V3DGFXEmitter::ListProperties(list);
    GfxListRows(list, Rows());
    GfxListRows(list, AreaRows());
}

// AdvanceWalk divides by both counts, so 0 or a negative number from a file or an edit becomes 1.
void V3DGFXEllipsoidEmitter::KeepSegmentsPositive()
{
    m_iAlphaSeg = std::max(m_iAlphaSeg, 1);
    m_iBetaSeg = std::max(m_iBetaSeg, 1);
}

void V3DGFXEllipsoidEmitter::Reset()
{
    V3DGFXEmitter::Reset();
    m_fAlpha = 0;
    m_fBeta = 0;
}

void V3DGFXEllipsoidEmitter::PlaceParticle(GFX_PARTICLE& particle)
{
    if (m_bAvgGen || !m_settings.bSurface) {
        V3DGFXAreaEmitter::PlaceParticle(particle);
        return;
    }
    // A random axis on the equator, about which the pole is then turned, gives a point at distance
    // 1 from the centre. Its negative is therefore already a unit direction.
    const V3DVECTOR3 onEquator = V3DRotateVector(g_vAxisX, GfxRandomTurn(g_vAxisY));
    const V3DVECTOR3 point = V3DRotateVector(g_vAxisY, GfxRandomTurn(onEquator));
    SetUnitPosition(particle, point);
    particle.vMoveDir = -point;
}

V3DVECTOR3 V3DGFXEllipsoidEmitter::PickPoint()
{
    V3DVECTOR3 point;
    if (m_bAvgGen) {
        point = V3DRotateVector(g_vAxisY, AxisAngleToQuat(g_vAxisY, m_fAlpha) * AxisAngleToQuat(g_vAxisX, m_fBeta));
        const float reach = GfxRandomUnit();
        AdvanceWalk();
        return m_settings.bSurface ? point : point * reach;
    }
    // Drawing again until the point lies in the unit ball avoids crowding: a corner such as (1, 1,
    // 1) has squared length 3 and is rejected, not pulled in.
    do
        point = PickInCube();
    while (point.SquaredMagnitude() > 1);
    return point;
}

void V3DGFXEllipsoidEmitter::AdvanceWalk()
{
    // A pole is a single point, so it gets one particle before the walk moves on. With two
    // segments in beta the walk visits 0, a ring at pi/2, then pi, and starts over. The half step
    // absorbs rounding in the summed angle, which may end just short of pi.
    const float betaStep = kPi / static_cast<float>(m_iBetaSeg);
    const bool bAtFirstPole = m_fBeta < std::numeric_limits<float>::epsilon();
    m_fAlpha += 2 * kPi / static_cast<float>(m_iAlphaSeg);
    if (bAtFirstPole || m_fAlpha > 2 * kPi) {
        m_fAlpha = 0;
        m_fBeta += betaStep;
    } else if (m_fBeta + betaStep / 2 > kPi) {
        m_fAlpha = 0;
        m_fBeta = 0;
    }
}
