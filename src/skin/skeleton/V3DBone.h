#pragma once

#include "engine/base/V3DObject.h"
#include "foundation/math/V3DMatrix.h"
#include "skin/skeleton/V3DPoseMixer.h"
#include "skin/skeleton/V3DPoseTransition.h"

#include <memory>

class V3DAnimJoint;
class V3DBoneController;
class V3DJoint;
class V3DSkeleton;
class VFile;

/// One node of a skeleton. Each frame it mixes the poses that it was given, eases, scales, and makes the matrices that
/// meshes, hooks and hangers read. Its links are indexes into the skeleton; one that is out of range means "none".
class V3DBone : public V3DObject {
public:
    /// What the older scaling scheme does to the children.
    enum class ScaleType { None, Inherited, OffsetsOnly, NotInherited };

    V3DBone() : V3DObject(V3DClassID::Bone) {}

    bool Init(V3DSkeleton* pSkeleton);
    bool Load(VFile* pFile);

    /// The bone as it was loaded: without scales, controller and transition.
    std::unique_ptr<V3DBone> Duplicate(V3DSkeleton* pNewSkeleton) const;

    void SetName(const char* szName) override;
    std::uint32_t GetNameID() const { return m_uNameID; }

    // Animation

    void AddBlendState(const V3DQUATERNION& q, const V3DVECTOR3& vPos, float fWeight, V3DBlendMode mode)
    {
        m_mixer.Add({vPos, q}, fWeight, mode);
    }
    void BeginTransition(int iTimeMs);

    /// Of V3DPoseTransition::kPosX and the like.
    int GetTransitionMask() const { return m_transition.GetMask(); }
    void SetTransitionMask(int iMask) { m_transition.SetMask(iMask); }

    /// The parent has been updated before.
    bool Update(int iDeltaTime);

    /// The part of Update that leads to the up-to-root matrix, without additive poses, easing, controller and scale.
    void UpdatePlainPose();

    /// Puts the bone there, relative to its parent, until the animation gives it another pose.
    void SetBindRelativeTM(const V3DMATRIX4& mat);

    /// Off while physics drives the bone.
    void SetAnimDriven(bool bAnimDriven);
    bool IsAnimDriven() const { return m_bAnimDriven; }

    /// Not owned.
    void SetBoneController(V3DBoneController* pController) { m_pController = pController; }
    V3DBoneController* GetBoneController() const { return m_pController; }

    // The older scaling scheme: a factor for each axis.

    void SetScaleType(ScaleType type) { m_eScaleType = type; }
    void SetScaleFactor(const V3DVECTOR3& vFactor) { m_vScaleFactor = vFactor; }
    ScaleType GetScaleType() const { return m_eScaleType; }
    const V3DVECTOR3& GetScaleFactor() const { return m_vScaleFactor; }
    const V3DVECTOR3& GetAxisScaleLengths() const { return m_vAxisLengths; }

    // The newer scheme ("new_bone_scale"): length and thickness of the limb from the parent, and a uniform factor that
    // everything below inherits.

    static bool UsesLimbScale();

    /// A factor of 0 stays as it is. A root has no limb, and ignores the call.
    void SetLocalScale(float fLenFactor, float fThickFactor);
    void SetWholeScale(float fFactor);
    void UpdateLocalScale();
    void UpdateWholeScale();
    static V3DMATRIX4 CalcScaleMatrix(const V3DVECTOR3& vLimb, float fLenFactor, float fThickFactor);

    float GetLenFactor() const { return m_fLenFactor; }
    float GetThickFactor() const { return m_fThickFactor; }
    float GetWholeFactor() const { return m_fWholeFactor; }
    float GetAccumulatedScale() const { return m_fAccumulatedScale; }
    const V3DMATRIX4& GetWholeScaleTM() const { return m_matWholeScale; }

    // Links

    V3DSkeleton* GetSkeleton() const { return m_pSkeleton; }
    int GetParent() const { return m_iParent; }
    V3DBone* GetParentPtr() const;
    const std::vector<int>& GetChildren() const { return m_aChildren; }
    int GetChildNum() const { return static_cast<int>(m_aChildren.size()); }
    V3DBone* GetChildPtr(int i) const;
    V3DJoint* GetFirstJoint() const;
    V3DAnimJoint* GetAnimJoint() const;

    // Matrices

    /// From the model's bind pose into the bone's space.
    const V3DMATRIX4& GetBoneInitTM() const { return m_matInit; }
    const V3DMATRIX4& GetBindRelativeTM() const { return m_matBindRelative; }
    const V3DMATRIX4& GetRelativeTM() const { return m_matRelative; }
    const V3DQUATERNION& GetRelativeRotation() const { return m_qRelative; }

    /// The relative matrix with the controller's, and the older scheme's scale.
    const V3DMATRIX4& GetLocalTM() const { return m_matLocal; }

    /// In skeleton space.
    const V3DMATRIX4& GetUpToRootTM() const { return m_matUpToRoot; }
    const V3DMATRIX4& GetAbsoluteTM() const { return m_matAbsolute; }
    const V3DMATRIX4& GetNoScaleAbsTM() const { return m_matNoScaleAbsolute; }

    bool IsMirrored() const { return (m_uFlags & kMirrorFlag) != 0; }

    /// Puts the bone's mirror on a matrix, or takes it off again.
    V3DMATRIX4 Mirror(V3DMATRIX4 mat) const;

    /// Lowers a world matrix by the skeleton's foot offset, unless physics drives the bone.
    V3DMATRIX4 Ground(V3DMATRIX4 mat) const;

private:
    static constexpr std::uint8_t kMirrorFlag = 2;

    void TakeAbsolutePose(const V3DPose& pose);
    void TakeRelativePose(V3DPose pose);
    void ApplyController(int iDeltaTime);
    void PlaceWithLimbScale();
    void PlaceWithAxisScale();
    void SplitAxisScale();
    void SetLocalScaleTM(const V3DMATRIX4& mat);
    void UpdateWholeScaleTM();

    V3DSkeleton* m_pSkeleton = nullptr;
    V3DBoneController* m_pController = nullptr;
    std::uint32_t m_uNameID = 0;
    int m_iParent = -1;
    int m_iFirstJoint = -1;
    std::vector<int> m_aChildren;
    std::uint8_t m_uFlags = 0;
    bool m_bAnimDriven = true;

    V3DPoseMixer m_mixer;
    V3DPoseTransition m_transition;

    V3DMATRIX4 m_matInit = g_matIdentity;
    V3DMATRIX4 m_matBindRelative = g_matIdentity;
    V3DMATRIX4 m_matRelative = g_matIdentity;
    V3DQUATERNION m_qRelative; ///< without the mirror
    V3DMATRIX4 m_matLocal = g_matIdentity;
    V3DMATRIX4 m_matUpToRoot = g_matIdentity;
    V3DMATRIX4 m_matAbsolute = g_matIdentity;
    V3DMATRIX4 m_matNoScaleAbsolute = g_matIdentity;

    ScaleType m_eScaleType = ScaleType::None;
    V3DVECTOR3 m_vScaleFactor{1.0f};
    V3DVECTOR3 m_vAxisLengths{1.0f};
    V3DMATRIX4 m_matBeforeOwnScale = g_matIdentity;

    float m_fLenFactor = 1;
    float m_fThickFactor = 1;
    float m_fWholeFactor = 1;
    float m_fAccumulatedScale = 1;
    V3DMATRIX4 m_matLocalScale = g_matIdentity;
    V3DMATRIX4 m_matWholeScale = g_matIdentity;
};
