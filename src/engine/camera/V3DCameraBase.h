#pragma once

#include "engine/base/V3DObject.h"
#include "engine/math/V3DFrustum.h"
#include "foundation/math/V3DAABB.h"
#include "foundation/math/V3DMatrix.h"

class V3DDevice;
class V3DEngine;
class VM3DSoundDevice;

/// The eye of a view: where it stands and looks, its matrices, and its frustum. Every change brings them all up to
/// date at once.
class V3DCameraBase : public V3DObject {
public:
    /// The order of the planes in both frustums.
    enum Plane { kLeft, kRight, kTop, kBottom, kNear, kFar, kPlaneCount };

    V3DCameraBase(const V3DCameraBase&) = delete;
    V3DCameraBase& operator=(const V3DCameraBase&) = delete;
    ~V3DCameraBase() override { Release(); }

    /// Lets go of the device.
    void Release();

    /// Puts the camera's matrices and its cull mode on the device.
    virtual bool Active();

    void SetPos(const V3DVECTOR3& position);
    void Move(const V3DVECTOR3& offset) { SetPos(m_vPos + offset); }
    bool SetDirAndUp(const V3DVECTOR3& direction, const V3DVECTOR3& up);

    // In degrees. The pitch stays within 89 of the horizon.
    bool YawDelta(float degrees);
    bool PitchDelta(float degrees);

    /// The angle is in radians.
    bool TurnAroundAxis(const V3DVECTOR3& point, const V3DVECTOR3& axis, float angle);
    bool UpdateViewTM();
    bool UpdateProjectionTM();

    /// A distance of 0 or less stays as it is.
    bool SetZFrontAndBack(float zFront, float zBack, bool update = true);
    void SetPostProjectionTM(const V3DMATRIX4& matrix);

    /// From now on the camera shows the source's view in a mirror. The source outlives it.
    void SetMirror(const V3DCameraBase* pSource, const V3DVECTOR3& point, const V3DVECTOR3& normal);
    bool IsMirrored() const { return m_pMirrorSource != nullptr; }
    const V3DCameraBase* GetMirrorSource() const { return m_pMirrorSource; }
    const V3DMATRIX4& GetMirrorTM() const { return m_matMirror; }

    /// Moves the engine's sound listener here.
    bool UpdateSoundListener();
    void SetSoundDevice(VM3DSoundDevice* pSoundDevice) { m_pSoundDevice = pSoundDevice; }
    VM3DSoundDevice* GetSoundDevice() const { return m_pSoundDevice; }

    // False only for what lies wholly outside.
    bool AABBInViewFrustum(const V3DVECTOR3& mins, const V3DVECTOR3& maxs) const;
    bool AABBInViewFrustum(const V3DAABB& box) const { return AABBInViewFrustum(box.Mins, box.Maxs); }
    bool SphereInViewFrustum(const V3DVECTOR3& center, float radius) const;
    bool PointInViewFrustum(const V3DVECTOR3& point) const { return SphereInViewFrustum(point, 0); }

    /// True when the point is *clipped*.
    bool Transform(const V3DVECTOR3& world, V3DVECTOR3& projected) const;
    bool InvTransform(const V3DVECTOR3& projected, V3DVECTOR3& world) const;

    /// Of a mirror camera, the position of the real camera behind it.
    const V3DVECTOR3& GetPos() const { return IsMirrored() ? m_pMirrorSource->GetPos() : m_vPos; }
    const V3DVECTOR3& GetOwnPos() const { return m_vPos; }
    const V3DVECTOR3& GetDir() const { return m_vDir; }
    const V3DVECTOR3& GetUp() const { return m_vUp; }
    const V3DVECTOR3& GetRight() const { return m_vRight; }
    V3DVECTOR3 GetLeft() const { return -m_vRight; }
    V3DVECTOR3 GetDirH() const { return V3DNormalize({m_vDir.x, 0, m_vDir.z}); }
    V3DVECTOR3 GetLeftH() const { return V3DNormalize({-m_vRight.x, 0, -m_vRight.z}); }
    float GetYaw() const { return m_fYaw; }
    float GetPitch() const { return m_fPitch; }
    float GetZFront() const { return m_fZFront; }
    float GetZBack() const { return m_fZBack; }

    const V3DMATRIX4& GetViewTM() const { return m_matView; }
    const V3DMATRIX4& GetProjectionTM() const { return m_matProjection; }
    const V3DMATRIX4& GetPostProjectionTM() const { return m_matPostProjection; }
    V3DMATRIX4 GetInvProjectionTM() const { return m_matProjection.GetInverse(); }

    /// View x projection x post-projection.
    const V3DMATRIX4& GetVPTM() const { return m_matViewProjection; }
    const V3DMATRIX4& GetInvVPTM() const { return m_matInvViewProjection; }
    const V3DFrustum& GetViewFrustum() const { return m_viewFrustum; }
    const V3DFrustum& GetWorldFrustum() const { return m_worldFrustum; }

protected:
    explicit V3DCameraBase(V3DClassID classID);

    /// At the origin, looking along z. The subclass has set what its projection needs.
    bool Init(V3DDevice* pDevice, float zFront, float zBack);

    /// Takes the view from the mirror's source.
    void FollowMirrorSource();

    float m_fZFront = 0;
    float m_fZBack = 0;

private:
    friend class V3DEngine;

    virtual V3DMATRIX4 MakeProjection() const = 0;

    /// Sets the four side planes, in camera space.
    virtual void UpdateViewFrustum(V3DFrustum& frustum) const = 0;

    void LookAlong(const V3DVECTOR3& direction, const V3DVECTOR3& up);
    void LookByAngles();
    void UpdateViewProjection();
    void UpdateWorldFrustum();

    V3DDevice* m_pDevice = nullptr;
    V3DEngine* m_pActiveIn = nullptr; ///< while it is that engine's active camera
    VM3DSoundDevice* m_pSoundDevice = nullptr;

    V3DVECTOR3 m_vPos;
    V3DVECTOR3 m_vDir = g_vAxisZ;
    V3DVECTOR3 m_vUp = g_vAxisY;
    V3DVECTOR3 m_vRight = g_vAxisX;
    float m_fYaw = 0;
    float m_fPitch = 0;

    V3DMATRIX4 m_matView = g_matIdentity;
    V3DMATRIX4 m_matProjection = g_matIdentity;
    V3DMATRIX4 m_matPostProjection = g_matIdentity;
    V3DMATRIX4 m_matViewProjection = g_matIdentity;
    V3DMATRIX4 m_matInvViewProjection = g_matIdentity;
    V3DFrustum m_viewFrustum;
    V3DFrustum m_worldFrustum;

    const V3DCameraBase* m_pMirrorSource = nullptr;
    V3DMATRIX4 m_matMirror = g_matIdentity;
};
