/*
 * Describes collision shapes and the height fields that some of them refer to. The geometry
 * variant decides what a shape is, and NxShape looks into it for a convex mesh or a height field
 * on which to count a reference. Height-field samples pack their materials into bytes that also
 * carry a flag, so they are changed through a mask.
 */
#pragma once

#include "platform/physics/NxMath.h"

#include <span>
#include <variant>

namespace physics {

class NxConvexMesh;
class NxHeightField;

inline constexpr std::uint32_t kShapeVisualization = 0x8;
// Already contains kShapeVisualization, 0x8, beside two higher bits; to hide a shape, clear that
// bit rather than assign zero.
inline constexpr std::uint32_t kDefaultShapeFlags = 0x120008;

struct NxHeightFieldSample {
    static constexpr std::uint8_t kMaterialMask = 0x7f;

    std::int16_t height = 0;
    /// One byte for each of the cell's two triangles: a material index below a flag bit.
    std::array<std::uint8_t, 2> triangles{};

    // Gives both triangles the same material and keeps the flag bit of each. With index 3 a byte
    // of 0x85 becomes 0x83; an index above 127 loses its higher bits, so 0x90 is stored as 0x10.
    constexpr void setMaterialIndex(std::uint16_t index)
    {
        for (std::uint8_t& triangle : triangles)
            triangle = static_cast<std::uint8_t>((triangle & ~kMaterialMask) | (index & kMaterialMask));
    }
};

enum class NxHeightFieldFormat : std::uint32_t { Height16WithTessellation = 1 };

struct NxHeightFieldDesc {
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
    NxHeightFieldFormat format = NxHeightFieldFormat::Height16WithTessellation;
    std::uint32_t sampleStride = sizeof(NxHeightFieldSample);
    // NxHeightField copies the samples and points the span in its own description at the copy, so
    // the caller's array is needed only during construction.
    std::span<const NxHeightFieldSample> samples;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    std::uint32_t flags = 0;
};

struct NxSphereGeometry {
    float radius = 1.0f;
};

struct NxBoxGeometry {
    NxVec3 dimensions; ///< half-extents
};

struct NxCapsuleGeometry {
    float radius = 1.0f;
    float height = 1.0f;
    std::uint32_t flags = 0;
};

struct NxConvexGeometry {
    // NxShape::isValid refuses a convex shape while this is null.
    NxConvexMesh* mesh = nullptr;
    std::uint32_t meshFlags = 0;
};

struct NxHeightFieldGeometry {
    NxHeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    std::uint16_t materialIndexHighBits = 0;
    std::uint16_t holeMaterial = 0;
};

using NxShapeGeometry =
    std::variant<NxPlane, NxSphereGeometry, NxBoxGeometry, NxCapsuleGeometry, NxConvexGeometry, NxHeightFieldGeometry>;

/// One collision shape of an actor. Names are not copied anywhere in the SDK; they must outlive what carries them.
struct NxShapeDesc {
    NxShapeGeometry geometry;
    NxMat34 localPose;
    std::uint32_t shapeFlags = kDefaultShapeFlags;
    std::uint16_t group = 0;
    std::uint16_t materialIndex = 0;
    float density = 1.0f;
    float mass = -1.0f;
    float skinWidth = -1.0f;
    const char* name = nullptr;
};

} // namespace physics
