#include "TBFWEditorLib/art/FWModifierParabola.h"

#include "TBFWEditorLib/base/FWArchive.h"

#include <algorithm>

namespace {

constexpr float kSecondsPerMs = 0.001f;
constexpr float kGravity = 9.8f;
/// Drag grows with the square of the speed, by this much for a drag of 1.
constexpr float kDragScale = 0.1f;

} // namespace

constinit const FWRuntimeClass FWModifierParabola::kRuntimeClass{"FWModifierParabola", &FWNewObject<FWModifierParabola>,
                                                                 &FWModifier::kRuntimeClass};

void FWModifierParabola::Serialize(FWArchive& ar)
{
    FWModifier::Serialize(ar);
    ar.Value(m_fDrag);
    ar.Value(m_fSpeed);
    if (ar.IsLoading())
        NextShot();
}

std::unique_ptr<FWModifier> FWModifierParabola::Clone() const
{
    auto pCopy = std::make_unique<FWModifierParabola>();
    pCopy->CopyFlight(*this);
    return pCopy;
}

void FWModifierParabola::NextShot()
{
    m_vDirection = RandomVector();
    m_vDirection.Normalize();
}

bool FWModifierParabola::Tick(std::uint32_t elapsedMs)
{
    if (!FWModifier::Tick(elapsedMs))
        return true;
    const float seconds = static_cast<float>(elapsedMs) * kSecondsPerMs;
    SetStepOffset((m_vDirection * m_fCurrentSpeed - g_vAxisY * m_fFallSpeed) * seconds);
    m_fFallSpeed += seconds * (kGravity - m_fFallSpeed * m_fFallSpeed * m_fDrag * kDragScale);
    m_fCurrentSpeed =
        std::max(m_fCurrentSpeed - seconds * m_fCurrentSpeed * m_fCurrentSpeed * m_fDrag * kDragScale, 0.0f);
    return true;
}

bool FWModifierParabola::Clear()
{
    FWFlightModifier::Clear();
    m_fFallSpeed = 0.0f;
    return true;
}
