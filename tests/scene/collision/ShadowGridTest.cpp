/*
 * Feeds pieces of scenery to a CHCShadowGrid and checks which of their triangles it hands back to
 * receive a shadow. Add only queues a piece; Update then sorts the triangles of queued pieces near
 * the given position into square cells, and GetReceivers cuts the triangles it finds to a box laid
 * around the light's path. Remove undoes this for one piece, whether it is still queued or already
 * in the cells. The tests read the grid's counters, cells and triangle pool after each step, so an
 * Update has to come between Add and any look at the triangles.
 */
#include "scene/collision/CHCShadowGrid.h"
#include "support/foundation/MathMatchers.h"
#include "support/scene/collision/SceneryRig.h"

#include <algorithm>

namespace {

using testing::IsEmpty;
using testing::SizeIs;

constexpr float kPush = CHCShadowGrid::kPush;

class ShadowGrid : public testing::Test, public SceneryRig {
public:
    /// From above the point, straight down, over a square of twice the radius.
    static SHADOWRECEIVERS FromAbove(const V3DVECTOR3& point, float radius = 3)
    {
        SHADOWRECEIVERS request;
        // The path runs from 5 above the point to 5 below it, so the box is centred on the point
        // itself and reaches 5 each way along the light.
        request.vPos = point + V3DVECTOR3(0, 5, 0);
        request.vDir = {0, -10, 0};
        request.fRadius1 = radius;
        // The box is as wide as the larger of the two radii. Here that is the first, so halving
        // the second changes nothing.
        request.fRadius2 = radius / 2;
        request.bEnabled = true;
        return request;
    }

    // Cells of size 1 in a window of 11 by 11: around the origin it covers columns and rows -5 to
    // 5.
    CHCShadowGrid grid{1, 11, 11};
};

TEST_F(ShadowGrid, HiddenPiecesAndPiecesWithoutBrushesTakeNoShadows)
{
    const auto hidden = Scenery(Floor({0, 0, 0}, 1, 1), true);
    const auto bare = Scenery(Floor({0, 0, 0}, 1, 1), false, false);
    const auto shown = Scenery(Floor({0, 0, 0}, 1, 1));
    // Add tells how many pieces it queued: 0 for one that is hidden or has no brushes.
    EXPECT_EQ(grid.Add(hidden.get()), 0);
    EXPECT_EQ(grid.Add(bare.get()), 0);
    EXPECT_EQ(grid.Add(shown.get()), 1);
    grid.Update(g_vOrigin, false);
    EXPECT_EQ(grid.GetCounters().iTriangles, 2);
    EXPECT_EQ(grid.GetCounters().iPending, 0);
    EXPECT_EQ(grid.GetTriangle(0).pOwner, shown.get());
    EXPECT_EQ(grid.GetTriangle(1).pOwner, shown.get());
}

TEST_F(ShadowGrid, AnUpdateAddsPiecesUntilFourThousandTrianglesPassedUnlessForced)
{
    // 3000 triangles each.
    std::vector<std::unique_ptr<CHCLitModelObject>> pieces;
    // 50 by 30 squares of two triangles each. The layers differ only in height, so all three lie
    // in the window.
    for (int i = 0; i < 3; ++i)
        pieces.push_back(Scenery(Floor({-3, 0.1f * i, -3}, 50, 30, 0.1f)));
    for (const auto& piece : {pieces[0].get(), pieces[1].get()})
        grid.Add(piece);
    // The count is 0 before the first piece and 3000 before the second, both under the limit, so
    // both go in.
    grid.Update(g_vOrigin, false);
    EXPECT_EQ(grid.GetCounters().iTrianglesAdded, 6000) << "the check comes before each piece";

    CHCShadowGrid three(1, 11, 11);
    for (const auto& piece : pieces)
        three.Add(piece.get());
    // With 6000 added, the third piece has to wait. The next Update counts from 0 again and takes
    // it, so iTrianglesAdded is 3000 while iTriangles holds the total of 9000.
    three.Update(g_vOrigin, false);
    EXPECT_EQ(three.GetCounters().iTrianglesAdded, 6000);
    EXPECT_EQ(three.GetCounters().iPending, 1);
    three.Update(g_vOrigin, false);
    EXPECT_EQ(three.GetCounters().iTrianglesAdded, 3000);
    EXPECT_EQ(three.GetCounters().iTriangles, 9000);

    CHCShadowGrid forced(1, 11, 11);
    for (const auto& piece : pieces)
        forced.Add(piece.get());
    forced.Update(g_vOrigin, true);
    EXPECT_EQ(forced.GetCounters().iTrianglesAdded, 9000);

    // Far from the window a piece waits.
    const auto far = Scenery(Floor({40, 0, 40}, 1, 1));
    CHCShadowGrid waiting(1, 11, 11);
    waiting.Add(far.get());
    // Forcing lifts the limit on triangles but not the one on distance. The piece goes in once an
    // Update is centred on it.
    waiting.Update(g_vOrigin, true);
    EXPECT_EQ(waiting.GetCounters().iPending, 1);
    waiting.Update({40, 0, 40}, false);
    EXPECT_EQ(waiting.GetCounters().iTriangles, 2);
}

TEST_F(ShadowGrid, ATriangleAcrossFourCellsIsListedInEachAndComesOutOnce)
{
    // The long side runs along x + z = 2.4, so the point (1, 1), where the four cells meet, lies
    // inside the triangle.
    const auto piece = Scenery({{V3DVECTOR3(0.5f, 0, 0.5f), V3DVECTOR3(0.5f, 0, 1.9f), V3DVECTOR3(1.9f, 0, 0.5f)}});
    grid.Add(piece.get());
    grid.Update(g_vOrigin, false);
    for (const auto& [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_THAT(grid.FindCell(column, row)->aTriangles, SizeIs(1)) << column << row;
    // Cells inside the window exist even when they list nothing, so FindCell may be followed here
    // without a check for null.
    for (const auto& [column, row] : {std::pair{2, 0}, {0, 2}, {-1, 0}})
        EXPECT_THAT(grid.FindCell(column, row)->aTriangles, IsEmpty()) << column << row;
    EXPECT_EQ(grid.GetTriangle(0).iCellCount, 4);
    const V3DAABB& box = grid.FindCell(1, 1)->box;
    // The triangle lies at y = 0 but is stored raised by kPush, and the cell's box in y closes
    // around that height. In x and z the box is the cell itself, from 1 to 2.
    EXPECT_FLOAT_EQ(box.Mins.y, kPush);
    EXPECT_FLOAT_EQ(box.Maxs.y, kPush);
    EXPECT_EQ(box.Mins.x, 1.0f);
    EXPECT_EQ(box.Maxs.z, 2.0f);

    SHADOWRECEIVERS request = FromAbove({1, 0, 1});
    grid.GetReceivers(request);
    // The same corners in the same turn; cutting may begin with another one.
    ASSERT_THAT(request.aVertices, SizeIs(3));
    const std::array<V3DVECTOR3, 3> corners = {{{0.5f, kPush, 0.5f}, {0.5f, kPush, 1.9f}, {1.9f, kPush, 0.5f}}};
    const auto first = std::ranges::find_if(
        corners, [&](const V3DVECTOR3& corner) { return V3DMagnitude(corner - request.aVertices[0]) < 1e-4f; });
    ASSERT_NE(first, corners.end());
    // Compares from whichever corner came first: if that is corner 1, the order has to be 1, 2, 0.
    // A reversed turn would fail.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_THAT(request.aVertices[i], IsNear(corners[(first - corners.begin() + i) % 3])) << i;
    EXPECT_EQ(request.aIndices, (std::vector<std::uint16_t>{0, 1, 2}));
    // Four cells list the triangle, but it may be tested only once for each request.
    EXPECT_EQ(grid.GetCounters().iTrianglesTested, 1);
    EXPECT_THAT(grid.GetLastBox().Center, IsNear({1, 0, 1}));
    EXPECT_THAT(grid.GetLastBox().Extents, IsNear({3, 3, 5}));
}

TEST_F(ShadowGrid, TheBoxCutsTrianglesOnAllSidesButItsFarEnd)
{
    // A strip on the ground from z = -5 to 15, lit along +z from the origin over 10 units.
    const auto piece = Scenery({{V3DVECTOR3(-1, 0, -5), V3DVECTOR3(0, 0, 15), V3DVECTOR3(1, 0, -5)}});
    grid.Add(piece.get());
    grid.Update(g_vOrigin, false);
    SHADOWRECEIVERS request;
    request.vPos = {0, 0.5f, 0};
    request.vDir = {0, 0, 10};
    request.fRadius1 = 0.5f;
    request.fRadius2 = 2;
    request.bEnabled = true;
    // The cut at z = 0 leaves corners at x = -0.75 and 0.75, and the tip at z = 15 stays although
    // the light reaches only to 10.
    grid.GetReceivers(request);
    ASSERT_THAT(request.aVertices, SizeIs(testing::Ge(3u)));
    // A cut triangle is a convex polygon, and n corners make a fan of n - 2 triangles.
    EXPECT_EQ(request.aIndices.size(), 3 * (request.aVertices.size() - 2));
    float nearest = 99, farthest = -99;
    for (const V3DVECTOR3& vertex : request.aVertices) {
        nearest = std::min(nearest, vertex.z);
        farthest = std::max(farthest, vertex.z);
        EXPECT_LE(std::fabs(vertex.x), 2.0f + 1e-4f);
    }
    EXPECT_NEAR(nearest, 0, 1e-4f);
    EXPECT_NEAR(farthest, 15, 1e-4f);
}

TEST_F(ShadowGrid, TrianglesFacingAwayAndRequestsNotEnabledGiveNothing)
{
    const auto piece = Scenery(Floor({0, 0, 0}, 2, 2));
    grid.Add(piece.get());
    grid.Update(g_vOrigin, false);

    // The light starts at y = -5 and climbs to 5, so the floor at 0 is well inside the box and
    // only its facing can rule it out.
    SHADOWRECEIVERS fromBelow = FromAbove({1, -10, 1});
    fromBelow.vDir = {0, 10, 0};
    grid.GetReceivers(fromBelow);
    EXPECT_THAT(fromBelow.aVertices, IsEmpty());

    SHADOWRECEIVERS off = FromAbove({1, 0, 1});
    off.bEnabled = false;
    // Leftovers from an earlier answer must be cleared even when the request is turned down.
    off.aVertices.resize(5);
    off.aIndices.resize(5);
    EXPECT_EQ(grid.GetReceivers(off), 0.0f);
    EXPECT_THAT(off.aVertices, IsEmpty());
    EXPECT_THAT(off.aIndices, IsEmpty());
}

TEST_F(ShadowGrid, RemovingAFlatPieceFreesEveryOneOfItsTriangles)
{
    const auto floor = Scenery(Floor({-2, 0, -2}, 4, 4));
    const auto other = Scenery(Floor({-2, 1, -2}, 1, 1));
    grid.Add(floor.get());
    grid.Add(other.get());
    grid.Update(g_vOrigin, false);
    // 4 by 4 squares and one more make 17, with two triangles each.
    EXPECT_EQ(grid.GetCounters().iTriangles, 34);

    grid.Remove(floor.get());
    EXPECT_EQ(grid.GetCounters().iTriangles, 2);
    for (int row = -5; row <= 5; ++row) {
        for (int column = -5; column <= 5; ++column) {
            for (const int index : grid.FindCell(column, row)->aTriangles)
                EXPECT_EQ(grid.GetTriangle(index).pOwner, other.get());
        }
    }
    // Walks the whole pool and not just the triangles in use: a freed slot must not keep a pointer
    // to a piece that its owner may delete.
    for (std::size_t i = 0; i < grid.GetPoolSize(); ++i)
        EXPECT_NE(grid.GetTriangle(static_cast<int>(i)).pOwner, floor.get());
    SHADOWRECEIVERS request = FromAbove({0, 0, 0});
    grid.GetReceivers(request);
    // Two triangles with three corners each, as corners are not shared between triangles.
    EXPECT_THAT(request.aVertices, SizeIs(6));

    // A piece that is still waiting only leaves the queue.
    const auto waiting = Scenery(Floor({50, 0, 50}, 1, 1));
    grid.Add(waiting.get());
    EXPECT_TRUE(grid.Remove(waiting.get()));
    // Moving the window to where the piece stood would bring it in if it were still queued.
    grid.Update({50, 0, 50}, false);
    EXPECT_EQ(grid.GetCounters().iTriangles, 2);
}

TEST_F(ShadowGrid, EvictionGivesUpWhenNoCellMayGo)
{
    // A floor of 36 by 30 cells fills the table beyond twice the window, and none of its cells may go.
    const auto big = Scenery(Floor({-40, 0, -15}, 36, 30));
    // From 5.2 to 6.2 it touches columns and rows 5 and 6. Of these four cells only (5, 5) is in
    // the window, so that one stays when the piece is removed and the other three go.
    const auto small = Scenery(Floor({5.2f, 0, 5.2f}, 1, 1));
    grid.Add(big.get());
    grid.Add(small.get());
    grid.Update(g_vOrigin, true);
    ASSERT_GE(static_cast<int>(grid.GetCellCount()), grid.GetMaxCells());
    const std::size_t before = grid.GetCellCount();

    grid.Remove(small.get());
    EXPECT_EQ(grid.GetCellCount(), before - 3) << "three of the small piece's cells lie outside the window";
    for (const auto& [column, row] : {std::pair{6, 5}, {5, 6}, {6, 6}})
        EXPECT_EQ(grid.FindCell(column, row), nullptr);
    for (const auto& [column, row] : {std::pair{5, 5}, {-40, -15}, {0, 0}})
        EXPECT_NE(grid.FindCell(column, row), nullptr);
}

TEST_F(ShadowGrid, HugeAndBrokenTrianglesCannotFloodTheGrid)
{
    const float nan = std::nanf("");
    // At a cell size of 1 the first triangle would span two million columns. The grid stops at 256
    // on either side of the origin, which gives 513 by 513 cells at most. The second triangle has
    // a corner that is not a number and is dropped.
    const auto piece = Scenery({{V3DVECTOR3(-1e6f, 0, -1e6f), V3DVECTOR3(0, 0, 1e6f), V3DVECTOR3(1e6f, 0, -1e6f)},
                                {V3DVECTOR3(nan, 0, 0), V3DVECTOR3(0, 0, 1), V3DVECTOR3(1, 0, 0)}});
    grid.Add(piece.get());
    grid.Update(g_vOrigin, false);
    EXPECT_EQ(grid.GetCounters().iTriangles, 1);
    EXPECT_LE(grid.GetCellCount(), 513u * 513u);
    EXPECT_NE(grid.FindCell(256, 0), nullptr);
    EXPECT_EQ(grid.FindCell(257, 0), nullptr);
    EXPECT_EQ(grid.FindCell(0, -257), nullptr);
}

TEST_F(ShadowGrid, TheAnswerStopsWhereSixteenBitIndicesEnd)
{
    // Two layers of 18000 small triangles, each of which comes out whole: more corners than 16 bits can count.
    const auto lower = Scenery(Floor({-13.5f, 0, -15}, 90, 100, 0.3f));
    const auto upper = Scenery(Floor({-13.5f, 0.5f, -15}, 90, 100, 0.3f));
    grid.Add(lower.get());
    grid.Add(upper.get());
    // It has to be forced: the first layer alone passes the limit of an Update, and the second
    // would be left waiting.
    grid.Update(g_vOrigin, true);
    ASSERT_EQ(grid.GetCounters().iTriangles, 36000);

    SHADOWRECEIVERS request = FromAbove({0, 0, 0}, 15);
    grid.GetReceivers(request);
    // Whole, the answer would have 108000 corners. It must be filled almost to the limit and not
    // given up altogether.
    EXPECT_GT(request.aVertices.size(), 60000u);
    EXPECT_LE(request.aVertices.size(), 65536u);
    EXPECT_TRUE(
        std::ranges::all_of(request.aIndices, [&](std::uint16_t index) { return index < request.aVertices.size(); }));
}

} // namespace
