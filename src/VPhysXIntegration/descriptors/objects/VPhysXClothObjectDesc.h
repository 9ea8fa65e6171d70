#pragma once

#include "VPhysXIntegration/descriptors/objects/VPhysXObjectDesc.h"
#include "VPhysXIntegration/engine/VPhysXClothMeshHandle.h"
#include "platform/physics/desc/NxClothDesc.h"

struct VPhysXClothParameters : physics::NxClothParameters {
    void SetToDefault() { *this = {}; }
    void Fields(VPhysXRecord& record);
};

/// A cloth: its parameters and its cooked mesh.
class VPhysXClothObjectDesc final : public VPhysXObjectDesc {
public:
    static constexpr Type kTypeId = Type::Cloth;

    VPhysXClothObjectDesc() { m_nCollisionGroup = kPhysXClothGroup; }

    Type GetType() const override { return kTypeId; }
    std::unique_ptr<VPhysXObjectDesc> Clone() const override { return std::make_unique<VPhysXClothObjectDesc>(*this); }
    void Release() override;
    void Fields(VPhysXRecord& record) override;

    /// Makes the SDK's mesh on first use, and keeps it. False when there is no cooked mesh or the SDK refuses it.
    bool FillNxClothDesc(physics::NxClothDesc& nxDesc);

    bool IsTearable() const { return (m_Parameters.flags & physics::kClothTearable) != 0; }

    VPhysXClothParameters m_Parameters;
    /// The vertex buffers hold this many times the mesh's vertices, since tearing adds some.
    std::uint32_t m_nBufferFactor = 1;
    std::uint32_t m_nVertexCount = 0;
    std::uint32_t m_nTriangleCount = 0;
    std::vector<std::uint8_t> m_aCookedMesh;

private:
    VPhysXClothMeshHandle m_Mesh;
};
