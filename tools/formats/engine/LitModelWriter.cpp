/*
 * Serialises a lit model as a binary stream: a header, a mesh count and one record per mesh. The
 * header carries a fixed version, while each mesh brings its own, and that number decides which
 * optional blocks WriteMesh emits. Bounding boxes are gathered from the vertices as they are
 * written, so callers don't supply them.
 */
#include "formats/engine/LitModelWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

namespace {

constexpr std::uint32_t kModelVersion = 0x10000002;
// The thresholds from here on are compared with a mesh's own version, not with the model's.
constexpr std::uint32_t kWithColorSets = 0x10000003;
constexpr std::uint32_t kWithoutSpecular = 0x10000004;
constexpr std::uint32_t kWithMaterial = 0x10000005;
constexpr std::size_t kNameWidth = 64;
constexpr std::size_t kTextureWidth = 256;

// Exactly one colour goes out per vertex. Surplus colours are ignored, and a set that is neither
// empty nor long enough makes at() throw.
void WriteColorSet(Record& record, const LitMeshData& mesh, const std::vector<V3DCOLOR>& colors)
{
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        record.Value(colors.empty() ? mesh.vertices[i].diffuse : colors.at(i));
}

void WriteMesh(Record& record, const LitMeshData& mesh)
{
    record.Value(mesh.version, FixedString(mesh.name, kNameWidth), FixedString(mesh.texture, kTextureWidth));
    record.Count("", mesh.vertices.size());
    // The count is in triangles, so 6 indices are stored as 2. The loop further down writes each
    // index, so their number must be a multiple of three.
    record.Count("", mesh.indices.size() / 3);

    V3DAABB box;
    box.Clear();
    for (const V3DLITVERTEX& vertex : mesh.vertices) {
        record.Value(vertex.pos, vertex.diffuse);
        // Versions 0x10000002 and 0x10000003 keep a second colour between the diffuse colour and
        // the texture coordinates; black fills it.
        if (mesh.version < kWithoutSpecular)
            record.Value(kColorBlack);
        record.Value(vertex.u, vertex.v);
        box.AddVertex(vertex.pos);
    }
    // Has to wait for the last vertex, since the centre and extents follow from the final corners.
    box.CompleteCenterExts();

    for (const std::uint16_t index : mesh.indices)
        record.Value(index);
    for (const V3DLITVERTEX& vertex : mesh.vertices)
        record.Value(vertex.normal);
    if (mesh.version >= kWithColorSets) {
        WriteColorSet(record, mesh, mesh.colorsA);
        WriteColorSet(record, mesh, mesh.colorsB);
    }
    record.Value(box.Center, box.Extents, box.Mins, box.Maxs);
    if (mesh.version >= kWithMaterial)
        WriteMaterial(record, mesh.material);
}

} // namespace

void LitMeshData::AddQuad(const std::array<V3DVECTOR3, 4>& corners, V3DCOLOR color)
{
    // Runs before the corners are added, while vertices.size() is still the index of the first
    // one: with 4 vertices present, the quad gets 4, 5, 6, 4, 6, 7. The 16-bit indices limit a
    // mesh to 65536 vertices.
    for (const int corner : {0, 1, 2, 0, 2, 3})
        indices.push_back(static_cast<std::uint16_t>(vertices.size() + corner));

    // The first three corners set the normal for all four, so the quad has to be flat.
    const V3DVECTOR3 normal = V3DNormalize(V3DCrossProduct(corners[1] - corners[0], corners[2] - corners[0]));
    vertices.push_back({corners[0], normal, color, 0, 0});
    vertices.push_back({corners[1], normal, color, 1, 0});
    vertices.push_back({corners[2], normal, color, 1, 1});
    vertices.push_back({corners[3], normal, color, 0, 1});
}

bool WriteLitModel(VFile& file, const LitModelData& model)
{
    BinaryWriter record(file);
    record.Value(kModelVersion, model.scale, model.direction, model.up, model.position);
    record.Count("", model.meshes.size());
    for (const LitMeshData& mesh : model.meshes)
        WriteMesh(record, mesh);
    return record.Ok();
}

std::vector<std::uint8_t> EncodeLitModel(const LitModelData& model)
{
    VMemFile file;
    WriteLitModel(file, model);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
