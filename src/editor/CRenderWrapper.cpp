/*
 * Starts the engine with its modules, then builds the light, camera and viewport that the preview
 * is drawn with. Init comes first, since the frame and window methods use the engine or device
 * without a check. The viewport's stored size is what FitToWindow compares with the window, so
 * Resize changes the display mode, viewport and projection together.
 */
#include "editor/CRenderWrapper.h"

#include "editor/LegacyHungEffect.h"
#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/core/V3DEngine.h"
#include "engine/device/V3DDevice.h"
#include "engine/light/V3DLightMan.h"
#include "legacy/LegacyModules.h"
#include "platform/gpu/Window.h"
#include "skin/mesh/V3DSkinMan.h"
#include "skin/model/V3DSkinModelMan.h"
#include "sound/engine/VMSoundEngine.h"
#include "terrain/land/V3DTerrain2Env.h"

namespace {

/// 56 degrees.
constexpr float kFieldOfView = 0.977384f;
constexpr float kNearPlane = 0.1f;
constexpr float kFarPlane = 2000;
// Holds until the first Resize that takes effect sets the window's own ratio.
constexpr float kFirstAspect = 4.0f / 3;

constexpr V3DCOLOR kBackground = 0xFF404040;
constexpr V3DCOLOR kAmbient = 0xFF9696B4;
constexpr int kLightIndex = 1;

/// Beyond the far plane, because a device reset switches the fog on.
constexpr float kFogDistance = 5000;

} // namespace

CRenderWrapper g_Render;

// Defaulted here because the unique_ptr members need complete types, which the header only
// declares.
CRenderWrapper::CRenderWrapper() = default;
CRenderWrapper::~CRenderWrapper() = default;

bool CRenderWrapper::Init(gpu::Window* pWindow)
{
    return pWindow && CreateEngine(*pWindow);
}

// The light, camera and viewport go before the engine that they were made with. A second call, or
// one after a failed Init, finds null pointers and does no harm.
void CRenderWrapper::Release()
{
    m_pLight.reset();
    m_pCamera.reset();
    m_pViewport.reset();
    if (m_pEngine)
        m_pEngine->Release();
    m_pEngine.reset();
}

V3DDevice* CRenderWrapper::GetDevice() const
{
    return m_pEngine ? m_pEngine->GetV3DDevice() : nullptr;
}

bool CRenderWrapper::CreateEngine(gpu::Window& window)
{
    m_pEngine = std::make_unique<V3DEngine>();
    AddLegacyModules(*m_pEngine);
    m_pEngine->AddModule(std::make_unique<V3DSkinMan>());
    auto pSkinModels = std::make_unique<V3DSkinModelMan>();
    // Must come before the move below, which leaves this pointer empty.
    pSkinModels->SetHungEffectLoader(LegacyHungEffectLoader(*m_pEngine));
    m_pEngine->AddModule(std::move(pSkinModels));
    m_pEngine->AddModule(std::make_unique<V3DTerrain2Module>());

    const gpu::Size size = window.GetClientSize();
    V3DDEVFMT format{.nWidth = size.width, .nHeight = size.height};
    // The modules are added before this call. On failure the engine object stays, without light,
    // camera or viewport.
    if (!m_pEngine->Init(&window, &format, V3DDEV_MULTITHREADED | V3DDEV_ALPHA_TARGET))
        return false;
    CreateLight();
    CreateView(size.width, size.height);
    return true;
}

void CRenderWrapper::CreateLight()
{
    m_pLight = m_pEngine->GetLightMan()->CreateDirectoinalLight(kLightIndex, g_vOrigin, {0, -0.7f, 1},
                                                                {0.8f, 0.8f, 0.9f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1});
    V3DDevice& device = *GetDevice();
    device.SetAmbient(kAmbient);
    device.SetFogStart(kFogDistance);
    device.SetFogEnd(kFogDistance);
    device.SetFogEnable(false);
}

void CRenderWrapper::CreateView(int width, int height)
{
    m_pCamera = std::make_unique<V3DCamera>();
    m_pCamera->Init(GetDevice(), kFieldOfView, kNearPlane, kFarPlane, kFirstAspect);
    m_pCamera->SetPos({0, 0, -10});
    m_pCamera->SetSoundDevice(m_pEngine->GetSoundEngine()->Get3DSoundDevice());
    // The engine and the viewport get a plain pointer; m_pCamera keeps the ownership.
    m_pEngine->SetActiveCamera(m_pCamera.get());

    m_pViewport = GetDevice()->CreateViewport({.width = width, .height = height}, true, true, kBackground);
    m_pViewport->BindCamera(m_pCamera.get());
}

bool CRenderWrapper::Resize(int width, int height)
{
    // An empty size, which would also make the ratio below meaningless, counts as success and
    // keeps the old one.
    if (!m_pViewport || width <= 0 || height <= 0)
        return true;
    m_pEngine->SetDisplayMode(width, height, gpu::PixelFormat::Unknown, true, false, V3DSDM_WIDTH | V3DSDM_HEIGHT);
    m_pViewport->SetParam({.width = width, .height = height});
    return m_pCamera->SetProjectionParam(kFieldOfView, kNearPlane, kFarPlane,
                                         static_cast<float>(width) / static_cast<float>(height));
}

bool CRenderWrapper::FitToWindow()
{
    const gpu::Size size = GetWindow()->GetClientSize();
    const gpu::Viewport& area = m_pViewport->GetParam();
    // After an empty size the viewport still differs from the window, so the next call tries
    // again.
    return size == gpu::Size{area.width, area.height} || Resize(size.width, size.height);
}

void CRenderWrapper::MoveToWindow(gpu::Window* pWindow)
{
    // The device changes first, because FitToWindow asks it for the window to measure.
    GetDevice()->SetDeviceWnd(pWindow);
    FitToWindow();
}

gpu::Window* CRenderWrapper::GetWindow() const
{
    return GetDevice()->GetDeviceWnd();
}

bool CRenderWrapper::BeginRender()
{
    return m_pEngine->BeginRender();
}

bool CRenderWrapper::EndRender()
{
    // A frame that fails to end is not presented.
    return m_pEngine->EndRender() && m_pEngine->Present();
}
