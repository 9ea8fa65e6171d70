#pragma once

#include "VPhysXIntegration/descriptors/VPhysXActorDesc.h"
#include "VPhysXIntegration/descriptors/VPhysXMaterialDesc.h"
#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"
#include "VPhysXIntegration/descriptors/shapes/VPhysXShapeDesc.h"
#include "foundation/math/V3DMatrix.h"
#include "foundation/text/VString.h"

// The content of a physics sync file. Indices of bones are -1 until the data is bound to a skeleton.

/// A bone that an actor claims.
struct V3DPhysSyncBone {
    VString m_strName;
    int m_iBone = -1;
    V3DMATRIX4 m_matrix = g_matIdentity;
    bool m_bAnimDriven = true; ///< in the mixed mode
};

/// Where an actor lies on the skeleton.
struct V3DPhysSyncBoneBind {
    VString m_strMainBone;
    int m_iMainBone = -1;
    VString m_strSecondBone; ///< a child of the main bone, at the other end of the limb; may be empty
    int m_iSecondBone = -1;
    V3DMATRIX4 m_matrix = g_matIdentity; ///< in the main bone's space
    std::vector<V3DPhysSyncBone> m_aSubBones;

    void Fields(Record& record);
};

/// One rigid body.
struct V3DPhysSyncActor {
    VString m_strName;
    VPhysXActorDesc m_actorDesc;
    VPhysXMaterialDesc m_materialDesc;
    VPhysXShapeDescArray m_aShapeDescs;
    V3DPhysSyncBoneBind m_bind;
    std::vector<int> m_aJoints; ///< those that it takes part in

    /// Whether it becomes part of the physics object.
    bool IsComplete() const { return !m_aShapeDescs.empty() && !m_bind.m_strMainBone.IsEmpty(); }
    void Fields(VPhysXRecord& record);
};

struct V3DPhysSyncJoint {
    static constexpr int kNoActor = -1;

    VString m_strName;
    std::array<int, 2> m_aActors{kNoActor, kNoActor};
    VString m_strAnchorBone;
    int m_iAnchorBone = -1;

    /// Whether it becomes part of the physics object.
    bool HasActor() const { return m_aActors[0] != kNoActor || m_aActors[1] != kNoActor; }
};

struct V3DPhysSyncContent {
    static constexpr std::uint32_t kVersion = 3;

    std::uint32_t m_dwVersion = kVersion;
    VString m_strRootBone;
    std::vector<V3DPhysSyncActor> m_aActors;
    std::vector<V3DPhysSyncJoint> m_aJoints;
    VPhysXJointDescArray m_aJointDescs; ///< one for each joint

    void Fields(VPhysXRecord& record);

private:
    void LinkJoint(int iJoint);
};
