#pragma once

#include <cstdint>
#include <optional>

class VMSoundBuffer;
class VMSoundBufferMan;

/// Clicks on every beat since it was started. Without its sound it is silent.
class CMetronome {
public:
    /// The manager outlives it.
    explicit CMetronome(VMSoundBufferMan& sounds);
    CMetronome(const CMetronome&) = delete;
    CMetronome& operator=(const CMetronome&) = delete;
    ~CMetronome();

    void Start();
    void Stop() { m_start.reset(); }

    /// The next tick clicks at once.
    void Recount() { m_iLastBeat = -1; }

    /// True when it clicked.
    bool Tick(float bpm);

private:
    VMSoundBufferMan& m_sounds;
    VMSoundBuffer* m_pClick;
    std::optional<std::uint64_t> m_start; ///< in microseconds
    std::int64_t m_iLastBeat = -1;
};
