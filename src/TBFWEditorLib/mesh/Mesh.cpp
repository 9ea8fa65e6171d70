/*
 * Builds indexed triangle meshes from tessellated outlines. BuildExtruded puts together side
 * walls, a front cap at z = 0 and a back cap at -depth, made as separate meshes and appended with
 * their indices shifted. Bounds and centre do not follow the vertices by themselves: ComputeBounds
 * must run after the vertices change and before SetCentreTarget.
 */
#include "TBFWEditorLib/mesh/Mesh.h"

#include "TBFWEditorLib/base/FWAssert.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "TBFWEditorLib/mesh/GLUTess.h"

#include <bit>
#include <unordered_map>

namespace {

constexpr float kBoundsStart = 1000000.0f;

struct VertexKey {
    float x;
    float y;
    float z;

    friend bool operator==(const VertexKey&, const VertexKey&) = default;
};

/// Equal floats hash alike: −0.0 becomes 0.0 first. A NaN equals nothing and is never found again.
struct VertexKeyHash {
    std::size_t operator()(const VertexKey& key) const
    {
        std::size_t hash = 0;
        for (const float value : {key.x, key.y, key.z})
            hash = hash * 0x9E3779B97F4A7C15ull + std::bit_cast<std::uint32_t>(value + 0.0f);
        return hash;
    }
};

/// Of the triangle's corners in the xy plane: positive when they run counter-clockwise with y up.
float Winding(const V3DVECTOR3& a, const V3DVECTOR3& b, const V3DVECTOR3& c)
{
    // For (0,0), (1,0), (0,1) this gives 1 * 1 - 0 * -1 = 1.
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

} // namespace

bool Mesh::Create(const GLUTess& tess)
{
    return Create(tess.GetVertexList());
}

bool Mesh::Create(std::span<const GLUVertex* const> corners)
{
    FW_ASSERT(m_aryTriangles.empty());
    FW_ASSERT(m_aryVertices.empty());
    FW_ASSERT(corners.size() % 3 == 0);

    // The first vertex of equal coordinates gives its index to every later one.
    std::unordered_map<VertexKey, std::int32_t, VertexKeyHash> indices;
    indices.reserve(corners.size());
    // Corners are compared after narrowing to float. The index offered is the place that the
    // vertex takes if it is new, so it must be read before the vertex is added. Two triangles that
    // share an edge bring six corners and leave four vertices.
    const auto indexOf = [&](const GLUVertex& corner) {
        const V3DVECTOR3 vertex(static_cast<float>(corner[0]), static_cast<float>(corner[1]),
                                static_cast<float>(corner[2]));
        const auto [place, added] =
            indices.try_emplace({vertex.x, vertex.y, vertex.z}, static_cast<std::int32_t>(m_aryVertices.size()));
        if (added)
            m_aryVertices.push_back(vertex);
        return place->second;
    };

    m_aryTriangles.reserve(corners.size() / 3);
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const std::int32_t a = indexOf(*corners[i]);
        const std::int32_t b = indexOf(*corners[i + 1]);
        const std::int32_t c = indexOf(*corners[i + 2]);
        // The last two corners change places, so the triangle runs the other way round than its
        // corners were given.
        m_aryTriangles.push_back({a, c, b});
    }
    return true;
}

void Mesh::FixWinding()
{
    for (Triangle& triangle : m_aryTriangles) {
        const float winding =
            Winding(m_aryVertices[triangle[0]], m_aryVertices[triangle[1]], m_aryVertices[triangle[2]]);
        // The negated test also swaps a triangle whose winding is NaN; one without area stays as
        // it is.
        if (!(winding >= 0.0f))
            std::swap(triangle[1], triangle[2]);
    }
}

bool Mesh::AddSideWalls(const CharContour& contour, float depth)
{
    const std::span<const CharVertex> vertices = contour.GetVertices();
    const auto n = static_cast<std::int32_t>(vertices.size());
    if (n <= 2)
        return true;

    // Vertex 2i lies on the front, 2i + 1 behind it.
    const auto first = static_cast<std::int32_t>(m_aryVertices.size());
    for (const CharVertex& vertex : vertices) {
        const auto x = static_cast<float>(vertex.x);
        const auto y = static_cast<float>(vertex.y);
        m_aryVertices.emplace_back(x, y, 0.0f);
        m_aryVertices.emplace_back(x, y, -depth);
    }
    // In an empty mesh a contour of four gives {0, 2, 1} and {2, 3, 1} for its first edge. The
    // last edge wraps to `first` and gives {6, 0, 7} and {0, 1, 7}. A contour that runs the other
    // way turns its walls over.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t back = first + 2 * i + 1;
        const std::int32_t nextFront = i + 1 < n ? back + 1 : first;
        const std::int32_t nextBack = nextFront + 1;
        m_aryTriangles.push_back({back - 1, nextFront, back});
        m_aryTriangles.push_back({nextFront, nextBack, back});
    }
    return true;
}

void Mesh::Append(const Mesh& other)
{
    // Taken before the insert, while the size is still the index at which the other mesh's
    // vertices will begin.
    const auto offset = static_cast<std::int32_t>(m_aryVertices.size());
    m_aryVertices.insert(m_aryVertices.end(), other.m_aryVertices.begin(), other.m_aryVertices.end());
    for (const Triangle& triangle : other.m_aryTriangles)
        m_aryTriangles.push_back({triangle[0] + offset, triangle[1] + offset, triangle[2] + offset});
}

// Replaces whatever the mesh held by the front's triangles with two corners swapped, so that the
// cap faces the other way. Every z becomes -depth, which suits only a flat front.
bool Mesh::MakeBackCap(const Mesh& front, float depth)
{
    m_aryVertices = front.m_aryVertices;
    m_aryTriangles = front.m_aryTriangles;
    for (Triangle& triangle : m_aryTriangles)
        std::swap(triangle[1], triangle[2]);
    for (V3DVECTOR3& vertex : m_aryVertices)
        vertex.z = -depth;
    return true;
}

void Mesh::ComputeBounds()
{
    // Least and most start crossed, so the first vertex within a million of zero sets both.
    // Without vertices the crossed values stay as the bounds, and the centre is the origin.
    std::array<float, 6> bounds{kBoundsStart, -kBoundsStart, kBoundsStart, -kBoundsStart, kBoundsStart, -kBoundsStart};
    for (const V3DVECTOR3& vertex : m_aryVertices) {
        for (int axis = 0; axis < 3; ++axis) {
            float& least = bounds[2 * axis];
            float& most = bounds[2 * axis + 1];
            if (vertex[axis] < least)
                least = vertex[axis];
            if (vertex[axis] > most)
                most = vertex[axis];
        }
    }
    m_aBounds = bounds;
    m_vCentre = m_aryVertices.empty()
                    ? V3DVECTOR3()
                    : V3DVECTOR3((bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2);
}

void Mesh::SetCentreTarget(float x, float y, float z)
{
    // Only the matrix is set; the vertices stay until TransformVertices runs. With x from 2 to 12
    // the centre is 7, and a target of 0 gives a shift of -7.
    m_matTransform = V3DTranslate(x - m_vCentre.x, y - m_vCentre.y, z - m_vCentre.z);
}

void Mesh::TransformVertices(std::vector<V3DVECTOR3>& vertices, const V3DMATRIX4& matrix)
{
    for (V3DVECTOR3& vertex : vertices)
        vertex = vertex * matrix;
}

// Walls and caps share no vertices, since Append merges none. A square whose face is two triangles
// gives 8 + 4 + 4 vertices and 8 + 2 + 2 triangles.
bool Mesh::BuildExtruded(const CharOutline& outline, const GLUTess& tess, float depth, bool bCentre)
{
    for (const auto& pContour : outline.GetContours()) {
        Mesh walls;
        walls.AddSideWalls(*pContour, depth);
        Append(walls);
    }

    Mesh front;
    front.Create(tess);
    Append(front);

    Mesh back;
    back.MakeBackCap(front, depth);
    Append(back);

    ComputeBounds();
    if (bCentre) {
        SetCentreTarget(0.0f, 0.0f, 0.0f);
        TransformVertices(m_aryVertices, m_matTransform);
        // The first bounds describe the place before the shift, so they are worked out again.
        ComputeBounds();
    }
    return true;
}

int CopyMesh(MeshRecord& record, const Mesh& mesh)
{
    const std::vector<V3DVECTOR3>& vertices = mesh.GetVertices();
    // Storage that is too small is emptied before it grows, so that reserve has no old elements to
    // carry over; storage that is large enough is reused.
    if (record.aVertices.capacity() < vertices.size()) {
        record.aVertices = {};
        record.aVertices.reserve(vertices.size());
    }
    record.aVertices.assign(vertices.begin(), vertices.end());

    const std::vector<Mesh::Triangle>& triangles = mesh.GetTriangles();
    if (record.aIndices.capacity() < 3 * triangles.size()) {
        record.aIndices = {};
        record.aIndices.reserve(3 * triangles.size());
    }
    record.aIndices.clear();
    for (const Mesh::Triangle& triangle : triangles)
        record.aIndices.insert(record.aIndices.end(), triangle.begin(), triangle.end());

    record.bounds = mesh.GetBounds();
    return 0;
}
