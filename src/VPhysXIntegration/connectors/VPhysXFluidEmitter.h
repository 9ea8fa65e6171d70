#pragma once

#include "VPhysXIntegration/connectors/VPhysXConnector.h"

namespace physics {
class NxFluid;
class NxFluidEmitter;
} // namespace physics

/// Lets a fluid pour from a rigid body. When the SDK refuses the emitter, the connector stands without one.
class VPhysXFluidEmitter final : public VPhysXConnector {
public:
    ~VPhysXFluidEmitter() override { Unbind(); }

    physics::NxFluidEmitter* GetNxEmitter() const { return m_pEmitter; }

private:
    bool Create(const VPhysXConnectorRecord& record) override;
    void Release() override;

    physics::NxFluid* m_pFluid = nullptr;
    physics::NxFluidEmitter* m_pEmitter = nullptr;
};
