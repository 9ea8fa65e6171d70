#pragma once

#include <cstddef>

namespace physics {

enum class NxObjectKind {
    Scene,
    HeightField,
    ConvexMesh,
    ClothMesh,
    TriangleMesh,
    SoftBodyMesh,
    Actor,
    Material,
    Joint,
    Cloth,
    Fluid,
    FluidEmitter,
    ForceField,
    ForceFieldKernel,
    ForceFieldVariety,
    ForceFieldMaterial,
    Count,
};

/// The process-wide books of the SDK: they show leaks, and let a failure be provoked.
class NxLedger {
public:
    static std::size_t liveCount(NxObjectKind kind);
    static std::size_t liveCount();
    /// Objects that nobody had released when their scene, or the SDK, went.
    static std::size_t abandonedCount();

    /// Makes one creation of the kind fail, after letting the given number succeed.
    static void failCreation(NxObjectKind kind, std::size_t successesBefore = 0);

private:
    friend class NxObject;
    friend class NxFluid;
    friend class NxScene;
    friend class NxPhysicsSDK;

    static bool mayCreate(NxObjectKind kind);
    static void noteCreated(NxObjectKind kind);
    static void noteDestroyed(NxObjectKind kind);
    static void noteAbandoned(std::size_t count);
};

} // namespace physics
