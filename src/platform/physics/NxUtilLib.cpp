/*
 * Converts a joint's world-space anchor and axis into the local frame of each of its actors.
 */
#include "platform/physics/NxUtilLib.h"

#include "platform/physics/desc/NxJointDesc.h"
#include "platform/physics/objects/NxActor.h"

namespace physics {
namespace {

NxMat34 poseOf(const NxActor* actor)
{
    // A missing actor stands for the world: the identity pose leaves its side in global
    // coordinates.
    return actor ? actor->getGlobalPose() : NxMat34{};
}

} // namespace

void NxUtilLib::NxJointDesc_SetGlobalAnchor(NxJointDesc& desc, const NxVec3& anchor) const
{
    for (std::size_t side = 0; side < desc.actors.size(); ++side) {
        const NxMat34 pose = poseOf(desc.actors[side]);
        // Undoes the pose: an actor at (2, 0, 0) without rotation sees the anchor (5, 0, 0) at (3,
        // 0, 0).
        desc.localAnchors[side] = pose.M.multiplyByTranspose(anchor - pose.t);
    }
}

// An axis is a direction, so only the rotation is undone.
void NxUtilLib::NxJointDesc_SetGlobalAxis(NxJointDesc& desc, const NxVec3& axis) const
{
    for (std::size_t side = 0; side < desc.actors.size(); ++side)
        desc.localAxes[side] = poseOf(desc.actors[side]).M.multiplyByTranspose(axis);
}

const NxUtilLib& NxGetUtilLib()
{
    static constexpr NxUtilLib kLibrary;
    return kLibrary;
}

} // namespace physics
