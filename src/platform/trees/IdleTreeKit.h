#pragma once

#include "platform/trees/TreeKit.h"

namespace trees {

/// The kit as the program has it: it keeps the camera and the time, and has no trees.
class IdleKit : public Kit {
public:
    void SetCamera(const Vector& position, const Vector& direction) override;
    void SetTime(float seconds) override { m_fTime = seconds; }

    const Vector& GetCameraPosition() const { return m_position; }
    const Vector& GetCameraDirection() const { return m_direction; }
    float GetTime() const { return m_fTime; }

private:
    Vector m_position{};
    Vector m_direction{};
    float m_fTime = 0;
};

} // namespace trees
