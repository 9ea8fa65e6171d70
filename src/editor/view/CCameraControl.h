#pragma once

#include "foundation/math/V3DVector.h"

#include <functional>

class V3DCameraBase;

/// How the keyboard and the mouse move the preview's camera. Distances of the mouse are pixels.
class CCameraControl {
public:
    explicit CCameraControl(V3DCameraBase& camera) : m_camera(camera) {}

    /// One tick's way for the held keys, which are Qt's: W, S, A, D, and Q or Page Up, Z or Page Down.
    void Fly(const std::function<bool(int key)>& isHeld, float speed);

    void Orbit(const V3DVECTOR3& center, int dx, int dy);
    void Look(int dx, int dy);
    void Dolly(bool forward);

private:
    V3DCameraBase& m_camera;
};
