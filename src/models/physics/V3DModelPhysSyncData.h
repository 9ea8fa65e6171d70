#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXRBObjectDesc.h"
#include "models/physics/V3DPhysSyncRecords.h"

class V3DSkeleton;
class V3DSkinModel;

/// A rag doll: which rigid bodies stand for which bones, and the joints between them.
class V3DModelPhysSyncData {
public:
    enum class Error {
        None = 0,
        NoRootBone = 2,
        NoSuchBone = 3, ///< a joint's anchor or a claimed bone
        ClaimedTwice = 4,
        NoActorBone = 5, ///< an actor's main or second bone
        Unclaimed = 6,
        NoAnchorName = 7,
        SecondBoneNoChild = 8,
        NoSkinModel = 10,
    };

    /// A failure leaves it as it was.
    bool Load(const char* szPath);

    /// Finds the bones and builds the descriptor; data that is bound already does so only with `bForce`.
    /// Every bone must be claimed by exactly one actor.
    bool Bind(const V3DSkinModel* pSkinModel, bool bForce);
    bool IsBound() const { return m_bBound; }

    // Why the last Bind failed, and the name that was to blame.
    Error GetError() const { return m_eError; }
    const VString& GetErrorName() const { return m_strErrorName; }

    /// While it is disabled, skin models are left to their animation.
    void SetDisabled(bool bDisabled) { m_bDisabled = bDisabled; }
    bool IsDisabled() const { return m_bDisabled; }

    std::span<const V3DPhysSyncActor> GetActors() const { return m_content.m_aActors; }
    std::span<const V3DPhysSyncJoint> GetJoints() const { return m_content.m_aJoints; }

    // Of bound data.

    /// Has the complete actors and the joints that have an actor, each in their order.
    const VPhysXModelRBObjectDesc& GetPhysDesc() const { return m_physDesc; }
    int GetRootBone() const { return m_iRootBone; }
    int GetRootActor() const { return m_iRootActor; }

private:
    void BuildPhysDesc();
    bool BindBones(const V3DSkeleton& skeleton);
    bool BindAnchors(const V3DSkeleton& skeleton);
    bool ClaimSubBones(const V3DSkeleton& skeleton, int iActor, std::span<int> aClaims);
    bool BindLimb(const V3DSkeleton& skeleton, V3DPhysSyncBoneBind& bind);
    bool FindBone(const V3DSkeleton& skeleton, const VString& name, int& iBone, Error error);
    bool Fail(Error error, const VString& name = {});

    V3DPhysSyncContent m_content;
    VPhysXModelRBObjectDesc m_physDesc;
    int m_iRootBone = -1;
    int m_iRootActor = -1;
    bool m_bBound = false;
    bool m_bDisabled = false;
    Error m_eError = Error::None;
    VString m_strErrorName;
};
