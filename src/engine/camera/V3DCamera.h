#pragma once

#include "engine/camera/V3DCameraBase.h"

/// The perspective camera. Its field of view is the vertical one, in radians; its ratio is width over height.
class V3DCamera : public V3DCameraBase {
public:
    V3DCamera() : V3DCameraBase(V3DClassID::Camera) {}

    bool Init(V3DDevice* pDevice, float fov, float zFront, float zBack, float ratio);

    /// A value of 0 or less stays as it is.
    bool SetProjectionParam(float fov, float zFront, float zBack, float ratio);

    /// The field of view follows by a small step each time the camera is made active.
    void SetTargetFOV(float fov) { m_fTargetFOV = fov; }
    float GetFOV() const { return m_fFOV; }
    float GetRatio() const { return m_fRatio; }

    bool Active() override;

private:
    V3DMATRIX4 MakeProjection() const override;
    void UpdateViewFrustum(V3DFrustum& frustum) const override;

    float m_fFOV = 1;
    float m_fTargetFOV = 1;
    float m_fRatio = 1;
};
