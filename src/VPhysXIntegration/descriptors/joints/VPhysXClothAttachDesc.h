#pragma once

#include "VPhysXIntegration/descriptors/joints/VPhysXJointDesc.h"

/// Pins a cloth to a rigid body.
class VPhysXClothAttachDesc final : public VPhysXJointDesc {
public:
    static constexpr Type kTypeId = Type::ClothAttach;

    Type GetType() const override { return kTypeId; }
    void CopyTo(VPhysXJointDesc& target) const override { CopyWithinKind(*this, target); }
    void Fields(VPhysXRecord& record) override;

    bool m_bAttachToActor = true;        ///< False pins the cloth to whatever it touches.
    const char* m_szActorName = nullptr; ///< Pooled; null is every actor of the body.
    std::uint32_t m_uAttachFlags = 0;
};
