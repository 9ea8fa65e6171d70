/*
 * Keeps the owner's placement without its scale and derives the world and ground matrices from it.
 * SetParent changes only the parent's matrix and direction, so Update has to follow before the
 * other matrices show the move.
 */
#include "gfx/core/GfxPlacement.h"

#include "engine/math/V3DRotation.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/GfxMath.h"

void GfxPlacement::SetParent(const V3DMATRIX4& matrix, bool bKeepDir)
{
    m_matParent.SetPosition(matrix.GetPosition());
    // The axes and m_qDir both stay as they were, and so still agree.
    if (bKeepDir)
        return;
    for (const int axis : {V3DMATRIX4::kRightRow, V3DMATRIX4::kUpRow, V3DMATRIX4::kDirectionRow})
        m_matParent.SetRow(axis, V3DNormalize(matrix.GetRow(axis)));
    m_qDir = MatrixToQuat(m_matParent);
}

void GfxPlacement::Update(float fScale, bool bOnGround)
{
    m_matWorld = V3DScaleAlongAxes(m_matParent, fScale, fScale, fScale);
    if (!bOnGround)
        return;

    SampleGround();
    const V3DVECTOR3 foot(GetPos().x, m_fGroundHeight, GetPos().z);
    // On ground within 5 degrees of level there is no rotation to apply, and the default
    // quaternion takes its place.
    m_qGroundAligned = GfxRotationBetween(g_vAxisY, m_vGroundNormal).value_or(V3DQUATERNION()) * m_qDir;
    m_matGroundAligned = V3DScaleAlongAxes(QuatToMatrix(m_qGroundAligned, foot), fScale, fScale, fScale);
    m_matGroundLevel = m_matWorld;
    m_matGroundLevel.SetPosition(foot);
}

void GfxPlacement::SampleGround()
{
    constexpr float kLeastMove = 0.001f;
    constexpr float kNearHeight = 0.2f;

    const V3DVECTOR3 position = GetPos();
    // The ground is asked again only after a move of more than 0.001 from the last sampled point.
    if (m_sampledAt && V3DMagnitude(position - *m_sampledAt) <= kLeastMove)
        return;
    m_sampledAt = position;
    m_fGroundHeight = GfxGetGroundHeight(position, &m_vGroundNormal);
    m_bNearGround = position.y - m_fGroundHeight < kNearHeight;
}
