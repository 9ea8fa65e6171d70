/*
 * Splits a skin mesh into parts that each use at most iMaxBones bones. For each triangle,
 * V3DPackSubMeshes collects the bones and looks for a builder with room, or starts a new one. The
 * builder copies the vertices it has not seen yet and renumbers both their bones and the indices
 * to its own lists. Each index must name a vertex of the span.
 */
#include "skin/mesh/V3DSubMeshPacker.h"

#include <algorithm>
#include <bitset>
#include <unordered_map>

namespace {

constexpr std::size_t kCorners = 3;

using BoneSet = std::bitset<256>;
using Triangle = std::span<const std::uint16_t>;

class SubMeshBuilder {
public:
    bool HasRoomFor(const BoneSet& bones, int iMaxBones) const
    {
        // Counts the union, so shared bones cost nothing. With a limit of 20 and bones 0 to 17
        // held, a triangle on 16 to 19 fits (20), but one on 17 to 20 does not (21).
        return static_cast<int>((m_bones | bones).count()) <= iMaxBones;
    }

    void Add(std::span<const V3DSKINVERTEX> vertices, Triangle triangle)
    {
        for (const std::uint16_t source : triangle) {
            const auto next = static_cast<std::uint16_t>(m_subMesh.aVertices.size());
            // Triangles 5, 6, 7 and 7, 6, 9 become 0, 1, 2 and 2, 1, 3: a shared vertex is copied
            // once. Source numbers have 16 bits, so the local ones fit as well.
            const auto [entry, isNew] = m_localVertices.try_emplace(source, next);
            if (isNew)
                AddVertex(vertices[source], source);
            m_subMesh.aIndices.push_back(entry->second);
        }
    }

    V3DPackedSubMesh Take() { return std::move(m_subMesh); }

private:
    void AddVertex(V3DSKINVERTEX vertex, std::uint16_t source)
    {
        for (std::uint8_t& bone : vertex.bones)
            bone = LocalBone(bone);
        m_subMesh.aVertices.push_back(vertex);
        m_subMesh.aSourceVertices.push_back(source);
    }

    std::uint8_t LocalBone(std::uint8_t bone)
    {
        std::vector<int>& list = m_subMesh.aBones;
        if (!m_bones.test(bone)) {
            m_bones.set(bone);
            list.push_back(bone);
        }
        return static_cast<std::uint8_t>(std::ranges::find(list, bone) - list.begin());
    }

    V3DPackedSubMesh m_subMesh;
    BoneSet m_bones;
    std::unordered_map<std::uint16_t, std::uint16_t> m_localVertices;
};

BoneSet BonesOf(std::span<const V3DSKINVERTEX> vertices, Triangle triangle)
{
    BoneSet bones;
    for (const std::uint16_t corner : triangle) {
        // All four bones count, even those with no weight, because AddVertex gives each of them a
        // local number too.
        for (const std::uint8_t bone : vertices[corner].bones)
            bones.set(bone);
    }
    return bones;
}

} // namespace

std::optional<std::vector<V3DPackedSubMesh>> V3DPackSubMeshes(std::span<const V3DSKINVERTEX> vertices,
                                                              std::span<const std::uint16_t> indices, int iMaxBones)
{
    std::vector<SubMeshBuilder> builders;
    for (std::size_t first = 0; first + kCorners <= indices.size(); first += kCorners) {
        const Triangle triangle = indices.subspan(first, kCorners);
        const BoneSet bones = BonesOf(vertices, triangle);
        if (static_cast<int>(bones.count()) > iMaxBones)
            return std::nullopt;

        const auto found = std::ranges::find_if(
            builders, [&](const SubMeshBuilder& builder) { return builder.HasRoomFor(bones, iMaxBones); });
        (found != builders.end() ? *found : builders.emplace_back()).Add(vertices, triangle);
    }

    std::vector<V3DPackedSubMesh> subMeshes;
    for (SubMeshBuilder& builder : builders)
        subMeshes.push_back(builder.Take());
    return subMeshes;
}
