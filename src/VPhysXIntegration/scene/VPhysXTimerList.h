#pragma once

#include "foundation/text/VString.h"

#include <array>
#include <cstdint>
#include <vector>

/// Named stopwatches with their statistics, in milliseconds. Timers nest: `Stop` ends the one started last.
class VPhysXTimerList {
public:
    struct Timer {
        static constexpr std::size_t kRingSize = 20;

        void AddSample(std::uint64_t duration);

        VString name;
        std::uint64_t shortest = 0;
        std::uint64_t longest = 0;
        std::uint64_t last = 0;
        std::uint64_t sum = 0; ///< Of the ring.
        std::array<std::uint64_t, kRingSize> ring{};
        std::size_t sampleCount = 0; ///< In the ring.
        std::size_t ringIndex = 0;
    };

    void Start(std::string_view name);
    void Stop();

    /// Valid until the next `Start`; null for a name that never ran.
    const Timer* Find(std::string_view name) const;

private:
    struct Run {
        std::size_t timer;
        std::uint64_t startTime;
    };

    std::size_t IndexOf(std::string_view name) const;

    std::vector<Timer> m_aTimers;
    std::vector<Run> m_aRunning;
};
