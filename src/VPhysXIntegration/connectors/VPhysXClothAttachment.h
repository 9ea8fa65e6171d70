#pragma once

#include "VPhysXIntegration/connectors/VPhysXConnector.h"

namespace physics {
class NxCloth;
} // namespace physics

/// Pins a cloth to a rigid body. Unbinding frees all of the cloth's vertices, whatever else held them.
class VPhysXClothAttachment final : public VPhysXConnector {
public:
    ~VPhysXClothAttachment() override { Unbind(); }

private:
    bool Create(const VPhysXConnectorRecord& record) override;
    void Release() override;

    physics::NxCloth* m_pCloth = nullptr;
};
