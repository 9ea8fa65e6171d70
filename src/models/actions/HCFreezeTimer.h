#pragma once

#include <cstdint>

/// Times a pause of a model, and tells once that it is over, so that the model can catch up.
class HCFreezeTimer {
public:
    enum class State { Idle, Running, JustEnded };

    void Start(int iDuration)
    {
        Reset();
        m_eState = State::Running;
        m_iDuration = iDuration;
    }

    State Tick(std::uint32_t dwDeltaTime)
    {
        if (m_eState != State::Running)
            return m_eState = State::Idle;
        m_iElapsed += dwDeltaTime;
        return m_eState = m_iElapsed >= m_iDuration ? State::JustEnded : State::Running;
    }

    void Reset() { *this = {}; }
    std::int64_t GetElapsed() const { return m_iElapsed; }

private:
    State m_eState = State::Idle;
    int m_iDuration = 0;
    std::int64_t m_iElapsed = 0;
};
