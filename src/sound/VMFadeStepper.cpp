/*
 * Adds the fraction left from the last tick to the steps now due: 1.5 a tick gives 1, then 2.
 */
#include "sound/VMFadeStepper.h"

#include "sound/VMPlayback.h"

#include <algorithm>
#include <cmath>

int VMFadeStepper::Advance(int elapsedMs)
{
    const double due = std::max(elapsedMs, 0) * double{m_fStepsPerSecond} / kVMMillisecondsPerSecond + m_fRemainder;
    const double steps = std::trunc(due);
    m_fRemainder = static_cast<float>(due - steps);
    // The cap comes before the cast, so a huge count still fits an int.
    return static_cast<int>(std::min<double>(steps, kVMFullVolume));
}
