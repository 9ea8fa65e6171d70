#pragma once

#include <cstdint>
#include <optional>

/// Keeps a loop within a share of one core when its frames are drawn on many threads, as a renderer without a graphics
/// card draws them: after each frame it tells how long to rest to give back the processor time taken beyond that share.
class CProcessorShare {
public:
    struct Reading {
        std::uint64_t processorNs = 0; ///< taken by all threads of the process
        std::uint64_t wallNs = 0;      ///< on a clock that runs whatever the process does
    };

    /// What the process does between two frames, such as opening a stage on several threads, adds no more than this to
    /// a rest: it must not stall the loop.
    static constexpr std::uint32_t kLongestRestForAGapMs = 250;

    /// No rest is longer, so that the picture still moves where a frame alone takes more than this. What a frame took
    /// beyond it is given back in the rests after the next frames.
    static constexpr std::uint32_t kLongestRestMs = 1000;

    /// Just before a frame is drawn.
    void BeginFrame(const Reading& now);

    /// Milliseconds, rounded up, to rest after the frame that has just ended.
    std::uint32_t RestAfterFrame(const Reading& now);

    /// The time since the last frame was not the loop's, as while a dialog of its own runs: it counts neither way.
    void Forget();

private:
    /// Adds what the process took beyond the share between the two readings, but no more than `mostNs`.
    void Owe(const Reading& from, const Reading& to, std::int64_t mostNs);

    std::optional<Reading> m_frameStart;
    std::optional<Reading> m_lastFrameEnd;
    std::int64_t m_iOwedNs = 0; ///< processor time taken beyond the share, not yet rested for
};
