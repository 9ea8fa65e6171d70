// The starter stage as the game draws it, with the dancer, her spots and the stage's lights.
#include "game/CHCGame.h"
#include "support/content/StarterTest.h"
#include "support/game/GameRig.h"
#include "support/platform/Picture.h"

#include <string>

namespace {

constexpr const char* kStage = "Maps\\starter\\starter.hcwld";

/// The rows below the dancer's knees, where only the floor is seen.
constexpr int kFloorTop = 560;

/// A channel at least this bright in all three colours is a burnt-out white.
constexpr int kBurnt = 0xF0;

bool IsBurntOut(std::uint32_t color)
{
    return V3DColorRed(color) >= kBurnt && V3DColorGreen(color) >= kBurnt && V3DColorBlue(color) >= kBurnt;
}

class StarterStageInGame : public StarterTest {
protected:
    image::Picture ShowAt(float fTimeOfDay)
    {
        constexpr int kSettleMs = 3000;
        for (int passed = 0; passed < kSettleMs; passed += GameRig::kFrameMs) {
            m_rig.clock.Advance(GameRig::kFrameMs);
            m_rig.game.Tick(GameRig::kFrameMs, fTimeOfDay);
        }
        return m_rig.Draw();
    }

    GameRig m_rig{m_folder};
};

TEST_F(StarterStageInGame, KeepsTheColoursOfItsFloorAndItsPoolsOfLightAtEveryTimeOfDay)
{
    ASSERT_TRUE(m_rig.Start());
    ASSERT_TRUE(m_rig.game.LoadWorld(kStage));
    for (const float fTimeOfDay : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        const image::Picture picture = ShowAt(fTimeOfDay);
        SavePng(picture, "starter_stage_at_" + std::to_string(static_cast<int>(fTimeOfDay * 100)));
        int burnt = 0;
        for (int y = kFloorTop; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x)
                burnt += IsBurntOut(picture.At(x, y));
        }
        const int floorPixels = (picture.height - kFloorTop) * picture.width;
        EXPECT_LT(burnt, floorPixels / 200) << "at " << fTimeOfDay;
    }
}

} // namespace
