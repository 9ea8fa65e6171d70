#pragma once

#include <cstdint>

namespace os {

inline constexpr std::uint64_t kNanosecondsPerMicrosecond = 1'000;
inline constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;
inline constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;

/// A moment in the local time zone.
struct LocalTime {
    int year = 0;
    int month = 0;     ///< 1 to 12
    int day = 0;       ///< 1 to 31
    int dayOfWeek = 0; ///< 0 is Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// The program's clock: monotonic, near zero at the start, and under every other clock of the program.
std::uint64_t ClockNanoseconds();

/// The machine's monotonic clock, which all processes share and nobody can set.
std::uint64_t SystemNanoseconds();

/// The processor time that all threads of this process have taken, which nobody can set.
std::uint64_t ProcessorNanoseconds();

/// The processor time that the calling thread has taken, which nobody can set. A system call: far dearer than the
/// other clocks.
std::uint64_t ThreadProcessorNanoseconds();

/// Seconds since 1970.
std::int64_t CalendarSeconds();
LocalTime GetLocalTime();

/// Stops the program's clock at a reading, until the next call or ResumeClocks.
void SetClock(std::uint64_t nanoseconds);

/// Stops the calendar at a local time, whose day of the week is ignored.
void SetLocalTime(const LocalTime& time);

/// Lets the program's clock run on from where it stands, and the calendar follow the machine's again.
void ResumeClocks();

/// Waits in real time, even while the clock is stopped. 0 only yields the processor.
void Sleep(std::uint32_t milliseconds);

} // namespace os
