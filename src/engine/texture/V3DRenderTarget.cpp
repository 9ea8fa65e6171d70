/*
 * Makes the colour and depth planes of an off-screen picture and makes them again around a device
 * reset. Init() notes the device, the size, the formats and the planes wanted, then joins the
 * device's list; the two reset calls work from those notes. The quad stream is made in Init() and
 * stays through a reset. When the engine runs as a server, Init() succeeds and makes nothing.
 */
#include "engine/texture/V3DRenderTarget.h"

#include "engine/core/V3DConfig.h"
#include "engine/core/V3DLog.h"
#include "engine/device/V3DDevice.h"
#include "engine/stream/V3DStream.h"

V3DRenderTarget::V3DRenderTarget() = default;

V3DRenderTarget::~V3DRenderTarget()
{
    Release();
}

bool V3DRenderTarget::Init(V3DDevice* pDevice, const V3DDEVFMT& format, bool bNewTarget, bool bNewDepth)
{
    // A second Init() first leaves the old device's list and drops the old planes.
    Release();
    if (V3DIsServer())
        return true;

    m_pDevice = pDevice;
    m_format = format;
    m_bNewTarget = bNewTarget;
    m_bNewDepth = bNewDepth;
    if (!CreatePlains())
        return V3DFail("V3DRenderTarget::Init(), failed to create plains!");
    if (!CreateQuadStream())
        return V3DFail("V3DRenderTarget::Init() Not enough memory!");
    m_pDevice->AddUnmanagedDevObject(this);
    return true;
}

bool V3DRenderTarget::Release()
{
    // The device is null before the first Init(), after a release and on a server, so Release()
    // may be repeated.
    if (m_pDevice)
        m_pDevice->RemoveUnmanagedDevObject(this);
    m_pQuadStream.reset();
    ReleasePlains();
    m_pDevice = nullptr;
    return true;
}

bool V3DRenderTarget::BeforeDeviceReset()
{
    ReleasePlains();
    return true;
}

bool V3DRenderTarget::AfterDeviceReset()
{
    if (CreatePlains())
        return true;
    return V3DFail("V3DRenderTarget::AfterDeviceReset(), failed to create plains!");
}

bool V3DRenderTarget::AppearAsTexture(int iStage)
{
    // Without a colour plane of its own the stage keeps what it has, and the call still succeeds.
    if (m_targetSurface)
        m_pDevice->SetTexture(iStage, GetTargetTexture());
    return true;
}

bool V3DRenderTarget::CreatePlains()
{
    // New planes hold no picture, so the mark goes first. A plane that was not asked for counts as
    // made, and a colour plane that fails keeps the depth plane from being tried.
    m_bMarked = false;
    return (!m_bNewTarget || CreateColorPlain()) && (!m_bNewDepth || CreateDepthPlain());
}

bool V3DRenderTarget::CreateColorPlain()
{
    const gpu::TexturePtr pTexture = m_pDevice->GetD3DDevice()->CreateTexture(
        GetWidth(), GetHeight(), 1, m_format.fmtTarget, gpu::Usage::RenderTarget);
    if (!pTexture)
        return V3DFail("V3DRenderTarget::CreatePlains() CreateTexture[%dx%dx%d] Fail, error=%x!", GetWidth(),
                       GetHeight(), static_cast<int>(m_format.fmtTarget), gpu::LastErrorCode());
    // Only the surface is kept; GetTargetTexture() finds the texture through it.
    m_targetSurface = pTexture->GetSurface();
    return true;
}

bool V3DRenderTarget::CreateDepthPlain()
{
    gpu::Device& device = *m_pDevice->GetD3DDevice();
    // Where the adapter does not take the depth format for a texture, a plain depth surface serves
    // instead.
    if (!device.GetAdapter().SupportsFormat(gpu::Usage::DepthStencil, m_format.fmtDepth)) {
        m_depthSurface = device.CreateDepthSurface(GetWidth(), GetHeight(), m_format.fmtDepth);
        if (!m_depthSurface) {
            g_V3DErrLog.Log("V3DRenderTarget::CreatePlains() CreateDepth Fail by CreateDepthStencilSurface error=%x!",
                            gpu::LastErrorCode());
        }
    } else if (const gpu::TexturePtr pTexture =
                   device.CreateTexture(GetWidth(), GetHeight(), 1, m_format.fmtDepth, gpu::Usage::DepthStencil)) {
        m_depthSurface = pTexture->GetSurface();
    } else {
        g_V3DErrLog.Log("V3DRenderTarget::CreatePlains() CreateDepth Fail error=%x!", gpu::LastErrorCode());
    }
    return static_cast<bool>(m_depthSurface);
}

void V3DRenderTarget::ReleasePlains()
{
    m_targetSurface = {};
    m_depthSurface = {};
}

bool V3DRenderTarget::CreateQuadStream()
{
    constexpr int kCornerCount = 4;
    // Two triangles, 0-1-2 and 2-1-3, share the edge from 1 to 2. The vertices themselves are not
    // filled here.
    constexpr std::uint16_t kIndices[] = {0, 1, 2, 2, 1, 3};
    m_pQuadStream = std::make_unique<V3DStream>();
    return m_pQuadStream->Init(m_pDevice, V3DVT_SCREEN_COLOR_TEX1, kCornerCount, std::size(kIndices),
                               V3DSTRM_DEFAULTPOOL, V3DSTRM_STATIC)
           && m_pQuadStream->SetIndices(kIndices, std::size(kIndices));
}
