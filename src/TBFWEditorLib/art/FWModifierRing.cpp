#include "TBFWEditorLib/art/FWModifierRing.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far above the x–y plane the axis must rise, as |z| over its length in that plane: about 21.8 degrees.
constexpr float kLeastAxisRise = 0.4f;

/// In the order of the dialog.
constexpr float FWFlightSettings::*kRecord[]{&FWFlightSettings::fSpeed, &FWFlightSettings::fDrag};

} // namespace

constinit const FWRuntimeClass FWModifierRing::kRuntimeClass{"FWModifierRing", &FWNewObject<FWModifierRing>,
                                                             &FWModifier::kRuntimeClass};

FWModifierRing::FWModifierRing() : FWFlightModifier(kRecord) {}

void FWModifierRing::CopyFlight(const FWFlightModifier& other)
{
    FWFlightModifier::CopyFlight(other);
    m_vAxis = static_cast<const FWModifierRing&>(other).m_vAxis;
}

void FWModifierRing::NewFirework()
{
    V3DVECTOR3 axis;
    do {
        axis = RandomVector();
        // A NaN from an axis of no length at all is drawn again too.
    } while (!(std::abs(axis.z) / std::sqrt(axis.x * axis.x + axis.y * axis.y) >= kLeastAxisRise));
    axis.Normalize();
    m_vAxis = axis;
}

void FWModifierRing::NextShot()
{
    m_vDirection.CrossProduct(RandomVector(), m_vAxis);
    m_vDirection.Normalize();
}

bool FWModifierRing::Tick(std::uint32_t elapsedMs)
{
    if (!FWModifier::Tick(elapsedMs))
        return true;
    const float seconds = Seconds(elapsedMs);
    SetStepOffset(m_vDirection * (m_fCurrentSpeed * seconds));
    m_fCurrentSpeed = std::max((1.0f - seconds * m_settings.fDrag) * m_fCurrentSpeed, 0.0f);
    return true;
}
