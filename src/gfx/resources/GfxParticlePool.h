#pragma once

#include "gfx/core/V3DGFXElement.h"

/// One particle. Its position is in the world or, under a bound emitter, in the space of that.
struct GFX_PARTICLE {
    float fAge = 0.0f; ///< seconds, as is the next
    float fLife = 0.0f;
    float fAngle = 0.0f;
    V3DCOLOR color = kColorWhite;
    V3DVECTOR3 vPos;
    V3DVECTOR3 vPrevPos;
    V3DVECTOR3 vOrigin; ///< where the emitter was
    V3DQUATERNION qDir;
    V3DVECTOR3 vMoveDir;
    V3DVECTOR3 vOffset;     ///< what the affectors add to their pivots
    float fAccSpeed = 0.0f; ///< along the emitter's acceleration
    float fSpeed = 0.0f;    ///< along `vMoveDir`
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    float fScale = 1.0f;
    float fExtraScale = 0.0f;
    std::unique_ptr<V3DGFXElement> pDummy; ///< its own copy of the system's dummy element

    // Its own texture animation
    GfxTexCoord cell;
    std::uint32_t dwAnimTime = 0;
    int iAnimColumn = 0;
    int iAnimRow = 0;
};

/// Spare particles, so that starting an effect allocates none.
class GfxParticlePool {
public:
    static constexpr int kStartCount = 20000;

    void Fill();
    void Clear();

    /// A new one when the pool is empty.
    std::unique_ptr<GFX_PARTICLE> Take();
    /// Deletes its dummy.
    void GiveBack(std::unique_ptr<GFX_PARTICLE> pParticle);
    int GetFreeCount() const;

private:
    mutable VCriticalSection m_csFree;
    std::vector<std::unique_ptr<GFX_PARTICLE>> m_aFree;
};
