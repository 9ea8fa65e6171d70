#pragma once

/// Turns elapsed time into the whole volume steps of a fade, and carries the fraction on to the next tick.
class VMFadeStepper {
public:
    explicit VMFadeStepper(float stepsPerSecond = 0) : m_fStepsPerSecond(stepsPerSecond) {}

    int Advance(int elapsedMs);

private:
    float m_fStepsPerSecond;
    float m_fRemainder = 0;
};
