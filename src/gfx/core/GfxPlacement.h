#pragma once

#include "foundation/math/V3DMatrix.h"
#include "foundation/math/V3DQuaternion.h"

#include <optional>

/// Where an effect stands: as its owner placed it, and that placement put on the ground.
class GfxPlacement {
public:
    /// The axes are normalised. With `bKeepDir` only the position is taken.
    void SetParent(const V3DMATRIX4& matrix, bool bKeepDir);
    /// Brings the matrices up to date; those on the ground only when asked.
    void Update(float fScale, bool bOnGround);

    V3DVECTOR3 GetPos() const { return m_matParent.GetPosition(); }
    const V3DMATRIX4& GetParentMatrix() const { return m_matParent; }
    const V3DQUATERNION& GetDir() const { return m_qDir; }
    const V3DMATRIX4& GetWorldMatrix() const { return m_matWorld; }
    /// On the ground, and leaning with it.
    const V3DMATRIX4& GetGroundAlignedMatrix() const { return m_matGroundAligned; }
    const V3DQUATERNION& GetGroundAlignedDir() const { return m_qGroundAligned; }
    /// On the ground, but turned as its owner has it.
    const V3DMATRIX4& GetGroundLevelMatrix() const { return m_matGroundLevel; }
    bool IsNearGround() const { return m_bNearGround; }

private:
    void SampleGround();

    V3DMATRIX4 m_matParent = g_matIdentity;
    V3DQUATERNION m_qDir;
    V3DMATRIX4 m_matWorld = g_matIdentity;
    V3DMATRIX4 m_matGroundAligned = g_matIdentity;
    V3DQUATERNION m_qGroundAligned;
    V3DMATRIX4 m_matGroundLevel = g_matIdentity;
    std::optional<V3DVECTOR3> m_sampledAt;
    V3DVECTOR3 m_vGroundNormal = g_vAxisY;
    float m_fGroundHeight = 0.0f;
    bool m_bNearGround = false;
};
