#pragma once

#include "VPhysXIntegration/base/VPhysXMutex.h"
#include "foundation/containers/hashtab.h"
#include "foundation/text/VString.h"

#include <array>
#include <unordered_set>

namespace physics {
class NxClothMesh;
class NxConvexMesh;
class NxCookingInterface;
class NxPhysicsSDK;
class NxResource;
class NxStream;
} // namespace physics

/// Makes the SDK's meshes from cooked data, shares the named ones, and releases a mesh only once nothing uses it.
/// Before `Init`, every request gives null. Any thread may call.
class VPhysXMeshManager {
public:
    void Init(physics::NxPhysicsSDK& sdk, physics::NxCookingInterface& cooking);
    /// Releases every mesh and closes the cooking interface.
    void Release();

    /// Named meshes are shared by name and scale, to one decimal. An unnamed one is the caller's own, and never scaled.
    physics::NxConvexMesh* GetConvexMesh(physics::NxStream& cooked, const char* szName, float fScale);
    physics::NxClothMesh* GetClothMesh(physics::NxStream& cooked, const char* szName = nullptr);

    /// Gives back an unnamed mesh; a named one stays for the next request.
    void ReleaseConvexMesh(physics::NxConvexMesh* pMesh);
    void ReleaseClothMesh(physics::NxClothMesh* pMesh);

    /// Retries the meshes that were still in use when they were given back.
    void ReleaseUnreferenced();
    /// A mesh that is still in use is left to the SDK, with a warning.
    void ReleaseAll();

    /// Changes whenever all meshes go, which tells the holder of a mesh that it is gone.
    std::uint32_t GetGeneration() const { return m_nGeneration; }

private:
    enum Kind { kConvex, kCloth, kTriangle, kSoftBody, kKindCount };
    static constexpr std::size_t kExpectedMeshes = 100;

    struct Shelf {
        hashtab<physics::NxResource*, VString> named{kExpectedMeshes};
        std::unordered_set<physics::NxResource*> unnamed;
        std::unordered_set<physics::NxResource*> pending;
    };

    template <class Create>
    physics::NxResource* GetMesh(Kind kind, std::string_view key, Create create);
    physics::NxConvexMesh* CreateConvexMesh(physics::NxStream& cooked, float fScale);
    bool TryRelease(const physics::NxResource* pMesh);
    void ReleaseWhenUnused(Kind kind, physics::NxResource* pMesh);

    VPhysXMutex m_Lock;
    physics::NxPhysicsSDK* m_pSDK = nullptr;
    physics::NxCookingInterface* m_pCooking = nullptr;
    std::array<Shelf, kKindCount> m_aShelves;
    std::atomic<std::uint32_t> m_nGeneration = 0;
};
