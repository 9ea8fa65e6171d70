#include "foundation/time/VTime.h"

#include "platform/os/Clock.h"

// Every reading comes from the system's monotonic clock, which neither drifts from the wall clock nor jumps between
// cores, so nothing calibrates it or falls back to a coarser clock, and no counter waits half a second to start.

std::uint64_t VGetMicroSecond()
{
    return os::ClockNanoseconds() / os::kNanosecondsPerMicrosecond;
}

std::uint64_t VGetMilliSecond()
{
    return os::ClockNanoseconds() / os::kNanosecondsPerMillisecond;
}

std::uint32_t VGetMilliSecond32()
{
    return static_cast<std::uint32_t>(VGetMilliSecond());
}

// The finest reading is the same clock in nanoseconds, so its frequency is known rather than measured.
std::uint64_t VGetCPUTick()
{
    return os::ClockNanoseconds();
}

std::uint64_t VGetCPUFrequency()
{
    return os::kNanosecondsPerSecond;
}

void VGetSystemTime(std::uint16_t* year, std::uint16_t* month, std::uint16_t* day, std::uint16_t* dayOfWeek,
                    std::uint16_t* hour, std::uint16_t* minute, std::uint16_t* second)
{
    const auto give = [](std::uint16_t* target, int value) {
        if (target)
            *target = static_cast<std::uint16_t>(value);
    };
    const os::LocalTime now = os::GetLocalTime();
    give(year, now.year);
    give(month, now.month);
    give(day, now.day);
    give(dayOfWeek, now.dayOfWeek);
    give(hour, now.hour);
    give(minute, now.minute);
    give(second, now.second);
}
