/*
 * Lays a SkinDesc out as one run of bytes: a header of counts, then bone names, textures,
 * materials and meshes. Arrays carry no length of their own, so a reader depends on counts written
 * before them, and the order in WriteHeader and EncodeSkin must change together. Meshes without a
 * morph are counted and written ahead of those with one. WriteMesh sorts the bones of skinned
 * vertices in a copy, and WriteMorph ranks the channels of each frame.
 */
#include "formats/skin/SkinWriter.h"

#include "formats/skin/EncodeBinary.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::uint32_t kFirstVersionWithBoneNames = 9;
constexpr std::size_t kUnusedHeaderBytes = 52;
constexpr int kMillisecondsPerSecond = 1000;

// Copies the items as they lie in memory, so T must be trivially copyable. No count is written
// here.
template <class T>
void WriteArray(Record& record, const std::vector<T>& items)
{
    record.File().Write(items.data(), items.size() * sizeof(T));
}

// Bones whose WeightOf gives 0.2, 0.5, 0.3 and 0 come out in the order 1, 2, 0, 3. Weights below
// zero compare as zero, and the stable sort leaves equal ones in their old order.
V3DSKINVERTEX Sorted(const V3DSKINVERTEX& vertex)
{
    std::array<int, V3DSKINVERTEX::kBones> order = {0, 1, 2, 3};
    std::ranges::stable_sort(order, std::greater(), [&](int i) { return std::max(vertex.WeightOf(i), 0.0f); });

    V3DSKINVERTEX sorted = vertex;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.bones[i] = vertex.bones[order[i]];
        // A vertex may store fewer weights than bones, hence the check. The weight is read from
        // the untouched vertex because the copy is already partly overwritten.
        if (i < sorted.weights.size())
            sorted.weights[i] = vertex.WeightOf(order[i]);
    }
    return sorted;
}

const V3DVERTEX& Sorted(const V3DVERTEX& vertex)
{
    return vertex;
}

/// One segment over all its keys.
void WriteWeightTrack(Record& record, const SkinDesc::Morph& morph, const std::vector<float>& weights)
{
    // Multiplying first keeps the fraction: frame 1 at 30 a second gives 1000 / 30 = 33 ms, where
    // 1 / 30 would already be 0.
    const auto timeOf = [&](int key) { return (morph.firstFrame + key) * kMillisecondsPerSecond / morph.frameRate; };
    const int lastKey = CountOf(weights) - 1;
    record.Value(CountOf(weights), 1, morph.frameRate);
    WriteArray(record, weights);
    record.Value(timeOf(0), timeOf(lastKey), 0, lastKey);
}

void WriteMorph(Record& record, const SkinDesc::Morph& morph)
{
    // Without channels there is still one frame, so the last frame equals the first and does not
    // come before it.
    const int frameCount = morph.channels.empty() ? 1 : CountOf(morph.channels[0].weights);
    record.Value(CountOf(morph.channels), morph.firstFrame, morph.firstFrame + frameCount - 1, 0);
    for (const SkinDesc::MorphChannel& channel : morph.channels) {
        record.Value(channel.name);
        WriteArray(record, channel.deltas);
        WriteWeightTrack(record, morph, channel.weights);
    }

    // A frame's row holds the channel indices by falling size of weight, a byte each: 0.2, -0.9
    // and 0.5 give 1, 2, 0. at() throws if a channel has fewer weights than the first.
    for (int frame = 0; frame < frameCount; ++frame) {
        std::vector<std::uint8_t> row(morph.channels.size());
        std::iota(row.begin(), row.end(), 0);
        std::ranges::stable_sort(row, std::greater(),
                                 [&](int i) { return std::fabs(morph.channels[i].weights.at(frame)); });
        WriteArray(record, row);
    }
}

template <class Mesh>
void WriteMesh(Record& record, const Mesh& mesh)
{
    record.Value(mesh.name);
    if constexpr (requires { mesh.bone; })
        record.Value(mesh.bone);
    record.Value(mesh.texture, mesh.material, CountOf(mesh.vertices), CountOf(mesh.indices));

    auto vertices = mesh.vertices;
    for (auto& vertex : vertices)
        vertex = Sorted(vertex);
    WriteArray(record, vertices);
    WriteArray(record, mesh.indices);
    // Nothing in the mesh's own record says that a morph follows; only the group in which
    // WriteHeader counted it does.
    if (mesh.morph)
        WriteMorph(record, *mesh.morph);
}

// Chosen over the template for supple meshes. It writes no morph, so EncodeSkin passes only those
// without one.
void WriteMesh(Record& record, const SkinDesc::SuppleMesh& mesh)
{
    record.Value(mesh.name, mesh.texture, mesh.material, CountOf(mesh.springVertices), CountOf(mesh.vertices));
    record.Value(CountOf(mesh.indices), CountOf(mesh.springs), mesh.springParameters);
    WriteArray(record, mesh.springVertices);
    WriteArray(record, mesh.vertices);
    WriteArray(record, mesh.indices);
    WriteArray(record, mesh.springs);
}

// The test must stay the same as in WriteMeshes, or the header's counts no longer match the meshes
// that follow.
template <class Mesh>
std::int32_t CountMeshes(const std::vector<Mesh>& meshes, bool morphed)
{
    return static_cast<std::int32_t>(
        std::ranges::count(meshes, morphed, [](const Mesh& mesh) { return mesh.morph.has_value(); }));
}

template <class Mesh>
void WriteMeshes(Record& record, const std::vector<Mesh>& meshes, bool morphed)
{
    for (const Mesh& mesh : meshes) {
        if (mesh.morph.has_value() == morphed)
            WriteMesh(record, mesh);
    }
}

void WriteHeader(Record& record, const SkinDesc& skin)
{
    // With version 8 and 20 bones this is 0, while the count of bones further on is still 20.
    const int namedBones = skin.version >= kFirstVersionWithBoneNames ? CountOf(skin.bones) : 0;
    record.Signature("IKSV");
    record.Value(skin.version);
    for (const bool morphed : {false, true})
        record.Value(CountMeshes(skin.skinMeshes, morphed), CountMeshes(skin.rigidMeshes, morphed));
    record.Value(CountOf(skin.textures), CountOf(skin.materials), namedBones, 0, CountOf(skin.bones));
    record.Value(CountMeshes(skin.suppleMeshes, false), CountMeshes(skin.muscleMeshes, false));
    record.Skip(kUnusedHeaderBytes);
}

} // namespace

std::vector<std::uint8_t> EncodeSkin(const SkinDesc& skin)
{
    return EncodeBinary([&](Record& record) {
        WriteHeader(record, skin);
        if (skin.version >= kFirstVersionWithBoneNames) {
            for (const std::string& bone : skin.bones)
                record.Value(bone);
        }
        for (const std::string& texture : skin.textures)
            record.Value(texture);
        for (const SkinDesc::Material& material : skin.materials)
            WriteMaterial(record, material);

        for (const bool morphed : {false, true}) {
            WriteMeshes(record, skin.skinMeshes, morphed);
            WriteMeshes(record, skin.rigidMeshes, morphed);
        }
        WriteMeshes(record, skin.suppleMeshes, false);
        WriteMeshes(record, skin.muscleMeshes, false);
    });
}
