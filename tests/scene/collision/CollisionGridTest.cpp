/*
 * Checks a grid of cells that follows a position in x and z and sorts brushes into the cells
 * around it. Sets that are added wait until the next Update, which moves the window and places
 * their brushes either in cells or in a list of those outside. Trace sees only the brushes in
 * cells, so each test calls Update after Add and before it traces or looks into a cell. Cubes
 * supplies the brushes and owns them; the checks compare the grid's contents with its pointers.
 */
#include "formats/scene/collision/BrushWriter.h"
#include "scene/collision/CHCBrushSet.h"
#include "scene/collision/CHCCollisionGrid.h"
#include "scene/collision/ConvexBrush.h"
#include "support/foundation/MathMatchers.h"

#include <memory>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The side of one cell in world units; the window is kCells cells wide each way, so it reaches 7
// cells to either side of its middle.
constexpr int kSize = 60;
constexpr int kCells = 15;

/// Cubes of side 2 around the given centres.
class Cubes : public CHCBrushSet {
public:
    explicit Cubes(std::initializer_list<V3DVECTOR3> centres, std::uint32_t flags = 0)
    {
        for (const V3DVECTOR3& centre : centres) {
            const BrushData data = BrushData::Box(centre - V3DVECTOR3(1), centre + V3DVECTOR3(1));
            auto pBrush = std::make_unique<ConvexBrush>();
            std::vector<ConvexBrush::Plane> planes;
            for (const BrushPlaneData& plane : data.planes)
                planes.push_back({{plane.normal, plane.distance}, plane.bevel});
            // Planes, box and flags are set one by one here, since these brushes are neither
            // loaded nor built from a hull.
            pBrush->SetPlanes(planes);
            pBrush->SetAABB(data.box);
            pBrush->SetFlags(flags);
            m_aBrushes.push_back(std::move(pBrush));
        }
    }

    int GetBrushCount() const override { return static_cast<int>(m_aBrushes.size()); }
    ConvexBrush* GetBrush(int i) const override { return m_aBrushes.at(i).get(); }

private:
    std::vector<std::unique_ptr<ConvexBrush>> m_aBrushes;
};

BrushTraceInfo Ray(const V3DVECTOR3& start, const V3DVECTOR3& delta)
{
    return BrushTraceInfo::Ray(start, delta);
}

// Unlike a plain ray, this also fills the bounds of the whole movement. They run from the lowest
// corner at the start to the highest corner at the end, which covers the movement only if no
// component of delta is negative.
BrushTraceInfo BoxTrace(const V3DVECTOR3& start, const V3DVECTOR3& delta)
{
    BrushTraceInfo trace = Ray(start, delta);
    trace.bRay = false;
    trace.vExtents = V3DVECTOR3(0.25f);
    trace.boxSweep.Clear();
    trace.boxSweep.AddVertex(start - trace.vExtents);
    trace.boxSweep.AddVertex(start + delta + trace.vExtents);
    trace.boxSweep.CompleteCenterExts();
    return trace;
}

TEST(CollisionGrid, TheFirstUpdateFillsTheWindowAroundTheOrigin)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    grid.Update(g_vOrigin, false);
    // 15 x 15 cells, with columns and rows from -7 to 7.
    EXPECT_EQ(grid.GetCellsInUse(), 225u);
    for (const auto& [column, row] : {std::pair{-7, -7}, {7, 7}, {0, 0}, {-7, 7}})
        EXPECT_NE(grid.FindCell(column, row), nullptr) << column << " " << row;
    EXPECT_EQ(grid.FindCell(8, 0), nullptr);
}

// Dividing by 60 and dropping the fraction sends both -59 and 59 to 0, so cell 0 is twice as wide
// as the others and spans -60 to 60. Values too large for a column stop at 32767, and one that is
// not a number goes to 0.
TEST(CollisionGrid, CellsTruncateTowardsZero)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    for (const auto& [x, column] : {std::pair{-30.0f, 0},
                                    {-59.0f, 0},
                                    {59.0f, 0},
                                    {-60.0f, -1},
                                    {-450.0f, -7},
                                    {60.0f, 1},
                                    {1e30f, 32767},
                                    {std::nanf(""), 0}})
        EXPECT_EQ(grid.GetColumnOf(x), column) << x;

    Cubes cube({{-30, 0, 0}});
    grid.Add(&cube);
    grid.Update(g_vOrigin, false);
    EXPECT_THAT(grid.FindCell(0, 0)->aBrushes, ElementsAre(cube.GetBrush(0)));
}

TEST(CollisionGrid, MovingOneCellReassignsOneColumnAndBringsItsBrushesBack)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    // -450 / 60 = -7.5 gives column -7, the edge of the first window. The rows are 0 for z = -30
    // and 3 for z = 200.
    Cubes cubes({{-450, 0, -30}, {-450, 0, 200}, {0, 0, 0}});
    grid.Add(&cubes);
    grid.Update(g_vOrigin, false);
    EXPECT_THAT(grid.GetOutside(), IsEmpty());
    EXPECT_EQ(grid.FindCell(-7, 3)->aBrushes.size(), 1u);

    // x = 70 is column 1, so the window now spans -6 to 8. The cells of column -7 are used again
    // for column 8, which is why the count stays at 225.
    grid.Update({70, 0, 10}, false);
    EXPECT_EQ(grid.GetCellsInUse(), 225u);
    for (int row = -7; row <= 7; ++row) {
        EXPECT_EQ(grid.FindCell(-7, row), nullptr);
        EXPECT_NE(grid.FindCell(8, row), nullptr);
    }
    EXPECT_THAT(grid.GetOutside(), UnorderedElementsAre(cubes.GetBrush(0), cubes.GetBrush(1)));
    // This ray runs straight through the cube at z = -30. The same ray hits once the window has
    // moved back.
    BrushTraceInfo away = Ray({-450, 0, -40}, {0, 0, 20});
    EXPECT_FALSE(grid.Trace(away, false)) << "brushes outside are not traced";

    grid.Update({10, 0, 10}, false);
    EXPECT_THAT(grid.GetOutside(), IsEmpty());
    EXPECT_THAT(grid.FindCell(-7, 0)->aBrushes, ElementsAre(cubes.GetBrush(0)));
    BrushTraceInfo ray = Ray({-450, 0, -40}, {0, 0, 20});
    EXPECT_TRUE(grid.Trace(ray, false));

    // Staying in the same cell changes nothing, unless forced.
    grid.Update({20, 0, 20}, false);
    grid.Update({20, 0, 20}, true);
    EXPECT_EQ(grid.GetCellsInUse(), 225u);
    // Exactly one entry: the forced update must not put the brush in its cell a second time.
    EXPECT_THAT(grid.FindCell(-7, 3)->aBrushes, ElementsAre(cubes.GetBrush(1)));
}

TEST(CollisionGrid, NegativeCellsAndFarJumpsKeepEveryBrush)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    Cubes cubes({{-200, 0, -500}, {5000, 0, 5000}});
    grid.Add(&cubes);
    grid.Update(g_vOrigin, false);
    // z = -500 is row -8, just past the window's edge at -7, while 5000 is cell 83, far away.
    EXPECT_THAT(grid.GetOutside(), ElementsAre(cubes.GetBrush(0), cubes.GetBrush(1)));

    grid.Update({-200, 0, -500}, false);
    EXPECT_THAT(grid.FindCell(-3, -8)->aBrushes, ElementsAre(cubes.GetBrush(0)));
    // The old and new windows share no cell, so the whole grid is reassigned at once. The first
    // brush has to move from its cell to the outside list and not get lost.
    grid.Update({5000, 0, 5000}, false);
    EXPECT_THAT(grid.FindCell(83, 83)->aBrushes, ElementsAre(cubes.GetBrush(1)));
    EXPECT_THAT(grid.GetOutside(), ElementsAre(cubes.GetBrush(0)));
    EXPECT_EQ(grid.GetCellsInUse(), 225u);
}

TEST(CollisionGrid, ASetRemovedBeforeAnyUpdateNeverArrives)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    Cubes cube({{0, 0, 0}});
    grid.Add(&cube);
    // Add has only queued the set, so Remove must take it out of the queue. If it stayed there,
    // the next Update would still place its brush.
    EXPECT_TRUE(grid.Remove(&cube));
    EXPECT_EQ(grid.GetPendingCount(), 0u);
    grid.Update(g_vOrigin, false);
    EXPECT_THAT(grid.FindCell(0, 0)->aBrushes, IsEmpty());
}

TEST(CollisionGrid, ARemovedSetIsGoneFromCellsAndFromOutside)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    Cubes inside({{0, 0, 0}});
    // 2000 / 60 is column 33, so this set waits in the outside list while the other sits in cell
    // 0, and Remove has to look in both places.
    Cubes outside({{2000, 0, 0}});
    grid.Add(&inside);
    grid.Add(&outside);
    grid.Update(g_vOrigin, false);
    grid.Remove(&inside);
    grid.Remove(&outside);
    EXPECT_THAT(grid.FindCell(0, 0)->aBrushes, IsEmpty());
    EXPECT_THAT(grid.GetOutside(), IsEmpty());
    BrushTraceInfo ray = Ray({0, 0, -10}, {0, 0, 20});
    EXPECT_FALSE(grid.Trace(ray, false));
}

TEST(CollisionGrid, TracesKeepTheNearestHitAndStopAtAStartInside)
{
    CHCCollisionGrid grid(kSize, kCells, kCells);
    // The nearest cube is second in the list, so stopping at the first brush that is hit would
    // give the wrong fraction.
    Cubes cubes({{0, 0, 10}, {0, 0, 4}, {0, 0, 100}});
    grid.Add(&cubes);
    grid.Update(g_vOrigin, false);

    BrushTraceInfo ray = Ray({0, 0, 0}, {0, 0, 200});
    ASSERT_TRUE(grid.Trace(ray, true));
    EXPECT_FLOAT_EQ(ray.fFraction, (3 - BrushTraceInfo::kEpsilon) / 200);
    // The near face of the cube at z = 4 is at z = 3. Its normal points towards the ray, so its
    // distance is 3 * -1 = -3.
    EXPECT_EQ(ray.plane, (HullPlane{{0, 0, -1}, -3}));
    EXPECT_EQ(ray.iPlane, 4);

    // Starts in the middle of the first cube and ends at z = 210, outside it, so the start is
    // solid but not the whole trace.
    BrushTraceInfo inside = Ray({0, 0, 10}, {0, 0, 200});
    ASSERT_TRUE(grid.Trace(inside, true));
    EXPECT_EQ(inside.fFraction, 0.0f);
    EXPECT_TRUE(inside.bStartSolid);
    EXPECT_FALSE(inside.bAllSolid);

    BrushTraceInfo box = BoxTrace({0, 0, 0}, {0, 0, 200});
    ASSERT_TRUE(grid.Trace(box, true));
    // The box reaches 0.25 ahead of its centre, so it touches the face at 3 after 2.75 units.
    EXPECT_FLOAT_EQ(box.fFraction, (2.75f - BrushTraceInfo::kEpsilon) / 200);

    // x = 30 is still column 0, where the cubes are, so the ray passes through their cells and
    // misses the brushes themselves.
    BrushTraceInfo miss = Ray({30, 0, 0}, {0, 0, 200});
    EXPECT_FALSE(grid.Trace(miss, true));
    EXPECT_EQ(miss.fFraction, BrushTraceInfo::kNoHit);
}

TEST(CollisionGrid, TheFilterPassesOverFlaggedBrushes)
{
    struct Case {
        std::uint32_t flags;
        bool bRay;
        bool bFilter;
        bool bHit;
    };
    // With the filter on, flag 8 lets rays through and flag 4 lets boxes through, but neither
    // affects the other kind of trace. With it off, a brush carrying both flags (12) still stops
    // both.
    for (const Case& c : {Case{8, true, true, false}, Case{8, false, true, true}, Case{4, false, true, false},
                          Case{4, true, true, true}, Case{12, true, false, true}, Case{12, false, false, true}}) {
        CHCCollisionGrid grid(kSize, kCells, kCells);
        Cubes cube({{0, 0, 10}}, c.flags);
        grid.Add(&cube);
        grid.Update(g_vOrigin, false);
        BrushTraceInfo trace = c.bRay ? Ray({0, 0, 0}, {0, 0, 20}) : BoxTrace({0, 0, 0}, {0, 0, 20});
        EXPECT_EQ(grid.Trace(trace, c.bFilter), c.bHit) << c.flags << c.bRay << c.bFilter;
    }
}

} // namespace
