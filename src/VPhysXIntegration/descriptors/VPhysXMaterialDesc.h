#pragma once

#include "VPhysXIntegration/base/VPhysXSerializer.h"

/// The surface of a shape. A scene makes one material for each distinct set of values, whatever the names.
class VPhysXMaterialDesc final : public VPhysXSerializer {
public:
    void SetToDefault() { m_fRestitution = m_fDynamicFriction = m_fStaticFriction = 0.0f; }
    void Fields(VPhysXRecord& record) override;

    bool HasSameValues(const VPhysXMaterialDesc& other) const;

    float m_fRestitution = 0.0f;
    float m_fDynamicFriction = 0.0f;
    float m_fStaticFriction = 0.0f;
};
