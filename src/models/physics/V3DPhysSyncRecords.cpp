/*
 * Lays out a physics sync file: the same Fields methods serve reading and writing, so the order of
 * their calls is the file's format. The version goes first, because later fields depend on it
 * through Since. The joints' actor indices go last, when the actors they point at exist.
 */
#include "models/physics/V3DPhysSyncRecords.h"

#include "VPhysXIntegration/base/VPhysXRecord.h"

namespace {

constexpr std::uint32_t kFirstVersionWithAnchor = 2;
constexpr std::uint32_t kFirstVersionWithSecondBone = 3;

} // namespace

void V3DPhysSyncBoneBind::Fields(Record& record)
{
    record.Value(m_strMainBone);
    if (record.Since(kFirstVersionWithSecondBone))
        record.Value(m_strSecondBone);
    record.Value(m_matrix);
    record.List({}, m_aSubBones,
                [&](V3DPhysSyncBone& bone) { record.Value(bone.m_strName, bone.m_matrix, bone.m_bAnimDriven); });
}

void V3DPhysSyncActor::Fields(VPhysXRecord& record)
{
    record.Value(m_strName);
    m_actorDesc.Fields(record);
    m_materialDesc.Fields(record);
    m_bind.Fields(record);
    m_aShapeDescs.Fields(record);
}

void V3DPhysSyncContent::Fields(VPhysXRecord& record)
{
    record.Value(m_dwVersion);
    record.SetVersion(m_dwVersion);
    const auto actorCount = static_cast<std::int64_t>(record.Count({}, m_aActors.size()));
    const auto jointCount = static_cast<std::int64_t>(record.Count({}, m_aJoints.size()));
    record.Value(m_strRootBone);

    record.Items(m_aActors, actorCount, [&](V3DPhysSyncActor& actor) { actor.Fields(record); });
    record.Items(m_aJoints, jointCount, [&](V3DPhysSyncJoint& joint) {
        record.Value(joint.m_strName);
        // A file too old to have this leaves the name empty, and Bind then fails with
        // NoAnchorName.
        if (record.Since(kFirstVersionWithAnchor))
            record.Value(joint.m_strAnchorBone);
    });
    m_aJointDescs.Fields(record);
    // BuildPhysDesc uses one index for both lists.
    record.Check(m_aJointDescs.size() == m_aJoints.size(), "joints and their descriptors differ in number");

    for (int iJoint = 0; iJoint < std::ssize(m_aJoints); ++iJoint) {
        record.Value(m_aJoints[iJoint].m_aActors);
        // Only when reading, since linking appends to the actors' joint lists and writing would
        // add duplicates.
        if (record.IsReading())
            LinkJoint(iJoint);
    }
}

// A side stays empty when there is no such actor, or when it would join an actor to itself.
void V3DPhysSyncContent::LinkJoint(int iJoint)
{
    std::array<int, 2>& aSides = m_aJoints[iJoint].m_aActors;
    // Sides {2, 2} become {2, -1}, so actor 2 lists the joint once; with five actors, {7, 1}
    // becomes {-1, 1}.
    if (aSides[1] == aSides[0])
        aSides[1] = V3DPhysSyncJoint::kNoActor;

    for (int& iActor : aSides) {
        if (iActor >= 0 && iActor < std::ssize(m_aActors))
            m_aActors[iActor].m_aJoints.push_back(iJoint);
        else
            iActor = V3DPhysSyncJoint::kNoActor;
    }
}
