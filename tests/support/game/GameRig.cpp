/*
 * Runs the game and its key bar by hand, one frame at a time. Start brings up the scripts, the
 * game and the key bar; Tick then moves the stopped clock and both of them together, and Pass and
 * PlayTo are loops over it. Draw shows the current state without moving time.
 */
#include "support/game/GameRig.h"

#include "game/play/CHLEventProcessor.h"
#include "game/play/CHLInputController.h"
#include "game/script/GameScripts.h"
#include "gfx/resources/GfxResMan.h"
#include "legacy/LegacyModules.h"
#include "terrain/land/V3DTerrain2Env.h"

GameRig::GameRig(const TempProgramFolder& folder)
    : m_pEngine(
        std::make_unique<SkinRig>(folder, V3DSkinMethod::VertexShader,
                                  EngineRig::Options{kSize.width, kSize.height, [](V3DEngine& engine, gpu::Adapter&) {
                                                         // As the editor has them, for the stage.
                                                         AddLegacyModules(engine);
                                                         engine.AddModule(std::make_unique<V3DTerrain2Module>());
                                                     }}))
{
}

GameRig::~GameRig()
{
    // The engine is the last member and so is destroyed first; the key bar and the game must let
    // go of it here, while it still lives.
    keyBar.Release();
    game.Release();
    ReleaseGameScripts();
}

bool GameRig::Start()
{
    return InitGameScripts() && game.Init() && keyBar.Init(game.GetEventProcessor());
}

void GameRig::Tick(int milliseconds)
{
    constexpr float kNoon = 0.5f;
    // The clock goes first, so that code which reads it during the tick sees the new time.
    clock.Advance(milliseconds);
    game.Tick(milliseconds, kNoon);
    keyBar.Tick(milliseconds);
}

void GameRig::Pass(int milliseconds)
{
    // The last frame takes the rest: 25 ms run as 10, 10 and 5.
    for (; milliseconds > 0; milliseconds -= kFrameMs)
        Tick(std::min(milliseconds, kFrameMs));
}

void GameRig::PlayTo(int cell)
{
    while (Processor().GetLastPos() < cell && !game.IsStopped())
        Tick();
}

void GameRig::Press(std::initializer_list<int> keys)
{
    for (const int key : keys)
        Input().OnKey(key, VGetMilliSecond32());
}

image::Picture GameRig::Draw()
{
    return m_pEngine->Frame([this] {
        game.Render(GetV3DViewport());
        keyBar.Render(GetV3DViewport());
        GetGfxResMan()->Render2DGfx(true);
        GetGfxResMan()->Render2DGfx(false);
    });
}

CHLInputController& GameRig::Input() const
{
    return *Processor().GetInputController();
}
