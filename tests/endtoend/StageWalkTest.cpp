/*
 * Loads small worlds into the running editor through its menu, clicks on the stage, and reads the
 * outcome from the global game and renderer. Each test writes its world before Start, and hands
 * over the path with EnterPath before it triggers the command that asks for it.
 */
#include "endtoend/EditorTest.h"

#include "editor/CRenderWrapper.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "game/CHCStage.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "models/CHCModel.h"
#include "platform/os/FileSystem.h"
#include "support/foundation/MathMatchers.h"
#include "support/game/StandWorld.h"

namespace {

using StageWalk = EditorTest;

constexpr V3DVECTOR3 kDancerPlace(5, 0, 6);

CHCPlayer& Dancer()
{
    return *g_pGame->GetPlayer();
}

TEST_F(StageWalk, OpensAWorldFromTheToolsMenuAndRefusesABrokenOne)
{
    StandWorld world;
    // The dancer is expected at the second of these places; the first lies far off, so taking the
    // wrong one would show.
    world.global.aPlaces = {{{1, 5, -20}}, {kDancerPlace}};
    world.Write(m_folder);
    ASSERT_TRUE(Start());

    EnterPath(OnDisk("Maps/tiny.hcwld"));
    Command("载入场景...").trigger();
    ASSERT_NE(g_pGame->GetWorld(), nullptr);
    EXPECT_THAT(Dancer().GetPos(), IsNear(kDancerPlace));

    // The chosen .hcwld file stays, so the load fails only over this companion. The world loaded
    // before must be gone afterwards too.
    ASSERT_TRUE(os::RemoveFile("Maps\\tiny.global"));
    // The message names the file where the user will find it.
    EnterPath(OnDisk("Maps/tiny.hcwld"), [&] { AnswerMessage("加载 " + OnDisk("Maps/tiny.hcwld") + " 失败！"); });
    Command("载入场景...").trigger();
    EXPECT_EQ(g_pGame->GetWorld(), nullptr);
}

TEST_F(StageWalk, ACtrlClickOnTheStagePutsTheDancerThereAndOneBesideItDoesNot)
{
    StandWorld().Write(m_folder);
    ASSERT_TRUE(Start());
    EnterPath(OnDisk("Maps/tiny.hcwld"));
    Command("载入场景...").trigger();
    ASSERT_NE(g_pGame->GetWorld(), nullptr);
    // The stage can be hit once its grids are filled, after the first second.
    Pass(1100);

    V3DCamera& camera = *g_Render.GetCamera();
    camera.SetPos({0, 8, -8});
    camera.SetDirAndUp(V3DNormalize({0, -1, 1}), g_vAxisY);
    camera.UpdateViewTM();
    const auto pixelOf = [](const V3DVECTOR3& point) {
        V3DVECTOR3 pixel;
        g_Render.GetViewport()->Transform(point, pixel);
        return QPoint(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
    };

    // From here to the camera is (-1, 7, -8.5); with the height dropped, that is the direction
    // expected of the dancer below.
    const V3DVECTOR3 onTheStand(1, 1, 0.5f);
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::ControlModifier, pixelOf(onTheStand));
    // The click falls on a whole pixel, as pixelOf rounds, so the place hit is only near the point
    // aimed at.
    EXPECT_THAT(Dancer().GetPos(), IsNear(onTheStand, 0.05f));
    EXPECT_THAT(Dancer().GetPlayData()->GetStartPos(), IsNear(onTheStand, 0.05f));
    // Level, back along the ray from (0, 8, -8).
    EXPECT_THAT(Dancer().GetModel()->GetDir(), IsNear(V3DNormalize({-1, 0, -8.5f}), 0.02f));

    // Up into the sky there is nothing to stand on.
    QTest::mouseClick(&View(), Qt::LeftButton, Qt::ControlModifier, QPoint(View().width() / 2, 2));
    EXPECT_THAT(Dancer().GetPos(), IsNear(onTheStand, 0.05f));
    // Without Control a click only turns the camera.
    QTest::mouseClick(&View(), Qt::LeftButton, {}, pixelOf({-1, 1, -1}));
    EXPECT_THAT(Dancer().GetPos(), IsNear(onTheStand, 0.05f));
}

} // namespace
