/*
 * On alternate ticks within the source's window, moves the camera by a random offset and takes
 * that same offset back. `m_bDisplaced` tells which of the two is due.
 */
#include "gfx/core/GfxCameraShake.h"

#include "foundation/math/VScalar.h"
#include "foundation/random/VRandom.h"
#include "gfx/controllers/V3DGFXCtrlNoiseBase.h"
#include "gfx/core/GfxHost.h"
#include "gfx/core/GfxMath.h"

#include <algorithm>
#include <utility>

namespace {

/// From this distance on nothing is felt.
constexpr float kReach = 30.0f;

float RandomAngle()
{
    return static_cast<float>(VRand()) * kTwoPi / kRandMax;
}

V3DVECTOR3 RandomDirection()
{
    // A level axis at a random angle, about which the upright one is then turned.
    const V3DVECTOR3 axis = g_vAxisX * V3DRotateY(RandomAngle());
    return g_vAxisY * V3DRotateAxis(axis, RandomAngle());
}

} // namespace

void GfxCameraShake::Tick(const V3DGFXCtrlNoiseBase& source, std::uint32_t playTimeMs, float fCameraDistance)
{
    const auto time = static_cast<float>(playTimeMs);
    if (!source.IsActiveAt(time * kGfxSecondsPerMs))
        return Stop();

    const V3DVECTOR3 direction = RandomDirection();
    if (m_bDisplaced)
        return Stop();
    // At distance 15 half the noise counts, and from 30 on none. The offset is kept because `Stop`
    // has to undo exactly this one.
    m_vOffset = direction * (source.ValueAt(time) * std::max(1.0f - fCameraDistance / kReach, 0.0f));
    m_bDisplaced = true;
    GfxOffsetCamera(m_vOffset);
}

void GfxCameraShake::Stop()
{
    // The flag is cleared along with the test, so a second `Stop` does not move the camera again.
    if (std::exchange(m_bDisplaced, false))
        GfxOffsetCamera(-m_vOffset);
}
