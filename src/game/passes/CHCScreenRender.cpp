/*
 * Draws the scene into one of two small targets while the screens show the other through a texture
 * proxy. Existing resources mean that it is enabled: LoadResource makes them all or none, and
 * ReleaseResource drops them together. Render swaps the targets, draws, and then gives the device
 * back to the frame.
 */
#include "game/passes/CHCScreenRender.h"

#include "engine/camera/V3DCamera.h"
#include "engine/camera/V3DViewport.h"
#include "engine/device/DeviceScopes.h"
#include "engine/font/V3DGDI.h"
#include "engine/texture/V3DRenderTarget.h"
#include "game/passes/PassTools.h"

struct CHCScreenRender::Resources {
    V3DRenderTarget aTargets[2];
    V3DCamera camera;
    V3DViewport viewport;
};

namespace {

constexpr float kFieldOfView = V3DDegToRad(46);
constexpr float kNear = 0.1f;
constexpr float kFar = 200;
// The camera sees 4 to 3 though the target is square, so the picture is squeezed sideways until a
// 4 to 3 surface stretches it again.
constexpr float kScreenRatio = 4.0f / 3;

} // namespace

CHCScreenRender::CHCScreenRender() = default;
CHCScreenRender::~CHCScreenRender() = default;

bool CHCScreenRender::Init(V3DDevice* pDevice)
{
    m_pDevice = pDevice;
    m_screenTexture.SetDevice(pDevice);
    m_bAvailable = LoadResource();
    return true;
}

bool CHCScreenRender::Release()
{
    ReleaseResource();
    m_bAvailable = false;
    return true;
}

bool CHCScreenRender::LoadResource()
{
    ReleaseResource();
    V3DDEVFMT format = m_pDevice->GetDevFormat();
    format.nWidth = format.nHeight = kPictureSize;

    // Built aside and handed over only when everything has succeeded, so a failure leaves the
    // object disabled and not half loaded.
    auto pResources = std::make_unique<Resources>();
    auto& [aTargets, camera, viewport] = *pResources;
    if (!Require(aTargets[0].Init(m_pDevice, format, true, true),
                 "CHCScreenRender::LoadResource(), failed to create screen target 0!")
        || !Require(aTargets[1].Init(m_pDevice, format, true, true),
                    "CHCScreenRender::LoadResource(), failed to create screen target 1!")
        || !camera.Init(m_pDevice, kFieldOfView, kNear, kFar, kScreenRatio)
        || !Require(viewport.Init(m_pDevice, {.width = kPictureSize, .height = kPictureSize}, true, true, 0),
                    "CHCScreenRender::Create shadow map viewport fail"))
        return false;

    viewport.BindCamera(&camera);
    m_screenTexture.SetD3DTexture(aTargets[0].GetTargetTexture());
    m_pResources = std::move(pResources);
    return true;
}

void CHCScreenRender::ReleaseResource()
{
    // Emptied before the targets go, so the proxy does not keep pointing at the texture of a
    // released one.
    m_screenTexture.SetD3DTexture(nullptr);
    m_pResources.reset();
}

bool CHCScreenRender::Enable(bool bEnable)
{
    if (!m_bAvailable || bEnable == IsEnabled())
        return true;
    if (!bEnable)
        ReleaseResource();
    else if (!LoadResource())
        return false;
    // The proxy stays empty until the next SwapTargets.
    m_screenTexture.SetD3DTexture(nullptr);
    return true;
}

void CHCScreenRender::SwapTargets()
{
    if (!IsEnabled())
        return;
    // With m_iBack at 0, target 0 goes onto the screens and target 1 is drawn next. So the scene
    // does not sample the target it is drawn into.
    m_screenTexture.SetD3DTexture(m_pResources->aTargets[m_iBack].GetTargetTexture());
    m_iBack = 1 - m_iBack;
}

bool CHCScreenRender::Render(V3DViewport* pViewport, const std::function<bool(V3DViewport*)>& drawScene)
{
    if (!IsEnabled())
        return true;
    SwapTargets();

    // Passes within the scene that switch targets must come back to this one.
    const V3DRenderTarget* pTarget = &m_pResources->aTargets[m_iBack];
    m_pDevice->SetRenderTarget(pTarget);
    m_pDevice->SetRestoreToRenderTarget(pTarget);
    // The default has to be set first, or restoring would lead back to the small picture.
    const ScopeExit backToFrame([&] {
        m_pDevice->SetDefaultRestoreToRenderTarget();
        m_pDevice->RestoreRenderTarget();
        pViewport->Active();
    });

    V3DViewport& viewport = m_pResources->viewport;
    viewport.Active();
    viewport.ClearDevice();
    g_pV3DGDI->DrawPoint(0, 0, kColorBlack);
    drawScene(&viewport);
    return true;
}

V3DCamera* CHCScreenRender::GetCamera() const
{
    // The camera goes with the resources, so a pointer from before a disabling must not be kept.
    return m_pResources ? &m_pResources->camera : nullptr;
}
