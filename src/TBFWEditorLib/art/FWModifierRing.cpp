#include "TBFWEditorLib/art/FWModifierRing.h"

#include "TBFWEditorLib/base/FWArchive.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far above the x–y plane the axis must rise, as |z| over its length in that plane: about 21.8 degrees.
constexpr float kLeastAxisRise = 0.4f;

constexpr float kSecondsPerMs = 0.001f;

} // namespace

constinit const FWRuntimeClass FWModifierRing::kRuntimeClass{"FWModifierRing", &FWNewObject<FWModifierRing>,
                                                             &FWModifier::kRuntimeClass};

void FWModifierRing::Serialize(FWArchive& ar)
{
    FWModifier::Serialize(ar);
    ar.Value(m_fSpeed);
    ar.Value(m_fDrag);
    if (ar.IsLoading()) {
        NewFirework();
        NextShot();
    }
}

std::unique_ptr<FWModifier> FWModifierRing::Clone() const
{
    auto pCopy = std::make_unique<FWModifierRing>();
    pCopy->CopyFlight(*this);
    pCopy->m_vAxis = m_vAxis;
    return pCopy;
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
    const float seconds = static_cast<float>(elapsedMs) * kSecondsPerMs;
    SetStepOffset(m_vDirection * (m_fCurrentSpeed * seconds));
    m_fCurrentSpeed = std::max((1.0f - seconds * m_fDrag) * m_fCurrentSpeed, 0.0f);
    return true;
}
