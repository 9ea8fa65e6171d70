/*
 * Gives each kind of mesh a type of its own, so that one cannot be passed for another, while
 * NxResource owns the bytes and counts their users.
 */
#pragma once

#include "platform/physics/objects/NxResource.h"

namespace physics {

/// A mesh keeps its cooked bytes and never looks inside them.
template <NxObjectKind kind>
class NxMesh : public NxResource {
public:
    static constexpr NxObjectKind kKind = kind;

    // Only reserves the bytes; the creator fills them, after checking that getBytes() is not
    // empty.
    NxMesh(NxUserAllocator& allocator, std::size_t size) : NxResource(kind, allocator, size) {}
};

class NxConvexMesh final : public NxMesh<NxObjectKind::ConvexMesh> {
    using NxMesh::NxMesh;
};

class NxClothMesh final : public NxMesh<NxObjectKind::ClothMesh> {
    using NxMesh::NxMesh;
};

class NxTriangleMesh final : public NxMesh<NxObjectKind::TriangleMesh> {
    using NxMesh::NxMesh;
};

class NxSoftBodyMesh final : public NxMesh<NxObjectKind::SoftBodyMesh> {
    using NxMesh::NxMesh;
};

} // namespace physics
