/*
 * Creates scenes, meshes and height fields, and finds them again by address when they are
 * released. A resource's input is checked first, then `allocate` asks the ledger and obtains the
 * bytes, a mesh is filled from its stream, and `keep` enters the result in the table. Until then a
 * unique_ptr owns it, so an early return frees it. Streams are read outside the lock, which guards
 * the tables.
 */
#include "platform/physics/NxPhysicsSDK.h"

#include "platform/physics/NxScene.h"
#include "platform/physics/NxStream.h"

namespace physics {

NxPhysicsSDK::NxPhysicsSDK(NxUserAllocator& allocator, NxUserOutputStream& output)
    : m_Allocator(allocator), m_Output(output)
{
}

NxPhysicsSDK::~NxPhysicsSDK()
{
    // The tables are still full here, because members go after this body. What each scene still
    // holds is added by its own destructor.
    NxLedger::noteAbandoned(m_Resources.size() + m_aScenes.size());
}

NxScene* NxPhysicsSDK::createScene(const NxMaterialDesc& defaultMaterial)
{
    // A provoked failure gives null without a report.
    if (!NxLedger::mayCreate(NxObjectKind::Scene))
        return nullptr;
    const std::lock_guard lock(m_Lock);
    return m_aScenes.emplace_back(std::make_unique<NxScene>(*this, defaultMaterial)).get();
}

void NxPhysicsSDK::releaseScene(const NxScene* scene)
{
    const std::lock_guard lock(m_Lock);
    std::erase_if(m_aScenes, [scene](const auto& owned) { return owned.get() == scene; });
}

template <class Resource, class Source>
std::unique_ptr<Resource> NxPhysicsSDK::allocate(const Source& source)
{
    if (!NxLedger::mayCreate(Resource::kKind))
        return nullptr;
    auto resource = std::make_unique<Resource>(m_Allocator, source);
    // Callers have already turned away empty input, so an empty span means that the memory was not
    // obtained.
    if (resource->getBytes().empty()) {
        report(NxErrorCode::OutOfMemory, "no room for a mesh or height field");
        return nullptr;
    }
    return resource;
}

template <class Resource>
Resource* NxPhysicsSDK::keep(std::unique_ptr<Resource> resource)
{
    // Read before the move empties the pointer. A null from `allocate` passes straight through, so
    // callers need not test for it.
    Resource* handle = resource.get();
    if (handle) {
        const std::lock_guard lock(m_Lock);
        m_Resources.emplace(handle, std::move(resource));
    }
    return handle;
}

template <class Mesh>
Mesh* NxPhysicsSDK::createMesh(NxStream& cooked)
{
    const std::size_t size = cooked.bytesLeft();
    if (size == 0) {
        report(NxErrorCode::InvalidParameter, "a mesh has no cooked data");
        return nullptr;
    }
    std::unique_ptr<Mesh> mesh = allocate<Mesh>(size);
    if (!mesh)
        return nullptr;
    cooked.readBuffer(mesh->getBytes().data(), size);
    // The failure flag is sticky, so a stream that had failed earlier is refused here too, and the
    // mesh is freed before its handle gets out.
    return cooked.failed() ? nullptr : keep(std::move(mesh));
}

NxConvexMesh* NxPhysicsSDK::createConvexMesh(NxStream& cooked)
{
    return createMesh<NxConvexMesh>(cooked);
}

NxClothMesh* NxPhysicsSDK::createClothMesh(NxStream& cooked)
{
    return createMesh<NxClothMesh>(cooked);
}

NxHeightField* NxPhysicsSDK::createHeightField(const NxHeightFieldDesc& desc)
{
    // The product is formed in 64 bits, so that it does not wrap in a narrower type and match by
    // accident.
    if (desc.samples.empty() || desc.samples.size() != std::uint64_t{desc.rows} * desc.columns) {
        report(NxErrorCode::InvalidParameter, "a height field's samples do not fill its grid");
        return nullptr;
    }
    return keep(allocate<NxHeightField>(desc));
}

void NxPhysicsSDK::releaseResource(const NxObject* handle)
{
    const std::lock_guard lock(m_Lock);
    // The handle serves only as a key. A stale one is not dereferenced; the reference count is
    // read through the table's own pointer.
    const auto found = m_Resources.find(handle);
    if (found == m_Resources.end())
        return;
    if (found->second->getReferenceCount() == 0)
        m_Resources.erase(found);
    else
        report(NxErrorCode::InvalidOperation, "a mesh or height field is still in use");
}

// The default argument captures the place of the call, so the output names the line that refused
// and not this one.
void NxPhysicsSDK::report(NxErrorCode code, const char* message, std::source_location where)
{
    m_Output.reportError(code, message, where.file_name(), static_cast<int>(where.line()));
}

std::unique_ptr<NxPhysicsSDK> NxCreatePhysicsSDK(NxUserAllocator& allocator, NxUserOutputStream& output)
{
    return std::make_unique<NxPhysicsSDK>(allocator, output);
}

void NxReleasePhysicsSDK(std::unique_ptr<NxPhysicsSDK> sdk)
{
    sdk.reset();
}

} // namespace physics
