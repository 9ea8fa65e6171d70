#pragma once

#include <cstdint>

/// Lets frames through no more often than once a period, on the microsecond clock.
class VFrameBeat {
public:
    /// Milliseconds, rounded up, until the next frame may go; 0 when it may go now.
    std::uint32_t GetWaitMs(std::uint64_t nowUs) const;

    /// Counts a frame that went now. A frame within a period of the beat that it waited for keeps the beat; a later one
    /// starts it again.
    void Count(std::uint64_t nowUs, std::uint64_t periodUs);

    /// On the microsecond clock.
    std::uint64_t GetNextUs() const { return m_uNextUs; }

private:
    std::uint64_t m_uNextUs = 0;
};
