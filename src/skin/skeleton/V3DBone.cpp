/*
 * Turns the poses mixed for a bone into its relative, local, up-to-root and absolute matrices,
 * with one of two scaling schemes applied on the way. Update either takes an absolute pose as it
 * stands, or blends, eases, runs the controller and places the bone under its parent. Placing
 * reads the parent's matrices, so a parent must be updated before its children. The limb scheme's
 * scale matrices are built when a factor is set, not in each frame. Parent, children and joints
 * are looked up through the skeleton, so Init must come before any of this.
 */
#include "skin/skeleton/V3DBone.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/math/V3DRotation.h"
#include "foundation/record/Record.h"
#include "foundation/text/VStringFunctions.h"
#include "skin/skeleton/V3DAnimJoint.h"
#include "skin/skeleton/V3DBoneController.h"
#include "skin/skeleton/V3DSkeleton.h"

namespace {

constexpr int kAxisCount = 3;

} // namespace

bool V3DBone::Init(V3DSkeleton* pSkeleton)
{
    m_pSkeleton = pSkeleton;
    return true;
}

bool V3DBone::Load(VFile* pFile)
{
    BinaryReader record(*pFile);
    VString strName;
    if (!record.Read(strName))
        return V3DFail("V3DBone::Load, Failed to load bone name!");

    std::uint32_t uFlags = 0;
    std::int32_t iChildNum = 0;
    record.Read(uFlags, m_iParent, m_iFirstJoint, iChildNum, m_matBindRelative, m_matInit);
    if (!record.Items(m_aChildren, iChildNum))
        return V3DFail("V3DBone::Load, Failed to load bone data!");

    SetName(strName);
    m_uFlags = static_cast<std::uint8_t>(uFlags);
    // Comes after the flags, because the mirror flag decides how the rotation is taken from the
    // matrix.
    SetBindRelativeTM(m_matBindRelative);
    return true;
}

// Parent, children and joint are copied as indexes, so the new skeleton must hold its bones and
// joints in the same order.
std::unique_ptr<V3DBone> V3DBone::Duplicate(V3DSkeleton* pNewSkeleton) const
{
    auto pBone = std::make_unique<V3DBone>();
    pBone->Init(pNewSkeleton);
    pBone->SetName(GetName());
    pBone->m_uFlags = m_uFlags;
    pBone->m_iParent = m_iParent;
    pBone->m_iFirstJoint = m_iFirstJoint;
    pBone->m_aChildren = m_aChildren;
    pBone->m_matInit = m_matInit;
    pBone->m_matBindRelative = m_matBindRelative;
    pBone->SetBindRelativeTM(m_matBindRelative);
    return pBone;
}

void V3DBone::SetName(const char* szName)
{
    V3DObject::SetName(szName);
    m_uNameID = VStrCRC32(GetName());
}

// Sets the current pose only; the stored bind matrix stays as it is. The quaternion is taken with
// the mirror off, since a rotation cannot hold a reflection.
void V3DBone::SetBindRelativeTM(const V3DMATRIX4& mat)
{
    m_matRelative = mat;
    m_qRelative = MatrixToQuat(Mirror(mat));
}

void V3DBone::SetAnimDriven(bool bAnimDriven)
{
    if (bAnimDriven == m_bAnimDriven)
        return;
    m_bAnimDriven = bAnimDriven;
    if (!bAnimDriven || !GetParentPtr())
        return;

    // Physics may have pulled the limb longer.
    V3DVECTOR3 vLimb = m_matRelative.GetPosition();
    vLimb.Normalize();
    // Keeps the direction and restores the bind length: a limb of 10 that was pulled to 12 is 10
    // again.
    m_matRelative.SetPosition(vLimb * m_matBindRelative.GetPosition().Magnitude());
    m_qRelative = MatrixToQuat(m_matRelative);
}

void V3DBone::BeginTransition(int iTimeMs)
{
    m_transition.Begin({m_matRelative.GetPosition(), MatrixToQuat(Mirror(m_matRelative))}, iTimeMs);
}

bool V3DBone::Update(int iDeltaTime)
{
    // An absolute pose wins over everything else mixed for this update, and skips easing,
    // controller and scaling.
    if (const V3DPose* pAbsolute = m_mixer.GetAbsolute()) {
        TakeAbsolutePose(*pAbsolute);
        m_mixer.Clear();
        return true;
    }

    // With nothing to blend, the relative matrix stays as it was, and additive poses are dropped.
    // Additives come before the easing, so the transition works on the complete pose.
    if (std::optional<V3DPose> pose = m_mixer.Blend()) {
        m_mixer.ApplyAdditive(*pose);
        TakeRelativePose(m_transition.Advance(*pose, iDeltaTime));
    }
    m_mixer.Clear();

    ApplyController(iDeltaTime);
    if (UsesLimbScale())
        PlaceWithLimbScale();
    else
        PlaceWithAxisScale();
    return true;
}

void V3DBone::UpdatePlainPose()
{
    if (const std::optional<V3DPose> pose = m_mixer.Blend())
        TakeRelativePose(*pose);
    // The poses are used up here, so an Update that follows sees only those added after this call.
    m_mixer.Clear();

    const V3DBone* pParent = GetParentPtr();
    m_matLocal = m_matRelative;
    m_matUpToRoot = pParent ? m_matLocal * pParent->m_matUpToRoot : m_matLocal;
}

void V3DBone::TakeAbsolutePose(const V3DPose& pose)
{
    m_matUpToRoot = QuatToMatrix(pose.qRotation, pose.vPos);
    m_matAbsolute = m_matUpToRoot * m_pSkeleton->GetAbsoluteTM();
    m_matAbsolute._42 -= m_pSkeleton->GetFootOffset();
    m_matNoScaleAbsolute = m_matAbsolute;

    const V3DBone* pParent = GetParentPtr();
    // Solves up-to-root = relative * parent's up-to-root for the relative matrix. With offsets
    // alone, a bone at 5 under a parent at 3 gets 2.
    m_matRelative = pParent ? m_matUpToRoot * pParent->m_matUpToRoot.GetInverse() : m_matUpToRoot;
    m_matLocal = m_matRelative;
    m_qRelative = MatrixToQuat(m_matRelative);
}

void V3DBone::TakeRelativePose(V3DPose pose)
{
    pose.qRotation.Normalize();
    m_qRelative = pose.qRotation;
    m_matRelative = Mirror(QuatToMatrix(pose.qRotation, pose.vPos));
}

void V3DBone::ApplyController(int iDeltaTime)
{
    // Starts from the relative matrix each time, so that the controller's part does not pile up
    // from frame to frame.
    m_matLocal = m_matRelative;
    if (!m_pController)
        return;
    V3DMATRIX4 matController = g_matIdentity;
    m_pController->Update(iDeltaTime, this, &matController);
    m_matLocal *= matController;
}

// Here scale only stretches the offset: 10 under a parent with an accumulated scale of 1.5, with a
// length factor of 2, becomes 30. The bone's own scale matrix enters m_matAbsolute alone, so
// children do not get it through the up-to-root matrix.
void V3DBone::PlaceWithLimbScale()
{
    if (const V3DBone* pParent = GetParentPtr()) {
        if (m_bAnimDriven)
            m_matLocal.SetPosition(m_matLocal.GetPosition() * (pParent->m_fAccumulatedScale * m_fLenFactor));
        m_matUpToRoot = m_matLocal * pParent->m_matUpToRoot;
    } else {
        m_matUpToRoot = m_matLocal;
    }
    m_matNoScaleAbsolute = Ground(m_matUpToRoot * m_pSkeleton->GetAbsoluteTM());
    m_matAbsolute = m_matWholeScale * m_matNoScaleAbsolute;
}

void V3DBone::PlaceWithAxisScale()
{
    if (const V3DBone* pParent = GetParentPtr()) {
        const ScaleType type = pParent->m_eScaleType;
        if (type == ScaleType::OffsetsOnly)
            m_matLocal.SetPosition(V3DVecScale(m_matLocal.GetPosition(), pParent->m_vScaleFactor));
        // Both types pass over the parent's scale matrix. Under a parent factor of (2, 1, 1), an
        // offset of (3, 4, 0) becomes (6, 4, 0) for OffsetsOnly and stays unchanged for
        // NotInherited. The parent stored the matrix used here in its own update.
        const bool bSkipsScale = type == ScaleType::OffsetsOnly || type == ScaleType::NotInherited;
        m_matUpToRoot = m_matLocal * (bSkipsScale ? pParent->m_matBeforeOwnScale : pParent->m_matUpToRoot);
    } else {
        m_matUpToRoot = m_matLocal;
    }

    if (m_eScaleType != ScaleType::None) {
        const V3DMATRIX4 matScale = V3DScaling(m_vScaleFactor);
        // Saved before the scale goes on, for children that must not inherit it.
        m_matBeforeOwnScale = m_matUpToRoot;
        m_matUpToRoot = matScale * m_matUpToRoot;
        m_matLocal = matScale * m_matLocal;
    }
    m_matAbsolute = Ground(m_matUpToRoot * m_pSkeleton->GetAbsoluteTM());
    SplitAxisScale();
}

void V3DBone::SplitAxisScale()
{
    V3DVECTOR3 aAxes[kAxisCount];
    for (int i = 0; i < kAxisCount; ++i) {
        aAxes[i] = m_matAbsolute.GetRow(i);
        // Normalize returns the former length, which is the scale along that axis: a row of (0, 2,
        // 0) gives 2 and leaves (0, 1, 0).
        m_vAxisLengths[i] = aAxes[i].Normalize();
    }
    m_matNoScaleAbsolute.SetFromAxes(m_matAbsolute.GetPosition(), aAxes[0], aAxes[1], aAxes[2]);
}

V3DMATRIX4 V3DBone::Mirror(V3DMATRIX4 mat) const
{
    if (IsMirrored())
        mat.SetRow(V3DMATRIX4::kRightRow, -mat.GetRow(V3DMATRIX4::kRightRow));
    return mat;
}

V3DMATRIX4 V3DBone::Ground(V3DMATRIX4 mat) const
{
    if (m_bAnimDriven)
        mat._42 -= m_pSkeleton->GetFootOffset();
    return mat;
}

V3DMATRIX4 V3DBone::CalcScaleMatrix(const V3DVECTOR3& vLimb, float fLenFactor, float fThickFactor)
{
    V3DVECTOR3 vAlong = vLimb;
    // The formula below needs a unit vector. A limb without length has no direction, and gives the
    // identity.
    if ((fLenFactor == 1 && fThickFactor == 1) || vAlong.Normalize() == 0)
        return g_matIdentity;

    // Both directions across the limb get the same factor, so there is no need to choose them: thicken everything,
    // and take that back along the limb.
    const auto scaleAxis = [&](const V3DVECTOR3& vAxis) {
        // For a limb along x with length factor 2 and thickness factor 3, the x axis gets 3 + 1 *
        // (2 - 3) = 2, and the y axis keeps 3.
        return vAxis * fThickFactor + vAlong * (V3DDotProduct(vAxis, vAlong) * (fLenFactor - fThickFactor));
    };
    return V3DMatrixFromAxes(g_vOrigin, scaleAxis(g_vAxisX), scaleAxis(g_vAxisY), scaleAxis(g_vAxisZ));
}

void V3DBone::SetLocalScale(float fLenFactor, float fThickFactor)
{
    V3DBone* pParent = GetParentPtr();
    if (!pParent)
        return;
    if (fLenFactor != 0)
        m_fLenFactor = fLenFactor;
    if (fThickFactor != 0)
        m_fThickFactor = fThickFactor;
    // The factors are kept in this bone, but the limb starts at the parent, so it is the parent's
    // matrix that stretches.
    pParent->UpdateLocalScale();

    // A leaf has no limb of its own, so it thickens about the one that leads to it.
    if (m_aChildren.empty() && fThickFactor != 0) {
        // The bind offset is in the parent's axes; the transposed rotation turns it into the
        // bone's own.
        const V3DVECTOR3 vLimb = V3DMulVec3x3Transposed(m_matBindRelative.GetPosition(), m_matBindRelative);
        SetLocalScaleTM(CalcScaleMatrix(vLimb, 1, m_fThickFactor));
    }
}

void V3DBone::UpdateLocalScale()
{
    V3DMATRIX4 mat = g_matIdentity;
    for (const int iChild : m_aChildren) {
        // Uses the bind offsets and not the animated ones, so the matrix does not follow the
        // animation.
        if (const V3DBone* pChild = m_pSkeleton->GetBone(iChild))
            mat *=
                CalcScaleMatrix(pChild->m_matBindRelative.GetPosition(), pChild->m_fLenFactor, pChild->m_fThickFactor);
    }
    SetLocalScaleTM(mat);
}

void V3DBone::SetLocalScaleTM(const V3DMATRIX4& mat)
{
    m_matLocalScale = mat;
    UpdateWholeScaleTM();
    m_pSkeleton->RefreshHooksOfBone(this);
}

void V3DBone::SetWholeScale(float fFactor)
{
    if (fFactor == m_fWholeFactor)
        return;
    m_fWholeFactor = fFactor;
    UpdateWholeScale();
    // The factor reaches everything below this bone, so hooks on other bones change too.
    m_pSkeleton->RefreshAllHooks();
}

void V3DBone::UpdateWholeScale()
{
    // No recursion: a file decides how deep the tree is.
    std::vector<V3DBone*> aPending{this};
    while (!aPending.empty()) {
        V3DBone& bone = *aPending.back();
        aPending.pop_back();

        const V3DBone* pParent = bone.GetParentPtr();
        const float fInherited = pParent ? pParent->m_fAccumulatedScale : m_pSkeleton->GetRootScale();
        // A child is pushed only after its parent is done, so the inherited value is ready: a root
        // scale of 1 and factors of 2 and then 1.5 give 3.
        bone.m_fAccumulatedScale = fInherited * bone.m_fWholeFactor;
        bone.UpdateWholeScaleTM();
        for (const int iChild : bone.m_aChildren) {
            if (V3DBone* pChild = m_pSkeleton->GetBone(iChild))
                aPending.push_back(pChild);
        }
    }
}

void V3DBone::UpdateWholeScaleTM()
{
    const float fScale = m_fAccumulatedScale;
    m_matWholeScale = V3DScaleAlongAxes(m_matLocalScale, fScale, fScale, fScale);
}

V3DBone* V3DBone::GetParentPtr() const
{
    return m_pSkeleton->GetBone(m_iParent);
}

V3DBone* V3DBone::GetChildPtr(int i) const
{
    // `i` counts within this bone's children; the list holds the indexes into the skeleton.
    return i >= 0 && i < GetChildNum() ? m_pSkeleton->GetBone(m_aChildren[i]) : nullptr;
}

V3DJoint* V3DBone::GetFirstJoint() const
{
    return m_pSkeleton->GetJoint(m_iFirstJoint);
}

V3DAnimJoint* V3DBone::GetAnimJoint() const
{
    V3DJoint* pJoint = GetFirstJoint();
    // Ends at null when the chain has no such joint, and the cast passes the null on.
    while (pJoint && pJoint->GetClassID() != V3DClassID::AnimJoint)
        pJoint = pJoint->GetNextJoint();
    return static_cast<V3DAnimJoint*>(pJoint);
}

bool V3DBone::UsesLimbScale()
{
    // Update asks this each time, so a change of the setting takes effect at the next one. Without
    // a configuration the older scheme applies.
    return g_pV3DConfig && g_pV3DConfig->m_bNewBoneScale;
}
