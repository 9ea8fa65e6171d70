#include "gfx/particles/emitters/V3DGFXPointEmitter.h"

#include "gfx/particles/GfxRandom.h"
#include "gfx/resources/GfxParticlePool.h"

void V3DGFXPointEmitter::PlaceParticle(GFX_PARTICLE& particle)
{
    // Off the point itself, so that an affector can tell which way is out.
    constexpr float kHeadStart = 0.001f;

    if (m_settings.bSurface) {
        const V3DQUATERNION spin = GfxRandomTurn(g_vAxisZ);
        const V3DQUATERNION tilt = AxisAngleToQuat(V3DRotateVector(g_vAxisX, spin), kPi / 2 - m_settings.fAngle);
        particle.qDir = particle.qDir * (tilt * spin);
        particle.vMoveDir = V3DRotateVector(g_vAxisY, particle.qDir);
    } else {
        particle.vMoveDir = GenDirection();
    }
    SetPosition(particle, particle.vMoveDir * kHeadStart);
}
