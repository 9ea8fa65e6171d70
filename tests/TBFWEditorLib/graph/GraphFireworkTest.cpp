/*
 * Checks that a graph firework is launched from the outline of its glyph. PrepareFirework scales
 * the outline from board pixels to world units, turns y upward and hands the firework a surface
 * about the glyph's centre together with an offset to that centre. The later tests then add the
 * firework to a group, start it and tick it, and look at the result as particle positions or as a
 * drawn picture. The preparation has to come before AddToGroup, and for a text the fill mesh has
 * to be built before the preparation.
 */
#include "TBFWEditorLib/fireworks/FWFireworkGraph.h"
#include "TBFWEditorLib/fireworks/FWFireworkSimple.h"
#include "TBFWEditorLib/graph/FWGlyphText.h"
#include "TBFWEditorLib/library/FWFireworkGroup.h"
#include "foundation/random/VRandom.h"
#include "gfx/particles/V3DGFXParticleSystem.h"
#include "support/TBFWEditorLib/FireworkTest.h"
#include "support/TBFWEditorLib/GraphGlyphs.h"
#include "support/TBFWEditorLib/Outlines.h"
#include "support/foundation/MathMatchers.h"
#include "support/foundation/TestClock.h"
#include "support/platform/Picture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

class GraphFirework : public FireworkTest {
protected:
    // World units for one pixel of the board.
    static constexpr float kScale = 0.1f;

    // The cast is unchecked, so the glyph must have a graph firework attached.
    const FWFireworkGraph& GraphOf(const FWGlyph& glyph) const
    {
        return static_cast<const FWFireworkGraph&>(*glyph.GetFirework());
    }

    TestClock m_clock;
    FWFireworkGroup m_group;
};

TEST_F(GraphFirework, IsLaunchedFromTheCentreOfItsOutlineInWorldUnits)
{
    const auto pRectangle = MakeRectangle({10, 10, 30, 50});
    ASSERT_TRUE(pRectangle->PrepareFirework(0.5f));
    // y turns upward: the rectangle covers 5 to 15 across and -25 to -5 up.
    EXPECT_THAT(pRectangle->GetFirework()->GetOffset(), IsNear(V3DVECTOR3(10, -15, 0)));
    const MeshRecord& surface = GraphOf(*pRectangle).GetSurface();
    EXPECT_EQ(surface.aVertices.size(), 16u);
    // The vertices are relative to the centre, not to the board: 20 by 40 pixels at 0.5 give half
    // sizes of 5 and 10.
    for (const V3DVECTOR3& vertex : surface.aVertices) {
        EXPECT_NEAR(std::abs(vertex.x), 5.0f, 1e-5f);
        EXPECT_NEAR(std::abs(vertex.y), 10.0f, 1e-5f);
    }

    // A firework of another kind is not handed the outline.
    pRectangle->Attach(std::make_unique<FWFireworkSimple>(), u"点");
    EXPECT_FALSE(pRectangle->PrepareFirework(0.5f));
}

TEST_F(GraphFirework, AWordsParticlesLieOnItsLettersAndNoneInTheirHoles)
{
    auto pText = std::make_unique<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(u"O");
    pText->SetSize(200);
    AttachGraphFirework(*pText);
    pText->MoveCenterTo(100, -40);
    pText->BuildFillMesh();
    ASSERT_TRUE(pText->PrepareFirework(kScale));
    ASSERT_TRUE(pText->GetFirework()->AddToGroup(m_group, g_matIdentity, 0));

    // Both generators are seeded so that the particles are the same in each run.
    VSeedRand(7);
    VSeedRandInt(7);
    ASSERT_TRUE(m_group.Start(true));
    for (int step = 0; step < 30; ++step) {
        // The clock and the group are moved on by the same amount, so that code reading either
        // sees the same time pass.
        m_clock.Advance(100);
        m_group.Tick(100);
    }
    const auto& system = static_cast<const V3DGFXParticleSystem&>(*m_group.GetEffects().GetHead()->FindElement("Text"));
    ASSERT_GT(system.GetLiveCount(), 10);

    const MeshRecord& fill = pText->GetFillMesh();
    // The surface lies about the letter's centre; the effect stands at the offset.
    const V3DVECTOR3 offset = pText->GetFirework()->GetOffset();
    const FWPoint centre = pText->GetCenter();
    int left = 0;
    int right = 0;
    for (int i = 0; i < system.GetLiveCount(); ++i) {
        const V3DVECTOR3 position = system.GetParticle(i).vPos + offset;
        // Back on the board, within a pixel of the letter's fill.
        const double x = position.x / kScale;
        const double y = -position.y / kScale;
        bool onLetter = false;
        // Tries the point and its eight neighbours, which allows a pixel of rounding at the edge
        // of the fill.
        for (const double dx : {-1.0, 0.0, 1.0}) {
            for (const double dy : {-1.0, 0.0, 1.0})
                onLetter = onLetter || Covers(fill, x + dx, y + dy);
        }
        EXPECT_TRUE(onLetter) << x << ", " << y;
        // The fill check alone could pass if the mesh had lost its hole. The distance from the
        // centre, in pixels, shows independently that the middle of the O stays empty.
        EXPECT_GT(std::hypot(x - centre.x, y - centre.y), 30.0) << x << ", " << y;
        (x < centre.x ? left : right) += 1;
    }
    // Particles on one side only would satisfy the checks above, so both halves of the letter must
    // have some.
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(GraphFirework, AWordDrawnOffScreenShowsItsLettersAndNotTheirHoles)
{
    auto pText = std::make_unique<FWGlyphText>();
    pText->SetFace(u"Liberation Sans");
    pText->SetText(u"O");
    pText->SetSize(200);
    AttachGraphFirework(*pText);
    pText->BuildFillMesh();
    ASSERT_TRUE(pText->PrepareFirework(kScale));
    // Far enough behind the board's plane for the whole letter to be seen.
    ASSERT_TRUE(pText->GetFirework()->AddToGroup(m_group, V3DTranslate(0, 0, 10), 0));

    VSeedRand(7);
    VSeedRandInt(7);
    // Taken before the effect starts, as the background against which each pixel is compared.
    const image::Picture empty = m_rig.ShowEffects({});
    ASSERT_TRUE(m_group.Start(true));
    for (int step = 0; step < 30; ++step) {
        m_clock.Advance(100);
        m_group.Tick(100);
    }
    const image::Picture picture = m_rig.ShowEffects({m_group.GetEffects().GetHead().get()});
    SavePng(picture, "GraphFireworkWord");

    int drawn = 0;
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so that the
    // first differing pixel sets all four. Right and bottom are exclusive: a lone pixel at (3, 4)
    // gives 3, 4, 4, 5.
    gpu::Rect bounds{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) == empty.At(x, y))
                continue;
            ++drawn;
            bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                      std::max(bounds.bottom, y + 1)};
        }
    }
    ASSERT_GT(drawn, 100);
    // The ring stands about the middle of the picture, where the board's centre is seen ...
    const int middleX = picture.width / 2;
    const int middleY = picture.height / 2;
    EXPECT_NEAR((bounds.left + bounds.right) / 2, middleX, bounds.right - bounds.left);
    EXPECT_LT(bounds.left, middleX);
    EXPECT_GT(bounds.right, middleX);
    EXPECT_LT(bounds.top, middleY);
    EXPECT_GT(bounds.bottom, middleY);
    // ... and its hole, an eighth of its width round the middle, is left as it was.
    const int reach = (bounds.right - bounds.left) / 8;
    for (int y = middleY - reach; y <= middleY + reach; ++y) {
        for (int x = middleX - reach; x <= middleX + reach; ++x)
            EXPECT_EQ(picture.At(x, y), empty.At(x, y)) << x << ", " << y;
    }
}

} // namespace
