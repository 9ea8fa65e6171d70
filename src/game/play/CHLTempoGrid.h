#pragma once

#include "chart/ChartBasics.h"
#include "foundation/math/VRounding.h"

#include <cstdint>

/// A song's tempo grid: converts between cells, sample frames, and the time since the beat start. Each conversion
/// multiplies before it divides, in double, so that a moment that lies on a cell gives that very cell.
struct CHLTempoGrid {
    static constexpr double kDefaultBPM = 120;
    static constexpr double kMsPerMinute = 60'000;
    static constexpr double kMsPerSecond = 1000;
    static constexpr double kMicrosecondsPerMs = 1000;
    static constexpr double kCellMsAtOneBPM = kMsPerMinute / kCellsPerBeat;

    double dBPM = kDefaultBPM;
    int iSampleRate = 1;
    int iBeatStart = 0; ///< in sample frames

    double CellsToMs(double cells) const { return cells * kCellMsAtOneBPM / dBPM; }
    std::int64_t CellsToTime(double cells) const { return MsToTime(CellsToMs(cells)); }
    double TimeToBeats(std::int64_t time) const { return TimeToMs(time) * dBPM / kMsPerMinute; }

    int EighthBeatAtTime(std::int64_t time) const
    {
        return TruncateToInt(static_cast<double>(time) * dBPM / (kCellMsAtOneBPM * kMicrosecondsPerMs));
    }

    int SampleAtEighthBeat(int cell) const
    {
        return TruncateToInt(std::trunc(cell * kCellMsAtOneBPM * iSampleRate / (dBPM * kMsPerSecond)) + iBeatStart);
    }

    std::int64_t TimeAtSample(int sample) const
    {
        constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
        return (std::int64_t{sample} - iBeatStart) * kMicrosecondsPerSecond / iSampleRate;
    }

    // A time is in microseconds.
    static double TimeToMs(std::int64_t time) { return static_cast<double>(time) / kMicrosecondsPerMs; }
    static std::int64_t MsToTime(double ms)
    {
        constexpr double kLongest = 1e18;
        return static_cast<std::int64_t>(std::clamp(ms * kMicrosecondsPerMs, -kLongest, kLongest));
    }
};
