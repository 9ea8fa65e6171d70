/*
 * Turns one shot of a custom firework into a moving effect in a group. AddToGroup makes an
 * ordinary effect from the profile, strips its sounds unless this is the first shot, and copies it
 * into an FWShotGFX that gets its own clone of the modifier. The shot keeps its modifier, so
 * adding it does not use it up. Placement comes last, and the matrix it leaves is saved for the
 * effect to return to.
 */
#include "TBFWEditorLib/fireworks/FWFireworkShot.h"

#include "TBFWEditorLib/base/FWModifierCreator.h"
#include "TBFWEditorLib/fireworks/FWFireworkCustom.h"
#include "TBFWEditorLib/fireworks/FWShotGFX.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "gfx/core/GfxMath.h"

#include <cmath>
#include <limits>

namespace {

/// Milliseconds for the modifier's delay: none for a start in the past, and the longest for what no delay holds.
std::uint32_t ToDelayMs(float seconds)
{
    // The largest 32-bit value has no exact float and rounds up to 4294967296. Testing with >=
    // below therefore catches the first float that no longer fits, whose conversion would be
    // undefined.
    constexpr float kLongest = static_cast<float>(std::numeric_limits<std::uint32_t>::max());
    const float ms = std::trunc(seconds * kGfxMsPerSecond);
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(ms > 0.0f))
        return 0;
    return ms >= kLongest ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(ms);
}

} // namespace

FWFireworkShot::FWFireworkShot()
    : FWFireworkLeaf(FWAssemblyKind::Component),
      m_pModifier(FWGetModifierCreator()->CreateModifier(FWFireworkCustom::kDefaultModifier))
{
}

FWFireworkShot::FWFireworkShot(bool bFirst, std::unique_ptr<FWModifier> pModifier, const FWAssemblyProfile& profile,
                               float fDelay, const V3DVECTOR3& offset)
    : m_bFirst(bFirst), m_pModifier(std::move(pModifier))
{
    m_profile.CopyFrom(profile);
    m_fDelay = fDelay;
    m_vOffset = offset;
}

FWFireworkShot::~FWFireworkShot() = default;

bool FWFireworkShot::AddToGroup(FWFireworkGroup& group, const V3DMATRIX4& parent, float fTimeOffset)
{
    std::unique_ptr<V3DGFXEx> pEffect = CreateAssembly();
    if (!pEffect || !m_pModifier)
        return false;
    // Done on the temporary effect, before the copy, so that the shot never receives the sounds.
    if (!m_bFirst)
        RemoveSoundElements(*pEffect);

    auto pShot = std::make_unique<FWShotGFX>();
    pShot->CopyFrom(*pEffect);
    // A copy starts at the scale 1.
    pShot->SetScale(m_profile.GetScale());
    pEffect->Release();
    pEffect.reset();

    std::unique_ptr<FWModifier> pMoving = m_pModifier->Clone();
    if (pMoving) {
        pMoving->SetDelay(ToDelayMs(m_fDelay + fTimeOffset));
        pShot->SetModifier(std::move(pMoving));
    }
    // Also catches a clone that came back null: without a modifier the shot is released and not
    // added.
    if (!pShot->GetModifier() || !PlaceEffect(*pShot, parent, fTimeOffset)) {
        pShot->Release();
        return false;
    }
    // Must follow PlaceEffect, because FWShotGFX::Stop goes back to the matrix saved here.
    pShot->SaveParentMatrix();
    group.AddEffect(std::move(pShot));
    return true;
}
