/*
 * Turns the day-night factor into an on or off decision and moves an effect's alpha accordingly.
 * FadeGfx keeps no state of its own but reads the effect's, so a fade-out takes at least two
 * calls: one starts the ramp, and a later one that finds the alpha at 0 stops the effect.
 */
#include "scene/ornaments/GfxFade.h"

#include "gfx/core/V3DGFXEx.h"

namespace {

constexpr float kMiddle = 0.5f;

void Ramp(V3DGFXEx& effect, float fTarget, int iTime)
{
    // Alpha change per unit of time: from 1 down to 0 over 500 it is -0.002. The callers check
    // that iTime is above 0 before it divides here.
    const float rate = (fTarget - effect.GetAlphaFactor()) / static_cast<float>(iTime);
    effect.SetAlphaRamp(rate, fTarget, static_cast<std::uint32_t>(iTime));
}

} // namespace

bool IsActive(OrnamentMode mode, float fDayNight)
{
    switch (mode) {
    case OrnamentMode::ByDay: return fDayNight < kMiddle;
    case OrnamentMode::ByNight: return fDayNight > kMiddle;
    case OrnamentMode::Always: return true;
    }
    // A mode that no tool writes plays never.
    return false;
}

void FadeGfx(V3DGFXEx* pEffect, bool bIn, float fAlpha, int iTime)
{
    if (!pEffect)
        return;
    if (bIn) {
        if (pEffect->IsStopped()) {
            pEffect->Start();
            // Without a time to fade in over, it shows at once rather than never.
            pEffect->SetAlpha(iTime > 0 ? 0.0f : fAlpha);
            if (iTime > 0)
                Ramp(*pEffect, fAlpha, iTime);
        } else if (pEffect->GetAlphaRate() <= 0 && iTime > 0) {
            // Turns a running fade-out round from the alpha it has reached, without a jump.
            Ramp(*pEffect, fAlpha, iTime);
        }
        return;
    }
    if (pEffect->GetState() != GfxState::Playing)
        return;
    if (pEffect->GetAlphaFactor() == 0.0f)
        pEffect->Stop();
    else if ((!pEffect->IsAlphaRamping() || pEffect->GetAlphaRate() > 0) && iTime > 0)
        Ramp(*pEffect, 0.0f, iTime);
}

bool HasFadedOut(const V3DGFXEx& effect)
{
    return effect.IsStopped() || (!effect.IsAlphaRamping() && effect.GetAlphaFactor() == 0.0f);
}
