/*
 * Checks the geometry of trails, arcs, lightnings, rings, paraboloids and grids against numbers
 * worked out by hand. Typically a test adds elements with numbered properties to the fixture's one
 * effect, starts or plays it, advances time, and reads back segments, pieces or vertices. The size
 * of each tick is part of the input, since trails add segments and key points run out by elapsed
 * milliseconds. Counts and colors are compared exactly, computed positions mostly with a
 * tolerance.
 */
#include "gfx/controllers/V3DGFXCtrlCurveMove.h"
#include "gfx/elements/V3DGFXGridDecal.h"
#include "gfx/elements/arcs/V3DGFXAdvancedArc.h"
#include "gfx/elements/arcs/V3DGFXLightning.h"
#include "gfx/elements/strips/V3DGFXLightningTrail.h"
#include "gfx/elements/strips/V3DGFXTrail.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/MemoryFile.h"
#include "support/gfx/FilledVertices.h"
#include "support/gfx/GfxTest.h"

namespace {

using enum GfxElementType;

// GoogleTest constructs a new fixture for each test, so no element or elapsed time carries over
// from one test to the next.
class ShapeElements : public GfxTest {
protected:
    using Properties = std::initializer_list<std::pair<int, GFX_PROPERTY>>;

    // The cast to Element is unchecked, so the template argument must match the type passed in. A
    // rejected property fails the test with its id printed, yet the element is still returned.
    template <class Element = V3DGFXElement>
    Element& Add(GfxElementType type, Properties properties = {}, const GFX_KEY_POINT& key = {},
                 std::uint32_t span = V3DGFXKeyPoint::kEndless)
    {
        V3DGFXElement& element = m_rig.AddElement(*m_pEffect, type, key, span);
        for (const auto& [id, value] : properties)
            EXPECT_TRUE(element.SetProperty(id, value)) << id;
        return static_cast<Element&>(element);
    }

    std::vector<GfxVertex> Fill(V3DGFXElement& element) { return FilledVertices(element, m_rig.viewport); }

    // A strip holds two vertices per point, one on each edge, so point 3 is the mean of vertices 6
    // and 7. A point past the end makes at() throw instead of reading beyond the strip.
    static V3DVECTOR3 Middle(const std::vector<GfxVertex>& strip, int point)
    {
        return (strip.at(2 * point).pos + strip.at(2 * point + 1).pos) / 2;
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(ShapeElements, ATrailSmoothsASharpTurnAndKeepsItsNewestSegments)
{
    auto& trail = Add<V3DGFXTrail>(Trail, {{101, g_vAxisX}, {102, 100'000}});
    m_pEffect->Start();
    trail.TickAnimation(30);
    m_pEffect->SetParentMatrix(V3DRotateZ(0.5f));
    trail.TickAnimation(30);

    const V3DGFXTrail::Segments& segments = trail.GetSegments();
    // The half-radian turn within one 30 ms tick is split into steps of 10 ms: angles 0, 0.167,
    // 0.333 and 0.5. Segments run from oldest to newest, so the first has lost 30 ms of life and
    // the last none.
    ASSERT_EQ(segments.GetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(segments[i].iLife, 100'000 - 30 + 10 * i);
        EXPECT_NEAR(std::atan2(segments[i].vPos2.y, segments[i].vPos2.x), 0.5f * static_cast<float>(i) / 3, 0.01f);
    }

    for (int tick = 0; tick < 300; ++tick)
        trail.TickAnimation(1);
    // Each 1 ms tick adds a segment, and beyond 256 the oldest are dropped. The one left in front
    // has therefore aged 255 ms.
    EXPECT_EQ(segments.GetCount(), 256);
    EXPECT_EQ(segments[0].iLife, 100'000 - 255);
}

TEST_F(ShapeElements, AFedTrailTakesItsSegmentsFromMatricesAndFadesThem)
{
    auto& trail = Add<V3DGFXTrail>(Trail, {{101, g_vAxisY}, {102, 400}});
    trail.EnableParam(V3DGFXTrail::kParamSegmentMatrix, true);
    m_pEffect->Start();
    trail.TickAnimation(10);
    // The reduction has to be set before the matrix, because it applies to the segment which that
    // matrix adds. Of a life of 400 this leaves less than nothing, 200 and 400.
    for (const int reduction : {500, 200, 0}) {
        trail.SetParam(V3DGFXTrail::kParamLifeReduction, reduction);
        trail.SetParam(V3DGFXTrail::kParamSegmentMatrix, V3DTranslate(3, 0, 0));
    }

    const std::vector<GfxVertex> strip = Fill(trail);
    ASSERT_EQ(strip.size(), 6u);
    EXPECT_THAT(strip[5].pos, IsNear(V3DVECTOR3(3, 1, 0)));
    // A reduction of 500 exceeds the life of 400, so alpha stops at 0 instead of wrapping. The
    // second segment has 200 / 400 left, which gives alpha 0x7F and v = 0.5.
    EXPECT_EQ(strip[0].diffuse, 0x00FFFFFFu);
    EXPECT_EQ(strip[2].diffuse, 0x7FFFFFFFu);
    EXPECT_EQ(strip[2].v, 0.5f);

    // Another 200 ms uses up the second segment exactly, and a life of 0 counts as over; just the
    // third remains, with 200.
    trail.TickAnimation(200);
    EXPECT_EQ(trail.GetSegments().GetCount(), 1);
}

TEST_F(ShapeElements, ALightningTrailLeavesAPointOffItsWayForEachFortyMilliseconds)
{
    auto& trail = Add<V3DGFXLightningTrail>(LightningTrail, {{103, 0.5f}, {104, 0.5f}, {105, false}});
    m_pEffect->Start();
    trail.TickAnimation(40);
    m_pEffect->SetParentMatrix(V3DTranslate(10, 0, 0));
    trail.TickAnimation(100);

    const auto& segments = trail.GetSegments();
    ASSERT_EQ(segments.GetCount(), 5);
    // The way runs along x, so the distance from that axis is the offset. Only its length is
    // checked, not its direction; the newest point lies on the way itself.
    EXPECT_NEAR(std::hypot(segments[1].vCenter.y, segments[1].vCenter.z), 0.5f, 1e-4f);
    EXPECT_THAT(segments.GetNewest().vCenter, IsNear(V3DVECTOR3(10, 0, 0)));
    EXPECT_FLOAT_EQ(segments.GetNewest().u, 0.8f);
}

TEST_F(ShapeElements, AFedLightningTrailAddsNoSegmentButKeepsTheClockOfTheWholeTick)
{
    auto& trail = Add<V3DGFXLightningTrail>(LightningTrail, {}, {}, 120);
    trail.EnableParam(V3DGFXLightningTrail::kParamSegmentMatrix, true);
    m_pEffect->Start();
    trail.TickAnimation(100);
    EXPECT_TRUE(trail.GetCurKeyPoint());
    // Its key point of 120 ms is over; had each tick run only its first 40 ms, it would stand at 80.
    trail.TickAnimation(100);
    EXPECT_FALSE(trail.GetCurKeyPoint());
    EXPECT_EQ(trail.GetSegments().GetCount(), 0);
}

TEST_F(ShapeElements, MeshesHaveTheSizesOfTheirSettings)
{
    // A strip around a ring needs one closing pair: 8 steps give 2 * (8 + 1) = 18 vertices.
    // Settings too small, negative or huge must give an empty mesh; 2^20 segments times 2^20
    // bolts, for example, would overflow 32 bits.
    const std::pair<V3DGFXElement*, std::size_t> cases[] = {
        {&Add(Ring), 74},
        {&Add(Ring, {{103, 8}}), 18},
        {&Add(Ring, {{103, -1}}), 0},
        {&Add(Ring, {{103, 1 << 30}}), 0},
        {&Add(Paraboloid, {{101, 0.35f}}), 150},
        {&Add(Paraboloid, {{101, 5}}), 400},
        {&Add(Arc, {{102, 1}, {103, 1}}), 0},
        {&Add(Arc, {{102, 1 << 20}, {103, 1 << 20}}), 0},
        {&Add(GridDecal3D), 36},
        {&Add(GridDecal3D, {{100, 3}}), 24},
        {&Add(GridDecal3D, {{100, 1}}), 0},
        {&Add(GridDecal3D, {{100, 1 << 30}}), 0},
    };
    Play(*m_pEffect);
    for (const auto& [pElement, vertices] : cases)
        EXPECT_EQ(Fill(*pElement).size(), vertices) << pElement->GetName();
}

TEST_F(ShapeElements, ASteepRingIsAConeAndABowlWidensWithTheRootOfItsDepth)
{
    V3DGFXElement& cone = Add(Ring, {{100, 1}, {101, 2}, {102, 89}, {105, true}, {106, false}}, {.fScale = 3});
    V3DGFXElement& bowl = Add(Paraboloid, {{100, 4}, {101, 1}});
    Play(*m_pEffect);

    EXPECT_THAT(Fill(cone)[0].pos, IsNear(V3DVECTOR3(2, 0, 0)));
    EXPECT_THAT(Fill(cone)[1].pos, IsNear(V3DVECTOR3(0, 2, 0)));
    // Vertices are filled without the key's scale, but the box includes it in x and z: 2 * 3 = 6.
    // Its height stays 2.
    EXPECT_THAT(cone.GetAABB().Maxs, IsNear(V3DVECTOR3(6, 2, 6)));
    // The last vertex lies on the rim, where the radius is the root of 4 * 1, that is 2, at depth
    // 1.
    EXPECT_THAT(Fill(bowl).back().pos, IsNear(V3DVECTOR3(2, 0, 1)));
    EXPECT_EQ(Fill(bowl).back().u, 1.0f);
}

TEST_F(ShapeElements, AnArcsBoltsRunThereAndBackAndKeepTheirCountsWhilePlaying)
{
    V3DGFXElement& arc = Add(Arc, {{101, g_vAxisX * 4}, {102, 4}, {103, 2}, {105, 0}, {112, 1}, {115, 0}});
    Play(*m_pEffect);
    // Raising the segment count during play must not change the strip: two bolts of 4 segments
    // share their turning point, giving 2 * 4 + 1 = 9 points, or 18 vertices.
    arc.SetProperty(102, 400);
    arc.TickAnimation(10);

    const std::vector<GfxVertex> strip = Fill(arc);
    ASSERT_EQ(strip.size(), 18u);
    const float along[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    // Points 0, 4 and 8 are the ends of the bolts and stay on the axis; those between may stray by
    // at most 1 here.
    const float aside[] = {0, 0, 0.5f, 1, 0, 0.5f, 0, 0.5f, 0};
    for (int point = 0; point < 9; ++point) {
        const V3DVECTOR3 middle = Middle(strip, point);
        EXPECT_NEAR(middle.x, along[point], 1e-4f) << point;
        EXPECT_NEAR(std::hypot(middle.y, middle.z), aside[point], 1e-4f) << point;
    }
}

TEST_F(ShapeElements, AnOldArcHasOneWidthAndNoIntervalBelowFifty)
{
    // Amplitude occurs twice in the text, and the shape must take the later 7, not the 2. The
    // single Width serves both middle and end, and the Interval of 10 is raised to 50.
    MemoryFile file(std::string_view("BufLen: 256\nAmplitude: 2\nWaveLen: 1\nPersistence: 0.75\nOctaveNum: 5\n"
                                     "StartPos: 0, 0, 0\nEndPos: 1, 2, 3\nSegs: 4\nLightNum: 1\nWaveLen: 1\n"
                                     "Interval: 10\nWidth: 0.5\nAmplitude: 7\nPos1Enable: 0\nPos2Enable: 1\n"));
    auto& arc = Add<V3DGFXArc>(Arc);
    ASSERT_TRUE(arc.Load(&m_rig.Device(), &file, 5));

    EXPECT_EQ(arc.GetShape().iInterval, 50);
    EXPECT_EQ(arc.GetShape().width.fMiddle, 0.5f);
    EXPECT_EQ(arc.GetShape().width.fEnd, 0.5f);
    EXPECT_EQ(arc.GetShape().fAmplitude, 7);
    EXPECT_TRUE(arc.IsParamEnable(V3DGFXArc::kParamEndPos));
    EXPECT_EQ(arc.GetProperty(10003), GFX_PROPERTY(0.75f));
}

TEST_F(ShapeElements, AnAdvancedArcGrowsAlongItsCurveAndLosesItsTail)
{
    // The return type is spelled out because a lambda would otherwise deduce a value and return a
    // copy, not the element in the effect.
    const auto addOnCurve = [&](std::uint32_t span) -> V3DGFXAdvancedArc& {
        auto& arc = Add<V3DGFXAdvancedArc>(AdvancedArc, {{102, 9}, {103, 3}, {106, 1}, {200, 1}, {203, 600}}, {}, span);
        auto pCurve = std::make_unique<V3DGFXCtrlCurveMove>();
        pCurve->SetPoints({g_vOrigin, g_vAxisX * 4.5f, g_vAxisX * 9}, false);
        arc.GetKeyPointSet().GetKeyPoints().front().AddCtrl(std::move(pCurve));
        return arc;
    };
    V3DGFXAdvancedArc& arc = addOnCurve(1000);
    V3DGFXAdvancedArc& endless = addOnCurve(V3DGFXKeyPoint::kEndless);
    m_pEffect->Start();

    m_pEffect->TickAnimation(250);
    // A quarter of the 1000 ms span has passed, so 2 of the 10 points along 9 segments are out. An
    // endless key point has no span to grow over and shows all 10.
    EXPECT_EQ(arc.GetBoltVertexCount(), 2);
    EXPECT_EQ(endless.GetBoltVertexCount(), 10);

    m_pEffect->TickAnimation(400);
    const std::vector<GfxVertex> strip = Fill(arc);
    // Eight vertices are four points, and the first now lies at x = 2: the tail has left the start
    // of the curve.
    ASSERT_EQ(strip.size(), 8u);
    EXPECT_THAT(strip[0].pos, IsNear(V3DVECTOR3(2, 0, 0), 1e-3f));
    EXPECT_NEAR(std::abs(strip[1].pos.y), 2, 1e-3f);
}

TEST_F(ShapeElements, ALightningGrowsTaperingChainsInAllDirectionsUpToItsLimit)
{
    auto& plain = Add<V3DGFXLightning>(Lightning);
    auto& chain = Add<V3DGFXLightning>(
        Lightning, {{101, 1}, {102, 1}, {103, 0.3f}, {104, 0}, {108, 3}, {111, 1}, {112, 1}}, {.fScale = 2});
    auto& wild = Add<V3DGFXLightning>(Lightning, {{108, 1000}, {109, 1000}});
    m_pEffect->Start();

    EXPECT_EQ(plain.GetDirections().size(), 14u);
    // Settings of 1000 ask for far more pieces than allowed, so growth has to stop exactly at the
    // limit.
    EXPECT_EQ(wild.GetPieces().size(), V3DGFXLightning::kMaxPieces);
    ASSERT_EQ(chain.GetPieces().size(), 6u);
    const GfxArcShape& second = chain.GetPieces()[1]->GetShape();
    // Two pieces of length 1 at scale 2 end at 2 * 1 * 2 = 4. Width falls evenly from 0.3 to 0
    // over three pieces, so the second runs from 0.2 to 0.1.
    EXPECT_THAT(second.vEndPos, IsNear(V3DVECTOR3(0, 4, 0)));
    EXPECT_NEAR(second.width.fStart, 0.2f, 1e-6f);
    EXPECT_NEAR(second.width.fEnd, 0.1f, 1e-6f);
}

TEST_F(ShapeElements, AGridIsLaidOutAnewAfterASizeOfZeroAndTintsItsPoints)
{
    auto& grid = Add<V3DGFXGridDecal>(GridDecal3D, {}, {.fScale = 5});
    grid.GetPoints().front().color = 0x80FF0000;
    Play(*m_pEffect);
    EXPECT_THAT(Fill(grid).front().pos, IsNear(V3DVECTOR3(-0.375f, 0.375f, 0)));
    EXPECT_THAT(Fill(grid).back().pos, IsNear(V3DVECTOR3(0.375f, -0.375f, 0)));
    // The tint loses one step per channel, as a product with 255 divided by 256 and cut does: 255
    // becomes 254 and 128 becomes 127.
    EXPECT_EQ(Fill(grid).front().diffuse, 0x7FFE0000u);

    // A size of 0 puts all points in one place, so the next layout cannot be scaled from the last
    // one and has to be computed afresh.
    grid.SetProperty(V3DGFXGridDecal::kGridSize, 0);
    grid.SetProperty(V3DGFXGridDecal::kGridSize, 1);
    EXPECT_THAT(Fill(grid).front().pos, IsNear(V3DVECTOR3(-0.75f, 0.75f, 0)));
}

TEST_F(ShapeElements, AGridOnTheScreenLiesWhereOneInSpaceShowsAndBothCanDistort)
{
    V3DGFXElement& flat = Add(GridDecal2D, {}, {.fRad2D = 0.4f});
    V3DGFXElement& inSpace = Add(GridDecal3D, {}, {.fRad2D = -0.4f});
    Play(*m_pEffect);

    std::vector<GfxWarpVertex> world(36);
    std::vector<GfxWarpVertex2D> screen(36);
    // A buffer one vertex short of the 36 gets nothing at all, not a partial grid.
    EXPECT_EQ(inSpace.FillWarpBuffer(&m_rig.viewport, std::span(world).first(35)), 0);
    ASSERT_EQ(inSpace.FillWarpBuffer(&m_rig.viewport, world), 36);
    ASSERT_EQ(flat.FillWarpBuffer2D(&m_rig.viewport, screen, 1.0f / 800, 1.0f / 600), 36);
    EXPECT_EQ(world[0].strengthX, 0.5f);
    EXPECT_GT(screen[0].strengthX, 0);

    V3DVECTOR3 expected;
    // Projecting the corner in space must give the corner on the screen, although the two elements
    // have fRad2D of opposite sign.
    m_rig.viewport.Transform(world[0].pos, expected);
    EXPECT_THAT(screen[0].pos, IsNear(expected, 0.01f));
    // Drawing and distortion must use exactly the same screen position, hence no tolerance.
    EXPECT_EQ(FilledVertices<V3DTLVERTEX>(flat, m_rig.viewport).front().pos, screen[0].pos);
}

} // namespace
