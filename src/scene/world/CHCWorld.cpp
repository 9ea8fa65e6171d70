/*
 * Builds one stage from its files, then ticks and draws it until Release. Init has to come before
 * LoadWorld, since it makes the ornament manager and the scene lights that loading relies on.
 * LoadWorld brings in the parts in a fixed order and stops at the first that the stage cannot do
 * without. Tick moves the parts from one camera position; Render draws them, and the water calls
 * back into the world for its reflection and refraction pictures. The world owns its parts, while
 * the host lends the device, camera, viewport, sun and engine.
 */
#include "scene/world/CHCWorld.h"

#include "LuaWrapper/ScopedPlayTime.h"
#include "engine/camera/V3DCamera.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLight.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "foundation/file/VFilePath.h"
#include "foundation/file/VWin32File.h"
#include "foundation/load/LoadBudgets.h"
#include "foundation/record/Record.h"
#include "gfx/resources/GfxResMan.h"
#include "legacy/particles/V3DParticleSystem.h"
#include "legacy/sky/V3DSkySphere.h"
#include "scene/lights/CHCSceneLights.h"
#include "scene/ornaments/CHCOrnamentMan.h"
#include "scene/plants/CHLForest.h"
#include "scene/plants/CHLGrassLand.h"
#include "scene/routes/CHCBezierRoute.h"
#include "scene/routes/CHCRouteWalker.h"
#include "scene/world/CHCScene.h"
#include "scene/world/CHCSceneHost.h"
#include "scene/world/CHCViewport.h"
#include "scene/world/SceneLog.h"
#include "scene/world/WorldPaths.h"
#include "terrain/land/V3DTerrain2.h"
#include "terrain/water/V3DTerrainWater.h"

namespace {

constexpr std::uint32_t kGlobalMagic = 0x474C4246; // "FBLG"
// Versions 0 and 1 are read; 2 and above are refused.
constexpr std::uint32_t kFirstUnknownGlobalVersion = 2;
// Checked before the name's buffer is allocated, so a damaged length cannot ask for a huge one.
constexpr std::int32_t kLongestEffectName = 255;

constexpr float kTerrainRadius = 1000;
constexpr int kTerrainBlocksPerUpdate = 4;
constexpr int kWaterMaxVerts = 4000;
constexpr int kWaterMaxFaces = 4000;
constexpr float kWaterEdgeDepth = 0.2f;
constexpr V3DCOLOR kWaterColor = 0xFFC0C0C0;
constexpr float kSkyScrollSpeed = 0.003f;
// With the Greater test, texels of alpha 85 and above are kept, and 84 itself is dropped.
constexpr int kPictureAlphaRef = 84;
constexpr float kLightCellSize = 12;
constexpr int kLightGridDimension = 10;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr int kForestStreamQuads = 1024;

/// For what is drawn whole.
void SetOpaqueStates(V3DDevice& device)
{
    // The alpha compare function and its reference stay as the device has them; only
    // SetPictureStates chooses both.
    device.SetAlphaBlendEnable(false);
    device.SetAlphaTestEnable(true);
}

/// In the water's pictures, what is drawn whole keeps only its firmer texels.
void SetPictureStates(V3DDevice& device)
{
    SetOpaqueStates(device);
    device.SetAlphaFunction(gpu::Compare::Greater);
    device.SetAlphaRef(kPictureAlphaRef);
}

/// The lit models' blended meshes, which come after everything whole.
void RenderBlendedLitModels(V3DDevice& device, V3DLitModelRender& litModels, V3DViewport* pViewport)
{
    // Blending stays on and the alpha test off when this returns, so whatever is drawn next must
    // set the states that it needs.
    device.SetAlphaBlendEnable(true);
    device.SetAlphaTestEnable(false);
    litModels.RenderAlpha(pViewport);
    litModels.ResetRenderInfo(true);
}

} // namespace

CHCWorld::CHCWorld(CHCSceneHost& host) : m_host(host) {}

CHCWorld::~CHCWorld()
{
    Release();
}

bool CHCWorld::Init()
{
    // A failure leaves what was made so far in the members; Release, which the destructor also
    // runs, clears it.
    if (!CreateManagers()) {
        SceneLog(m_host.GetLog(), "CHCWorld::Init, Failed to create managers");
        return false;
    }
    m_pSceneLights = std::make_unique<CHCSceneLights>();
    if (!m_pSceneLights->Init(m_host.GetV3DDevice(), kLightCellSize, kLightGridDimension, m_host.GetLog())) {
        SceneLog(m_host.GetLog(), "CHCWorld::Init, Failed to initialize scene lights");
        return false;
    }
    return true;
}

bool CHCWorld::CreateManagers()
{
    // The manager is handed the world itself, so it must not outlive it; Release destroys it.
    m_aManagers[kOrnamentManagerSlot] = std::make_unique<CHCOrnamentMan>(m_host, *this);
    return true;
}

CHCOrnamentMan* CHCWorld::GetOrnamentMan() const
{
    // The cast holds because CreateManagers puts nothing but a CHCOrnamentMan in this slot. The
    // slot is empty before Init and after Release, so callers test the result for null.
    return static_cast<CHCOrnamentMan*>(m_aManagers[kOrnamentManagerSlot].get());
}

bool CHCWorld::TraceForest(BrushTraceInfo& trace)
{
    return m_pForest && m_pForest->Trace(trace);
}

bool CHCWorld::LoadWorld(const char* szPath)
{
    // Everything that the stage's files ask of the host, their scripts above all, is paid from one account, and what
    // it leaves is what they share as the stage begins to play.
    ScopedLoadAccount account(szPath, kStageLoadBudget);
    const bool bLoaded = LoadFiles(szPath);
    // Runs after a failed load as well, so the play time starts from what is left of this account
    // and not from an earlier stage's.
    m_playTime.Start(account.Account().ProcessorNsLeft());
    return bLoaded;
}

bool CHCWorld::LoadFiles(const char* szPath)
{
    // LoadSceneLights builds its path from this folder, so it must be set before the chain of
    // loads below.
    m_strFolder = VFGetFilePath(szPath);
    const std::optional<VString> base = CutExtension(szPath);
    if (!base) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadWorld, Wrong world file name %s", szPath);
        return false;
    }
    // The chain stops at the first failure and leaves the earlier parts loaded until Release. The
    // order matters: the grass land is handed the terrain's pointer, and the scene is handed this
    // world, whose terrain, water and plants then already exist. For "a\b" with its extension cut,
    // the first two files are "a\b.global" and "a\b.trn2".
    if (!LoadGlobal(*base + ".global") || !LoadTerrain(*base + ".trn2") || !LoadWater() || !LoadPlants()
        || !LoadSceneObjects(szPath) || !LoadSky() || !LoadSceneLights())
        return false;
    // Both results are ignored on purpose of the flow: a host without dancers or a camera does not
    // fail the load.
    InitPlayerPos();
    InitCamera();
    return true;
}

// Reads the magic, the version, the counted placements and then the list of effects, all from one
// running file position. A fault in the placements fails the load; one in the effects is only
// logged.
bool CHCWorld::LoadGlobal(const VString& strPath)
{
    const auto Fail = [&] {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadGlobal, Failed to load file %s", strPath.c_str());
        return false;
    };

    // A plain file on disk, never in a package; its first word is the magic, as it has no tag to step over.
    VWin32File file;
    if (!file.Open(strPath, VFOPEN_READ | VFOPEN_BINARY))
        return Fail();
    std::uint32_t dwMagic = 0;
    std::uint32_t dwVersion = 0;
    BinaryReader record(file);
    record.Value(dwMagic, dwVersion);
    // The reader's state is tested first, so a file cut short is refused before its words are
    // judged.
    if (!record || dwMagic != kGlobalMagic || dwVersion >= kFirstUnknownGlobalVersion)
        return Fail();

    // The camera's and the dancers' places must both be there.
    const auto iCount = record.Get<std::int32_t>();
    // Filled aside and moved in once complete, so a failed read leaves m_aPlacements as it was.
    std::vector<CHCPlacement> aPlacements;
    if (!record || iCount <= kDancerRecord || !record.Packed<sizeof(CHCPlacement)>(aPlacements, iCount))
        return Fail();
    m_aPlacements = std::move(aPlacements);

    if (!CacheScriptGfx(file))
        SceneLog(m_host.GetLog(), "CHCWorld::LoadGlobal, failed to cache script gfx!");
    return true;
}

// Continues where LoadGlobal stopped in the file. The list is a count, then for each name its
// length and that many bytes. A count of zero is a success with nothing loaded; a bad length ends
// the reading, as the start of the next name can no longer be found, but effects already loaded
// stay with the manager.
bool CHCWorld::CacheScriptGfx(VFile& file)
{
    BinaryReader record(file);
    const auto iCount = record.Get<std::int32_t>();
    V3DDevice* pDevice = m_host.GetV3DDevice();
    if (!record || !pDevice)
        return false;

    GfxResMan& effects = *GetGfxResMan();
    for (std::int32_t i = 0; i < iCount; ++i) {
        const auto iLength = record.Get<std::int32_t>();
        if (!record || iLength <= 0 || iLength > kLongestEffectName)
            return false;
        std::string name(static_cast<std::size_t>(iLength), '\0');
        if (!record.Bytes(name.data(), name.size()))
            return false;
        // Loading it once leaves it ready in the manager for the scripts.
        if (std::unique_ptr<V3DGFXEx> pEffect = effects.LoadGfx(pDevice, name))
            effects.ReleaseGfx(std::move(pEffect));
    }
    return true;
}

bool CHCWorld::LoadTerrain(const VString& strPath)
{
    m_pTerrain = std::make_unique<V3DTerrain2>();
    if (!m_pTerrain->Init(m_host.GetV3DEngine(), kTerrainRadius, kTerrainRadius, false, false)
        || !m_pTerrain->Load(strPath, 0, 0, false)) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadTerrain, Failed to load terrain %s", strPath.c_str());
        return false;
    }
    // Spreads the loading of blocks over several updates: 10 waiting blocks would take three, as
    // 4, 4 and 2.
    m_pTerrain->SetLoadBlocksPerUpdate(kTerrainBlocksPerUpdate);
    m_pTerrain->SetLODType(V3DTerrain2::LODType::Distance);
    return true;
}

bool CHCWorld::LoadWater()
{
    m_pWater = std::make_unique<V3DTerrainWater>();
    if (!m_pWater->Init(m_host.GetV3DDevice(), m_host.GetV3DViewport(), m_host.GetV3DCamera(), kWaterMaxVerts,
                        kWaterMaxFaces)) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadWater, Failed to initialize terrain water");
        return false;
    }
    m_pWater->SetScrollWater(true);
    m_pWater->SetEdgeDepth(kWaterEdgeDepth);
    m_pWater->SetRenderWaves(false);
    m_pWater->SetSimpleWater(false);
    m_pWater->SetRenderRefract(false);
    // The water is given the host's sun, camera and viewport, none of which the world owns.
    m_pWater->SetLight(m_host.GetDirLight());
    m_pWater->SetWaterColor(kWaterColor);
    return true;
}

bool CHCWorld::LoadPlants()
{
    // The trees are only an ornament: the world loads without them.
    m_pForest = std::make_unique<CHLForest>();
    // CreateStream is tried only after Init succeeds. A failure of either is logged and the load
    // goes on, unlike one of the grass land below.
    if (!m_pForest->Init(m_host.GetV3DDevice(), m_host.GetDirLight(), m_host.GetLog())
        || !m_pForest->CreateStream(kForestStreamQuads))
        SceneLog(m_host.GetLog(), "CHCWorld::LoadPlants, Failed to initialize forest");

    m_pGrassLand = std::make_unique<CHLGrassLand>();
    if (!m_pGrassLand->Init(m_host.GetV3DDevice(), m_pTerrain.get(), m_host.GetLog())) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadPlants, Failed to initialize grass land");
        return false;
    }
    return true;
}

bool CHCWorld::LoadSceneObjects(const char* szPath)
{
    m_pScene = std::make_unique<CHCScene>(*this);
    // Takes the path as it was given, while the global and terrain files are named from the path
    // without its extension.
    if (!m_pScene->Load(szPath, 0, 0)) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadSceneObjects, Failed to load scene file %s", szPath);
        return false;
    }
    return true;
}

bool CHCWorld::LoadSky()
{
    m_pSky = std::make_unique<V3DSkySphere>();
    if (!m_pSky->Init(m_host.GetV3DDevice(), nullptr, "clear\\roof.bmp", "clear\\01.bmp", "clear\\02.bmp")) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadSky, Failed to create sphere sky !");
        return false;
    }
    m_pSky->SetScrollSpeed(kSkyScrollSpeed, kSkyScrollSpeed);
    // The engine gets a plain pointer while the world keeps the ownership, so Release must take it
    // back from the engine before the sky is destroyed.
    m_host.GetV3DEngine()->SetSky(m_pSky.get());
    return true;
}

bool CHCWorld::LoadSceneLights()
{
    const VString strPath = VString::Formatted("%s\\scenelights.dat", m_strFolder.c_str());
    // The lights object comes from Init, so loading a world without Init, or after Release, fails
    // here.
    if (!m_pSceneLights || !m_pSceneLights->Load(strPath)) {
        SceneLog(m_host.GetLog(), "CHCWorld::LoadWorld, Failed to load scene lights %s", strPath.c_str());
        return false;
    }
    return true;
}

// Starts the named route, or moves the walker that already plays over to it. When the route is
// missing or cannot be walked, nothing changes and an earlier route plays on. The walker keeps a
// pointer to the route, which belongs to the scene.
bool CHCWorld::PlayCameraRoute(const char* szName, int iLoopMode)
{
    CHCBezierRoute* pRoute = m_pScene ? m_pScene->GetBezierRoute(szName) : nullptr;
    // A route without time to walk it would hold the camera nowhere.
    if (!pRoute || !pRoute->IsWalkable())
        return false;
    if (!m_pCameraWalker)
        m_pCameraWalker = std::make_unique<CHCRouteWalker>();
    m_pCameraWalker->Bind(pRoute);
    m_pCameraWalker->Play(iLoopMode);
    return true;
}

bool CHCWorld::StopCameraRoute()
{
    // The camera stays where the route last put it; its place before the route is not restored.
    m_pCameraWalker.reset();
    return true;
}

// Copies the walker's present state to the camera, and leaves the camera alone when the walker has
// none to give.
bool CHCWorld::UpdateCameraRoute()
{
    CHCRouteWalker::State state;
    V3DCamera* pCamera = m_host.GetV3DCamera();
    if (!m_pCameraWalker || !pCamera || !m_pCameraWalker->GetState(state))
        return false;
    pCamera->SetPos(state.vPos);
    pCamera->UpdateViewTM();
    // The world's Y axis serves as up, so the route steers the view without rolling it.
    pCamera->SetDirAndUp(state.vDir, g_vAxisY);
    // The route gives its field of view in degrees and the camera takes radians: 60 becomes about
    // 1.047. The clip distances are kept, while the aspect comes from the route.
    pCamera->SetProjectionParam(state.fFOV * kRadiansPerDegree, pCamera->GetZFront(), pCamera->GetZBack(),
                                state.fAspect);
    return true;
}

bool CHCWorld::InitPlayerPos()
{
    // Tested again although LoadGlobal demands the record, since the list is empty before a load
    // and after Release.
    if (m_aPlacements.size() <= kDancerRecord)
        return false;
    const CHCPlacement& place = m_aPlacements[kDancerRecord];
    return m_host.PlaceDancers(place.vPos, place.GetFlatDir(), place.vUp);
}

bool CHCWorld::InitCamera()
{
    V3DCamera* pCamera = m_host.GetV3DCamera();
    if (m_aPlacements.empty() || !pCamera)
        return false;
    // A record looking along (0, -1, 0) has a flat direction of length 0, below this limit: the
    // camera then takes the position and keeps the direction it had.
    constexpr float kShortestBearing = 1e-6f;
    const CHCPlacement& place = m_aPlacements[kCameraRecord];
    pCamera->SetPos(place.vPos);
    pCamera->UpdateViewTM();
    // A record that looks straight up or down has no bearing, and would leave the camera without axes.
    if (place.GetFlatDir().Magnitude() >= kShortestBearing)
        pCamera->SetDirAndUp(place.GetFlatDir(), place.vUp);
    return true;
}

// An ornament hit is returned at once, without comparing its distance with the ground's. The
// terrain is asked only when no ornament is hit, and false means that neither was.
bool CHCWorld::RayTrace(const V3DVECTOR3& vStart, const V3DVECTOR3& vDelta, V3DVECTOR3& vHitPos, float& fFraction,
                        V3DVECTOR3& vNormal) const
{
    constexpr float kTerrainPartOfRay = 0.1f;
    // What stands on the ground comes first, wherever the ground is.
    if (CHCOrnamentMan* pOrnaments = GetOrnamentMan();
        pOrnaments && pOrnaments->RayTrace(vStart, vDelta, vHitPos, fFraction, vNormal))
        return true;
    // A local result keeps a miss of the terrain from writing to the caller's values.
    TerrainHit hit;
    if (!m_pTerrain || !m_pTerrain->RayTrace(vStart, vDelta, kTerrainPartOfRay, &hit))
        return false;
    vHitPos = hit.vPoint;
    fFraction = hit.fFraction;
    vNormal = hit.vNormal;
    return true;
}

float CHCWorld::GetTerrainHeight(const V3DVECTOR3& vPos, V3DVECTOR3* pNormal) const
{
    // Without terrain the height is 0 and the normal is left unwritten.
    return m_pTerrain ? m_pTerrain->GetPosHeight(vPos, pNormal) : 0;
}

// Moves every part on by the same time step, in a fixed order, within the play time that LoadWorld
// started. The camera's route comes last, so the parts work from the position at the start of the
// tick, and the route's new place shows in the following Render and the next Tick.
bool CHCWorld::Tick(int iDeltaTime)
{
    const ScopedPlayTime playTime(m_playTime);
    V3DCamera* pCamera = m_host.GetV3DCamera();
    const V3DVECTOR3 vCameraPos = pCamera->GetPos();
    if (m_pSky)
        m_pSky->TickAnimation();
    if (m_pTerrain)
        m_pTerrain->Update(iDeltaTime, pCamera, vCameraPos);
    if (m_pScene)
        m_pScene->Tick(iDeltaTime, pCamera, vCameraPos);
    if (m_pWater)
        m_pWater->Update(iDeltaTime);
    // The forest and the ornaments take unsigned time. A step of -5 would turn into 4294967291
    // there, so negative steps count as 0.
    if (m_pForest)
        m_pForest->Tick(static_cast<unsigned>(std::max(iDeltaTime, 0)));
    if (CHCOrnamentMan* pOrnaments = GetOrnamentMan())
        pOrnaments->Tick(static_cast<std::uint32_t>(std::max(iDeltaTime, 0)));
    if (m_pGrassLand)
        m_pGrassLand->Tick(vCameraPos, iDeltaTime);
    if (m_pScene)
        m_pScene->UpdateEnvironment(iDeltaTime, pCamera, true);
    if (m_pCameraWalker) {
        m_pCameraWalker->Tick(iDeltaTime);
        UpdateCameraRoute();
    }
    return true;
}

// Draws from back to front by kind: sky and terrain first, then the objects on them, and the
// water's surface at the end. The water's pictures are made in between, and their callbacks draw
// much of the stage a second time through other viewports.
bool CHCWorld::Render(V3DViewport* pViewport)
{
    V3DCamera* pCamera = m_host.GetV3DCamera();
    if (m_pSky) {
        m_pSky->SetCamera(pCamera);
        m_pSky->Render();
    }
    if (m_pTerrain) {
        m_pTerrain->SetLightFactor(m_fDayNight);
        m_pTerrain->Render(pViewport);
    }
    const V3DLight* pSun = m_host.GetDirLight();
    // Without a sun the light is taken to fall straight down.
    const V3DVECTOR3 vSunDir = pSun ? pSun->GetLightParam().direction : V3DVECTOR3(0, -1, 0);
    const bool bUnderWater = m_pScene && m_pScene->IsUnderWater();
    if (m_pWater) {
        // Above the surface two pictures are made, each with its own callback. Below it there is
        // one, and it is drawn through RefractCallback, so RenderForRefract must handle both
        // sides.
        m_pWater->SetDayNightFactor(m_fDayNight);
        // Only the pictures now: the surface is drawn last, over the rest of the stage.
        if (!bUnderWater)
            m_pWater->RenderReflectAndRefract(&vSunDir, pViewport, m_pTerrain.get(), m_pSky.get(), ReflectCallback,
                                              RefractCallback, this, nullptr, nullptr, false, m_pTerrain.get());
        else
            m_pWater->RenderReflectOnly(&vSunDir, pViewport, m_pTerrain.get(), m_pSky.get(), RefractCallback, this,
                                        nullptr, nullptr, false);
    }
    if (m_pScene)
        m_pScene->Render(pViewport);
    if (m_pForest)
        m_pForest->Render(pViewport);
    if (CHCOrnamentMan* pOrnaments = GetOrnamentMan())
        pOrnaments->Render(pViewport);
    RenderLitModels(pViewport);
    RenderGrass(pViewport, false);
    // The last argument tells whether the camera is above the surface.
    if (m_pWater)
        m_pWater->Render(&vSunDir, pViewport, !m_pWater->IsUnderWater(pCamera->GetPos()));
    return true;
}

void CHCWorld::RenderLitModels(V3DViewport* pViewport)
{
    V3DDevice* pDevice = m_host.GetV3DDevice();
    V3DLitModelRender* pLitModels = m_host.GetV3DEngine()->GetLitModelRender();
    if (!pDevice || !pLitModels)
        return;
    // Whole meshes go first so that the blended ones mix with a finished picture behind them. The
    // reset between the two closes the first pass before RenderAlpha starts.
    SetOpaqueStates(*pDevice);
    pLitModels->SetBlendFactor(m_fDayNight);
    pLitModels->Render(pViewport);
    pLitModels->ResetRenderInfo(false);
    RenderBlendedLitModels(*pDevice, *pLitModels, pViewport);
}

void CHCWorld::RenderGrass(V3DViewport* pViewport, bool bFlaggedTypes)
{
    if (!m_pGrassLand)
        return;
    // Set at each draw, so that grass in the water's pictures has the same time of day as in the
    // main view.
    m_pGrassLand->SetLightFactor(m_fDayNight);
    m_pGrassLand->Render(pViewport, bFlaggedTypes);
}

void CHCWorld::ReflectCallback(V3DViewport* pViewport, void* pWorld)
{
    // The pointer is the one that Render passes as its own this; any other type here would be
    // undefined behaviour.
    static_cast<CHCWorld*>(pWorld)->RenderForReflect(pViewport);
}

void CHCWorld::RefractCallback(V3DViewport* pViewport, void* pWorld)
{
    static_cast<CHCWorld*>(pWorld)->RenderForRefract(pViewport);
}

// Draws the plants, ornaments and lit models for the mirror picture. The water is handed the
// terrain and sky separately by Render.
bool CHCWorld::RenderForReflect(V3DViewport* pViewport)
{
    CHCViewport viewport;
    viewport.Init(pViewport);
    V3DDevice* pDevice = m_host.GetV3DDevice();
    V3DLitModelRender* pLitModels = m_host.GetV3DEngine()->GetLitModelRender();
    if (!pDevice || !pLitModels)
        return true;
    if (m_pForest)
        m_pForest->Render(pViewport);
    // Comes after the forest, whose drawing therefore does not depend on these states, and before
    // the ornaments and whole lit models, which do.
    SetPictureStates(*pDevice);
    if (CHCManagerBase* pManager = m_aManagers[kOrnamentManagerSlot].get())
        pManager->RenderForReflect(&viewport);
    pLitModels->Render(pViewport);
    pLitModels->ResetRenderInfo(false);
    RenderGrass(pViewport, false);
    RenderBlendedLitModels(*pDevice, *pLitModels, pViewport);
    return true;
}

bool CHCWorld::RenderForRefract(V3DViewport* pViewport)
{
    CHCViewport viewport;
    viewport.Init(pViewport);
    V3DDevice* pDevice = m_host.GetV3DDevice();
    V3DLitModelRender* pLitModels = m_host.GetV3DEngine()->GetLitModelRender();
    if (!pDevice || !pLitModels || !m_pWater)
        return true;
    // Judged by the camera of the picture's viewport, which need not be the main one.
    const bool bUnderWater = m_pWater->IsUnderWater(pViewport->GetCamera()->GetPos());
    if (bUnderWater && m_pForest)
        m_pForest->Render(pViewport);
    SetPictureStates(*pDevice);
    if (CHCManagerBase* pManager = m_aManagers[kOrnamentManagerSlot].get())
        pManager->RenderForRefract(&viewport);
    if (m_pScene)
        m_pScene->Render(pViewport);
    // From below, models and grass are drawn in full, as is the forest above. From above, they go
    // through calls that take the water's height, and the forest is left out.
    if (bUnderWater) {
        pLitModels->Render(pViewport);
        pLitModels->ResetRenderInfo(false);
        RenderGrass(pViewport, false);
    } else {
        pLitModels->RenderForRefract(pViewport, m_pWater->GetWaterHeight());
        pLitModels->ResetRenderInfo(false);
        if (m_pGrassLand) {
            m_pGrassLand->SetLightFactor(m_fDayNight);
            m_pGrassLand->RenderForRefract(pViewport, m_pWater->GetWaterHeight());
        }
    }
    RenderBlendedLitModels(*pDevice, *pLitModels, pViewport);
    // The flagged grass types are drawn in this picture alone; the other calls here pass false.
    RenderGrass(pViewport, true);
    return true;
}

bool CHCWorld::RenderShadows(V3DViewport* pViewport)
{
    V3DDevice* pDevice = m_host.GetV3DDevice();
    const V3DLight* pSun = m_host.GetDirLight();
    // The spots are queued into the game's shadow render; without one there is nothing to draw.
    if (!pDevice || !pSun || !m_host.GetSpotProjector())
        return true;
    // Shadows and pools of light are laid over the finished ground, so they need blending.
    // Afterwards the states are put back to those of whole drawing, whatever they were before.
    pDevice->SetAlphaTestEnable(false);
    pDevice->SetAlphaBlendEnable(true);
    m_host.RenderShadows(pViewport, m_pTerrain.get(), pSun->GetLightParam().direction);
    pDevice->SetAlphaTestEnable(true);
    pDevice->SetAlphaBlendEnable(false);
    return true;
}

// Takes the stage apart in an order that follows its pointers, and leaves the object as before
// Init: a new world needs Init and LoadWorld again. A second call finds the members empty and does
// nothing, so the destructor may follow an explicit call.
void CHCWorld::Release()
{
    // The walker points into the scene's routes.
    m_pCameraWalker.reset();
    // The scene goes while the water, forest, grass land and managers still exist, because its
    // objects keep things there: the surface of a water area, for one, lives in the terrain water.
    if (m_pScene) {
        m_pScene->Release();
        m_pScene.reset();
    }
    m_pTerrain.reset();
    m_pWater.reset();
    if (m_pForest) {
        m_pForest->ReleaseTrees();
        m_pForest.reset();
    }
    if (m_pGrassLand) {
        m_pGrassLand->Release();
        m_pGrassLand.reset();
    }
    // The sky is taken from the engine only if it is still this one, so a sky set by someone else
    // stays.
    if (m_pSky) {
        // The engine ticks the sky that it was given.
        if (m_host.GetV3DEngine()->GetSky() == m_pSky.get())
            m_host.GetV3DEngine()->SetSky(nullptr);
        m_pSky->Release();
        m_pSky.reset();
    }
    for (std::unique_ptr<V3DParticleSystem>& pParticles : m_aParticles)
        pParticles.reset();
    m_aPlacements.clear();
    // Slots that were never filled are null and passed over.
    for (std::unique_ptr<CHCManagerBase>& pManager : m_aManagers) {
        if (pManager) {
            pManager->Release();
            pManager.reset();
        }
    }
    if (m_pSceneLights) {
        m_pSceneLights->Release();
        m_pSceneLights.reset();
    }
}
