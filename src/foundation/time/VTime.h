#pragma once

#include <cstdint>

// Readings of one monotonic clock that starts near zero, so 0 is a reading like any other. Compare stamps by their
// difference, in one width.

std::uint64_t VGetMicroSecond();
std::uint64_t VGetMilliSecond();

/// The low 32 bits of VGetMilliSecond, which wrap after 49.7 days.
std::uint32_t VGetMilliSecond32();

/// The finest reading, for timing counters, and its ticks per second.
std::uint64_t VGetCPUTick();
std::uint64_t VGetCPUFrequency();

/// The local time. Null arguments are skipped; Sunday is day 0 of the week.
void VGetSystemTime(std::uint16_t* year, std::uint16_t* month, std::uint16_t* day, std::uint16_t* dayOfWeek,
                    std::uint16_t* hour, std::uint16_t* minute, std::uint16_t* second);
