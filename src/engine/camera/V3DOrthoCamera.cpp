/*
 * Hands the sides of a box to the base camera, which calls back for the projection matrix and the
 * side planes. Both callbacks read `m_sides`, so the sides are stored before the base is asked to
 * rebuild anything.
 */
#include "engine/camera/V3DOrthoCamera.h"

bool V3DOrthoCamera::Init(V3DDevice* pDevice, float left, float right, float bottom, float top, float zFront,
                          float zBack)
{
    m_sides = {left, right, bottom, top};
    return V3DCameraBase::Init(pDevice, zFront, zBack);
}

bool V3DOrthoCamera::SetProjectionParam(float left, float right, float bottom, float top, float zFront, float zBack)
{
    m_sides = {left, right, bottom, top};
    // Written straight to the fields, so a distance of 0 or less is taken too, where
    // `SetZFrontAndBack` keeps the old one.
    m_fZFront = zFront;
    m_fZBack = zBack;
    return UpdateProjectionTM();
}

V3DMATRIX4 V3DOrthoCamera::MakeProjection() const
{
    return V3DOrthoMatrix(m_sides.left, m_sides.right, m_sides.bottom, m_sides.top, m_fZFront, m_fZBack);
}

// Each plane is a normal pointing into the box and the distance along it, hence the double minus:
// with right = 5, x = 3 gives -3, which is above -5 and inside.
void V3DOrthoCamera::UpdateViewFrustum(V3DFrustum& frustum) const
{
    frustum.SetPlane(kLeft, {g_vAxisX, m_sides.left});
    frustum.SetPlane(kRight, {-g_vAxisX, -m_sides.right});
    frustum.SetPlane(kTop, {-g_vAxisY, -m_sides.top});
    frustum.SetPlane(kBottom, {g_vAxisY, m_sides.bottom});
}
