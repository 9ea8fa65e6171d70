/*
 * Measures named spans of time and keeps their statistics. Start pushes a run onto a stack, and
 * Stop pops the latest one and hands its duration to AddSample.
 */
#include "VPhysXIntegration/scene/VPhysXTimerList.h"

#include "foundation/time/VTime.h"

#include <algorithm>

void VPhysXTimerList::Timer::AddSample(std::uint64_t duration)
{
    shortest = sampleCount == 0 ? duration : std::min(shortest, duration);
    longest = std::max(longest, duration);
    last = duration;

    // The slot about to be overwritten leaves the sum first; unfilled slots hold 0. After 20
    // samples of 5 the sum is 100, and a sample of 9 makes it 104. Shortest and longest cover all
    // samples, not just the ring.
    sum = sum - ring[ringIndex] + duration;
    ring[ringIndex] = duration;
    ringIndex = (ringIndex + 1) % kRingSize;
    sampleCount = std::min(sampleCount + 1, kRingSize);
}

void VPhysXTimerList::Start(std::string_view name)
{
    const std::size_t index = IndexOf(name);
    if (index == m_aTimers.size())
        m_aTimers.emplace_back().name = name;
    // The run stores an index because a nested Start may grow the vector and move the timers.
    m_aRunning.push_back({index, VGetMilliSecond()});
}

void VPhysXTimerList::Stop()
{
    if (m_aRunning.empty())
        return;
    const Run run = m_aRunning.back();
    m_aRunning.pop_back();
    m_aTimers[run.timer].AddSample(VGetMilliSecond() - run.startTime);
}

const VPhysXTimerList::Timer* VPhysXTimerList::Find(std::string_view name) const
{
    const std::size_t index = IndexOf(name);
    return index < m_aTimers.size() ? &m_aTimers[index] : nullptr;
}

std::size_t VPhysXTimerList::IndexOf(std::string_view name) const
{
    const auto timer =
        std::ranges::find_if(m_aTimers, [name](const Timer& candidate) { return candidate.name == name; });
    return static_cast<std::size_t>(timer - m_aTimers.begin());
}
