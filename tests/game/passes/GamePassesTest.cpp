/*
 * Switches the shadow, spot and glow passes on within a running game and checks what they do to
 * the dancer's light and to the picture. Time is set or passed by hand, so colours and strengths
 * can be compared exactly.
 */
#include "formats/engine/TgaWriter.h"
#include "game/passes/CHCFullGlowRender.h"
#include "game/passes/CHCShadowRender.h"
#include "support/game/GameTest.h"
#include "support/platform/Picture.h"

namespace {

class GamePasses : public GameTest {
protected:
    // The shaders and the shadow texture have to be in the folder before the base class starts the
    // game, which creates the passes from them.
    void SetUp() override
    {
        m_folder.InstallContent("Shaders");
        m_folder.Write("Surfaces\\ingame\\simpleshadow.tga", EncodeTga(image::Picture(4, 4)));
        GameTest::SetUp();
    }

    const V3DSkinModel::LIGHTINFO& DancersLight() { return Dancer().GetModel()->GetSkinModel()->GetLightInfo(); }
};

TEST_F(GamePasses, TheSpotPulsesOnTheDancerUntilItIsSwitchedOff)
{
    Game().EnableShadow(true);
    Game().EnableSpotLight(true);
    // Green and blue fall from 250 to 0 in one second and rise again in the next, while red stays
    // at 255. After 500 ms they are at 125, which is 0x7D, and after 5 ms at 248.75, which is
    // rounded to 0xF9.
    const std::pair<int, V3DCOLOR> colors[] = {{10'000, 0xFFFFFAFA}, {10'001, 0xFFFFFAFA}, {10'005, 0xFFFFF9F9},
                                               {10'500, 0xFFFF7D7D}, {11'000, 0xFFFF0000}, {12'000, 0xFFFFFAFA}};
    for (const auto& [time, color] : colors) {
        m_rig.clock.Set(time);
        m_rig.Draw();
        EXPECT_EQ(DancersLight().colPtAmb, V3DCOLORVALUE(color)) << time;
        EXPECT_EQ(Game().GetShadowRender()->GetCasterCount(), 2) << "only this frame's";
    }
    Game().EnableSpotLight(false);
    EXPECT_FALSE(DancersLight().bPtLight);
}

TEST_F(GamePasses, TheGlowGainsItsStrengthOnceSwitchedOn)
{
    m_rig.Tick();
    const image::Picture plain = m_rig.Draw();
    Game().EnableFullGlow(true);
    m_rig.Pass(5000);
    EXPECT_EQ(Game().GetFullGlowRender()->GetFader().m_levelA.GetValue(), 0.25f);
    EXPECT_GT(CountDifferences(m_rig.Draw(), plain), 100);
}

} // namespace
