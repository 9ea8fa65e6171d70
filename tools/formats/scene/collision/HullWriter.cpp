/*
 * Builds convex hulls and writes them either as a tagged binary block or as readable text. The
 * binary path encodes the body in memory first, because its size is stored ahead of it. The hull's
 * version picks the tag and decides whether flags and extra planes are written; the text path
 * ignores it.
 */
#include "formats/scene/collision/HullWriter.h"

#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "foundation/record/TextLine.h"

#include <array>

namespace {

// Indexed by version, so the order matters. The tags are equally long and differ only in their
// first four characters.
const std::array<std::string, 3> kTags = {
    "==========Convex_Hull_Data_Start=========",
    "V0.1======Convex_Hull_Data_Start=========",
    "V0.2======Convex_Hull_Data_Start=========",
};

std::vector<std::uint8_t> Body(const HullData& hull)
{
    VMemFile file;
    BinaryWriter record(file);
    record.Value(static_cast<std::int32_t>(hull.vertices.size()));
    for (const V3DVECTOR3& vertex : hull.vertices)
        record.Value(vertex.x, vertex.y, vertex.z);
    record.Value(static_cast<std::int32_t>(hull.faces.size()));
    for (const HullFaceData& face : hull.faces) {
        record.Value(face.plane.normal, face.plane.distance, static_cast<std::int32_t>(face.corners.size()));
        for (const HullCornerData& corner : face.corners)
            record.Value(static_cast<std::int32_t>(corner.vertex), corner.edge.normal, corner.edge.distance);
        // From version 2 each face ends with this count, even when it is 0. For older versions the
        // extra planes are dropped without an error.
        if (hull.version >= 2) {
            record.Value(static_cast<std::int32_t>(face.extraPlanes.size()));
            for (const HullPlaneData& plane : face.extraPlanes)
                record.Value(plane.normal, plane.distance);
        }
    }
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

void AddLine(std::string& text, const std::string& line)
{
    text += line;
    text += "\r\n";
}

} // namespace

HullData HullData::Box(const V3DVECTOR3& mins, const V3DVECTOR3& maxs)
{
    HullData hull;
    // Each bit of i picks a side on one axis: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5 is
    // therefore (maxs.x, mins.y, maxs.z).
    for (int i = 0; i < 8; ++i)
        hull.vertices.push_back({(i & 1) ? maxs.x : mins.x, (i & 2) ? maxs.y : mins.y, (i & 4) ? maxs.z : mins.z});

    // Each face by its axis and side, with its corners counter-clockwise as seen from outside.
    struct Side {
        V3DVECTOR3 normal;
        std::array<int, 4> corners;
    };
    // The corners are indices into the vertices numbered above. Their winding matters beyond
    // drawing: reversing a face would turn its edge normals inward.
    const std::array<Side, 6> sides = {{
        {{-1, 0, 0}, {0, 4, 6, 2}},
        {{1, 0, 0}, {1, 3, 7, 5}},
        {{0, -1, 0}, {0, 1, 5, 4}},
        {{0, 1, 0}, {2, 6, 7, 3}},
        {{0, 0, -1}, {0, 2, 3, 1}},
        {{0, 0, 1}, {4, 5, 7, 6}},
    }};
    for (const Side& side : sides) {
        HullFaceData face;
        // Any corner would give the same distance, as all four lie in the plane. The face at
        // mins.x = 2 gets normal (-1, 0, 0) and distance -2.
        face.plane = {side.normal, V3DDotProduct(side.normal, hull.vertices[side.corners[0]])};
        for (std::size_t k = 0; k < side.corners.size(); ++k) {
            const V3DVECTOR3& from = hull.vertices[side.corners[k]];
            // The remainder closes the loop, pairing corner 3 with corner 0.
            const V3DVECTOR3& to = hull.vertices[side.corners[(k + 1) % side.corners.size()]];
            // Lies in the face and points away from its middle. On the +z face the edge from 4 to
            // 5 runs along +x, and (1, 0, 0) x (0, 0, 1) gives (0, -1, 0), with distance -mins.y.
            // The box needs a size above zero on each axis, or some edges have no direction.
            const V3DVECTOR3 edgeNormal = V3DNormalize(V3DCrossProduct(to - from, side.normal));
            face.corners.push_back({side.corners[k], {edgeNormal, V3DDotProduct(edgeNormal, from)}});
        }
        hull.faces.push_back(face);
    }
    return hull;
}

bool WriteHull(VFile& file, const HullData& hull)
{
    const std::vector<std::uint8_t> body = Body(hull);
    BinaryWriter record(file);
    // A version outside 0 to 2 makes at() throw before anything is written.
    std::string tag = kTags.at(static_cast<std::size_t>(hull.version));
    record.Bytes(tag.data(), tag.size());
    // In version 0 the body's size follows the tag directly.
    if (hull.version >= 1)
        record.Value(hull.flags);
    // Counts the body alone, without the tag, the flags or this field.
    record.Value(static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> bytes = body;
    record.Bytes(bytes.data(), bytes.size());
    return record.Ok();
}

std::vector<std::uint8_t> EncodeHull(const HullData& hull)
{
    VMemFile file;
    WriteHull(file, hull);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

std::string HullText(const HullData& hull)
{
    std::string text;
    // The newest tag is used whatever the hull's version is.
    AddLine(text, kTags[2]);
    AddLine(text, PrintLine("Vertex Number: %d", static_cast<int>(hull.vertices.size())));
    for (const V3DVECTOR3& vertex : hull.vertices)
        AddLine(text, PrintLine("  %f  %f  %f", vertex.x, vertex.y, vertex.z));
    // A blank line closes the vertex list, and another closes each face.
    AddLine(text, "");
    AddLine(text, PrintLine("Face Number: %d", static_cast<int>(hull.faces.size())));
    for (const HullFaceData& face : hull.faces) {
        const V3DVECTOR3& normal = face.plane.normal;
        AddLine(text, PrintLine("  Face Parameter: %f %f %f %f", normal.x, normal.y, normal.z, face.plane.distance));
        AddLine(text, PrintLine("  Element Num: %d", static_cast<int>(face.corners.size())));
        for (const HullCornerData& corner : face.corners) {
            const V3DVECTOR3& edge = corner.edge.normal;
            AddLine(text, PrintLine("    %d %f %f %f %f", corner.vertex, edge.x, edge.y, edge.z, corner.edge.distance));
        }
        AddLine(text, "");
    }
    return text;
}
