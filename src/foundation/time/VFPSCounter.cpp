/*
 * Averages the frame rate over stretches of just over a second, which Init starts and Tick closes
 * and starts again.
 */
#include "foundation/time/VFPSCounter.h"

#include "foundation/time/VTime.h"

namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;

} // namespace

bool VFPSCounter::Init()
{
    m_dwLastTime = VGetMilliSecond32();
    m_nFrames = 0;
    m_fFPS = kInitialRate;
    return true;
}

bool VFPSCounter::Tick(bool* updated)
{
    ++m_nFrames;
    const std::uint32_t now = VGetMilliSecond32();
    // Unsigned subtraction survives the clock's wrap: from 4294967290 to 5 is 11 ms.
    const std::uint32_t elapsed = now - m_dwLastTime;
    const bool isDue = elapsed > kMillisecondsPerSecond;
    if (isDue) {
        m_fFPS = static_cast<float>(m_nFrames) * kMillisecondsPerSecond / static_cast<float>(elapsed);
        m_dwLastTime = now;
        m_nFrames = 0;
    }
    if (updated)
        *updated = isDue;
    return true;
}
