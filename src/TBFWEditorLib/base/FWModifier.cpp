/*
 * Keeps a modifier's time: Tick adds to it and compares it with the delay, and Clear sets it back
 * to zero.
 */
#include "TBFWEditorLib/base/FWModifier.h"

constinit const FWRuntimeClass FWModifier::kRuntimeClass{"FWModifier", nullptr, &FWObject::kRuntimeClass};

bool FWModifier::Tick(std::uint32_t elapsedMs)
{
    m_uElapsed += elapsedMs;
    // With a delay of 100, ticks of 40 give false, false, true; a delay of 0 gives true at once.
    return m_uElapsed >= m_uDelay;
}

bool FWModifier::Reset(bool bClear)
{
    if (bClear)
        Clear();
    return true;
}

bool FWModifier::Clear()
{
    m_vStepOffset = V3DVECTOR3(0.0f, 0.0f, 0.0f);
    m_uElapsed = 0;
    return true;
}
