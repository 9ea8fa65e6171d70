#pragma once

#include "platform/os/Clock.h"

/// Stops the program's clock while it lives; time passes only when the test says so.
/// `TestClock clock;` ... `clock.Advance(30);`
class TestClock {
public:
    explicit TestClock(std::uint64_t milliseconds = 0) { Set(milliseconds); }
    ~TestClock() { os::ResumeClocks(); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    void Set(std::uint64_t milliseconds) { os::SetClock(milliseconds * os::kNanosecondsPerMillisecond); }
    void Advance(std::uint64_t milliseconds) { AdvanceNanoseconds(milliseconds * os::kNanosecondsPerMillisecond); }
    void AdvanceNanoseconds(std::uint64_t nanoseconds) { os::SetClock(os::ClockNanoseconds() + nanoseconds); }

    /// Stops the calendar too, which stamps the logs and seeds VInitRandom.
    void SetLocalTime(const os::LocalTime& time) { os::SetLocalTime(time); }
};
