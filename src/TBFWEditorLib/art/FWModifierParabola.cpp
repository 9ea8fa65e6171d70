#include "TBFWEditorLib/art/FWModifierParabola.h"

#include <algorithm>

namespace {

/// The other way round from the dialog, and from the ring's record.
constexpr float FWFlightSettings::*kRecord[]{&FWFlightSettings::fDrag, &FWFlightSettings::fSpeed};

constexpr float kGravity = 9.8f;
/// Drag grows with the square of the speed, by this much for a drag of 1.
constexpr float kDragScale = 0.1f;

} // namespace

constinit const FWRuntimeClass FWModifierParabola::kRuntimeClass{"FWModifierParabola", &FWNewObject<FWModifierParabola>,
                                                                 &FWModifier::kRuntimeClass};

FWModifierParabola::FWModifierParabola() : FWFlightModifier(kRecord) {}

void FWModifierParabola::NextShot()
{
    m_vDirection = RandomVector();
    m_vDirection.Normalize();
}

bool FWModifierParabola::Tick(std::uint32_t elapsedMs)
{
    if (!FWModifier::Tick(elapsedMs))
        return true;
    const float seconds = Seconds(elapsedMs);
    SetStepOffset((m_vDirection * m_fCurrentSpeed - g_vAxisY * m_fFallSpeed) * seconds);
    m_fFallSpeed += seconds * (kGravity - m_fFallSpeed * m_fFallSpeed * m_settings.fDrag * kDragScale);
    m_fCurrentSpeed =
        std::max(m_fCurrentSpeed - seconds * m_fCurrentSpeed * m_fCurrentSpeed * m_settings.fDrag * kDragScale, 0.0f);
    return true;
}

bool FWModifierParabola::Clear()
{
    FWFlightModifier::Clear();
    m_fFallSpeed = 0.0f;
    return true;
}
