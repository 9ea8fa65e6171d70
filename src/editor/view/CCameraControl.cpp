/*
 * Translates held keys and mouse input into steps of the one camera it refers to, holding no state
 * besides, so a caller can build it afresh for each event.
 */
#include "editor/view/CCameraControl.h"

#include "engine/camera/V3DCameraBase.h"
#include "foundation/math/VScalar.h"

#include <Qt>

namespace {

constexpr float kDegreesPerPixel = 0.3f;
constexpr float kWheelStep = 0.15f;

/// Of two opposite keys the first wins.
float Axis(bool first, bool second)
{
    return first ? 1.0f : second ? -1.0f : 0.0f;
}

} // namespace

void CCameraControl::Fly(const std::function<bool(int key)>& isHeld, float speed)
{
    const V3DVECTOR3 way =
        m_camera.GetLeft() * Axis(isHeld(Qt::Key_A), isHeld(Qt::Key_D))
        + m_camera.GetDir() * Axis(isHeld(Qt::Key_W), isHeld(Qt::Key_S))
        + m_camera.GetUp()
              * Axis(isHeld(Qt::Key_Q) || isHeld(Qt::Key_PageUp), isHeld(Qt::Key_Z) || isHeld(Qt::Key_PageDown));
    if (way != g_vOrigin)
        m_camera.Move(way * speed);
}

void CCameraControl::Orbit(const V3DVECTOR3& center, int dx, int dy)
{
    m_camera.TurnAroundAxis(center, g_vAxisY, V3DDegToRad(dx * kDegreesPerPixel));
    // GetRight is read after the first turn, so the tilt uses the axis as already swung.
    m_camera.TurnAroundAxis(center, m_camera.GetRight(), V3DDegToRad(dy * kDegreesPerPixel));
}

void CCameraControl::Look(int dx, int dy)
{
    m_camera.YawDelta(dx * kDegreesPerPixel);
    // Pixels count downwards but pitch counts upwards, so dragging 10 pixels down lowers the pitch
    // by 3 degrees.
    m_camera.PitchDelta(-dy * kDegreesPerPixel);
}

void CCameraControl::Dolly(bool forward)
{
    m_camera.Move(m_camera.GetDir() * (forward ? kWheelStep : -kWheelStep));
}
