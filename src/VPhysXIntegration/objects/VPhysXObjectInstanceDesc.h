#pragma once

#include "VPhysXIntegration/base/VPhysXSerializer.h"
#include "platform/physics/NxMath.h"

class VPhysXObjectDesc;
class VPhysXObjectListener;

/// The request for one physics object, which takes its name. It owns nothing, and only its name is ever stored.
class VPhysXObjectInstanceDesc final : public VPhysXSerializer {
public:
    /// Leaves the name as it is.
    void SetToDefault()
    {
        m_matPose = {};
        m_vScale = physics::kUnitScale;
        m_pObjectDesc = nullptr;
        m_pListener = nullptr;
    }

    /// Where a piece of the object, such as an actor or a component, lies in the world.
    physics::NxMat34 ToWorld(const physics::NxMat34& matLocal) const
    {
        return m_matPose * matLocal.withScaledTranslation(m_vScale);
    }

    physics::NxMat34 m_matPose;
    physics::NxVec3 m_vScale = physics::kUnitScale;
    VPhysXObjectDesc* m_pObjectDesc = nullptr;   ///< Creation may change it: names, implied joints, a cloth's mesh.
    VPhysXObjectListener* m_pListener = nullptr; ///< Must outlive the object, or be taken off it.
};
