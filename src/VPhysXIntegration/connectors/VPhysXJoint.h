#pragma once

#include "VPhysXIntegration/connectors/VPhysXConnector.h"

namespace physics {
class NxJoint;
}

/// A joint between two actors, or between one and the world.
class VPhysXJoint final : public VPhysXConnector {
public:
    ~VPhysXJoint() override { Unbind(); }

    physics::NxJoint* GetNxJoint() const { return m_pJoint; }

private:
    bool Create(const VPhysXConnectorRecord& record) override;
    void Release() override;

    physics::NxJoint* m_pJoint = nullptr;
};
