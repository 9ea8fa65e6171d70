#pragma once

#include <cstdint>

/// Counts frames and works out their rate once a second.
class VFPSCounter {
public:
    /// Starts counting afresh, from now.
    bool Init();

    /// Counts one frame. `updated` tells whether the rate was worked out anew.
    bool Tick(bool* updated = nullptr);

    float GetFPS() const { return m_fFPS; }

private:
    static constexpr float kInitialRate = 60.0f;

    std::uint32_t m_dwLastTime = 0;
    int m_nFrames = 0;
    float m_fFPS = kInitialRate;
};
