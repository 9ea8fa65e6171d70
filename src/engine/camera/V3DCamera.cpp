/*
 * Adds the perspective lens to the base camera, which calls back MakeProjection and
 * UpdateViewFrustum whenever the projection is rebuilt.
 */
#include "engine/camera/V3DCamera.h"

#include <algorithm>

bool V3DCamera::Init(V3DDevice* pDevice, float fov, float zFront, float zBack, float ratio)
{
    // Set before the base's Init, which already builds the projection from them.
    m_fFOV = m_fTargetFOV = fov;
    m_fRatio = ratio;
    return V3DCameraBase::Init(pDevice, zFront, zBack);
}

bool V3DCamera::SetProjectionParam(float fov, float zFront, float zBack, float ratio)
{
    if (fov > 0)
        m_fFOV = m_fTargetFOV = fov;
    if (ratio > 0)
        m_fRatio = ratio;
    return SetZFrontAndBack(zFront, zBack);
}

bool V3DCamera::Active()
{
    constexpr float kFOVStep = 0.01f;

    if (IsMirrored()) {
        FollowMirrorSource();
    } else if (m_fFOV != m_fTargetFOV) {
        // The clamp lands exactly on the target: from 1.0 to 1.25 takes about 25 activations.
        m_fFOV = std::clamp(m_fTargetFOV, m_fFOV - kFOVStep, m_fFOV + kFOVStep);
        UpdateProjectionTM();
    }
    return V3DCameraBase::Active();
}

V3DMATRIX4 V3DCamera::MakeProjection() const
{
    return V3DPerspectiveMatrix(m_fFOV, m_fRatio, m_fZFront, m_fZBack);
}

void V3DCamera::UpdateViewFrustum(V3DFrustum& frustum) const
{
    const float vertical = m_fFOV / 2;
    const float horizontal = std::atan(std::tan(vertical) * m_fRatio);
    // The planes pass through the eye with normals pointing inwards. With a vertical half angle of
    // 45 degrees and a ratio of 2, the horizontal one is about 63.4.
    frustum.SetPlane(kLeft, {{std::cos(horizontal), 0, std::sin(horizontal)}, 0});
    frustum.SetPlane(kRight, {{-std::cos(horizontal), 0, std::sin(horizontal)}, 0});
    frustum.SetPlane(kTop, {{0, -std::cos(vertical), std::sin(vertical)}, 0});
    frustum.SetPlane(kBottom, {{0, std::cos(vertical), std::sin(vertical)}, 0});
}
