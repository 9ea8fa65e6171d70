/*
 * Checks the pass that draws into a texture of its own and shows the result one frame later. A
 * helper clears that texture to a colour within a frame, and another reads the texture that is on
 * offer, so each colour is expected after the next draw.
 */
#include "game/passes/CHCScreenRender.h"
#include "support/engine/EngineRig.h"
#include "support/foundation/FileLayerTest.h"
#include "support/platform/Picture.h"

namespace {

using ScreenTest = FileLayerTest;

TEST_F(ScreenTest, ShowsTheFrameBeforeAndLeavesTheMainFrameAlone)
{
    EngineRig rig({.width = 64, .height = 48});
    CHCScreenRender screen;
    screen.Init(&rig.Device());
    const auto draw = [&](V3DCOLOR color) {
        return rig.Frame([&] {
            screen.Render(&rig.viewport, [&](V3DViewport* viewport) {
                // As a pass within the scene does when it has drawn somewhere else.
                rig.Device().RestoreRenderTarget();
                viewport->Active();
                return rig.Device().Clear(gpu::kClearTarget, color);
            });
            // The pass activates its own viewport, so it has to put the caller's back before it
            // returns.
            EXPECT_EQ(rig.engine.GetActiveViewport(), &rig.viewport);
        });
    };
    const auto shown = [&] {
        // A pixel at 200, 200 exists because the texture has its own size, independent of the
        // frame of 64 by 48.
        return ReadPicture(screen.GetScreenTexture().GetD3DTexture()->GetSurface(0)).At(200, 200);
    };

    draw(0xFFFF0000);
    // Green is drawn now, but red from the frame before is what the texture shows, and the main
    // picture keeps its background.
    EXPECT_THAT(draw(0xFF00FF00).At(10, 10), IsColor(EngineRig::kBackground));
    EXPECT_THAT(shown(), IsColor(255, 0, 0));
    draw(0xFF0000FF);
    EXPECT_THAT(shown(), IsColor(0, 255, 0));

    // Setting either state drops the textures, so none is offered until something is drawn again.
    // The draw after each switch shows that rendering copes with both states.
    for (const bool enable : {false, true}) {
        EXPECT_TRUE(screen.Enable(enable));
        EXPECT_EQ(screen.GetScreenTexture().GetD3DTexture(), nullptr);
        draw(0xFFFFFF00);
    }
    draw(0);
    EXPECT_THAT(shown(), IsColor(255, 255, 0));
}

} // namespace
