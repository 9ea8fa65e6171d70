/*
 * Reads a mesh from a record in binary or text form into plain data, without touching a device.
 * Read takes the name, counts and flags first, because the later blocks are sized and checked by
 * them, and then the properties, indices, level of detail, vertices, texture names and material in
 * their stored order. The helpers hide the differences between the two forms and between versions,
 * and the loops over indices and vertices stop once the record has failed.
 */
#include "engine/frame/V3DMeshRecord.h"

#include "engine/material/RecordHeading.h"
#include "foundation/record/Record.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kFirstVersionWithPropertyBits = 2;
// Eight floats of 4 bytes: position, normal, u and v.
constexpr std::size_t kVertexBytes = 32;
constexpr std::size_t kMaxTextureName = 259;

// In the order of the property bits.
constexpr std::string_view kFirstPropertyKeys[] = {"2SIDED", "CANSHOOTTHROUGH", "NOMARK", "CANPICKTHROUGH"};
// A key's place is its bit, so NoMark at place 2 sets 0x4. A new key belongs at the end, along
// with a new V3DMeshProperty value.
constexpr std::string_view kPropertyKeys[] = {"2Sides", "CanShootThrough", "NoMark",     "CanPickThrough", "OnGround",
                                              "BSPPVS", "NotRender",       "WalkIgnore", "OnlyForWalk"};

std::uint32_t ReadPropertyLines(Record& record, std::span<const std::string_view> keys)
{
    std::uint32_t properties = 0;
    for (std::size_t bit = 0; bit < keys.size(); ++bit) {
        int value = 0;
        record.Field(keys[bit], value);
        // Any value but zero sets the bit: NoMark and OnGround together give 0x4 | 0x10 = 0x14.
        properties |= std::uint32_t{value != 0} << bit;
    }
    return properties;
}

/// A block of any length: what it lacks is zero, and what it has beyond the known fields is passed over.
void ReadFirstPropertyBlock(Record& record, V3DMeshRecord& mesh)
{
    // Filled byte by byte from the record, so the order and sizes of these members are the stored
    // layout and must not change.
    struct {
        std::uint8_t flags[4];
        std::int32_t materialType;
        std::uint8_t onGround, bspPvs;
    } block{};
    const std::size_t length = record.Count("");
    // With a block of 12 bytes, a stored length of 8 leaves onGround and bspPvs zero, while 20
    // reads 12 and skips 8.
    const std::size_t known = std::min(length, sizeof block);
    record.Bytes(&block, known);
    record.Skip(length - known);

    // Gathers the flags from both sides of the material type into bit order, so onGround becomes
    // 0x10 and bspPvs 0x20.
    const std::uint8_t flags[] = {block.flags[0], block.flags[1], block.flags[2],
                                  block.flags[3], block.onGround, block.bspPvs};
    for (std::size_t bit = 0; bit < std::size(flags); ++bit)
        mesh.uProperties |= std::uint32_t{flags[bit] != 0} << bit;
    mesh.iMaterialType = block.materialType;
}

void ReadProperties(Record& record, V3DMeshRecord& mesh)
{
    // Form and version together choose among four layouts. The two text layouts differ in their
    // keys and in whether the material type comes before or after the properties.
    const bool bBits = record.Since(kFirstVersionWithPropertyBits);
    if (record.IsBinary() && bBits) {
        record.Value(mesh.uProperties, mesh.iMaterialType);
    } else if (record.IsBinary()) {
        ReadFirstPropertyBlock(record, mesh);
    } else if (bBits) {
        record.Field("MaterialType", mesh.iMaterialType);
        mesh.uProperties = ReadPropertyLines(record, kPropertyKeys);
    } else {
        mesh.uProperties = ReadPropertyLines(record, kFirstPropertyKeys);
        record.Field("MATERIALTYPE", mesh.iMaterialType);
    }
}

void ReadIndices(Record& record, std::size_t count, V3DMeshRecord& mesh)
{
    // Each row holds one primitive, so bLineList must be known by now.
    const std::size_t perLine = mesh.bLineList ? 2 : 3;
    if (!record.Check(count % perLine == 0, "the last primitive lacks an index"))
        return;

    record.Marker("INDEX: ");
    record.Marker("{");
    mesh.aIndices.resize(count);
    for (std::size_t first = 0; first < count && record.Ok(); first += perLine)
        record.Value(std::span(mesh.aIndices).subspan(first, perLine));
    record.Marker("}");
    // An index at or past the vertex count is rejected here, so that drawing and reduction can
    // rely on the range.
    for (const std::uint16_t index : mesh.aIndices)
        record.CheckIndex(index, mesh.iVertCount);
}

void ReadDistance(Record& record, std::string_view key, float& distance)
{
    if (record.IsBinary()) {
        // Binary keeps a float, text a whole number. A text line that is not found leaves the
        // default distance.
        record.Value(distance);
    } else if (int whole = 0; record.Field(key, whole)) {
        distance = static_cast<float>(whole);
    }
}

void ReadLOD(Record& record, int vertCount, V3DMeshLOD& lod)
{
    ReadDistance(record, "LODMINDIS", lod.fNear);
    ReadDistance(record, "LODMAXDIS", lod.fFar);
    record.Field("LODLIMIT", lod.iLimit);
    record.Marker("VERTMAP: ");
    record.Marker("{");
    // One entry for each vertex, which is what the reduction needs to look up any index that it
    // drops.
    record.Items(lod.aVertexMap, vertCount);
    record.Marker("}");
}

void ReadVertices(Record& record, V3DMeshRecord& mesh)
{
    if (record.IsBinary()) {
        // All frames lie in one run. The product is taken in 64 bits, as 100000 frames of 100000
        // vertices would overflow an int.
        record.Packed<kVertexBytes>(mesh.aVerts, std::int64_t{mesh.iFrameCount} * mesh.iVertCount);
        return;
    }

    record.Marker("VERTEX: ");
    record.Marker("{");
    for (int frame = 0; frame < mesh.iFrameCount && record.Ok(); ++frame) {
        // Starts at -1 so that a line that yields no number cannot pass for frame 0.
        int number = -1;
        record.Line("FRAME%d", number);
        record.Check(number == frame, "a vertex frame is out of order");
        record.Marker("{");
        for (int i = 0; i < mesh.iVertCount && record.Ok(); ++i) {
            // The array grows with the lines that are read, not by the announced counts.
            V3DVERTEX& vertex = mesh.aVerts.emplace_back();
            record.Line("(%f, %f, %f, %f, %f, %f, %f, %f)", vertex.pos, vertex.normal, vertex.u, vertex.v);
        }
        record.Marker("}");
    }
    record.Marker("}");
}

void ReadTextureNames(Record& record, V3DMeshRecord& mesh)
{
    std::string heading = ReadHeading(record);
    mesh.strDetailTexture = AfterKeyword(heading, "DETAILTEXTURE: ");
    // A detail texture brings its matrix and then a second heading for the base texture; without
    // one, the first heading is already the base texture's.
    if (mesh.strDetailTexture) {
        ReadMatrixRows(record, "(%f, %f, %f, %f)", mesh.matDetail);
        heading = ReadHeading(record);
    }
    mesh.strTexture = AfterKeyword(heading, "TEXTURE: ").value_or("");
    record.Check(std::max(mesh.strTexture.size(), mesh.strDetailTexture.value_or("").size()) <= kMaxTextureName,
                 "a texture name is too long");
}

} // namespace

// Reads one line for each row. The caller gives the pattern, which must hold four values.
void ReadMatrixRows(Record& record, std::string_view pattern, V3DMATRIX4& matrix)
{
    for (int row = 0; row < V3DMATRIX4::kSize; ++row)
        record.Line(pattern, matrix(row, 0), matrix(row, 1), matrix(row, 2), matrix(row, 3));
}

bool V3DMeshRecord::Read(Record& record)
{
    strName = ReadVersionAndName(record, "MESH: ");
    record.Marker("{");
    iVertCount = static_cast<int>(record.Count("VERTCOUNT", 0, kVertexBytes));
    const std::size_t indexCount = record.Count("INDEXCOUNT", 0, sizeof(std::uint16_t));
    iFrameCount = static_cast<int>(record.Count("FRAMECOUNT"));
    record.Check(iFrameCount > 0, "a mesh has no frame");

    bool bHasLOD = false;
    bool bKind = true;
    record.Field("HASLOD", bHasLOD);
    // A stored 1 means triangles in text but lines in binary.
    record.Field("TRIANGLELIST", bKind);
    // The two forms store this flag with opposite senses.
    bLineList = record.IsText() ? !bKind : bKind;

    ReadProperties(record, *this);
    ReadIndices(record, indexCount, *this);
    // Without the flag lod stays empty, and the mesh is drawn whole at any distance.
    if (bHasLOD)
        ReadLOD(record, iVertCount, lod.emplace());
    ReadVertices(record, *this);
    ReadTextureNames(record, *this);
    // No device is given, so this yields only values, which V3DMesh::Adopt copies into the mesh's
    // own material.
    material.Load(nullptr, record);
    return record.Marker("}");
}
