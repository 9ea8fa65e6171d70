#pragma once

#include "platform/physics/NxCookingInterface.h"
#include "platform/physics/NxUserOutputStream.h"
#include "platform/physics/desc/NxMaterialDesc.h"
#include "platform/physics/objects/NxHeightField.h"
#include "platform/physics/objects/NxMesh.h"

#include <mutex>
#include <source_location>
#include <unordered_map>

namespace physics {

class NxScene;
class NxStream;

/// The root of the physics layer. It keeps a record of what is created and set, and simulates nothing.
/// Owns the scenes and the resources that they share; a creation that fails gives null. Any thread may call it.
class NxPhysicsSDK {
public:
    /// Both must outlive the SDK.
    NxPhysicsSDK(NxUserAllocator& allocator, NxUserOutputStream& output);
    ~NxPhysicsSDK();

    NxScene* createScene(const NxMaterialDesc& defaultMaterial = {});
    void releaseScene(const NxScene* scene);

    NxHeightField* createHeightField(const NxHeightFieldDesc& desc);
    /// A mesh takes the rest of the stream, which must not be empty.
    NxConvexMesh* createConvexMesh(NxStream& cooked);
    NxClothMesh* createClothMesh(NxStream& cooked);

    void releaseHeightField(const NxHeightField* field) { releaseResource(field); }
    void releaseConvexMesh(const NxConvexMesh* mesh) { releaseResource(mesh); }
    void releaseClothMesh(const NxClothMesh* mesh) { releaseResource(mesh); }
    void releaseTriangleMesh(const NxTriangleMesh* mesh) { releaseResource(mesh); }
    void releaseSoftBodyMesh(const NxSoftBodyMesh* mesh) { releaseResource(mesh); }
    /// Ignores an unknown handle, and refuses, with a report, a resource that is still in use.
    void releaseResource(const NxObject* handle);

    NxCookingInterface& getCooking() { return m_Cooking; }

    void report(NxErrorCode code, const char* message, std::source_location where = std::source_location::current());

private:
    template <class Resource, class Source>
    std::unique_ptr<Resource> allocate(const Source& source);
    template <class Resource>
    Resource* keep(std::unique_ptr<Resource> resource);
    template <class Mesh>
    Mesh* createMesh(NxStream& cooked);

    NxUserAllocator& m_Allocator;
    NxUserOutputStream& m_Output;
    NxCookingInterface m_Cooking;
    std::mutex m_Lock;
    std::unordered_map<const NxObject*, std::unique_ptr<NxResource>> m_Resources;
    std::vector<std::unique_ptr<NxScene>> m_aScenes; ///< after the resources, which their shapes use to the end
};

std::unique_ptr<NxPhysicsSDK> NxCreatePhysicsSDK(NxUserAllocator& allocator, NxUserOutputStream& output);
/// Takes with it whatever was not released; the ledger counts that as abandoned.
void NxReleasePhysicsSDK(std::unique_ptr<NxPhysicsSDK> sdk);

} // namespace physics
