/*
 * Fills a table with the sines and cosines of one turn and answers lookups by turning degrees into
 * an index.
 */
#include "engine/math/V3DMathUtility.h"

#include "foundation/math/VScalar.h"

#include <cmath>

namespace {

constexpr float kDegreesPerTurn = 360.0f;

} // namespace

bool V3DMathUtility::Init(int entryCount)
{
    Release();
    if (entryCount <= 0)
        return false;
    if (!m_aEntries.SetSize(entryCount)) {
        VLogOutput(kLogError, "V3DMathUtility::Init Not enough memory!");
        return false;
    }

    m_fStep = kDegreesPerTurn / static_cast<float>(entryCount);
    for (int i = 0; i < entryCount; ++i) {
        const float angle = V3DDegToRad(static_cast<float>(i) * m_fStep);
        m_aEntries[i] = {std::sin(angle), std::cos(angle)};
    }
    return true;
}

bool V3DMathUtility::Release()
{
    m_aEntries.RemoveAll();
    m_fStep = 0.0f;
    return true;
}

const V3DMathUtility::Entry& V3DMathUtility::Lookup(float degrees) const
{
    // Angles come from files, so one that no integer can hold must not reach the cast.
    constexpr float kMaxSteps = 1e18f;
    const float steps = degrees / m_fStep;
    // Written as a negated comparison so that NaN, which fails every ordering, is caught too.
    if (!(std::fabs(steps) < kMaxSteps))
        return m_aEntries[0];

    const int count = GetEntryCount();
    // The remainder takes the sign of the angle. With 4 entries the step is 90, so -90 gives step
    // -1, remainder -1 and entry 3, which is 270 degrees.
    const auto remainder = static_cast<int>(static_cast<long long>(steps) % count);
    return m_aEntries[remainder < 0 ? remainder + count : remainder];
}
