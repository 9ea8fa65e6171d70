#pragma once

#include "platform/physics/desc/NxJointDesc.h"
#include "platform/physics/objects/NxObject.h"

namespace physics {

/// A constraint between two actors, or between an actor and the world.
class NxJoint final : public NxDescribedObject<NxObjectKind::Joint, NxJointDesc> {
    using NxDescribedObject::NxDescribedObject;
};

} // namespace physics
