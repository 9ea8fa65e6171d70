/*
 * Reads the system's clocks in nanoseconds, and lets the program's clock and calendar be stopped
 * separately. Each of the two has an atomic that holds either kRunning or the stopped reading, and
 * readers check it before they ask the system. While it runs, the program's clock is the monotonic
 * time less an origin, which ResumeClocks moves.
 */
#include "platform/os/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>
#include <thread>

namespace os {
namespace {

// Marks a clock that is not stopped, so it cannot serve as a stopped reading.
constexpr std::uint64_t kRunning = std::numeric_limits<std::uint64_t>::max();
constexpr int kFirstYearOfTm = 1900;

std::atomic<std::uint64_t> g_stoppedClock = kRunning;
std::atomic<std::uint64_t> g_stoppedCalendar = kRunning;

std::uint64_t ReadNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * kNanosecondsPerSecond + static_cast<std::uint64_t>(now.tv_nsec);
}

/// The system's reading at which the program's clock reads 0.
std::atomic<std::uint64_t>& Origin()
{
    // Set by whichever call comes first; the language makes this safe between threads.
    static std::atomic<std::uint64_t> origin = SystemNanoseconds();
    return origin;
}

std::uint64_t CalendarNanoseconds()
{
    const std::uint64_t stopped = g_stoppedCalendar;
    return stopped != kRunning ? stopped : ReadNanoseconds(CLOCK_REALTIME);
}

} // namespace

std::uint64_t ClockNanoseconds()
{
    if (const std::uint64_t stopped = g_stoppedClock; stopped != kRunning)
        return stopped;
    // Read before the system's clock: on the first call the origin would otherwise be the later of
    // the two, and the unsigned difference would wrap to a huge number.
    const std::uint64_t origin = Origin();
    return SystemNanoseconds() - origin;
}

std::uint64_t SystemNanoseconds()
{
    return ReadNanoseconds(CLOCK_MONOTONIC);
}

std::uint64_t ProcessorNanoseconds()
{
    return ReadNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

std::uint64_t ThreadProcessorNanoseconds()
{
    return ReadNanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

std::int64_t CalendarSeconds()
{
    return static_cast<std::int64_t>(CalendarNanoseconds() / kNanosecondsPerSecond);
}

LocalTime GetLocalTime()
{
    const std::uint64_t now = CalendarNanoseconds();
    const auto seconds = static_cast<std::time_t>(now / kNanosecondsPerSecond);
    // A log reads the time for every entry, and may have thousands of them in a second: the zone's rules are applied
    // once a second.
    thread_local std::time_t convertedSeconds = -1;
    thread_local std::tm parts{};
    // The initial -1 matches no reading, so a thread's first call converts.
    if (seconds != convertedSeconds) {
        localtime_r(&seconds, &parts);
        convertedSeconds = seconds;
    }
    // The milliseconds come from this call's reading, since the kept parts are only good to the
    // second.
    return {.year = parts.tm_year + kFirstYearOfTm,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .dayOfWeek = parts.tm_wday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .millisecond = static_cast<int>(now % kNanosecondsPerSecond / kNanosecondsPerMillisecond)};
}

void SetClock(std::uint64_t nanoseconds)
{
    g_stoppedClock = nanoseconds;
}

void SetLocalTime(const LocalTime& time)
{
    std::tm parts{};
    parts.tm_year = time.year - kFirstYearOfTm;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    // Leaves it to the zone's rules whether summer time applies at that moment.
    parts.tm_isdst = -1;
    g_stoppedCalendar = static_cast<std::uint64_t>(std::mktime(&parts)) * kNanosecondsPerSecond
                        + static_cast<std::uint64_t>(time.millisecond) * kNanosecondsPerMillisecond;
}

void ResumeClocks()
{
    // A clock stopped at 5 s while the system reads 100 s gets the origin 95 s, and so goes on
    // from 5 s. The origin has to move before the stopped reading is cleared, or another thread
    // could read the clock with the old one.
    if (const std::uint64_t stopped = g_stoppedClock; stopped != kRunning)
        Origin() = SystemNanoseconds() - stopped;
    g_stoppedClock = kRunning;
    g_stoppedCalendar = kRunning;
}

void Sleep(std::uint32_t milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace os
