/*
 * Follows outlines on their way to triangles: a CharOutline becomes a GLUPolygon, GLUTess cuts
 * that into triangles, and Mesh stores them as shared vertices with indices. From there a mesh is
 * flat or extruded into a solid, and CopyMesh puts it into a MeshRecord. GLUTess lists pointers to
 * the polygon's vertices, so the polygon has to outlive the use of that list. The tests check
 * counts, positions and winding, and probe single points with Covers.
 */
#include "TBFWEditorLib/mesh/Mesh.h"
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/GLUPolygon.h"
#include "TBFWEditorLib/mesh/GLUTess.h"
#include "support/TBFWEditorLib/Outlines.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

CharOutline Squares(std::initializer_list<std::array<double, 3>> squares)
{
    CharOutline outline;
    for (const auto& [left, bottom, side] : squares)
        outline.AppendContour(MakeSquare(left, bottom, side));
    return outline;
}

// Twice the signed area of the triangle whose first corner is index i, positive when it runs
// counter-clockwise with y upward. For (0, 0), (10, 0), (0, 10) it is 10 * 10 - 0 * -10 = 100.
// Needs i + 2 to be within the indices.
float Winding(const MeshRecord& mesh, std::size_t i)
{
    const V3DVECTOR3& a = mesh.aVertices[mesh.aIndices[i]];
    const V3DVECTOR3& b = mesh.aVertices[mesh.aIndices[i + 1]];
    const V3DVECTOR3& c = mesh.aVertices[mesh.aIndices[i + 2]];
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

TEST(GLUTess, TessellatesNothingToNothingAndASquareIntoItsOwnVertices)
{
    CharOutline empty;
    GLUPolygon none;
    GLUTess nothing;
    EXPECT_TRUE(none.Create(empty));
    EXPECT_TRUE(nothing.Tessellate(none));
    EXPECT_TRUE(nothing.GetVertexList().empty());

    // A contour that holds nothing takes part as an empty one.
    CharOutline outline = Squares({{0, 0, 10}});
    outline.AppendContour(std::make_unique<CharContour>());
    GLUPolygon polygon;
    ASSERT_TRUE(polygon.Create(outline));
    ASSERT_EQ(polygon.GetContours().size(), 2u);
    EXPECT_TRUE(polygon.GetContours()[1]->GetVertices().empty());

    GLUTess tess;
    ASSERT_TRUE(tess.Tessellate(polygon));
    const std::span<const GLUVertex> square = polygon.GetContours()[0]->GetVertices();
    // Two triangles of three corners, listed without sharing.
    ASSERT_EQ(tess.GetVertexList().size(), 6u);
    // Addresses are compared, not coordinates: the corners must be the polygon's own vertices and
    // not copies.
    for (const GLUVertex* pCorner : tess.GetVertexList())
        EXPECT_TRUE(pCorner >= square.data() && pCorner < square.data() + square.size());
}

TEST(GLUTess, GivesNothingWhenTheTessellatorFails)
{
    // Beyond the largest coordinate that the tessellator takes.
    CharOutline outline = Squares({{0, 0, 10}});
    outline.AppendContour(MakeContour({{0, 0}, {1e200, 0}, {0, 1e200}}));
    GLUPolygon polygon;
    ASSERT_TRUE(polygon.Create(outline));
    GLUTess tess;
    // GLU takes coordinates up to 1e150. The square alone would tessellate, but a failure leaves
    // none of its triangles either.
    EXPECT_FALSE(tess.Tessellate(polygon));
    EXPECT_TRUE(tess.GetVertexList().empty());
}

TEST(Mesh, FillsOverlapsAsHolesAndRunsEveryTriangleCounterClockwise)
{
    const MeshRecord square = FillOf(Squares({{0, 0, 10}}));
    EXPECT_EQ(square.aVertices.size(), 4u);
    EXPECT_EQ(square.aIndices.size(), 6u);

    // Both ways round, the second square cuts a hole where it lies over the first.
    CharOutline overlapping = Squares({{0, 0, 10}});
    overlapping.AppendContour(MakeContour({{5, 5}, {5, 15}, {15, 15}, {15, 5}}));
    const MeshRecord mesh = FillOf(overlapping);
    EXPECT_EQ(mesh.aIndices.size() % 3, 0u);
    // The squares span 0 to 10 and 5 to 15. (2, 2) lies in the first only, (12, 12) in the second
    // only, (7, 7) in both and (12, 2) in neither; just the points in exactly one square are
    // filled.
    EXPECT_TRUE(Covers(mesh, 2, 2));
    EXPECT_TRUE(Covers(mesh, 12, 12));
    EXPECT_FALSE(Covers(mesh, 7, 7));
    EXPECT_FALSE(Covers(mesh, 12, 2));
    // The eight corners, and the crossings of the edges.
    EXPECT_EQ(mesh.aVertices.size(), 10u);
    EXPECT_THAT(mesh.aVertices, testing::IsSupersetOf({V3DVECTOR3(10, 5, 0), V3DVECTOR3(5, 10, 0)}));
    // Zero is allowed, for a triangle without area has no direction.
    for (std::size_t i = 0; i < mesh.aIndices.size(); i += 3)
        EXPECT_GE(Winding(mesh, i), 0.0f) << i;
}

TEST(Mesh, SharesEqualVerticesEvenAsMinusZeroAndSwapsTheLastTwoCorners)
{
    const GLUVertex origin{0, 0, 0};
    const GLUVertex negativeOrigin{-0.0, -0.0, 0};
    const GLUVertex right{10, 0, 0};
    const GLUVertex rightAgain{10, 0, 0};
    const GLUVertex up{0, 10, 0};
    const GLUVertex far{10, 10, 0};
    // Two triangles by pointer, with no pointer used twice, so vertices can be shared only by
    // comparing their values. Minus zero equals zero but has other bits, so comparing bytes would
    // keep two origins.
    const GLUVertex* const corners[]{&origin, &right, &up, &negativeOrigin, &rightAgain, &far};
    Mesh mesh;
    ASSERT_TRUE(mesh.Create(corners));
    EXPECT_THAT(mesh.GetVertices(),
                ElementsAre(V3DVECTOR3(0, 0, 0), V3DVECTOR3(10, 0, 0), V3DVECTOR3(0, 10, 0), V3DVECTOR3(10, 10, 0)));
    // The corners arrive as 0, 1, 2 and 0, 1, 3 and are stored with the last two exchanged, which
    // makes both triangles clockwise.
    EXPECT_THAT(mesh.GetTriangles(), ElementsAre(Mesh::Triangle{0, 2, 1}, Mesh::Triangle{0, 3, 1}));

    // Turns the clockwise triangles round again, back to the order in which the corners were
    // given.
    mesh.FixWinding();
    EXPECT_THAT(mesh.GetTriangles(), ElementsAre(Mesh::Triangle{0, 1, 2}, Mesh::Triangle{0, 1, 3}));
}

TEST(Mesh, ExtrudesAnOutlineIntoWallsAndTwoCaps)
{
    CharOutline outline = Squares({{0, 0, 10}});
    // A contour of two points encloses nothing. It must add no wall and not widen the bounds,
    // which would otherwise reach 21.
    outline.AppendContour(MakeContour({{20, 20}, {21, 21}}));
    GLUPolygon polygon;
    ASSERT_TRUE(polygon.Create(outline));
    GLUTess tess;
    ASSERT_TRUE(tess.Tessellate(polygon));

    Mesh solid;
    ASSERT_TRUE(solid.BuildExtruded(outline, tess, 2.0f, false));
    // The walls take a front and a back vertex for each of the 4 corners, 8 in all, and the two
    // caps have 4 of their own each. The triangles are 4 * 2 for the walls and 2 for each cap.
    ASSERT_EQ(solid.GetVertices().size(), 16u);
    EXPECT_EQ(solid.GetTriangles().size(), 12u);
    // Bounds are ordered as least and greatest x, then y, then z. The front lies at z = 0 and the
    // depth goes to minus z.
    EXPECT_THAT(solid.GetBounds(), ElementsAre(0, 10, 0, 10, -2, 0));
    // Wall vertices alternate between front and back; the cap vertices after them come as a block
    // of four for each side.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(solid.GetVertices()[i].z, i % 2 == 0 ? 0.0f : -2.0f) << i;
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(solid.GetVertices()[i].z, i < 12 ? 0.0f : -2.0f) << i;

    // The back cap runs the other way round from the front.
    const Mesh::Triangle& front = solid.GetTriangles()[8];
    const Mesh::Triangle& back = solid.GetTriangles()[10];
    EXPECT_THAT(back, ElementsAre(front[0] + 4, front[2] + 4, front[1] + 4));

    Mesh centred;
    ASSERT_TRUE(centred.BuildExtruded(outline, tess, 2.0f, true));
    // The centre (5, 5, -1) of the solid above has moved to the origin.
    EXPECT_THAT(centred.GetBounds(), ElementsAre(-5, 5, -5, 5, -1, 1));
    EXPECT_EQ(centred.GetCentre(), V3DVECTOR3());
}

TEST(Mesh, CopiesIntoARecordKeepingItsRoom)
{
    Mesh empty;
    empty.ComputeBounds();
    // With no vertices the least values stay above the greatest ones.
    EXPECT_THAT(empty.GetBounds(), ElementsAre(1e6f, -1e6f, 1e6f, -1e6f, 1e6f, -1e6f));
    MeshRecord record;
    EXPECT_EQ(CopyMesh(record, empty), 0);
    EXPECT_TRUE(record.aVertices.empty());
    EXPECT_TRUE(record.aIndices.empty());

    CharOutline outline = Squares({{0, 0, 10}, {20, 0, 10}});
    GLUPolygon polygon;
    polygon.Create(outline);
    GLUTess tess;
    tess.Tessellate(polygon);
    Mesh solid;
    solid.BuildExtruded(outline, tess, 1.0f, false);
    Mesh flat;
    flat.Create(tess);

    // The larger mesh goes first, so that the flat one fits into the room already there. In the
    // other order the record would have to grow and the address could change.
    CopyMesh(record, solid);
    EXPECT_EQ(record.aVertices.size(), solid.GetVertices().size());
    EXPECT_EQ(record.aIndices.size(), 3 * solid.GetTriangles().size());
    EXPECT_THAT(record.bounds, ElementsAre(0, 30, 0, 10, -1, 0));
    const V3DVECTOR3* const pVertices = record.aVertices.data();
    const std::size_t capacity = record.aVertices.capacity();

    CopyMesh(record, flat);
    // The same address and capacity show that the second copy reused the storage.
    EXPECT_EQ(record.aVertices.data(), pVertices);
    EXPECT_EQ(record.aVertices.capacity(), capacity);
    EXPECT_EQ(record.aVertices.size(), 8u);
    EXPECT_EQ(record.aIndices.size(), 12u);
    EXPECT_EQ(record.aIndices[0], flat.GetTriangles()[0][0]);
}

TEST(Mesh, FillsALetterAroundItsHole)
{
    const auto pFont = PinnedFont();
    CharOutline ring;
    ASSERT_TRUE(ring.Create(u'O', *pFont));
    const MeshRecord mesh = FillOf(ring);

    const VRect box = GetOutlineBoundingRect(ring);
    const double middleX = (box.left + box.right) / 2.0;
    const double middleY = (box.top + box.bottom) / 2.0;
    // VRect's bottom is the greater y here, so bottom - 3 and top + 1 both step into the box. The
    // middle is the hole, 3 units in from an edge is the stroke, and the corner of the box lies
    // outside the round letter.
    EXPECT_FALSE(Covers(mesh, middleX, middleY));
    EXPECT_TRUE(Covers(mesh, box.left + 3, middleY));
    EXPECT_TRUE(Covers(mesh, middleX, box.bottom - 3));
    EXPECT_FALSE(Covers(mesh, box.left + 1, box.top + 1));
}

} // namespace
