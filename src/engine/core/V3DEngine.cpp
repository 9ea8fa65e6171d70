// The engine's life cycle. Its frames are in V3DEngineFrame.cpp.
#include "engine/core/V3DEngine.h"

#include "engine/camera/V3DCameraBase.h"
#include "engine/camera/V3DViewport.h"
#include "engine/collectors/V3DFlatCollector.h"
#include "engine/collectors/V3DMeshSorter.h"
#include "engine/collectors/V3DVertexCollector.h"
#include "engine/collectors/V3DWireCollector.h"
#include "engine/core/V3DConfig.h"
#include "engine/core/V3DEngineHooks.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/font/V3DFont.h"
#include "engine/font/V3DFontMan.h"
#include "engine/font/V3DGDI.h"
#include "engine/light/V3DLightMan.h"
#include "engine/litmodel/V3DLitModelRender.h"
#include "engine/math/V3DMathUtility.h"
#include "engine/shader/V3DShaderMan.h"
#include "engine/sprite/V2DSpriteTexMan.h"
#include "engine/sprite/V3DImageModelMan.h"
#include "engine/sprite/V3DPlants.h"
#include "engine/texture/V3DRenderTarget.h"
#include "engine/texture/V3DSurfaceMan.h"
#include "engine/texture/V3DTextureMan.h"
#include "foundation/random/VRandom.h"
#include "sound/engine/VMEngine.h"
#include "sound/engine/VMSoundDevice.h"

namespace {

constexpr int kSpriteCapacity = 1000;
constexpr int kShapeBatchVertices = 2048;
constexpr int kShapeBatchIndices = 8192;

constexpr int kSystemFontHeight = 12;
constexpr int kSystemFontBatchChars = 256;
constexpr int kSystemFontTextureSize = 128;

/// Makes an object and initialises it. It stays in its place after a failure, for Release to find.
template <class Object, class... Arguments>
bool Start(std::unique_ptr<Object>& pObject, const char* szFailure, Arguments... arguments)
{
    // The object is stored before Init runs, so the engine's getters already find it during its
    // own initialisation.
    pObject = std::make_unique<Object>();
    return pObject->Init(arguments...) || V3DFail("%s", szFailure);
}

/// Releases and deletes the objects in order. Each can still be reached through the engine while it is released.
template <class... Objects>
void Stop(std::unique_ptr<Objects>&... pObjects)
{
    // Objects without a Release method, such as the configuration, are just deleted. A null
    // pointer is skipped, which lets Release run after an Init that stopped halfway.
    const auto stop = [](auto& pObject) {
        if constexpr (requires { pObject->Release(); }) {
            if (pObject)
                pObject->Release();
        }
        // The pointer is cleared before the destructor runs, so during destruction the engine's
        // getter gives null, unlike during Release.
        pObject.reset();
    };
    (stop(pObjects), ...);
}

} // namespace

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
V3DEngine::V3DEngine() = default;

V3DEngine::~V3DEngine()
{
    // Does nothing further if Release was already called.
    Release();
}

bool V3DEngine::Init(gpu::Window* pWindow, V3DDEVFMT* pFormat, std::uint32_t deviceFlags)
{
    VInitRandom();
    // A log that cannot be opened costs only its entries: the preview is worth more than the record of its errors.
    g_V3DErrLog.Open("V3D.log", "Velmarin 3D Error Log");
    // The configuration comes first: InitDevice reads it, and its presence tells Release that
    // there is something to undo.
    m_pConfig = std::make_unique<V3DConfig>();
    g_pV3DConfig = m_pConfig.get();
    m_pMathUtility = std::make_unique<V3DMathUtility>();
    g_pV3DMathUtility = m_pMathUtility.get();
    m_pWindow = pWindow;
    // Copied before the device exists because InitMedia needs the sound flag; InitDevice copies it
    // again with the formats that the device chose.
    m_format = *pFormat;
    m_bUseCollector = true;

    // The order matters: managers and drawers receive the device, and the chain ends at the first
    // failure, leaving the later objects null.
    if (!(m_pMathUtility->Init() && InitMedia() && InitDevice(pFormat, deviceFlags) && InitManagers() && InitDrawers()))
        return false;

    m_renderFPS.Init();
    m_tickFPS.Init();
    // The engine runs without this font; the overlays check for it and draw no text.
    if (!CreateSystemFont())
        g_V3DErrLog.Log("V3DEngine::Init(), Failed to create system font");
    return true;
}

bool V3DEngine::InitMedia()
{
    if (!Start(m_pMediaEngine, "V3DEngine::Init, Init Velmarin Media Engine Fail!", m_pWindow))
        return false;
    if (!m_pMediaEngine->InitSoundEngine({.globalFocus = m_format.bSoundFlag}, true))
        return V3DFail("V3DEngine::Init, Init Velmarin Sound Engine Fail!");
    if (!m_pMediaEngine->InitVideoEngine())
        return V3DFail("V3DEngine::Init, Init Velmarin Video Engine Fail!");
    // Unlike sound and video, a failure here is logged and start-up goes on.
    if (!m_pMediaEngine->InitThrumlink("Default.ifr"))
        g_V3DErrLog.Log("V3DEngine::Init, Init Velmarin Thrumlink Fail!");
    return true;
}

bool V3DEngine::InitDevice(V3DDEVFMT* pFormat, std::uint32_t deviceFlags)
{
    if (!Start(m_pDevice, "V3DEngine::Init() Init V3DDevice Fail!", this, m_pWindow, pFormat, deviceFlags))
        return false;
    m_format = *pFormat;
    // With motion blur off no target is made, and the getter gives null. That counts as success.
    return !m_pConfig->m_bMotionBlur
           || Start(m_pMotionBlurTarget, "V3DEngine::Init() Init motion blur render target fail!", m_pDevice.get(),
                    m_format, true, false);
}

bool V3DEngine::InitManagers()
{
    using enum V3DModuleSlot;
    V3DDevice* pDevice = m_pDevice.get();
    // Starts the managers strictly in this order and stops at the first failure. The modules that
    // were handed in take their turns among the engine's own managers, so a module can reach those
    // above it through the engine, while those below are still null or not yet initialised.
    return Start(m_pLightMan, "V3DEngine::Init() LightMan Init Fail!", pDevice)
           && Start(m_pSpriteTexMan, "V3DEngine::Init 2DSpriteTexMan Init Fail!", pDevice, kSpriteCapacity)
           && Start(m_pTextureMan, "V3DEngine::Init TextureMan Init Fail!", pDevice)
           && Start(m_pMeshCollector, "V3DEngine::Init V3DMeshCollector Init fail!", pDevice)
           && Start(m_pVertexCollector, "V3DEngine::Init V3DVertexCollector Init fail!", pDevice)
           && Start(m_pMeshSorter, "V3DEngine::Init() Init Mesh Sorter Fail!", pDevice)
           && Start(m_pFontMan, "V3DEngine::Init(), Init V3DFontMan fail!", pDevice)
           && InitModule(GFXMan, "V3DEngine::Init() V3DGFXMan Init Fail!")
           && InitModule(MoxMan, "V3DEngine::Init MoxMan Init Fail!")
           && InitModule(ModelMan, "V3DEngine::Init ModelMan Init Fail!")
           && Start(m_pSurfaceMan, "V3DEngine::Init SurfaceMan Init Fail!", pDevice)
           && Start(m_pShaderMan, "V3DEngine::Init ShaderMan Init Fail!", this)
           && Start(m_pImageModelMan, "V3DEngine::Init Image model man Init Fail!", pDevice)
           && InitModule(SkinMan, "V3DEngine::Init skin man Init Fail!")
           && Start(m_pLitModelRender, "V3DEngine::Init(), lit model render init fail!", this)
           && InitModule(SkinModelMan, "V3DEngine::Init(), skin model man init fail!")
           && InitModule(TerrainEnv, "V3DEngine::Init(), terrain environment init fail!")
           && Start(m_pPlants, "V3DEngine::Init(), Init V3DPlants Fail!", pDevice);
}

bool V3DEngine::InitDrawers()
{
    if (!Start(m_pGDI, "V3DEngine::Init() Init V3DGDI Fail!", m_pDevice.get()))
        return false;
    // Set only once the object is ready, so users of the global never meet one whose Init failed.
    g_pV3DGDI = m_pGDI.get();
    return Start(m_pFlatCollector, "V3DEngine::Init() Init V3DFlatCollector Fail!", this, kShapeBatchVertices,
                 kShapeBatchIndices)
           && Start(m_pWireCollector, "V3DEngine::Init() Init V3DWireCollector Fail!", this, kShapeBatchVertices,
                    kShapeBatchIndices);
}

bool V3DEngine::InitModule(V3DModuleSlot slot, const char* szFailure)
{
    // An empty slot counts as success, since modules are optional. A module that fails stays in
    // its slot until Release.
    return !ModuleAt(slot) || ModuleAt(slot)->Init(this) || V3DFail("%s", szFailure);
}

void V3DEngine::ReleaseModule(V3DModuleSlot slot)
{
    // This empties the slot too, so a later Init runs without the module unless AddModule is
    // called again.
    Stop(m_aModules[static_cast<int>(slot)]);
}

bool V3DEngine::Release()
{
    // The configuration is the first object that Init makes and the last that is deleted here, so
    // its absence means that nothing was started or all is already released.
    if (!m_pConfig)
        return true;

    // Viewport and camera belong to others and may outlive the engine; this clears their pointers
    // back to it.
    SetActiveViewport(nullptr);
    SetActiveCamera(nullptr);
    // Must come before the font manager goes. The member is cleared first, so nobody gets the font
    // from the engine while it is being released.
    if (m_pSystemFont)
        m_pFontMan->ReleaseFont(std::exchange(m_pSystemFont, nullptr));
    ReleaseManagers();
    m_aModels.clear();
    m_pSky = nullptr;
    // The device goes after the managers that were initialised with it, and the configuration
    // last, so its global stays usable while the others shut down.
    Stop(m_pDevice, m_pMediaEngine, m_pMathUtility, m_pConfig);
    g_pV3DMathUtility = nullptr;
    g_pV3DConfig = nullptr;
    // Closed at the end, so that failures during the release can still be logged.
    g_V3DErrLog.Close();
    return true;
}

void V3DEngine::ReleaseManagers()
{
    using enum V3DModuleSlot;
    // Every module hears of the shutdown while all managers and other modules still exist; from
    // here on they vanish one by one.
    for (const auto& pModule : m_aModules) {
        if (pModule)
            pModule->BeforeRelease();
    }

    // This order is not the reverse of InitManagers. Anything released here may use what is
    // stopped further down, but gets null from the engine for what is already gone.
    ReleaseModule(TerrainEnv);
    g_pV3DGDI = nullptr;
    Stop(m_pGDI, m_pPlants, m_pSpriteTexMan);
    ReleaseModule(ModelMan);
    ReleaseModule(MoxMan);
    Stop(m_pImageModelMan);
    ReleaseModule(SkinMan);
    Stop(m_pLitModelRender);
    ReleaseModule(GFXMan);
    Stop(m_pFontMan, m_pMeshSorter, m_pMeshCollector, m_pVertexCollector);
    Stop(m_pLightMan, m_pTextureMan, m_pSurfaceMan, m_pShaderMan);
    Stop(m_pMotionBlurTarget, m_pFlatCollector, m_pWireCollector);
    // Comes after the texture, surface and shader managers, so this module's Release cannot reach
    // them through the engine. Work that needs them belongs in its BeforeRelease.
    ReleaseModule(SkinModelMan);
}

bool V3DEngine::CreateSystemFont()
{
    if (!m_pFontMan)
        return false;

    int type = 0;
    // When the font is made anew, its type is kept, and must be read before the font is released.
    // Type 0 stands for none and leads to a new registration.
    if (m_pSystemFont) {
        type = m_pSystemFont->GetFontType();
        m_pFontMan->ReleaseFont(m_pSystemFont);
    }
    if (type == 0)
        type = m_pFontMan->RegisterFontType("Courier New", kSystemFontHeight, 0, 'W');

    m_pSystemFont =
        m_pFontMan->CreateV3DFont(type, kSystemFontBatchChars, kSystemFontTextureSize, kSystemFontTextureSize);
    // After a failure the member is null, not a pointer to the released font.
    return m_pSystemFont || V3DFail("V3DEngine::CreateSystemFont, Failed to initialize system font!");
}

bool V3DEngine::SetDisplayMode(int width, int height, gpu::PixelFormat format, bool windowed, bool vsync,
                               std::uint32_t flags)
{
    // The stored format changes only after the device has accepted the mode, so the two stay in
    // step when it refuses.
    if (!m_pDevice->SetDisplayMode(width, height, format, windowed, vsync, flags))
        return false;
    V3DApplyDisplayMode(
        m_format, {.bWindowed = windowed, .nWidth = width, .nHeight = height, .fmtTarget = format, .bVSync = vsync},
        flags);
    return true;
}

bool V3DEngine::SetSky(V3DSky* pSky)
{
    m_pSky = pSky;
    return true;
}

bool V3DEngine::AddModel(V3DListedModel* pModel)
{
    // The code tells that the engine's list holds the model; RemoveModel takes it back. The model
    // is not owned.
    pModel->SetContainerCode(V3DListedModel::kHeldByEngine);
    m_aModels.push_back(pModel);
    return true;
}

void V3DEngine::RemoveModel(V3DListedModel* pModel)
{
    // The code is reset only if the model was in this list, so one that another container holds
    // keeps its mark.
    if (std::erase(m_aModels, pModel) > 0)
        pModel->SetContainerCode(V3DListedModel::kNoContainer);
}

void V3DEngine::SetActiveViewport(V3DViewport* pViewport)
{
    // The old viewport is detached before the new one is attached. In the other order, setting the
    // same viewport again would leave it with a null pointer to the engine.
    if (m_pActiveViewport)
        m_pActiveViewport->m_pActiveIn = nullptr;
    m_pActiveViewport = pViewport;
    if (pViewport)
        pViewport->m_pActiveIn = this;
}

void V3DEngine::SetActiveCamera(V3DCameraBase* pCamera)
{
    // Detaching first matters here as well, for a camera that is set twice.
    if (m_pActiveCamera)
        m_pActiveCamera->m_pActiveIn = nullptr;
    m_pActiveCamera = pCamera;
    if (pCamera)
        pCamera->m_pActiveIn = this;
}

VMSoundEngine* V3DEngine::GetSoundEngine() const
{
    // The media engine is null before Init and after Release.
    return m_pMediaEngine ? m_pMediaEngine->GetSoundEngine() : nullptr;
}

VMVideoEngine* V3DEngine::GetVideoEngine() const
{
    return m_pMediaEngine ? m_pMediaEngine->GetVideoEngine() : nullptr;
}

bool V3DEngine::IsKeyDown(int key) const
{
    // Without a key state no key counts as pressed.
    return m_pKeyState && m_pKeyState->IsKeyDown(key);
}
