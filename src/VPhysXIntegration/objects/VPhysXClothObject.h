#pragma once

#include "VPhysXIntegration/objects/VPhysXObject.h"
#include "platform/physics/objects/NxCloth.h"

class VPhysXClothObjectDesc;

/// A cloth, and the buffers in which it receives its mesh.
class VPhysXClothObject final : public VPhysXObject {
public:
    ~VPhysXClothObject() override { Release(); }

    void PutToSleep() override;
    void WakeUp() override;
    bool IsSleeping() const override { return !m_pCloth || m_pCloth->isSleeping(); }
    /// A cloth moves only by what it is attached to.
    void SetPose(const physics::NxMat34&) override {}
    /// The centre of its bounds, unrotated.
    physics::NxMat34 GetPose() const override;

    physics::NxCloth* GetNxCloth() const { return m_pCloth; }

private:
    struct Buffers {
        bool Allocate(const VPhysXClothObjectDesc& desc);
        physics::NxMeshData Describe() { return {positions, normals, indices, parentIndices, &counters}; }

        std::vector<physics::NxVec3> positions;
        std::vector<physics::NxVec3> normals;
        std::vector<std::uint32_t> indices;
        std::vector<std::uint32_t> parentIndices; ///< Only a tearable cloth has them.
        physics::NxMeshCounters counters;
    };

    bool OnCreate(const VPhysXObjectInstanceDesc& instance) override;
    void OnRelease() override;
    void ApplyGroupMask(const physics::NxGroupsMask& mask) override { m_pCloth->setGroupsMask(mask); }

    physics::NxCloth* m_pCloth = nullptr;
    Buffers m_Buffers;
};
