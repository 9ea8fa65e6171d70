/*
 * Writes a tree of frames as records, in text or binary and in an old or a newer layout. WriteNode
 * puts down a frame's matrices, boxes and meshes and then calls itself for the children, so the
 * file nests as the tree does. The helpers pass one Record along, which holds the position, the
 * form and the version, so the order of their calls is the order of the fields in the file. Most
 * differences between forms are left to Record; the branches here cover fields that only some
 * forms have.
 */
#include "formats/engine/FrameWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"

namespace {

constexpr std::size_t kBoxNameBytes = 32;
constexpr std::size_t kOldBoxReserve = 32;
constexpr std::int32_t kOldPropertyBytes = 40;
constexpr std::size_t kOldPropertyReserve = 30;

bool IsOld(const Record& record)
{
    return record.Version() == 1;
}

void WriteTitle(Record& record, const std::string& title)
{
    // The old layout has no version heading. In the newer one it is repeated before each frame and
    // each mesh, as both start with a title.
    if (!IsOld(record))
        WriteHeading(record, "VERSION: " + std::to_string(record.Version()));
    WriteHeading(record, title);
    record.Marker("{");
}

template <class Items, class Function>
void WriteBraced(Record& record, const Items& items, Function writeItem)
{
    record.Marker("{");
    for (const auto& item : items)
        writeItem(item);
    record.Marker("}");
}

// The count goes before the opening brace, and is written even when the list is empty.
template <class Items, class Function>
void WriteCounted(Record& record, std::string_view key, const Items& items, Function writeItem)
{
    record.Count(key, items.size());
    WriteBraced(record, items, writeItem);
}

void WriteRows(Record& record, std::string_view pattern, const V3DMATRIX4& matrix)
{
    for (int row = 0; row < V3DMATRIX4::kSize; ++row)
        record.Line(pattern, matrix.GetRow4(row));
}

void WriteProperties(Record& record, const MeshData& mesh)
{
    // Each key takes the next bit, so the order of the keys is the meaning of the mask: starting
    // at 4, "OnGround" is bit 4 and "BSPPVS" bit 5.
    const auto writeFlags = [&](int bit, std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys)
            record.Field(key, (mesh.properties >> bit++ & 1) != 0);
    };
    if (IsOld(record)) {
        // The old binary block starts with its own size. With one byte a flag and four for the
        // type, 4 + 4 + 2 + 30 reserved bytes make the 40.
        if (record.IsBinary())
            record.Value(kOldPropertyBytes);
        writeFlags(0, {"2SIDED", "CANSHOOTTHROUGH", "NOMARK", "CANPICKTHROUGH"});
        record.Field("MATERIALTYPE", mesh.materialType);
        if (record.IsBinary()) {
            writeFlags(4, {"OnGround", "BSPPVS"});
            record.Skip(kOldPropertyReserve);
        }
    } else if (record.IsBinary()) {
        // The newer binary form stores the mask whole, where text spells out a field for each of
        // its nine lowest bits, after the type.
        record.Value(mesh.properties, mesh.materialType);
    } else {
        record.Field("MaterialType", mesh.materialType);
        writeFlags(0, {"2Sides", "CanShootThrough", "NoMark", "CanPickThrough", "OnGround", "BSPPVS", "NotRender",
                       "WalkIgnore", "OnlyForWalk"});
    }
}

void WriteIndices(Record& record, const MeshData& mesh)
{
    const std::vector<std::uint16_t>& indices = mesh.indices;
    record.Marker("INDEX: ");
    record.Marker("{");
    // Only one of the two loops runs, depending on lineList. Indices left over at the end are not
    // written: 7 of them make two triangles. Adding to i, rather than subtracting from the size,
    // keeps an empty list from wrapping around.
    for (std::size_t i = 0; mesh.lineList && i + 1 < indices.size(); i += 2)
        record.Line("%d, %d", indices[i], indices[i + 1]);
    for (std::size_t i = 0; !mesh.lineList && i + 2 < indices.size(); i += 3)
        record.Line("%d, %d, %d", indices[i], indices[i + 1], indices[i + 2]);
    record.Marker("}");
}

void WriteLOD(Record& record, const V3DMeshLOD& lod)
{
    if (record.IsText()) {
        // Text holds whole distances, so 12.7 becomes 12, while binary keeps the fraction.
        record.Field("LODMINDIS", static_cast<int>(lod.fNear));
        record.Field("LODMAXDIS", static_cast<int>(lod.fFar));
    } else {
        record.Value(lod.fNear, lod.fFar);
    }
    record.Field("LODLIMIT", lod.iLimit);
    record.Marker("VERTMAP: ");
    WriteBraced(record, lod.aVertexMap, [&](std::uint16_t index) { record.Value(index); });
}

void WriteVertices(Record& record, const MeshData& mesh)
{
    record.Marker("VERTEX: ");
    // The lambda keeps the frame number between its calls, hence mutable; it starts at 0 again for
    // each mesh.
    WriteBraced(record, mesh.frames, [&, number = 0](const std::vector<V3DVERTEX>& vertices) mutable {
        record.Marker("FRAME" + std::to_string(number++));
        WriteBraced(record, vertices, [&](const V3DVERTEX& vertex) {
            record.Line("(%f, %f, %f, %f, %f, %f, %f, %f)", vertex.pos, vertex.normal, vertex.u, vertex.v);
        });
    });
}

void WriteMesh(Record& record, const MeshData& mesh)
{
    WriteTitle(record, "MESH: " + mesh.name);
    // One count stands for all the frames, so they need equally many vertices. A mesh without
    // frames throws here.
    record.Count("VERTCOUNT", mesh.frames.at(0).size());
    record.Count("INDEXCOUNT", mesh.indices.size());
    record.Count("FRAMECOUNT", mesh.frames.size());
    record.Field("HASLOD", mesh.lod.has_value());
    // In text the field is true for triangles; in binary the same place holds the opposite, true
    // for a list of lines.
    record.Field("TRIANGLELIST", record.IsText() != mesh.lineList);
    WriteProperties(record, mesh);
    WriteIndices(record, mesh);
    if (mesh.lod)
        WriteLOD(record, *mesh.lod);
    WriteVertices(record, mesh);
    // The detail texture and its matrix go together, and are left out when it has no name.
    if (!mesh.detailTexture.empty()) {
        WriteHeading(record, "DETAILTEXTURE: " + mesh.detailTexture);
        WriteRows(record, "(%f, %f, %f, %f)", mesh.detailMatrix);
    }
    WriteHeading(record, "TEXTURE: " + mesh.texture);
    WriteMaterial(record, mesh.material);
    record.Marker("}");
}

void WriteBox(Record& record, const V3DFrameBox& box)
{
    const V3DOBB& obb = box.obb;
    record.WholeLine(FixedString(box.strName, kBoxNameBytes));
    for (const V3DVECTOR3& vector : {obb.Center, obb.XAxis, obb.YAxis, obb.ZAxis})
        record.Line("(%f, %f, %f)", vector);
    // Binary has the three extents twice, first singly and then as a vector; text has only the
    // vector and ends there, without flags.
    if (record.IsBinary())
        record.Value(obb.ExtX, obb.ExtY, obb.ExtZ);
    record.Line("(%f, %f, %f)", obb.Extents);
    if (record.IsText())
        return;

    if (IsOld(record)) {
        // The old layout spreads the four lowest flags over separate values: 5 becomes true,
        // false, true, false.
        for (const std::uint32_t flag : {1, 2, 4, 8})
            record.Value((box.uFlags & flag) != 0);
        record.Value(box.uExtra);
        record.Skip(kOldBoxReserve);
    } else {
        record.Value(box.uFlags, box.uExtra);
    }
}

bool WriteNode(Record& record, const FrameData& frame)
{
    WriteTitle(record, "FRAME: " + frame.name);
    WriteCounted(record, "FRAMECOUNT", frame.matrices, [&, number = 0](const V3DMATRIX4& matrix) mutable {
        record.Marker("\t(" + std::to_string(number++) + "):");
        WriteRows(record, "\t\t[%f, %f, %f, %f]", matrix);
    });
    WriteCounted(record, "BOUNDINGBOXNUM", frame.boxes, [&](const V3DFrameBox& box) { WriteBox(record, box); });
    WriteCounted(record, "MESHCOUNT", frame.meshes, [&](const MeshData& mesh) { WriteMesh(record, mesh); });
    WriteCounted(record, "CHILDCOUNT", frame.children, [&](const FrameData& child) { WriteNode(record, child); });
    return record.Marker("}");
}

} // namespace

// The corners run top left, top right, bottom left, bottom right, with v pointing down, so (0, 0)
// lands at (-halfSide, halfSide). The two triangles share the edge between corners 1 and 2.
MeshData SquareMesh(float halfSide, const std::string& texture)
{
    const auto corner = [=](float u, float v) {
        return V3DVERTEX{{(2 * u - 1) * halfSide, (1 - 2 * v) * halfSide, 0}, -g_vAxisZ, u, v};
    };
    MeshData mesh;
    mesh.frames = {{corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)}};
    mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.texture = texture;
    return mesh;
}

// Writes the node alone; the signature is added only by EncodeFrame.
bool WriteFrame(VFile& file, const FrameData& frame, int version)
{
    RecordWriter record(file, version);
    return WriteNode(record, frame);
}

std::vector<std::uint8_t> EncodeFrame(const FrameData& frame, bool text, int version)
{
    VMemFile file;
    RecordWriter record(file, text ? Record::Form::Text : Record::Form::Binary, version);
    // The signature names the form and must come before the root node.
    record.Signature(text ? "MOXT" : "MOXB");
    WriteNode(record, frame);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}
