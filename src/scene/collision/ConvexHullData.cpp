/*
 * Reads and writes a convex hull in a binary and a text form. The binary one is a tag, flags from
 * version 1 on, a body size and the body, whose layout BodyFields gives for both directions.
 * Loading fills local lists, checks that corners name existing vertices, and only then replaces
 * the hull's own, so a failed load changes nothing. Saving writes the tag of kVersion whatever
 * version was loaded.
 */
#include "scene/collision/ConvexHullData.h"

#include "foundation/file/VFileModule.h"
#include "foundation/file/VMemFile.h"
#include "foundation/record/Record.h"
#include "foundation/record/TextLine.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// The place in the table is the version number. The tags have to be equally long, kTagSize
// characters, because Load compares that many bytes.
constexpr std::array<std::string_view, ConvexHullData::kVersion + 1> kTags = {
    "==========Convex_Hull_Data_Start=========",
    "V0.1======Convex_Hull_Data_Start=========",
    "V0.2======Convex_Hull_Data_Start=========",
};
constexpr int kFirstVersionWithFlags = 1;
constexpr int kFirstVersionWithExtraPlanes = 2;

// Sizes in the body.
constexpr std::size_t kVertexBytes = 12;
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kPlaneBytes = 16;
// A vertex index of 4 bytes and an edge plane of 16.
constexpr std::size_t kCornerBytes = 20;

void PlaneFields(Record& record, HullPlane& plane)
{
    record.Value(plane.vNormal, plane.fDist);
}

void FaceFields(Record& record, ConvexHullFace& face, int version)
{
    PlaneFields(record, face.plane);
    const std::size_t corners = record.Count("", face.aVertexIndices.size(), kCornerBytes);
    // When reading, both lists must have their full length before the loop fills them by index;
    // when writing they hold the data already.
    if (record.IsReading()) {
        face.aVertexIndices.assign(corners, 0);
        face.aEdgePlanes.assign(corners, {});
    }
    for (std::size_t i = 0; i < corners && record.Ok(); ++i)
        record.Value(face.aVertexIndices[i], face.aEdgePlanes[i].vNormal, face.aEdgePlanes[i].fDist);
    // Older bodies have no count here; reading one would take the bytes of the next face.
    if (version >= kFirstVersionWithExtraPlanes) {
        const std::size_t extras = record.Count("", face.aExtraPlanes.size(), kPlaneBytes);
        record.Items(face.aExtraPlanes, static_cast<std::int64_t>(extras),
                     [&](HullPlane& plane) { PlaneFields(record, plane); });
    }
}

void BodyFields(Record& record, std::vector<V3DVECTOR3>& vertices, std::vector<ConvexHullFace>& faces, int version)
{
    record.Items(vertices, static_cast<std::int64_t>(record.Count("", vertices.size(), kVertexBytes)));
    // The smallest face of any version is a plane and a corner count, 20 bytes; the count of extra
    // planes is missing before version 2 and so left out.
    const std::size_t count = record.Count("", faces.size(), kPlaneBytes + kCountBytes);
    record.Items(faces, static_cast<std::int64_t>(count),
                 [&](ConvexHullFace& face) { FaceFields(record, face, version); });
}

/// Every corner names a vertex that is there.
bool IndicesAreValid(const std::vector<ConvexHullFace>& faces, std::size_t vertexCount)
{
    return std::ranges::all_of(faces, [&](const ConvexHullFace& face) {
        return std::ranges::all_of(face.aVertexIndices, [&](int index) {
            return index >= 0 && static_cast<std::size_t>(index) < vertexCount;
        });
    });
}

/// Reads the lines of the text form as the C library's scanner would: blank lines between them do not count.
class LineScanner {
public:
    explicit LineScanner(VFile& file) : m_file(file) {}

    /// The next line that is not blank, which must match the pattern whole.
    template <class... Values>
    bool Scan(std::string_view pattern, Values&&... values)
    {
        // The line is used up even when it does not match, so a failed Scan cannot be repeated
        // with another pattern.
        return NextLine() && ScanLine(Line(), pattern, static_cast<Values&&>(values)...);
    }

    bool NextLine()
    {
        while (m_file.ReadLine(m_aLine.data(), m_aLine.size())) {
            const std::string_view line = m_aLine.data();
            if (line.find_first_not_of(" \t") != std::string_view::npos)
                return true;
        }
        return false;
    }

    // The view points into m_aLine and holds until the next NextLine.
    std::string_view Line() const
    {
        std::string_view line = m_aLine.data();
        const std::size_t start = line.find_first_not_of(" \t");
        // On a blank line start is npos, so the clamp leaves an empty view; below, npos + 1 is 0,
        // which gives an empty line too.
        line.remove_prefix(std::min(start, line.size()));
        return line.substr(0, line.find_last_not_of(" \t") + 1);
    }

    /// A count that is not negative and that the rest of the file could hold, one line for each.
    bool CheckCount(int count) const { return count >= 0 && static_cast<std::size_t>(count) <= m_file.GetBytesLeft(); }

private:
    VFile& m_file;
    std::array<char, VFile::kLineBufferSize> m_aLine{};
};

bool ReadTextBody(LineScanner& lines, std::vector<V3DVECTOR3>& vertices, std::vector<ConvexHullFace>& faces)
{
    int vertexCount = 0;
    // The count is checked before resize, so a damaged number cannot demand memory out of
    // proportion to the file.
    if (!lines.Scan("Vertex Number: %d", vertexCount) || !lines.CheckCount(vertexCount))
        return false;
    vertices.resize(static_cast<std::size_t>(vertexCount));
    for (V3DVECTOR3& vertex : vertices) {
        if (!lines.Scan("%f %f %f", vertex.x, vertex.y, vertex.z))
            return false;
    }

    int faceCount = 0;
    if (!lines.Scan("Face Number: %d", faceCount) || !lines.CheckCount(faceCount))
        return false;
    faces.resize(static_cast<std::size_t>(faceCount));
    for (ConvexHullFace& face : faces) {
        HullPlane& plane = face.plane;
        int corners = 0;
        // One line each for the plane and the corner count, then one per corner. The text form has
        // no extra planes, so that list stays empty.
        if (!lines.Scan("Face Parameter: %f %f %f %f", plane.vNormal.x, plane.vNormal.y, plane.vNormal.z, plane.fDist)
            || !lines.Scan("Element Num: %d", corners) || !lines.CheckCount(corners))
            return false;
        face.aVertexIndices.resize(static_cast<std::size_t>(corners));
        face.aEdgePlanes.resize(static_cast<std::size_t>(corners));
        for (int k = 0; k < corners; ++k) {
            HullPlane& edge = face.aEdgePlanes[k];
            if (!lines.Scan("%d %f %f %f %f", face.aVertexIndices[k], edge.vNormal.x, edge.vNormal.y, edge.vNormal.z,
                            edge.fDist))
                return false;
            edge.vNormal.Normalize();
        }
    }
    return true;
}

} // namespace

bool ConvexHullData::Load(VFile* pFile, bool bKeepVertices)
{
    if (!pFile || pFile->IsText())
        return false;
    BinaryReader record(*pFile);
    std::array<char, kTagSize> tag{};
    record.Bytes(tag.data(), tag.size());
    const auto found = std::ranges::find(kTags, std::string_view(tag.data(), tag.size()));
    if (!record.Check(found != kTags.end(), "not a convex hull"))
        return false;
    const int version = static_cast<int>(found - kTags.begin());

    std::uint32_t flags = 0;
    if (version >= kFirstVersionWithFlags)
        record.Value(flags);
    const std::uint32_t size = record.Get<std::uint32_t>();
    // A size beyond the rest of the file fails the record, and the buffer below is then made with
    // no bytes instead of that many.
    record.Check(size <= record.BytesLeft(), "the file is cut short");
    std::vector<std::uint8_t> body(record.Ok() ? size : 0);
    if (!record.Bytes(body.data(), body.size()) || !LoadFromBuffer(body, version))
        return false;

    m_uFlags = flags;
    // The box is taken before the vertices may be dropped. Without them the faces' indices name
    // nothing, which HasCorners in the brush builder tests for.
    UpdateAABB();
    if (!bKeepVertices)
        m_aVertices = {};
    return true;
}

bool ConvexHullData::Save(VFile* pFile) const
{
    if (!pFile || pFile->IsText())
        return false;
    // The body is made first because its size is written ahead of it.
    const std::vector<std::uint8_t> body = SaveToBuffer();
    BinaryWriter record(*pFile);
    // Bytes serves reading too and takes writable memory, hence the copies here and of the body.
    std::string tag(kTags[kVersion]);
    record.Bytes(tag.data(), tag.size());
    record.Value(m_uFlags, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> bytes = body;
    return record.Bytes(bytes.data(), bytes.size());
}

bool ConvexHullData::LoadText(VFile& file)
{
    LineScanner lines(file);
    // Only the tag of kVersion is accepted; texts with an older tag are refused.
    if (!lines.NextLine() || lines.Line() != kTags[kVersion]) {
        VFLog("ConvexHullData::LoadText, Wrong file format [%s]", file.GetFullName().c_str());
        return false;
    }
    std::vector<V3DVECTOR3> vertices;
    std::vector<ConvexHullFace> faces;
    if (!ReadTextBody(lines, vertices, faces) || !IndicesAreValid(faces, vertices.size())) {
        VFLog("ConvexHullData::LoadText, Failed to read [%s] at byte %zu", file.GetFullName().c_str(), file.GetPos());
        return false;
    }
    m_aVertices = std::move(vertices);
    m_aFaces = std::move(faces);
    m_iVersion = kVersion;
    return true;
}

// Flags and extra planes have no place in the text form; the binary one keeps them.
bool ConvexHullData::SaveText(VFile& file) const
{
    bool bWritten = file.WriteLine(kTags[kVersion]);
    // After the first failed write the rest are skipped and bWritten stays false.
    const auto write = [&](std::string_view pattern, const auto&... values) {
        bWritten = bWritten && file.WriteLine(PrintLine(pattern, values...));
    };
    write("Vertex Number: %d", static_cast<int>(m_aVertices.size()));
    for (const V3DVECTOR3& vertex : m_aVertices)
        write("  %f  %f  %f", vertex.x, vertex.y, vertex.z);
    write("");
    write("Face Number: %d", static_cast<int>(m_aFaces.size()));
    for (const ConvexHullFace& face : m_aFaces) {
        const HullPlane& plane = face.plane;
        write("  Face Parameter: %f %f %f %f", plane.vNormal.x, plane.vNormal.y, plane.vNormal.z, plane.fDist);
        write("  Element Num: %d", static_cast<int>(face.aVertexIndices.size()));
        for (std::size_t k = 0; k < face.aVertexIndices.size(); ++k) {
            // aEdgePlanes must be as long as aVertexIndices; at throws if it is shorter.
            const HullPlane& edge = face.aEdgePlanes.at(k);
            write("    %d %f %f %f %f", face.aVertexIndices[k], edge.vNormal.x, edge.vNormal.y, edge.vNormal.z,
                  edge.fDist);
        }
        write("");
    }
    return bWritten;
}

int ConvexHullData::GetBufferSize() const
{
    // Must match what BodyFields writes for kVersion. Four vertices and four triangles without
    // extra planes make 48 + 8 + 4 * (16 + 8 + 60) = 392 bytes.
    std::size_t size = m_aVertices.size() * kVertexBytes + 2 * kCountBytes;
    for (const ConvexHullFace& face : m_aFaces) {
        size += kPlaneBytes + 2 * kCountBytes + face.aVertexIndices.size() * kCornerBytes
                + face.aExtraPlanes.size() * kPlaneBytes;
    }
    return static_cast<int>(size);
}

std::vector<std::uint8_t> ConvexHullData::SaveToBuffer() const
{
    VMemFile file;
    BinaryWriter record(file);
    // BodyFields also reads and so takes lists it may change; copies keep this method const.
    auto vertices = m_aVertices;
    auto faces = m_aFaces;
    BodyFields(record, vertices, faces, kVersion);
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

bool ConvexHullData::LoadFromBuffer(std::span<const std::uint8_t> body, int iVersion)
{
    VMemFile file(body);
    BinaryReader record(file);
    std::vector<V3DVECTOR3> vertices;
    std::vector<ConvexHullFace> faces;
    BodyFields(record, vertices, faces, iVersion);
    if (!record.Check(IndicesAreValid(faces, vertices.size()), "a corner names no vertex"))
        return false;

    for (ConvexHullFace& face : faces) {
        face.plane.vNormal.Normalize();
        for (HullPlane& edge : face.aEdgePlanes)
            edge.vNormal.Normalize();
    }
    m_aVertices = std::move(vertices);
    m_aFaces = std::move(faces);
    m_iVersion = iVersion;
    return true;
}

void ConvexHullData::Transform(const V3DMATRIX4& matrix)
{
    for (V3DVECTOR3& vertex : m_aVertices)
        vertex = vertex * matrix;
    for (ConvexHullFace& face : m_aFaces)
        face.Transform(matrix);
    // The box is rebuilt from the moved corners, so the vertices must have been kept when loading.
    UpdateAABB();
}

void ConvexHullData::UpdateAABB()
{
    m_aabb.Build(m_aVertices);
    // Without vertices there are no bounds to take a centre from.
    if (!m_aVertices.empty())
        m_aabb.CompleteCenterExts();
}
