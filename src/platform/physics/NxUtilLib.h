#pragma once

namespace physics {

struct NxJointDesc;
struct NxVec3;

/// Turns a joint's place in the world into the local frames of its two sides, whose actors must already be set.
class NxUtilLib {
public:
    void NxJointDesc_SetGlobalAnchor(NxJointDesc& desc, const NxVec3& anchor) const;
    void NxJointDesc_SetGlobalAxis(NxJointDesc& desc, const NxVec3& axis) const;
};

const NxUtilLib& NxGetUtilLib();

} // namespace physics
