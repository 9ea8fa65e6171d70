/*
 * Checks the geometry helpers of the board and the helpers that inspect an effect's elements. The
 * geometry works in whole points with y growing downward, and fractions are cut off toward zero
 * rather than rounded. The effect tests add elements one by one to a single effect, so each
 * expected particle estimate builds on the one before.
 */
#include "TBFWEditorLib/geometry/FWAlgorithm.h"
#include "TBFWEditorLib/mesh/CharOutline.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "support/gfx/GfxTest.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

TEST(FWAlgorithm, RotatesClockwiseOnTheBoardAndTruncatesTowardZero)
{
    struct Case {
        FWPoint point;
        float centreX;
        float centreY;
        double angle;
        FWPoint expected;
    };
    const double pi = std::numbers::pi;
    // 10 cos 45° is 7.07, and 10 + 10 cos 30° is 18.66.
    for (const Case& c : {Case{{10, 0}, 0, 0, pi / 2, {0, 10}}, Case{{10, 0}, 0, 0, pi, {-10, 0}},
                          Case{{10, 0}, 0, 0, pi / 4, {7, 7}}, Case{{-10, 0}, 0, 0, pi / 4, {-7, -7}},
                          Case{{20, 10}, 10, 10, pi / 6, {18, 15}}, Case{{15, 5}, 10, 10, 0, {15, 5}}}) {
        // Truncation shows on the negative side: -7.07 becomes -7, where rounding down would give
        // -8. With y pointing down, the quarter turn from (10, 0) to (0, 10) looks clockwise.
        EXPECT_EQ(
            RotatePoint(static_cast<float>(c.point.x), static_cast<float>(c.point.y), c.centreX, c.centreY, c.angle),
            c.expected)
            << c.point.x << ", " << c.point.y << " by " << c.angle;
    }

    VArray<FWPoint> source;
    source.Add({10, 0});
    source.Add({0, 10});
    VArray<FWPoint> turned;
    // A leftover entry, to show that the result replaces what the target held instead of being
    // added to it.
    turned.Add({1, 1});
    ASSERT_TRUE(RotatePointArray(source, turned, 0, 0, pi / 2));
    ASSERT_EQ(turned.GetSize(), 2);
    EXPECT_EQ(turned[0], (FWPoint{0, 10}));
    EXPECT_EQ(turned[1], (FWPoint{-10, 0}));
}

TEST(FWAlgorithm, ClampsPointsAndMovesRectanglesInsideKeepingTheirSize)
{
    const VRect board{-40, -30, 40, 30};
    FWPoint point{100, -100};
    // The point is changed in place and also returned, so both are checked.
    EXPECT_EQ(ClampPoint(point, board), (FWPoint{40, -30}));
    EXPECT_EQ(point, (FWPoint{40, -30}));
    FWPoint edge{-40, 30};
    EXPECT_EQ(ClampPoint(edge, board), (FWPoint{-40, 30}));

    struct Case {
        VRect rect;
        VRect expected;
    };
    // The first rectangle is 100 wide and the board only 80, so it cannot fit: its left edge is
    // put on the board's and the right one hangs over at 60. The third does the same with its top
    // edge. The second fits and just moves by (-10, -5).
    for (const Case& c : {Case{{-50, 0, 50, 10}, {-40, 0, 60, 10}}, Case{{30, 25, 50, 35}, {20, 20, 40, 30}},
                          Case{{0, -50, 10, 50}, {0, -30, 10, 70}}, Case{{-5, -5, 5, 5}, {-5, -5, 5, 5}}}) {
        VRect rect = c.rect;
        ClampRectInside(rect, board);
        EXPECT_EQ(rect, c.expected) << c.rect.left << ", " << c.rect.top;
    }
}

TEST(FWAlgorithm, BoundsPointsAndOutlines)
{
    // With a count of zero the null pointer is allowed and gives the empty rectangle.
    EXPECT_EQ(GetPointsBoundingRect(nullptr, 0), VRect{});
    const FWPoint points[]{{3, -4}, {-7, 9}, {5, 2}};
    EXPECT_EQ(GetPointsBoundingRect(points, 3), (VRect{-7, -4, 5, 9}));

    CharOutline outline;
    EXPECT_EQ(GetOutlineBoundingRect(outline), VRect{});
    auto pContour = std::make_unique<CharContour>();
    pContour->GetBuffer().Create(3);
    // Each extreme is cut toward zero, so -20.7 and -30.5 become -20 and -30, and the rectangle
    // can be slightly smaller than the outline.
    pContour->GetBuffer().SetVertex(0, -20.7, -10.2);
    pContour->GetBuffer().SetVertex(1, -3.9, -30.5);
    pContour->GetBuffer().SetVertex(2, -8.0, -2.6);
    outline.AppendContour(std::move(pContour));
    EXPECT_EQ(GetOutlineBoundingRect(outline), (VRect{-20, -30, -3, -2}));
}

TEST(FWAlgorithm, ConvertsFixedPointAndMeasuresDifferences)
{
    // The upper 16 bits are the whole part, so the value is divided by 65536: 0x18000 is 98304,
    // which gives 1.5. The negative cases check that the sign covers both halves.
    EXPECT_EQ(FixedToDouble(0x00018000), 1.5);
    EXPECT_EQ(FixedToDouble(static_cast<std::int32_t>(0xFFFF8000u)), -0.5);
    EXPECT_EQ(FixedToDouble(static_cast<std::int32_t>(0xFFFE0000u)), -2.0);
    // The first point is subtracted from the second: (4 - 1, 6 - 2).
    EXPECT_EQ(SubtractPoints({1, 2}, {4, 6}), (FWPoint{3, 4}));
    EXPECT_EQ(PointDistance({1, 2}, {4, 6}), 5.0);
    EXPECT_EQ(PointToVertex({-3, 8}), (CharVertex{-3.0, 8.0}));
}

class EffectInspection : public GfxTest {
protected:
    V3DGFXParticleSystem& AddSystem(GfxElementType type, float rate, int lifeMs, int quota)
    {
        // The cast holds only for the particle types, which are the only ones passed in.
        auto& system = static_cast<V3DGFXParticleSystem&>(m_rig.AddElement(*m_pEffect, type));
        system.SetProperty(V3DGFXEmitter::kEmissionRate, rate);
        system.SetProperty(V3DGFXEmitter::kTTL, lifeMs);
        system.SetProperty(V3DGFXParticleSystem::kQuota, quota);
        return system;
    }

    std::unique_ptr<V3DGFXEx> m_pEffect = m_rig.MakeEffect();
};

TEST_F(EffectInspection, EstimatesLiveParticlesUpToTheQuotaWithoutCurveParticles)
{
    // 50 a second living for 2 seconds make 100 live particles, cut to the quota of 80. The next
    // system has the quota -1, which sets no limit, and adds its full 100.
    AddSystem(GfxElementType::PointParticles, 50, 2000, 80);
    EXPECT_EQ(GetParticleEstimate(*m_pEffect), 80);
    AddSystem(GfxElementType::CylinderParticles, 50, 2000, -1);
    EXPECT_EQ(GetParticleEstimate(*m_pEffect), 180);
    // 10 a second for 0.35 seconds are 3.5 particles, of which 3 are counted.
    AddSystem(GfxElementType::BoxParticles, 10, 350, 100);
    EXPECT_EQ(GetParticleEstimate(*m_pEffect), 183);
    AddSystem(GfxElementType::CurveParticles, 50, 2000, -1);
    EXPECT_EQ(GetParticleEstimate(*m_pEffect), 183);
}

TEST_F(EffectInspection, CountsAndRemovesEverySoundElement)
{
    // Two sounds lie next to each other and one follows the decal, so a removal that skipped the
    // element after a deleted one would leave a sound behind.
    m_rig.AddElement(*m_pEffect, GfxElementType::Sound);
    m_rig.AddElement(*m_pEffect, GfxElementType::Sound);
    m_rig.AddElement(*m_pEffect, GfxElementType::Decal3D);
    m_rig.AddElement(*m_pEffect, GfxElementType::Sound);
    EXPECT_EQ(GetSoundElementCount(*m_pEffect), 3);

    RemoveSoundElements(*m_pEffect);
    EXPECT_EQ(GetSoundElementCount(*m_pEffect), 0);
    ASSERT_EQ(m_pEffect->GetElementCount(), 1);
    EXPECT_EQ(m_pEffect->GetElement(0)->GetType(), GfxElementType::Decal3D);
}

} // namespace
