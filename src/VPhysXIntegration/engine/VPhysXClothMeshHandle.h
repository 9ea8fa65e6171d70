#pragma once

#include <cstdint>
#include <span>

namespace physics {
class NxClothMesh;
}

/// A cloth mesh on loan from the engine's mesh manager. A copy holds none, and makes its own when it needs one.
class VPhysXClothMeshHandle {
public:
    VPhysXClothMeshHandle() = default;
    VPhysXClothMeshHandle(const VPhysXClothMeshHandle&) {}
    VPhysXClothMeshHandle& operator=(const VPhysXClothMeshHandle&);
    ~VPhysXClothMeshHandle() { Release(); }

    /// Null when the manager cannot make the mesh.
    physics::NxClothMesh* GetOrCreate(std::span<const std::uint8_t> cookedMesh);
    void Release();

private:
    bool IsHeld() const;

    physics::NxClothMesh* m_pMesh = nullptr;
    std::uint32_t m_nGeneration = 0;
};
