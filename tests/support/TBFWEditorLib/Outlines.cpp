/*
 * Makes simple contours and turns outlines into flat triangle meshes that tests can probe point by
 * point. FillOf runs an outline through polygon, tessellator and mesh, and Covers then asks
 * whether the resulting triangles reach a point.
 */
#include "support/TBFWEditorLib/Outlines.h"

#include "TBFWEditorLib/mesh/GLUPolygon.h"
#include "TBFWEditorLib/mesh/GLUTess.h"
#include "TBFWEditorLib/mesh/Mesh.h"

#include <gtest/gtest.h>

std::unique_ptr<CharContour> MakeContour(std::initializer_list<CharVertex> vertices)
{
    auto pContour = std::make_unique<CharContour>();
    // The buffer gets its full size first, as SetVertex fills places by index.
    pContour->GetBuffer().Create(static_cast<int>(vertices.size()));
    int i = 0;
    for (const CharVertex& vertex : vertices)
        pContour->GetBuffer().SetVertex(i++, vertex.x, vertex.y);
    return pContour;
}

std::unique_ptr<CharContour> MakeSquare(double left, double bottom, double side)
{
    return MakeContour({{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}});
}

// Takes the side of each edge on which the point lies; it is covered when no two sides disagree.
// For the triangle (0,0), (4,0), (0,4), the point (1,1) gives 4, 8, 4 and is in, while (5,1) gives
// 4, -8, 20 and is out. Either winding works, and a point on an edge counts as covered.
bool Covers(const MeshRecord& mesh, double x, double y)
{
    const auto side = [&](const V3DVECTOR3& a, const V3DVECTOR3& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    for (std::size_t i = 0; i + 2 < mesh.aIndices.size(); i += 3) {
        const V3DVECTOR3& a = mesh.aVertices[mesh.aIndices[i]];
        const V3DVECTOR3& b = mesh.aVertices[mesh.aIndices[i + 1]];
        const V3DVECTOR3& c = mesh.aVertices[mesh.aIndices[i + 2]];
        const double ab = side(a, b);
        const double bc = side(b, c);
        const double ca = side(c, a);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0))
            return true;
    }
    return false;
}

MeshRecord FillOf(const CharOutline& outline)
{
    GLUPolygon polygon;
    GLUTess tess;
    Mesh mesh;
    MeshRecord record;
    // Each stage reads the one before it, so the order is fixed.
    EXPECT_TRUE(polygon.Create(outline));
    EXPECT_TRUE(tess.Tessellate(polygon));
    EXPECT_TRUE(mesh.Create(tess));
    mesh.FixWinding();
    CopyMesh(record, mesh);
    return record;
}

std::unique_ptr<font::Font> PinnedFont(double cellHeight)
{
    auto pFont = font::Font::OpenFace("Liberation Sans", font::Size::Cell(cellHeight));
    // Without the font the test is marked failed but goes on, with a null pointer returned.
    EXPECT_NE(pFont, nullptr);
    return pFont;
}
