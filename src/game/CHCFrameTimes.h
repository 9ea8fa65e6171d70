#pragma once

#include "foundation/time/VTime.h"

#include <array>
#include <cstdint>
#include <utility>

/// How long each stage of a frame took, in microseconds. The view measures the totals and its own begin and end, and
/// clears them all once it has shown them.
struct CHCFrameTimes {
    int iEventTick = 0;
    int iWorldTick = 0;
    int iPlayerTick = 0;
    int iGfxTick = 0;
    int iOtherTick = 0;
    int iTotalTick = 0;
    int iScreenRender = 0;
    int iWorldRender = 0;
    int iPlayerRender = 0;
    int iGfxRender = 0;
    int iPlayerShadowRender = 0;
    int iWorldShadowRender = 0;
    int iBeginEndRender = 0;
    int iOtherRender = 0;
    int iTotalRender = 0;
};

/// The two clocks of a run, in milliseconds, as the statistics show them side by side.
struct CHCPlayClocks {
    std::int64_t iPlayBackMs = 0; ///< the play clock, since the song's beat start
    std::int64_t iMusicMs = 0;    ///< where the music player is in the song
};

/// One line of the statistics overlay.
struct CHCFrameTimeLine {
    const char* szFormat;
    int CHCFrameTimes::*pTime;
};

inline constexpr std::array<CHCFrameTimeLine, 15> kFrameTimeLines = {{
    {"Event tick time: %d", &CHCFrameTimes::iEventTick},
    {"World tick time: %d", &CHCFrameTimes::iWorldTick},
    {"Player model tick time: %d", &CHCFrameTimes::iPlayerTick},
    {"Gfx tick time: %d", &CHCFrameTimes::iGfxTick},
    {"Other tick time: %d", &CHCFrameTimes::iOtherTick},
    {"Total tick time: %d", &CHCFrameTimes::iTotalTick},
    {"Screen render time: %d", &CHCFrameTimes::iScreenRender},
    {"World render time: %d", &CHCFrameTimes::iWorldRender},
    {"Player model render time: %d", &CHCFrameTimes::iPlayerRender},
    {"Gfx render time: %d", &CHCFrameTimes::iGfxRender},
    {"Player shadow render time: %d", &CHCFrameTimes::iPlayerShadowRender},
    {"World shadow render time: %d", &CHCFrameTimes::iWorldShadowRender},
    {"Other render time: %d", &CHCFrameTimes::iOtherRender},
    {"Begin and end render time: %d", &CHCFrameTimes::iBeginEndRender},
    {"Total render time: %d", &CHCFrameTimes::iTotalRender},
}};

/// Times stages that follow one another, with one reading of the clock for each.
class CHCLapTimer {
public:
    /// The microseconds since the last lap, or since it was made.
    int Lap()
    {
        const std::uint64_t now = VGetMicroSecond();
        return static_cast<int>(now - std::exchange(m_uLast, now));
    }

private:
    std::uint64_t m_uLast = VGetMicroSecond();
};
