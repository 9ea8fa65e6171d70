/*
 * Builds the chart, the script, the event processor, the dancer and the render passes in the order
 * in which they need one another, then ticks, draws and releases them. Tick brings the chart's
 * events and the scene forward, and Render draws the scene into queues that RenderQueued empties,
 * with the glow and the 2D effects after it. Both write the time of each stage into m_times. Play
 * and PlayAll start a run through StartRun and differ in how they set the clock. The engine's
 * objects are borrowed from the host, and have to exist before Init.
 */
#include "game/CHCGame.h"

#include "LuaWrapper/CLuaStateMan.h"
#include "chart/CHLDanceData.h"
#include "chart/song/CHLBackMusic.h"
#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "foundation/log/VLogOutput.h"
#include "game/CHCGameHost.h"
#include "game/CHCStage.h"
#include "game/GroundGrid.h"
#include "game/effects/CHCGFXCaster.h"
#include "game/keybar/CHCSeqKeyRender.h"
#include "game/passes/CHCFullGlowRender.h"
#include "game/passes/CHCScreenRender.h"
#include "game/passes/CHCShadowRender.h"
#include "game/play/CHLEventProcessor.h"
#include "game/player/CHCPlayer.h"
#include "game/player/CHLPlayData.h"
#include "game/script/CHLLuaScript.h"
#include "game/world/CHCWorldStage.h"
#include "gfx/resources/GfxResMan.h"
#include "models/CHCModel.h"
#include "platform/os/Clock.h"
#include "platform/os/Gbk.h"
#include "scene/spots/CHCSpotCtrl.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/render/V3DSkinRender.h"

namespace {

constexpr const char* kSequenceFile = "Data\\Sequence.data";
constexpr const char* kDancerFile = "Models\\Players\\形象\\女\\躯干\\女.hcm";
// Half a unit up and five back. PlaceCamera turns the view along the Z axis, so the origin lies a
// little below the middle of the picture.
constexpr V3DVECTOR3 kCameraPos(0, 0.5f, -5);

constexpr int kPauseBetweenSongsMs = 180'000;
constexpr std::uint32_t kAnimationStepMs = 30;
constexpr std::uint32_t kAllLegacyGfx = ~0u;

/// Always false.
bool FailInit(const char* szPart)
{
    VLogOutput(kLogError, "CHCGame::Init, failed to initalize %s!", szPart);
    return false;
}

bool FailLoad(const char* szFile)
{
    VLogOutput(kLogError, "CHCGame::Init, failed to load %s!", szFile);
    return false;
}

} // namespace

CHCGame::CHCGame(CHCGameHost& host) : m_host(host)
{
    g_pGame = this;
}

CHCGame::~CHCGame()
{
    Release();
}

// The order follows the pointers: the processor takes the script and the sequences, the dancer
// takes the processor, and the spot light reads the dancer's model. A step that fails returns at
// once and leaves the later members null, which is why Tick and Render test for them.
bool CHCGame::Init()
{
    // The constructor sets this too, but Release clears it, and an Init after a Release needs it
    // again.
    g_pGame = this;
    PlaceCamera();
    // Raised before the resources start, so that Release gives them back even when a later step of
    // Init fails.
    m_bResourcesStarted = true;
    GetGfxResMan()->Init(GetV3DDevice());
    InitPasses();

    if (!CreateDanceData())
        return FailInit("dance data");
    if (!InitScriptAndSequences() || !InitEventProcessor())
        return false;
    m_pGFXCaster = std::make_unique<CHCGFXCaster>(*GetGfxResMan());
    if (!InitPlayer())
        return false;
    if (!InitSpotLight())
        return FailInit("spot light");
    if (!InitBackMusic())
        return FailInit("back music");

    g_pV3DConfig->m_bShowFPS = false;
    return true;
}

void CHCGame::PlaceCamera()
{
    V3DCameraBase& camera = *GetV3DViewport()->GetCamera();
    camera.SetPos(kCameraPos);
    camera.SetDirAndUp(g_vAxisZ, g_vAxisY);
}

bool CHCGame::CreateDanceData()
{
    m_pDanceData = std::make_unique<CHLDanceData>(this);
    if (!m_pDanceData->Init())
        return false;
    // Set on the song info of this one chart, so NewDanceData has to come through here to give the
    // next chart its callback.
    GetSongInfo()->SetProgressCallback(m_host.GetSongProgressCallback());
    return true;
}

bool CHCGame::InitScriptAndSequences()
{
    m_pLuaScript = std::make_unique<CHLLuaScript>();
    if (!m_pLuaScript->LoadScript())
        return FailInit("lua script");

    m_pSequenceData = std::make_unique<CHLSequenceData>();
    if (m_pSequenceData->Load(kSequenceFile))
        return true;
    // The script has loaded by now, but is dropped again without its sequences, so SetBpmRange
    // then does nothing.
    m_pLuaScript.reset();
    return FailLoad(kSequenceFile);
}

bool CHCGame::InitEventProcessor()
{
    m_pEventProcessor = std::make_unique<CHLEventProcessor>();
    if (!m_pEventProcessor->Init(GetV3DEngine()->GetSoundEngine(), m_pLuaScript.get(), m_pSequenceData.get()))
        return FailInit("event processor");
    m_pEventProcessor->SetPlayMode(CHLEventProcessor::PlayMode::Local);
    return true;
}

bool CHCGame::InitPlayer()
{
    m_pPlayer = std::make_unique<CHCPlayer>();
    // The path is not plain ASCII, so the loader and the log both get it through Gbk.
    if (!m_pPlayer->Init(kPlayerId, Gbk(kDancerFile), *m_pEventProcessor))
        return FailLoad(Gbk(kDancerFile));

    m_pEventProcessor->AddPlayData(m_pPlayer->GetPlayData());
    m_pEventProcessor->SetInputController(m_pPlayer->GetInputController());
    // Where she stands after loading is the place she returns to, until SetWorld or
    // PlacePlayerOnRay sets another.
    m_pPlayer->GetPlayData()->SetStartPos(m_pPlayer->GetPos());
    m_pLuaScript->CreatePlayer(kPlayerId, true);
    m_pLuaScript->InitPlayer(kPlayerId, 1);
    return true;
}

// Can be called again: music that exists is kept. New music reaches the member only after its own
// Init has succeeded, so after a failure the next call starts afresh.
bool CHCGame::InitBackMusic()
{
    if (m_pBackMusic)
        return true;

    auto pMusic = std::make_unique<CHLBackMusic>();
    if (!pMusic->Init(GetV3DEngine()->GetSoundEngine(), kPauseBetweenSongsMs))
        return false;
    m_pBackMusic = std::move(pMusic);
    return true;
}

void CHCGame::ReleaseBackMusic()
{
    if (m_pBackMusic)
        m_pBackMusic->StopMusic(false, true);
    m_pBackMusic.reset();
}

// Can run twice, as when the destructor follows an explicit call: the pointers are empty by then
// and the resource flag is down. The dancer goes before the processor that she was initialised
// with, and the processor before the script and the sequences, whose raw pointers it was given.
void CHCGame::Release()
{
    m_pWorld.reset();
    m_pFullGlowRender.reset();
    m_pScreenRender.reset();
    m_pShadowRender.reset();
    m_pSpotCtrl.reset();
    m_pDanceData.reset();
    // The processor outlives the dancer here, and must not be left holding her judge.
    if (m_pEventProcessor)
        m_pEventProcessor->SetInputController(nullptr);
    m_pPlayer.reset();
    m_pBackMusic.reset();
    m_pEventProcessor.reset();
    m_pLuaScript.reset();
    m_pGFXCaster.reset();
    m_pSequenceData.reset();
    if (std::exchange(m_bResourcesStarted, false))
        GetGfxResMan()->Release();
    // Another game that has set g_pGame since then keeps it.
    if (g_pGame == this)
        g_pGame = nullptr;
}

// Each lap books all the time since the one before, so a call moved across a Lap is charged to
// another stage. The glow's tick, for one, counts as world time.
bool CHCGame::Tick(std::uint32_t dwDeltaTime, float fTimeOfDay)
{
    CHCLapTimer timer;
    if (m_pEventProcessor)
        m_pEventProcessor->Tick(dwDeltaTime);
    m_times.iEventTick = timer.Lap();

    if (m_pFullGlowRender)
        m_pFullGlowRender->Tick(static_cast<int>(dwDeltaTime));
    if (m_pWorld)
        m_pWorld->Tick(dwDeltaTime, fTimeOfDay);
    m_times.iWorldTick = timer.Lap();

    if (m_pPlayer)
        m_pPlayer->Tick(dwDeltaTime);
    m_times.iPlayerTick = timer.Lap();

    if (m_pGFXCaster)
        m_pGFXCaster->Tick(dwDeltaTime);
    GetGfxResMan()->Tick(dwDeltaTime);
    m_times.iGfxTick = timer.Lap();

    V3DCameraBase& camera = *GetV3DViewport()->GetCamera();
    // The lights are renewed before UpdateLight takes the dancer's light from the world; the other
    // way round she would be lit by the frame before.
    if (m_pWorld)
        m_pWorld->UpdateLights(dwDeltaTime, fTimeOfDay, camera.GetPos());
    TickEngineAnimation(dwDeltaTime);
    camera.UpdateSoundListener();
    if (m_pWorld && m_pPlayer)
        m_pPlayer->UpdateLight(*m_pWorld);
    if (m_pBackMusic)
        m_pBackMusic->Tick(static_cast<int>(dwDeltaTime));
    m_times.iOtherTick = timer.Lap();

    // Comes after the last lap, so the time spent here shows in none of the stages.
    g_LuaStateMan.Tick(static_cast<int>(dwDeltaTime));
    return true;
}

// Cuts frames of any length into steps of 30 ms and carries the rest over, so less than 30 is left
// between calls. With 20 left over, a frame of 50 ms makes 70: two steps run and 10 remain. A
// frame of 5 ms after that runs none.
void CHCGame::TickEngineAnimation(std::uint32_t dwDeltaTime)
{
    for (m_dwAnimationTime += dwDeltaTime; m_dwAnimationTime >= kAnimationStepMs; m_dwAnimationTime -= kAnimationStepMs)
        GetV3DEngine()->TickAnimation();
}

bool CHCGame::Render(V3DViewport* pViewport)
{
    CHCLapTimer timer;
    RenderScreens(pViewport);
    m_times.iScreenRender = timer.Lap();

    // The screens' picture has queued the stage's spots already, and without a world nothing else empties the queue.
    if (m_pShadowRender)
        m_pShadowRender->ClearCasters();
    if (m_pFullGlowRender)
        m_pFullGlowRender->BeginRender();
    BeginOpaque();
    if (m_pWorld)
        m_pWorld->Render(pViewport);
    else
        RenderGroundGrid();
    m_times.iWorldRender = timer.Lap();

    QueueEffects(pViewport);
    m_times.iGfxRender = timer.Lap();

    if (m_pPlayer)
        m_pPlayer->Render(pViewport);
    m_times.iPlayerRender = timer.Lap();

    RenderShadows(pViewport, m_bShadow, m_bSpotLight);
    m_times.iPlayerShadowRender = timer.Lap();

    if (m_pWorld)
        m_pWorld->RenderShadows(pViewport);
    m_times.iWorldShadowRender = timer.Lap();

    RenderQueued(pViewport);
    RenderPostPasses(pViewport);
    // The 2D effects follow the post passes, so they lie on top of the finished glow.
    GetGfxResMan()->PrepareRenderLists();
    GetGfxResMan()->Render2DGfx(true);
    GetGfxResMan()->Render2DGfx(false);
    m_times.iOtherRender = timer.Lap();
    return true;
}

// RenderScreens hands this to the screen pass as the callback that draws its picture. It must not
// draw the screens itself, or the two would call each other without end. It takes no laps, so its
// cost falls under the screen time.
bool CHCGame::RenderScene(V3DViewport* pViewport)
{
    BeginOpaque();
    if (m_pWorld)
        m_pWorld->Render(pViewport);
    QueueEffects(pViewport);
    if (m_pPlayer)
        m_pPlayer->Render(pViewport);
    RenderQueued(pViewport);
    return true;
}

// RenderQueued leaves blending on and the alpha test off, so each picture has to begin by
// switching them back.
void CHCGame::BeginOpaque()
{
    GetV3DDevice()->SetAlphaBlendEnable(false);
    GetV3DDevice()->SetAlphaTestEnable(true);
}

void CHCGame::QueueEffects(V3DViewport* pViewport)
{
    if (m_pGFXCaster)
        m_pGFXCaster->Render();
    GetV3DEngine()->RenderGFX(pViewport, kAllLegacyGfx);
}

// Solid skins come first, then the see-through ones, which blend with what is already drawn, then
// the 3D effects. Each reset follows its own drawing, so that the screens' picture leaves nothing
// over for the main one.
void CHCGame::RenderQueued(V3DViewport* pViewport)
{
    GetV3DDevice()->SetAlphaBlendEnable(true);
    GetV3DDevice()->SetAlphaTestEnable(false);

    V3DSkinRender& skins = *GetV3DEngine()->GetSkinMan()->GetCurSkinRender();
    skins.Render(pViewport, false);
    skins.ResetRenderInfo(false);
    skins.RenderAlpha(pViewport);
    skins.ResetRenderInfo(true);
    GetGfxResMan()->Render3DGfx(pViewport);
}

void CHCGame::RenderGroundGrid()
{
    if (const CHCModel* pModel = GetPlayerModel())
        DrawGroundGrid(*GetV3DEngine(), pModel->GetAbsoluteTM());
}

bool CHCGame::OnResize()
{
    if (m_pFullGlowRender)
        m_pFullGlowRender->ResetResource();
    GetGfxResMan()->OnResize();
    return true;
}

// Testing the dancer is enough: Init makes the processor before her and Release drops it after
// her. The key bar is reset only once the run has started, so a refused start leaves it as it was.
bool CHCGame::StartRun(CHCSeqKeyRender* pKeyBar, int iStartPos, int iEndPos)
{
    // Changes once a second, so two runs started within the same second get the same seed.
    const auto seed = static_cast<int>(os::CalendarSeconds());
    if (!m_pPlayer
        || !m_pEventProcessor->Start(m_pDanceData.get(), CHLEventProcessor::kEditorModeCode, seed, 0, g_vAxisZ,
                                     iStartPos, iEndPos))
        return false;
    if (pKeyBar)
        pKeyBar->Reset();
    return true;
}

// The start cell is turned into time by the tempo and moved on by the beat start: a cell at 2000
// ms in a song whose beat starts at 500 ms sets the clock to 2500.
bool CHCGame::Play(CHCSeqKeyRender* pKeyBar, int iStartPos, int iEndPos)
{
    return StartRun(pKeyBar, iStartPos, iEndPos)
           && m_pEventProcessor->SetTime(m_pEventProcessor->GetTempo().CellsToMs(iStartPos)
                                         + GetSongInfo()->GetBeatStartTime());
}

bool CHCGame::PlayAll(CHCSeqKeyRender* pKeyBar)
{
    return StartRun(pKeyBar, 0, kToSongEnd) && m_pEventProcessor->Ready(0);
}

bool CHCGame::Stop()
{
    return m_pEventProcessor && m_pEventProcessor->Stop();
}

// True means only that there is a processor, not that a run was paused.
bool CHCGame::Pause()
{
    if (m_pEventProcessor)
        m_pEventProcessor->Pause();
    return m_pEventProcessor != nullptr;
}

bool CHCGame::IsPlaying() const
{
    return m_pEventProcessor && m_pEventProcessor->GetState() == CHLEventProcessor::State::Playing;
}

bool CHCGame::IsPaused() const
{
    return m_pEventProcessor && m_pEventProcessor->GetState() == CHLEventProcessor::State::Paused;
}

bool CHCGame::IsStopped() const
{
    return m_pEventProcessor && m_pEventProcessor->GetState() == CHLEventProcessor::State::Stopped;
}

// Not the opposite of IsPlaying: without a processor both are false. Idle counts here, though
// IsStopped leaves it out.
bool CHCGame::IsAtRest() const
{
    return m_pEventProcessor
           && (m_pEventProcessor->GetState() == CHLEventProcessor::State::Idle
               || m_pEventProcessor->GetState() == CHLEventProcessor::State::Stopped);
}

bool CHCGame::PlayAction(int iPlayerId, const char* szAction, float fSpeed)
{
    return m_pEventProcessor && m_pEventProcessor->PlayAction(iPlayerId, szAction, fSpeed);
}

// The processor was started with a pointer to the old chart, so the run ends before that chart is
// destroyed.
bool CHCGame::NewDanceData()
{
    Stop();
    return CreateDanceData();
}

bool CHCGame::SaveProject(const char* szPath)
{
    return m_pDanceData && m_pDanceData->Save(szPath, true);
}

bool CHCGame::LoadWorld(const char* szPath)
{
    // The old world goes first: the engine holds one sky at a time.
    SetWorld(nullptr);
    // Loaded in a local, so a stage whose file fails never becomes m_pWorld.
    auto pStage = std::make_unique<CHCWorldStage>(*this);
    if (!pStage->Load(szPath))
        return false;
    SetWorld(std::move(pStage));
    return true;
}

void CHCGame::SetWorld(std::unique_ptr<CHCStage> pWorld)
{
    // A lamp of the old world would go on lighting her.
    if (m_pWorld)
        PutOutDancersPointLight();
    m_pWorld = std::move(pWorld);
    if (m_pWorld && m_pPlayer) {
        // Moves her first, so that GetPos on the next line gives her place in the new world.
        m_pWorld->InitPlayerPos(*m_pPlayer);
        m_pPlayer->GetPlayData()->SetStartPos(m_pPlayer->GetPos());
    }
}

void CHCGame::SetBpmRange(float fRange)
{
    if (m_pLuaScript)
        m_pLuaScript->SetBpmRange(fRange);
}

const CHCSeqKeyRender* CHCGame::GetKeyBar() const
{
    return m_host.GetKeyBar();
}

CHCScreenSize CHCGame::GetScreenSize() const
{
    return m_host.GetViewSize().value_or(CHCScreenSize{});
}

V3DEngine* CHCGame::GetV3DEngine() const
{
    return m_host.GetV3DEngine();
}

V3DDevice* CHCGame::GetV3DDevice() const
{
    return GetV3DEngine()->GetV3DDevice();
}

V3DViewport* CHCGame::GetV3DViewport() const
{
    return m_host.GetV3DViewport();
}

V3DLight* CHCGame::GetDirLight() const
{
    return m_host.GetDirLight();
}

// The leading :: picks the global function; without it this method would call itself without end.
GfxResMan* CHCGame::GetGfxResMan()
{
    return ::GetGfxResMan();
}

// Ask again after NewDanceData, which replaces the chart that this comes from.
CHLSongInfo* CHCGame::GetSongInfo() const
{
    return m_pDanceData ? m_pDanceData->GetSongInfo() : nullptr;
}

CHLTrackSet* CHCGame::GetTrackSet() const
{
    return m_pDanceData ? m_pDanceData->GetTrackSet() : nullptr;
}
