/*
 * Keeps a camera's position, axes, matrices and frustum planes in step. Changes of place or
 * direction end in UpdateViewTM and changes of the lens in UpdateProjectionTM; both then refresh
 * the combined matrix, its inverse and the world frustum, which the visibility tests and point
 * transforms read. Active hands the finished matrices to the device. A mirrored camera takes its
 * view from its source instead, through FollowMirrorSource.
 */
#include "engine/camera/V3DCameraBase.h"

#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/math/VScalar.h"
#include "sound/engine/VM3DSoundDevice.h"
#include "sound/engine/VMSoundEngine.h"

#include <algorithm>

namespace {

// In degrees. At 90 the direction would be parallel to the Y axis, and LookByAngles could get no
// right vector from their cross product.
constexpr float kSteepestPitch = 89;

} // namespace

V3DCameraBase::V3DCameraBase(V3DClassID classID) : V3DObject(classID)
{
    m_viewFrustum.Init(kPlaneCount);
    m_worldFrustum.Init(kPlaneCount);
}

bool V3DCameraBase::Init(V3DDevice* pDevice, float zFront, float zBack)
{
    m_pDevice = pDevice;
    m_fZFront = zFront;
    m_fZBack = zBack;
    m_vPos = g_vOrigin;
    m_matPostProjection = g_matIdentity;
    return UpdateProjectionTM() && SetDirAndUp(g_vAxisZ, g_vAxisY);
}

void V3DCameraBase::Release()
{
    if (m_pActiveIn)
        m_pActiveIn->SetActiveCamera(nullptr);
    m_pDevice = nullptr;
}

bool V3DCameraBase::Active()
{
    if (m_pDevice) {
        // A reflection reverses the winding of triangles, so the other side must be culled.
        m_pDevice->SetFaceCull(IsMirrored() ? gpu::Cull::Clockwise : gpu::Cull::CounterClockwise);
        m_pDevice->SetViewMatrix(m_matView);
        m_pDevice->SetProjectionMatrix(m_matProjection * m_matPostProjection);
    }
    return true;
}

void V3DCameraBase::SetPos(const V3DVECTOR3& position)
{
    m_vPos = position;
    UpdateViewTM();
}

bool V3DCameraBase::SetDirAndUp(const V3DVECTOR3& direction, const V3DVECTOR3& up)
{
    LookAlong(V3DNormalize(direction), V3DNormalize(up));
    // The reverse of LookByAngles, so that later yaw and pitch steps go on from here: looking
    // along +Z gives a yaw of -90 and a pitch of 0. The clamp keeps a rounding error just above 1
    // from making asin return NaN.
    m_fYaw = V3DRadToDeg(std::atan2(-m_vDir.z, m_vDir.x));
    m_fPitch = V3DRadToDeg(std::asin(std::clamp(m_vDir.y, -1.0f, 1.0f)));
    return true;
}

// Expects a unit direction that is not parallel to up. Up need only be roughly right, as it is
// rebuilt at right angles to the other two.
void V3DCameraBase::LookAlong(const V3DVECTOR3& direction, const V3DVECTOR3& up)
{
    m_vDir = direction;
    m_vRight = V3DNormalize(V3DCrossProduct(up, direction));
    m_vUp = V3DNormalize(V3DCrossProduct(direction, m_vRight));
    UpdateViewTM();
}

void V3DCameraBase::LookByAngles()
{
    const float yaw = V3DDegToRad(m_fYaw);
    const float pitch = V3DDegToRad(m_fPitch);
    // Up is the world's Y axis here, so any roll set through SetDirAndUp is lost at the next yaw
    // or pitch step.
    LookAlong({std::cos(pitch) * std::cos(yaw), std::sin(pitch), -std::cos(pitch) * std::sin(yaw)}, g_vAxisY);
}

bool V3DCameraBase::YawDelta(float degrees)
{
    m_fYaw += degrees;
    LookByAngles();
    return true;
}

bool V3DCameraBase::PitchDelta(float degrees)
{
    m_fPitch = std::clamp(m_fPitch + degrees, -kSteepestPitch, kSteepestPitch);
    LookByAngles();
    return true;
}

// The angle is in radians, unlike the degrees of YawDelta and PitchDelta, and the pitch limit does
// not apply.
bool V3DCameraBase::TurnAroundAxis(const V3DVECTOR3& point, const V3DVECTOR3& axis, float angle)
{
    const V3DMATRIX4 turn = V3DRotateAxis(point, axis, angle);
    m_vPos = m_vPos * turn;
    return SetDirAndUp(V3DMulVec3x3(m_vDir, turn), V3DMulVec3x3(m_vUp, turn));
}

bool V3DCameraBase::UpdateViewTM()
{
    m_matView = V3DViewMatrix(m_vPos, m_vDir, m_vUp);
    UpdateViewProjection();
    return true;
}

bool V3DCameraBase::UpdateProjectionTM()
{
    m_matProjection = MakeProjection();
    UpdateViewFrustum(m_viewFrustum);
    // A point p is inside where normal · p is at least the distance: z from m_fZFront up for the
    // near plane, and -z from -m_fZBack up, thus z up to m_fZBack, for the far one.
    m_viewFrustum.SetPlane(kNear, {g_vAxisZ, m_fZFront});
    m_viewFrustum.SetPlane(kFar, {-g_vAxisZ, -m_fZBack});
    UpdateViewProjection();
    return true;
}

bool V3DCameraBase::SetZFrontAndBack(float zFront, float zBack, bool update)
{
    // Zero or less keeps the old value. With update false the matrices and planes stay outdated
    // until UpdateProjectionTM runs.
    if (zFront > 0)
        m_fZFront = zFront;
    if (zBack > 0)
        m_fZBack = zBack;
    return !update || UpdateProjectionTM();
}

void V3DCameraBase::SetPostProjectionTM(const V3DMATRIX4& matrix)
{
    m_matPostProjection = matrix;
    UpdateViewProjection();
}

void V3DCameraBase::UpdateViewProjection()
{
    m_matViewProjection = m_matView * m_matProjection * m_matPostProjection;
    m_matInvViewProjection = m_matViewProjection.GetInverse();
    UpdateWorldFrustum();
}

void V3DCameraBase::UpdateWorldFrustum()
{
    for (int i = 0; i < kPlaneCount; ++i) {
        const V3DPLANE& plane = m_viewFrustum.GetPlane(i);
        const V3DVECTOR3 normal = V3DMulVec3x3Transposed(plane.vNormal, m_matView);
        // Moving the plane to world space shifts its distance by the camera's place along the
        // normal: a near plane at 1, seen from z = 10 along +Z, lies at 11.
        m_worldFrustum.SetPlane(i, {normal, plane.fDist + V3DDotProduct(normal, m_vPos)});
    }
}

void V3DCameraBase::SetMirror(const V3DCameraBase* pSource, const V3DVECTOR3& point, const V3DVECTOR3& normal)
{
    // Only the pointer is kept, so the source must outlive its use here; the view changes at the
    // next FollowMirrorSource.
    m_pMirrorSource = pSource;
    m_matMirror = V3DMirrorMatrix(point, normal);
}

void V3DCameraBase::FollowMirrorSource()
{
    m_matView = m_matMirror * m_pMirrorSource->m_matView;
    m_vDir = m_matView.GetCol(2);
    m_vUp = m_matView.GetCol(1);
    // Undoes the view's translation, which is the negated position turned into view space.
    m_vPos = V3DMulVec3x3Transposed(-m_matView.GetPosition(), m_matView);

    // The other way round than usual, because a reflection changes hands.
    m_vRight = V3DCrossProduct(m_vDir, m_vUp);
    for (const Plane side : {kLeft, kRight, kTop, kBottom})
        m_viewFrustum.SetPlane(side, m_pMirrorSource->m_viewFrustum.GetPlane(side));
    UpdateViewProjection();
}

bool V3DCameraBase::UpdateSoundListener()
{
    const VMSoundEngine* pSound = m_pDevice ? m_pDevice->GetV3DEngine()->GetSoundEngine() : nullptr;
    if (VM3DSoundDevice* pEars = pSound ? pSound->Get3DSoundDevice() : nullptr) {
        pEars->Listener().position = m_vPos;
        pEars->Listener().front = m_vDir;
        pEars->Listener().top = m_vUp;
        pEars->UpdateChanges();
    }
    return true;
}

bool V3DCameraBase::AABBInViewFrustum(const V3DVECTOR3& mins, const V3DVECTOR3& maxs) const
{
    // Only a box wholly outside is rejected; one that a plane cuts counts as visible.
    return m_worldFrustum.AABBInFrustum(mins, maxs) != V3DSide::Behind;
}

bool V3DCameraBase::SphereInViewFrustum(const V3DVECTOR3& center, float radius) const
{
    return m_worldFrustum.SphereInFrustum(center, radius) != V3DSide::Behind;
}

bool V3DCameraBase::Transform(const V3DVECTOR3& world, V3DVECTOR3& projected) const
{
    projected = world * m_matViewProjection;
    // True means the point is outside the view, for example at x = 1.2; projected is filled in
    // either way.
    return std::abs(projected.x) > 1 || std::abs(projected.y) > 1 || projected.z < 0 || projected.z > 1;
}

bool V3DCameraBase::InvTransform(const V3DVECTOR3& projected, V3DVECTOR3& world) const
{
    world = projected * m_matInvViewProjection;
    return true;
}
