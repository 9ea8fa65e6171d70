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

bool IsPureWhite(std::uint32_t color)
{
    return (color & 0xFFFFFF) == 0xFFFFFF;
}

class StarterStageInGame : public StarterTest {
protected:
    /// The dancer's spot is whitest once in each turn of its pulse, at every whole turn of the clock.
    static constexpr std::uint64_t kSpotPulseMs = 2000;
    /// The soft glow fades in over this long once it is switched on.
    static constexpr std::uint64_t kGlowFadeMs = 5000;

    void Pass(std::uint64_t milliseconds, float fTimeOfDay)
    {
        for (const std::uint64_t end = m_now + milliseconds; m_now < end;) {
            m_now += GameRig::kFrameMs;
            m_rig.clock.Set(m_now);
            m_rig.game.Tick(GameRig::kFrameMs, fTimeOfDay);
        }
    }

    /// Settles the stage at that time of day, and draws it as the dancer's spot is whitest.
    image::Picture ShowAt(float fTimeOfDay)
    {
        constexpr std::uint64_t kSettleMs = 3000;
        Pass(kSettleMs + kSpotPulseMs - (m_now + kSettleMs) % kSpotPulseMs, fTimeOfDay);
        return m_rig.Draw();
    }

    std::uint64_t m_now = 0;
    GameRig m_rig{m_folder};
};

TEST_F(StarterStageInGame, KeepsTheColoursOfItsFloorAndItsPoolsOfLightAtEveryTimeOfDayWithSpotsAndGlow)
{
    // The calendar seeds the engine's random numbers, which steer the flock: a bird that crosses close to the camera is
    // white too, and the test draws the same flight on every run.
    m_rig.clock.SetLocalTime({.year = 2026, .month = 12, .day = 28});
    ASSERT_TRUE(m_rig.Start());
    ASSERT_TRUE(m_rig.game.LoadWorld(kStage));
    for (const bool bLit : {false, true}) {
        m_rig.game.EnableSpotLight(bLit);
        m_rig.game.EnableFullGlow(bLit);
        Pass(kGlowFadeMs, 0.5f);
        for (const float fTimeOfDay : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
            const image::Picture picture = ShowAt(fTimeOfDay);
            SavePng(picture, std::string("starter_stage_") + (bLit ? "lit_" : "") + "at_"
                                 + std::to_string(static_cast<int>(fTimeOfDay * 100)));
            const std::string when = "at " + std::to_string(fTimeOfDay) + (bLit ? " with spots and glow" : "");

            int burnt = 0;
            for (int y = kFloorTop; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x)
                    burnt += IsBurntOut(picture.At(x, y));
            }
            const int floorPixels = (picture.height - kFloorTop) * picture.width;
            EXPECT_LT(burnt, floorPixels / 200) << when;

            // The lamps' heads at night, a cloud by day and the white of her costume may clip under the glow; a pool
            // of white under her is ten thousand pixels more.
            const auto white = std::ranges::count_if(picture.texels, IsPureWhite);
            EXPECT_LT(white, std::ssize(picture.texels) / 100) << when;
        }
    }
}

} // namespace
