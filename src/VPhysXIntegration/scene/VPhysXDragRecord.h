#pragma once

#include <cstdint>

class VPhysXObject;

namespace physics {
class NxActor;
class NxCloth;
class NxJoint;
class NxScene;
} // namespace physics

/// The actor or cloth vertex that a scene's user is holding, and what it is held with. The scene makes it let go
/// before what it holds is released.
class VPhysXDragRecord {
public:
    /// Whether the held actor or cloth is the object's own, or a component's.
    bool IsHolding(const VPhysXObject& object) const;
    /// Lets go, and releases the auxiliary joint and actor.
    void Release(physics::NxScene& nxScene);

    physics::NxActor* m_pHeldActor = nullptr;
    physics::NxCloth* m_pHeldCloth = nullptr;
    std::uint32_t m_nHeldVertex = 0;
    physics::NxActor* m_pAuxiliaryActor = nullptr;
    physics::NxJoint* m_pAuxiliaryJoint = nullptr;
};
